// Times the bench's strips bent into legs with their corners as drawings
// store them: the L of two legs of 1,000 m by 1 m turned by 30 and by 60
// degrees, the U of three such legs along x and turned by 90 degrees
// (bench/l-turned.zelk, l-turned-60.zelk, u-strip.zelk, u-turned.zelk; every
// edge Simple, m = 10 kNm/m under 1 kN/m^2, the one-way span 80), each solved
// by `zelk -x` at the target with its corners as written, rounded to 1e-3 m
// and to 1e-5 m, each corner moved by a random 1e-10 to 3e-10 m (as a CAD
// export that moved or scaled the drawing leaves them), and the L turned by
// 30 degrees moved near (4e6, 2.5e6). Per slab and corners it prints the
// answer, its difference from the exact corners' answer, the wall seconds
// (the best of the repeats) and their ratio to the exact corners'; a run
// stopped at the limit shows none.
//
// --folder reads the slabs from another folder (the family that
// bench/make-bent-strips.py writes: Ls bent from 30 to 150 degrees with
// Simple, Free and Partially Fixed sides, a corridor in metres and in
// millimetres, the U drawn larger, a Z), each named by its file.
//
// Usage: bench_strips [--target 500] [--repeats 1] [--limit SECONDS]
//                     [--slabs l-turned,l-turned-60,u-strip,u-turned]
//                     [--corners exact,3,5,jitter,far] [--program ZELK]
//                     [--folder DIR]
#include "TimedSolve.h"

#include <QCoreApplication>
#include <QElapsedTimer>
#include <QFile>
#include <QProcess>
#include <QRegularExpression>
#include <QStringList>
#include <QTemporaryDir>

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <limits>
#include <random>
#include <vector>

namespace {

// How the corners are written: as the file has them, rounded to decimals,
// each moved by a random 1e-10 to 3e-10 m, or moved by (4e6, 2.5e6).
struct Corners {
    QString name;
    int decimals = -1;
    bool jitter = false;
    bool far = false;
};

Corners cornersNamed(const QString& name)
{
    Corners corners;
    corners.name = name;
    if (name == QLatin1String("jitter"))
        corners.jitter = true;
    else if (name == QLatin1String("far"))
        corners.far = true;
    else if (name != QLatin1String("exact"))
        corners.decimals = name.toInt();
    return corners;
}

QString describe(const Corners& corners)
{
    if (corners.jitter)
        return QStringLiteral("moved 1e-10 to 3e-10 m");
    if (corners.far)
        return QStringLiteral("near (4e6, 2.5e6)");
    return corners.decimals < 0 ? QStringLiteral("exact") : QStringLiteral("1e-%1 m").arg(corners.decimals);
}

QString coordinate(double value, int decimals)
{
    return decimals < 0 ? QString::number(value, 'g', 17) : QString::number(value, 'f', decimals);
}

// The project with its corners written anew and its nodal target set; empty
// where the file has no target or no corners.
QString withCorners(const QString& text, const Corners& corners, int target, unsigned seed)
{
    QString project = text;
    if (project.count(QStringLiteral("refinement=\"500\"")) != 1)
        return QString();
    project.replace(QStringLiteral("refinement=\"500\""), QStringLiteral("refinement=\"%1\"").arg(target));
    std::mt19937 random(seed);
    std::uniform_real_distribution<double> distance(1e-10, 3e-10);
    std::uniform_real_distribution<double> angle(0.0, 2.0 * std::acos(-1.0));
    const QRegularExpression point(QStringLiteral("<clf_Point ([^>]*) x=\"([^\"]*)\" y=\"([^\"]*)\"/>"));
    QString written;
    int from = 0;
    int count = 0;
    for (auto match = point.globalMatch(project); match.hasNext(); ++count) {
        const QRegularExpressionMatch found = match.next();
        double x = found.captured(2).toDouble();
        double y = found.captured(3).toDouble();
        int decimals = corners.decimals;
        if (corners.jitter) {
            const double r = distance(random);
            const double a = angle(random);
            x += r * std::cos(a);
            y += r * std::sin(a);
        } else if (corners.far) {
            x += 4e6;
            y += 2.5e6;
        } else if (decimals < 0) {
            written += project.mid(from, found.capturedEnd() - from);
            from = found.capturedEnd();
            continue;
        }
        written += project.mid(from, found.capturedStart() - from) +
                   QStringLiteral("<clf_Point %1 x=\"%2\" y=\"%3\"/>")
                       .arg(found.captured(1), coordinate(x, decimals), coordinate(y, decimals));
        from = found.capturedEnd();
    }
    return count > 0 ? written + project.mid(from) : QString();
}

using Result = bench::TimedAnswer;

Result solve(const QString& program, const QString& project, int limitSeconds)
{
    return bench::timedSolve(program, project, QStringLiteral("strip.zelk"), limitSeconds);
}

} // namespace

