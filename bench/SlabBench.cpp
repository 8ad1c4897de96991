// Times the program's whole solve of a slab (the sample, or a file given) at
// growing nodal targets. Each target runs as `zelk -x` would, in a child
// process of its own (one application per process), with the optimiser
// layer's task recording every round. Per target it prints the nodes, the
// rounds with rows x columns, how each was solved, its LP wall and CPU
// seconds, the whole run's wall and CPU seconds, the peak memory and the
// answer with its error against the expected value; then the exponent of
// time against nodes fitted between 500 and 4000 nodes.
//
// Each target runs once per thread count (--threads, OMP_NUM_THREADS of the
// child; 1 and 8 unless given), so that what the threads gain is seen; the
// closing table has a row per target and thread count: rounds, LP seconds,
// seconds in the barrier's factorisation (where the task measures it), wall
// and CPU seconds.
//
// Usage: bench_slab [--targets 250,500,1000,2000,4000] [--expect 9.6]
//                   [--threads 1,8] [--limit SECONDS]
//                   [--plan barrier|dual|unpresolved|interior[,SHARE[,dual[,COLUMNS]]]]
//                   [--mps FOLDER] [--every-round] [--stop-after SECONDS]
//                   [--case NAME] [--cholesky large|clp|parallel] [FILE]
// --plan overrides how the task solves (ClpTask::SolvePlan): the cold
// method, the share of added columns above which a round starts afresh, and
// "dual" for the dual simplex in every warm round where rows were added, and
// the size from which programmes are solved to an interior point (0: never;
// "interior": always).
// --mps writes each target's first programme and its last (the final active
// set) as full-precision free MPS: FOLDER/slab-<target>-first.mps, -last.mps;
// with --every-round also each round's programme, -round-<k>.mps (to study a
// round that solved badly on its own).
// --stop-after answers the solve's stop check with a stop once the first
// round has run so long (as the window's Stop would), and prints how long
// the round then took to end.
// --cholesky chooses what factorises the barrier's normal equations: as the
// program does, MUMPS on OpenBLAS for the barriers whose factors are large
// and Clp's own Cholesky with its normal equations formed on every thread
// for the rest (large, the default); Clp's own throughout, on one thread
// (clp); or MUMPS for every factorisation but the smallest
// (parallel). Each round shows the seconds in the factorisation, the
// factorisations MUMPS made.
// Each runs in the task's own call of Clp's barrier, where the factorisation
// is timed (with Clp's own, the rounds and iterations of Clp's own solve).
// --case names a variant of the sample made by the run's own overrides (see
// cases below); its expected answer, where one is known, replaces 9.6.
#include "platform/mosek/ClpTask.h"
#include "platform/mosek/ParallelCholesky.h"
#include "platform/mosek/Task.h"
#include "platform/mosek/ThreadedClpCholesky.h"
#include "zelk/gui/Application.h"

#include <QCoreApplication>
#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QFileInfo>
#include <QProcess>
#include <QProcessEnvironment>
#include <QRegularExpression>
#include <QStringList>
#include <QTemporaryDir>
#include <QTextStream>

#include <sys/resource.h>

#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <ctime>
#include <limits>
#include <memory>
#include <string>
#include <vector>

namespace {

double cpuSeconds()
{
    timespec now{};
    clock_gettime(CLOCK_PROCESS_CPUTIME_ID, &now);
    return static_cast<double>(now.tv_sec) + 1e-9 * static_cast<double>(now.tv_nsec);
}

struct Round {
    int rows = 0, columns = 0, iterations = 0;
    int route = 0; // mosek::ClpTask::Route
    double wall = 0.0, cpu = 0.0;
    // Wall seconds in the barrier's factorisation; < 0 where the task does not measure it.
    double factorisation = -1.0;
    // Factorisations made by MUMPS.
    long mumps = 0;
};

int roundCount = 0;
// The child's report, a line per round as it ends (so that a long run can be watched).
std::FILE* report = nullptr;
std::string mpsFirst, mpsLast, mpsRound;
// Seconds into the first round at which the stop check says stop (< 0: never).
double stopAfter = -1.0;

// The Clp-served task, timing each optimisation and writing the programmes asked for.
class RecordingTask : public mosek::ClpTask {
public:
    MSKrescodee optimize() override
    {
        if (roundCount == 0 && !mpsFirst.empty())
            writeData(mpsFirst.c_str());
        if (!mpsRound.empty())
            writeData((mpsRound + std::to_string(roundCount + 1) + ".mps").c_str());
        Round round;
        round.rows = rowCount();
        round.columns = columnCount();
        QElapsedTimer timer;
        timer.start();
        roundTimer_ = &timer;
        const double cpu = cpuSeconds();
        const double factorised = mosek::ParallelCholesky::factorSeconds();
        const long factorisations = mosek::ParallelCholesky::factorizations();
        const long mumps = mosek::ParallelCholesky::mumpsFactorizations();
        const MSKrescodee result = ClpTask::optimize();
        round.cpu = cpuSeconds() - cpu;
        round.wall = static_cast<double>(timer.nsecsElapsed()) * 1e-9;
        roundTimer_ = nullptr;
        if (stoppedAt_ >= 0 && report) {
            std::fprintf(report, "stop %.6f %.6f\n", stoppedAt_ * 1e-9, round.wall - stoppedAt_ * 1e-9);
            stoppedAt_ = -2;
        }
        round.iterations = lastIterationCount();
        round.route = static_cast<int>(lastRoute());
        // Measured where a barrier factorised (a simplex round has none).
        if (mosek::ParallelCholesky::factorizations() > factorisations)
            round.factorisation = mosek::ParallelCholesky::factorSeconds() - factorised;
        round.mumps = mosek::ParallelCholesky::mumpsFactorizations() - mumps;
        ++roundCount;
        if (report) {
            std::fprintf(report, "round %d %d %d %d %.6f %.6f %.6f %ld\n", round.rows, round.columns,
                         round.route, round.iterations, round.wall, round.cpu, round.factorisation, round.mumps);
            std::fflush(report);
        }
        if (!mpsLast.empty())
            writeData(mpsLast.c_str());
        return result;
    }