int main(int argc, char** argv)
{
    QCoreApplication application(argc, argv);
    int target = 500;
    int repeats = 1;
    int limit = 600;
    QString program = QStringLiteral(ZELK_PROGRAM);
    QString folder;
    QStringList slabs = {QStringLiteral("l-turned"), QStringLiteral("l-turned-60"), QStringLiteral("u-strip"),
                         QStringLiteral("u-turned")};
    QStringList cornerNames = {QStringLiteral("exact"), QStringLiteral("3"), QStringLiteral("5"),
                               QStringLiteral("jitter"), QStringLiteral("far")};
    const QStringList arguments = application.arguments();
    for (int i = 1; i < arguments.size(); ++i) {
        const bool hasValue = i + 1 < arguments.size();
        if (arguments[i] == QLatin1String("--target") && hasValue) {
            target = arguments[++i].toInt();
        } else if (arguments[i] == QLatin1String("--repeats") && hasValue) {
            repeats = std::max(1, arguments[++i].toInt());
        } else if (arguments[i] == QLatin1String("--limit") && hasValue) {
            limit = arguments[++i].toInt();
        } else if (arguments[i] == QLatin1String("--folder") && hasValue) {
            folder = arguments[++i];
        } else if (arguments[i] == QLatin1String("--program") && hasValue) {
            program = arguments[++i];
        } else if (arguments[i] == QLatin1String("--slabs") && hasValue) {
            slabs = arguments[++i].split(QLatin1Char(','));
        } else if (arguments[i] == QLatin1String("--corners") && hasValue) {
            cornerNames = arguments[++i].split(QLatin1Char(','));
        } else {
            std::fprintf(stderr, "bench_strips: unknown argument %s\n", qPrintable(arguments[i]));
            return 2;
        }
    }
    // The exact corners come first: the others are measured against them.
    cornerNames.removeAll(QStringLiteral("exact"));
    cornerNames.prepend(QStringLiteral("exact"));
    if (folder.isEmpty())
        std::printf("strips of legs of 1,000 m by 1 m, every edge Simple, m = 10 kNm/m, 1 kN/m^2 (one-way span 80), "
                    "target %d, best of %d\n\n",
                    target, repeats);
    else
        std::printf("the strips of %s, target %d, best of %d\n\n", qPrintable(folder), target, repeats);
    std::printf("| slab | corners | answer | against exact %% | wall s | against exact |\n");
    std::printf("|---|---|---|---|---|---|\n");
    int wrong = 0;
    int slow = 0;
    for (const QString& slab : slabs) {
        const QString path = (folder.isEmpty() ? QStringLiteral(ZELK_SOURCE_DIR "/bench") : folder) +
                             QStringLiteral("/%1.zelk").arg(slab);
        QFile in(path);
        if (!in.open(QIODevice::ReadOnly)) {
            std::fprintf(stderr, "bench_strips: %s cannot be read\n", qPrintable(path));
            return 2;
        }
        const QString text = QString::fromUtf8(in.readAll());
        Result exact;
        for (const QString& name : cornerNames) {
            const Corners corners = cornersNamed(name);
            // Only the L turned by 30 degrees is moved far away.
            if (corners.far && slab != QLatin1String("l-turned"))
                continue;
            const QString project = withCorners(text, corners, target, static_cast<unsigned>(qHash(slab)));
            if (project.isEmpty()) {
                std::fprintf(stderr, "bench_strips: %s.zelk has no target of 500 or no corners\n",
                             qPrintable(slab));
                return 2;
            }
            const Result best = bench::fastestOf(repeats, [&] { return solve(program, project, limit); });
            if (!corners.jitter && !corners.far && corners.decimals < 0)
                exact = best;
            if (!best.answered) {
                ++wrong;
                std::printf("| %s | %s | none in %d s | – | – | – |\n", qPrintable(slab),
                            qPrintable(describe(corners)), limit);
                std::fflush(stdout);
                continue;
            }
            const double error = exact.answered ? 100.0 * (best.answer - exact.answer) / exact.answer : NAN;
            const double ratio = exact.answered ? best.seconds / exact.seconds : NAN;
            wrong += std::fabs(error) > 0.3 ? 1 : 0;
            slow += ratio > 3.0 ? 1 : 0;
            // A slab drawn larger answers small: its digits in E notation.
            const QString answer = std::fabs(best.answer) < 0.1 ? QString::number(best.answer, 'E', 5)
                                                                  : QString::number(best.answer, 'f', 5);
            std::printf("| %s | %s | %s | %+.3f | %.2f | %.2f |\n", qPrintable(slab), qPrintable(describe(corners)),
                        qPrintable(answer), error, best.seconds, ratio);
            std::fflush(stdout);
        }
    }
    std::printf("\n%d answer(s) missing or beyond 0.3 %% of the exact corners', %d run(s) over 3 times their time\n",
                wrong, slow);
    return 0;
}