    MSKrescodee putStopCheck(std::function<bool()> check) override
    {
        if (stopAfter < 0)
            return ClpTask::putStopCheck(std::move(check));
        return ClpTask::putStopCheck([this, check] {
            if (roundCount == 0 && roundTimer_ && stoppedAt_ != -2
                && roundTimer_->nsecsElapsed() >= static_cast<qint64>(stopAfter * 1e9)) {
                if (stoppedAt_ < 0)
                    stoppedAt_ = roundTimer_->nsecsElapsed();
                return true;
            }
            return check && check();
        });
    }

private:
    const QElapsedTimer* roundTimer_ = nullptr;
    // When the check first said stop (ns into the round); -1 not yet, -2 reported.
    qint64 stoppedAt_ = -1;
};

// Variants of the sample (L = 5 m, m = 10 kNm/m, 1 kN/m², edges keyed 52, 56,
// 60 and 64), each a list of the run's -p overrides, or another project of
// bench/ (made by bench/make-circle.py); expected: a value the answer may never
// fall below (0: none known here).
struct Case {
    const char* name;
    const char* overrides;
    double expected;
    const char* what;
    const char* file = nullptr; // in bench/; none: the sample
};
const Case cases[] = {
    {"sample", "", 9.6, "simply supported, 24 m/L^2"},
    {"fixed", "SupportType:52=Fixed SupportType:56=Fixed SupportType:60=Fixed SupportType:64=Fixed", 17.1404,
     "all four edges Fixed, 42.851 m/L^2"},
    {"liftoff",
     "momentCapacity1Hog:24=0 momentCapacity2Hog:24=0 supportLiftOff:52=true supportLiftOff:56=true "
     "supportLiftOff:60=true supportLiftOff:64=true",
     0.0, "no hogging capacity (m' = 0), corners free to lift"},
    {"held", "momentCapacity1Hog:24=0 momentCapacity2Hog:24=0", 0.0,
     "no hogging capacity (m' = 0), corners held down"},
    {"strip", "momentCapacity1Hog:24=0 momentCapacity2Hog:24=0 SupportType:56=Free SupportType:64=Free", 3.2,
     "one-way strip, two edges Simple and two Free, m' = 0: 8 m/L^2"},
    {"circle", "", 2.4, "64-sided circle, R = 5 m, every edge Simple, m = 10 kNm/m: above 6 m/R^2",
     "circle.zelk"},
    {"lturned", "", 80.0,
     "an L of two legs 1,000 m by 1 m turned by 30 degrees, every edge Simple, m = 10 kNm/m, 1 kN/m^2: the "
     "one-way span 8 m/b^2",
     "l-turned.zelk"},
    {"lturned60", "", 80.0, "the L turned by 60 degrees", "l-turned-60.zelk"},
    {"u", "", 80.0, "a U of three legs 1,000 m by 1 m along x, every edge Simple: the one-way span 8 m/b^2",
     "u-strip.zelk"},
    {"uturned", "", 80.0, "the U turned by 90 degrees", "u-turned.zelk"},
};

const Case* findCase(const QString& name)
{
    for (const Case& c : cases)
        if (name == QLatin1String(c.name))
            return &c;
    return nullptr;
}

// "barrier|dual|unpresolved[,share]"
mosek::ClpTask::SolvePlan parsePlan(const QString& text)
{
    mosek::ClpTask::SolvePlan plan;
    const QStringList parts = text.split(QLatin1Char(','));
    if (parts[0] == QLatin1String("dual"))
        plan.cold = mosek::ClpTask::ColdMethod::Dual;
    else if (parts[0] == QLatin1String("interior"))
        plan.cold = mosek::ClpTask::ColdMethod::Interior;
    else if (parts[0] == QLatin1String("interior-unpresolved")) {
        plan.cold = mosek::ClpTask::ColdMethod::Interior;
        plan.presolve = false;
    }
    else if (parts[0] == QLatin1String("unpresolved")) {
        plan.cold = mosek::ClpTask::ColdMethod::Dual;
        plan.presolve = false;
    }
    if (parts.size() > 1)
        plan.freshShare = parts[1].toDouble();
    if (parts.size() > 2)
        plan.primalWhenFeasible = parts[2] != QLatin1String("dual");
    if (parts.size() > 3)
        plan.interiorFrom = parts[3].toInt();
    return plan;
}

QString planText(const mosek::ClpTask::SolvePlan& plan)
{
    const QString cold = !plan.presolve ? QStringLiteral("dual without presolve")
                         : plan.cold == mosek::ClpTask::ColdMethod::Barrier ? QStringLiteral("presolved barrier")
                         : plan.cold == mosek::ClpTask::ColdMethod::Interior
                             ? QStringLiteral("presolved barrier without crossover")
                             : QStringLiteral("presolved dual");
    return QStringLiteral("cold solve: %1, fresh solve above %2 of the columns added, warm rounds: %3, "
                          "interior points from %4 columns")
        .arg(cold)
        .arg(plan.freshShare > 0 ? QString::number(plan.freshShare) : QStringLiteral("never"))
        .arg(plan.primalWhenFeasible ? QStringLiteral("primal from a feasible start")
                                     : QStringLiteral("dual where rows were added"))
        .arg(plan.interiorFrom > 0 ? QString::number(plan.interiorFrom) : QStringLiteral("never"));
}

// The child: one solve of FILE at TARGET, its rounds written to REPORT.
int runOne(const char* program, int target, const QString& file, const QString& reportPath, const QString& mps)
{
    report = std::fopen(reportPath.toLocal8Bit().constData(), "w");
    if (const char* plan = std::getenv("BENCH_SLAB_PLAN"))
        mosek::ClpTask::setSolvePlan(parsePlan(plan));
    // Clp's own Cholesky factorises in the task's own call of Clp's barrier
    // (the one the parallel factorisation takes), so that its seconds are
    // measured too: the same factorisation in the same barrier as Clp's own
    // solve, with the same rounds and iterations.
    const std::string cholesky = std::getenv("BENCH_SLAB_CHOLESKY") ? std::getenv("BENCH_SLAB_CHOLESKY") : "large";
    mosek::ClpTask::setFactorisation(cholesky == "large" ? mosek::ClpTask::Factorisation::Large
                                                         : mosek::ClpTask::Factorisation::Parallel);
    if (cholesky == "clp") {
        mosek::ParallelCholesky::setParallelFrom(std::numeric_limits<double>::infinity());
        mosek::ThreadedClpCholesky::setThreaded(false);
    }
    if (const char* after = std::getenv("BENCH_SLAB_STOP_AFTER"))
        stopAfter = std::atof(after);
    if (!mps.isEmpty()) {
        mpsFirst = QStringLiteral("%1/slab-%2-first.mps").arg(mps).arg(target).toStdString();
        mpsLast = QStringLiteral("%1/slab-%2-last.mps").arg(mps).arg(target).toStdString();
        if (qEnvironmentVariableIsSet("BENCH_SLAB_EVERY_ROUND"))
            mpsRound = QStringLiteral("%1/slab-%2-round-").arg(mps).arg(target).toStdString();
    }
    mosek::Task::setFactory([] { return std::make_unique<RecordingTask>(); });
    const std::string property = "-p:refinement:1=" + std::to_string(target);
    const std::string path = file.toStdString();
    std::vector<std::string> arguments = {program, "-x", path, property};
    if (const char* overrides = std::getenv("BENCH_SLAB_OVERRIDES"))
        for (const QString& value : QString::fromLocal8Bit(overrides).split(QLatin1Char(' '), Qt::SkipEmptyParts))
            arguments.push_back("-p:" + value.toStdString());
    std::vector<char*> argv;
    for (std::string& argument : arguments)
        argv.push_back(argument.data());
    argv.push_back(nullptr);
    int argc = static_cast<int>(arguments.size());
    QElapsedTimer timer;
    timer.start();
    zelk::Application* application = zelk::Application::instance(&argc, argv.data(), false);
    if (!application)
        return 70;
    const int code = application->exec();
    const double wall = static_cast<double>(timer.nsecsElapsed()) * 1e-9;
    rusage usage{};
    getrusage(RUSAGE_SELF, &usage);
    if (report) {
        std::fprintf(report, "run %.6f %.6f %ld %d\n", wall, cpuSeconds(), usage.ru_maxrss, code);
        std::fclose(report);
    }
    std::fflush(stdout);
    std::_Exit(code);
}

const char* routeName(int route)
{
    switch (static_cast<mosek::ClpTask::Route>(route)) {
    case mosek::ClpTask::Route::Cold: return "cold";
    case mosek::ClpTask::Route::Primal: return "primal";
    case mosek::ClpTask::Route::Dual: return "dual";
    case mosek::ClpTask::Route::Crossed: return "crossed";
    default: return "other";
    }
}

struct Result {
    int target = 0, nodes = 0, threads = 0;
    bool finished = false;
    double wall = 0.0, cpu = 0.0, lpWall = 0.0, lpCpu = 0.0, answer = 0.0;
    // Wall seconds in the factorisation over the rounds; < 0: not measured.
    double factorisation = -1.0;
    long peakKb = 0;
    std::vector<Round> rounds;
    // A stop asked for: seconds into the first round, and how long the round went on after it.
    double stopAsked = -1.0, stopAnswered = -1.0;
};

Result runTarget(const QString& program, int target, int threads, const QString& file, const QString& mps,
                 int limitSeconds)
{
    Result result;
    result.target = target;
    result.threads = threads;
    QTemporaryDir folder;
    const QString report = folder.filePath(QStringLiteral("rounds.txt"));
    // The run writes its result files (and -p a changed copy) beside the project: a copy of it, here.
    const QString copy = folder.filePath(QFileInfo(file).fileName());
    QFile::copy(file, copy);
    QProcess child;
    child.setWorkingDirectory(folder.path());
    child.setProcessChannelMode(QProcess::MergedChannels);
    QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
    environment.insert(QStringLiteral("OMP_NUM_THREADS"), QString::number(threads));
    child.setProcessEnvironment(environment);
    QStringList arguments = {QStringLiteral("--one"), QString::number(target), copy, report};
    if (!mps.isEmpty())
        arguments << mps;
    child.start(program, arguments);
    // A run stopped at the limit still shows its nodes and the rounds it finished.
    if (!child.waitForFinished(limitSeconds * 1000)) {
        child.kill();
        child.waitForFinished();
    }
    const QString console = QString::fromLocal8Bit(child.readAll());
    const QRegularExpression answer(QStringLiteral("Adequacy factor on applied load\\(s\\) is ([-0-9.eE+]+)"));
    const QRegularExpressionMatch found = answer.match(console);
    if (found.hasMatch()) {
        result.answer = found.captured(1).toDouble();
        result.finished = true;
    }
    const QRegularExpression nodes(QStringLiteral("([0-9]+) nodes"));
    QRegularExpressionMatchIterator nodeMatches = nodes.globalMatch(console);
    while (nodeMatches.hasNext())
        result.nodes = std::max(result.nodes, nodeMatches.next().captured(1).toInt());
    QFile in(report);
    if (in.open(QIODevice::ReadOnly | QIODevice::Text)) {
        QTextStream stream(&in);
        QString kind;
        while (!(stream >> kind).atEnd() || !kind.isEmpty()) {
            if (kind == QLatin1String("run")) {
                int code = 0;
                stream >> result.wall >> result.cpu >> result.peakKb >> code;
            } else if (kind == QLatin1String("stop")) {
                stream >> result.stopAsked >> result.stopAnswered;
            } else if (kind == QLatin1String("round")) {
                Round round;
                stream >> round.rows >> round.columns >> round.route >> round.iterations >> round.wall >> round.cpu
                    >> round.factorisation >> round.mumps;
                result.lpWall += round.wall;
                result.lpCpu += round.cpu;
                if (round.factorisation >= 0.0)
                    result.factorisation = std::max(result.factorisation, 0.0) + round.factorisation;
                result.rounds.push_back(round);
            } else {
                break;
            }
            kind.clear();
        }
    }
    return result;
}

// The answer against the expected one, in per cent; an answer below a known
// exact value (an upper bound that is not one) is marked, beyond the
// console's rounding.
QString errorText(double answer, double expected)
{
    if (expected <= 0.0)
        return QStringLiteral("no known value");
    const QString text = QString::asprintf("%+.2f %%", 100.0 * (answer - expected) / expected);
    return answer < expected * (1.0 - 1e-4) ? text + QStringLiteral(", BELOW THE EXACT VALUE") : text;
}

// Least-squares slope of log(time) against log(nodes).
double fittedExponent(const std::vector<Result>& results, int threads, bool cpu)
{
    double sx = 0, sy = 0, sxx = 0, sxy = 0;
    int n = 0;
    for (const Result& r : results) {
        if (!r.finished || r.nodes < 500 * 0.9 || r.target > 4000 || r.threads != threads)
            continue;
        const double x = std::log(static_cast<double>(r.nodes));
        const double y = std::log(cpu ? r.cpu : r.wall);
        sx += x;
        sy += y;
        sxx += x * x;
        sxy += x * y;
        ++n;
    }
    if (n < 2)
        return std::nan("");
    return (n * sxy - sx * sy) / (n * sxx - sx * sx);
}

} // namespace

int main(int argc, char** argv)
{
    if (argc >= 5 && std::string(argv[1]) == "--one")
        return runOne(argv[0], std::atoi(argv[2]), QString::fromLocal8Bit(argv[3]), QString::fromLocal8Bit(argv[4]),
                      argc >= 6 ? QString::fromLocal8Bit(argv[5]) : QString());

    QCoreApplication application(argc, argv);
    // The children run as the program does (zelk/main.cpp sets this for itself).
    if (!qEnvironmentVariableIsSet("OMP_WAIT_POLICY"))
        qputenv("OMP_WAIT_POLICY", "PASSIVE");
    std::vector<int> targets = {250, 500, 1000, 2000, 4000};
    std::vector<int> threadCounts = {1, 8};
    double expected = 9.6;
    int limit = 1800;
    QString mps;
    QString plan;
    QString file = QStringLiteral(ZELK_SOURCE_DIR "/examples/slab.zelk");
    const QStringList arguments = application.arguments();
    for (int i = 1; i < arguments.size(); ++i) {
        const QString& argument = arguments[i];
        const bool hasValue = i + 1 < arguments.size();
        if (argument == QLatin1String("--targets") && hasValue) {
            targets.clear();
            for (const QString& value : arguments[++i].split(QLatin1Char(',')))
                targets.push_back(value.toInt());
        } else if (argument == QLatin1String("--threads") && hasValue) {
            threadCounts.clear();
            for (const QString& value : arguments[++i].split(QLatin1Char(',')))
                if (value.toInt() > 0)
                    threadCounts.push_back(value.toInt());
        } else if (argument == QLatin1String("--expect") && hasValue) {
            expected = arguments[++i].toDouble();
        } else if (argument == QLatin1String("--limit") && hasValue) {
            limit = arguments[++i].toInt();
        } else if (argument == QLatin1String("--plan") && hasValue) {
            plan = arguments[++i];
            qputenv("BENCH_SLAB_PLAN", plan.toLocal8Bit());
        } else if (argument == QLatin1String("--cholesky") && hasValue) {
            const QString way = arguments[++i];
            if (way != QLatin1String("large") && way != QLatin1String("clp") && way != QLatin1String("parallel")) {
                std::fprintf(stderr, "bench_slab: --cholesky takes large, clp or parallel, not %s\n", qPrintable(way));
                return 2;
            }
            qputenv("BENCH_SLAB_CHOLESKY", way.toLocal8Bit());
        } else if (argument == QLatin1String("--every-round")) {
            qputenv("BENCH_SLAB_EVERY_ROUND", "1");
        } else if (argument == QLatin1String("--stop-after") && hasValue) {
            qputenv("BENCH_SLAB_STOP_AFTER", arguments[++i].toLocal8Bit());
        } else if (argument == QLatin1String("--case") && hasValue) {
            const Case* found = findCase(arguments[++i]);
            if (!found) {
                std::fprintf(stderr, "bench_slab: no case %s; the cases:", qPrintable(arguments[i]));
                for (const Case& c : cases)
                    std::fprintf(stderr, " %s", c.name);
                std::fprintf(stderr, "\n");
                return 2;
            }
            qputenv("BENCH_SLAB_OVERRIDES", found->overrides);
            expected = found->expected;
            if (found->file)
                file = QStringLiteral(ZELK_SOURCE_DIR "/bench/") + QLatin1String(found->file);
            std::printf("case %s: %s\n", found->name, found->what);
        } else if (argument == QLatin1String("--mps") && hasValue) {
            mps = QDir(arguments[++i]).absolutePath();
            QDir().mkpath(mps);
        } else {
            file = QFileInfo(argument).absoluteFilePath();
        }
    }

    if (!QFileInfo(file).isFile()) {
        std::fprintf(stderr, "bench_slab: no slab file %s\n", qPrintable(file));
        return 2;
    }
    std::printf("slab %s, expected answer %g, %s\n", qPrintable(file), expected,
                qPrintable(planText(plan.isEmpty() ? mosek::ClpTask::solvePlan() : parsePlan(plan))));
    std::vector<Result> results;
    // A run not measured is shown as such, not as 0.
    const auto seconds = [](double value) {
        return value < 0.0 ? QStringLiteral("–") : QString::asprintf("%.1f", value);
    };
    for (int target : targets) {
        for (int threads : threadCounts) {
            const Result r = runTarget(application.applicationFilePath(), target, threads, file, mps, limit);
            results.push_back(r);
            std::printf("\ntarget %d, %d thread%s: %d nodes, %zu rounds\n", target, threads, threads == 1 ? "" : "s",
                        r.nodes, r.rounds.size());
            std::printf("  round  rows x columns     solve  iterations  LP wall s  LP CPU s  factorisation s  MUMPS\n");
            for (std::size_t k = 0; k < r.rounds.size(); ++k) {
                const Round& round = r.rounds[k];
                std::printf("  %5zu  %7d x %-8d %6s  %10d  %9.2f  %8.2f  %15s  %5ld\n", k + 1, round.rows,
                            round.columns, routeName(round.route), round.iterations, round.wall, round.cpu,
                            qPrintable(round.factorisation < 0.0 ? QStringLiteral("–")
                                                                 : QString::asprintf("%.2f", round.factorisation)),
                            round.mumps);
            }
            if (r.stopAsked >= 0)
                std::printf("  stop asked %.2f s into round 1, answered after %.3f s wall\n", r.stopAsked,
                            r.stopAnswered);
            if (r.finished)
                std::printf("  total %.1f s wall / %.1f s CPU (LP %.1f / %.1f), peak %.0f MB, answer %.5g (%s)\n",
                            r.wall, r.cpu, r.lpWall, r.lpCpu, r.peakKb / 1024.0, r.answer,
                            qPrintable(errorText(r.answer, expected)));
            else
                std::printf("  no answer within %d s (LP %.1f s wall / %.1f s CPU in the rounds above)\n", limit,
                            r.lpWall, r.lpCpu);
            std::fflush(stdout);
        }
    }

    // Which factorisation served: the factorisations MUMPS made over the
    // rounds (none: Clp's own).
    std::printf("\n| target | nodes | threads | rounds | LP wall s | factorisation s | MUMPS | wall s | CPU s "
                "| LP CPU s | peak MB | answer | error %% |\n");
    std::printf("|---|---|---|---|---|---|---|---|---|---|---|---|---|\n");
    for (const Result& r : results) {
        long mumps = 0;
        for (const Round& round : r.rounds)
            mumps += round.mumps;
        if (r.finished)
            std::printf("| %d | %d | %d | %zu | %.1f | %s | %ld | %.1f | %.1f | %.1f | %.0f | %.4f | %s |\n",
                        r.target, r.nodes, r.threads, r.rounds.size(), r.lpWall, qPrintable(seconds(r.factorisation)),
                        mumps, r.wall, r.cpu, r.lpCpu, r.peakKb / 1024.0, r.answer,
                        qPrintable(errorText(r.answer, expected)));
        else
            std::printf("| %d | %d | %d | %zu+ | > %.1f | %s | %ld | > %d | – | > %.1f | – | none | – |\n",
                        r.target, r.nodes, r.threads, r.rounds.size(), r.lpWall, qPrintable(seconds(r.factorisation)),
                        mumps, limit, r.lpCpu);
    }
    for (int threads : threadCounts)
        std::printf("\ntime against nodes, 500 to 4000, %d thread%s: n^%.2f (wall), n^%.2f (CPU)", threads,
                    threads == 1 ? "" : "s", fittedExponent(results, threads, false),
                    fittedExponent(results, threads, true));
    std::printf("\n");
    return 0;
}
