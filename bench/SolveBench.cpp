// Times the adaptive solve on ground structures of growing size: nodes on a
// grid, every node pair that passes through no other node a potential
// connection, the least-volume truss for a unit load as the programme
// (type 4: λ is the volume). Then one cold solve of the final active set on
// a fresh matrix and, while it fits, one solve of the full ground structure.
// Usage: bench_solve [code] (2 our optimiser layer, the default; 5 Clp).
#include "eng/EngineClasses.h"
#include "eng/Solution.h"
#include "mpl/ClpMatrix.h"
#include "mpl/Constraint.h"
#include "mpl/Problem.h"
#include "mpl/Variable.h"
#include "obj/BaseLoad.h"
#include "obj/StructuralClasses.h"
#include "platform/mosek/ClpTask.h"
#include "shape/DiagnosticList.h"
#include "shape/ShapeClasses.h"
#include "ult/Application.h"
#include "ult/CalculationPoint.h"
#include "ult/LoadCase.h"
#include "ult/Matrix.h"
#include "ult/Project.h"
#include "ult/Settings.h"
#include "ult/Solver.h"
#include "ult/Violator.h"
#include "ult/Zone.h"

#include <QCoreApplication>
#include <QElapsedTimer>
#include <QTemporaryDir>
#include <QSettings>

#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <memory>
#include <numeric>
#include <unordered_set>
#include <vector>

namespace {

// Two places add to this total: CountingTask::optimize and, for a Clp back end,
// BenchProject::solveMatrix. solve() zeroes it before each run.
long long simplexIterations = 0;

// The Clp-served task of our optimiser layer, counting simplex iterations.
class CountingTask : public mosek::ClpTask {
public:
    MSKrescodee optimize() override
    {
        const MSKrescodee result = ClpTask::optimize();
        simplexIterations += lastIterationCount();
        return result;
    }
};

// i and j are row-by-row grid indices with i < j, so node n lies at x = n % nx, y = n / nx. dx and
// dy are the unit direction from i to j, length the distance in grid steps.
struct Member {
    int i, j;
    double dx, dy, length;
};

class GridZone;

class MemberViolator : public ult::Violator {
public:
    // The ratio found by GridZone::measure becomes the violator's measure. The zone is only
    // pointed to, so it must outlive the violator.
    MemberViolator(GridZone* zone, std::size_t member, double measure)
        : ult::Violator(measure), zone_(zone), member_(member)
    {
    }
    void apply() override;

private:
    GridZone* zone_;
    std::size_t member_;
};

// Holds every potential member from construction on, but puts columns in the matrix only for the
// active ones. buildConnections makes the first programme, measure lists inactive members the dual
// solution violates, and applying such a violator comes back to add().
class GridZone : public ult::Zone {
public:
    // activeSet is kept as a pointer, not copied. When it is given it decides the starting members
    // alone, whatever full says, and switches the violation search off.
    GridZone(int nx, int ny, bool full, const std::vector<std::pair<int, int>>* activeSet)
        : nx_(nx), ny_(ny), full_(full), activeSet_(activeSet)
    {
        for (int a = 0; a < nx * ny; ++a)
            for (int b = a + 1; b < nx * ny; ++b) {
                const int dx = b % nx - a % nx;
                const int dy = b / nx - a / nx;
                // A common divisor above 1 means a grid node lies on the way: steps (2, 0) give 2
                // and are dropped, (2, 1) give 1 and stay.
                if (std::gcd(std::abs(dx), std::abs(dy)) != 1)
                    continue;
                const double length = std::hypot(dx, dy);
                members_.push_back({a, b, dx / length, dy / length, length});
            }
        active_.assign(members_.size(), false);
        if (activeSet_)
            for (const auto& pair : *activeSet_)
                wanted_.insert(key(pair.first, pair.second));
    }
    bool fill() override { return true; }
    // The points and the work row must be in place before the first add(), which writes
    // coefficients into both.
    void buildConnections() override
    {
        ult::Matrix* matrix = ult::Matrix::instance();
        points_.clear();
        // Clearing first drops the points of an earlier build; supported nodes then stay null,
        // which add() and motion() test for.
        points_.resize(static_cast<std::size_t>(nx_ * ny_));
        // The edge x = 0 is supported: no equilibrium rows there.
        for (int a = 0; a < nx_ * ny_; ++a)
            if (a % nx_ != 0)
                points_[a] = std::make_unique<ult::CalculationPoint>(a % nx_, a / nx_, 0.0, 3);
        // The load acts at the right-hand edge, halfway up: for 5 x 3 nodes, 1 * 5 + 5 - 1 = 9,
        // the node at (4, 1). This needs nx of at least 2, since with one column that node would
        // be supported and have no point.
        const int loaded = (ny_ / 2) * nx_ + nx_ - 1;
        points_[loaded]->setLoadCaseRhs(clf::BaseLoad(0.0, -1.0, 0.0, 0.0, 0.0, 0.0, 2));
        work_ = matrix->workEquation(matrix->firstProblem());
        for (std::size_t m = 0; m < members_.size(); ++m) {
            const Member& member = members_[m];
            const int dx = std::abs(member.j % nx_ - member.i % nx_);
            const int dy = std::abs(member.j / nx_ - member.i / nx_);
            // Three starts: the given set, the full ground structure, or just the neighbours at
            // most one grid step apart in x and y, which the adaptive solve then extends.
            const bool first = activeSet_ ? wanted_.count(key(member.i, member.j)) > 0
                                          : full_ || (dx <= 1 && dy <= 1);
            if (first)
                add(m);
        }
    }
    // Serves both the first build and later violators. The active flag makes a second call for the
    // same member harmless, so its columns enter the matrix once.
    void add(std::size_t m)
    {
        if (active_[m])
            return;
        active_[m] = true;
        ++activeCount_;
        ult::Matrix* matrix = ult::Matrix::instance();
        const Member& member = members_[m];
        // Two non-negative columns stand for a force of either sign. Both cost the member's length
        // in the work row, so that row sums length times the force's magnitude, which a single
        // signed variable could not express linearly.
        for (double sign : {1.0, -1.0}) {
            mpl::Variable* q = matrix->addVariable(0.0, mpl::infinity);
            matrix->addCoefficient(q, work_, member.length);
            if (points_[member.i]) {
                matrix->addCoefficient(q, points_[member.i]->constraint(1), sign * member.dx);
                matrix->addCoefficient(q, points_[member.i]->constraint(2), sign * member.dy);
            }
            // The member acts on its two ends in opposite directions, hence the reversed sign. A
            // supported end has no rows to write to.
            if (points_[member.j]) {
                matrix->addCoefficient(q, points_[member.j]->constraint(1), -sign * member.dx);
                matrix->addCoefficient(q, points_[member.j]->constraint(2), -sign * member.dy);
            }
        }
    }
    int numberOfConnections() const override { return activeCount_; }
    int numberOfRegionPoints() const override { return nx_ * ny_; }
    int numberOfPotentialConnections() const override { return static_cast<int>(members_.size()); }
    // A cold solve of a given set measures nothing: it is one programme.
    void computeMaxViolation() override
    {
        if (!activeSet_)
            measure(nullptr);
    }
    void updateViolationList(double threshold) override
    {
        if (!activeSet_)
            measure(&threshold);
    }
    // Lists the starting members and those added since, in the order of members_; the cold solve
    // takes it as its given set.
    std::vector<std::pair<int, int>> activeSet() const
    {
        std::vector<std::pair<int, int>> set;
        for (std::size_t m = 0; m < members_.size(); ++m)
            if (active_[m])
                set.emplace_back(members_[m].i, members_[m].j);
        return set;
    }

private:
    // Unique while j stays below 1000000: the pair (3, 7) gives 3000007. The cast comes before the
    // product so that it is not formed in int.
    static long long key(int i, int j) { return static_cast<long long>(i) * 1000000LL + j; }
    // A node's virtual displacement is the dual value of its equilibrium row; a supported node has
    // no row and does not move.
    double motion(int node, int component) const
    {
        return points_[node] ? points_[node]->constraint(component)->dualValue() : 0.0;
    }
    // The virtual strain of every inactive member over its capacity, in the
    // units of the work row.
    void measure(const double* threshold)
    {
        // Dividing by the work row's dual makes the ratios independent of how the programme is
        // scaled. A zero dual is replaced by 1 to keep the division defined.
        double scale = std::fabs(work_->dualValue());
        if (scale == 0.0)
            scale = 1.0;
        std::vector<double> ux(points_.size()), uy(points_.size());
        for (std::size_t a = 0; a < points_.size(); ++a) {
            ux[a] = motion(static_cast<int>(a), 1);
            uy[a] = motion(static_cast<int>(a), 2);
        }
        // Starting at 1 means the reported violation is never below 1, even when no member is
        // inactive.
        double largest = 1.0;
        for (std::size_t m = 0; m < members_.size(); ++m) {
            if (active_[m])
                continue;
            const Member& member = members_[m];
            const double strain = std::fabs((ux[member.i] - ux[member.j]) * member.dx +
                                            (uy[member.i] - uy[member.j]) * member.dy);
            // The ends' relative motion along the member against its length: a motion of 3 over
            // length 2 at scale 1 gives 1.5, so the member is violated. At 1 or less its dual
            // constraint holds.
            const double ratio = strain / (member.length * scale);
            largest = std::max(largest, ratio);
            // Without a threshold only the maximum is recorded and no violator is made.
            if (threshold && ratio > *threshold)
                ult::violatorList->push_back(new MemberViolator(this, m, ratio));
        }
        // The project's value is only ever raised here, so a larger violation already recorded
        // stays.
        auto* project = ult::Project::current();
        project->setMaxViolation(std::max(project->maxViolation(), largest));
    }

    int nx_, ny_;
    bool full_;
    const std::vector<std::pair<int, int>>* activeSet_;
    std::vector<Member> members_;
    std::vector<bool> active_;
    std::unordered_set<long long> wanted_;
    int activeCount_ = 0;
    std::vector<std::unique_ptr<ult::CalculationPoint>> points_;
    mpl::Constraint* work_ = nullptr;
};

// Defined after GridZone because it needs the complete class.
void MemberViolator::apply() { zone_->add(member_); }

class BenchProject : public ult::Project {
public:
    BenchProject() : ult::Project(4) {}
    void checkModel(clf::DiagnosticList&) override {}
    // Counts every programme solved. With a back end other than ClpMatrix the cast gives null and
    // nothing is added here.
    double solveMatrix() override
    {
        ++solves;
        const double value = ult::Project::solveMatrix();
        if (auto* clp = dynamic_cast<mpl::ClpMatrix*>(ult::Matrix::instance()->backEnd()))
            simplexIterations += clp->iterationCount();
        return value;
    }
    int solves = 0;
};

class QuietApplication : public ult::Application {
public:
    using ult::Application::Application;
    void output(const QString&) override {}
    void log(const QString&) override {}
    void outputTableHeader(const QStringList&) override {}
    void outputTableRow(const QStringList&) override {}
    void updateOutputRow(const QStringList&, int) override {}
};

struct Run {
    double seconds = 0.0;
    int solves = 0;
    int iterations = 0;
    long long simplex = 0;
    long long potential = 0;
    int columns = 0;
    int rows = 0;
    double lambda = 0.0;
    std::vector<std::pair<int, int>> activeSet;
};

// Builds a fresh project and zone, runs the solver and copies the figures out. The matrix and
// solver are reached through shared instances, so the results must be read before the next call.
Run solve(QuietApplication& application, int code, int nx, int ny, bool full,
          const std::vector<std::pair<int, int>>* activeSet, bool adaptive)
{
    auto* project = new BenchProject;
    auto* zone = new GridZone(nx, ny, full, activeSet);
    project->parts()->add(zone);
    application.setProject(project);
    project->setLoadCaseCount(1);
    project->setDesignFactorsCount(1);
    project->loadCase(1)->setDesignFactors(project->designFactors(1));
    mpl::defaultSolverCode = code;
    simplexIterations = 0;
    // The adaptive run may take up to 1000 iterations; the limit of 0 is for runs meant as a
    // single solve.
    ult::Settings::instance()->setMaxIterations(adaptive ? 1000.0 : 0.0);
    Run run;
    QElapsedTimer timer;
    // Listing the node pairs, done in the zone's constructor, is already over and not timed.
    timer.start();
    ult::Solver* solver = ult::Solver::instance();
    solver->start();
    run.seconds = timer.elapsed() / 1000.0;
    run.solves = project->solves;
    run.iterations = solver->solution()->numberOfIterations();
    run.simplex = simplexIterations;
    run.columns = ult::Matrix::instance()->variableCount();
    run.rows = ult::Matrix::instance()->constraintCount();
    run.lambda = project->minimumValue();
    run.activeSet = zone->activeSet();
    run.potential = zone->numberOfPotentialConnections();
    project->setLocked(false);
    return run;
}

} // namespace

int main(int argc, char** argv)
{
    QCoreApplication qt(argc, argv);
    QCoreApplication::setApplicationName(QStringLiteral("zelk"));
    QTemporaryDir folder;
    // Where native settings are files, this sends user settings to the temporary folder, so the
    // user's own neither affect the timing nor get changed.
    QSettings::setPath(QSettings::NativeFormat, QSettings::UserScope, folder.path());
    // Text that is no number gives code 0.
    const int code = argc > 1 ? std::atoi(argv[1]) : 2;
    clf::registerShapeClasses();
    clf::installShapeHooks();
    clf::registerStructuralClasses();
    eng::registerEngineClasses();
    clf::registerPrototypeOf<ult::LoadCase>();
    static ult::Settings settings;
    clf::Settings::level = "ult";
    // Must precede the first solve, or tasks made earlier would go uncounted.
    mosek::Task::setFactory([] { return std::unique_ptr<mosek::Task>(new CountingTask); });
    int count = 1;
    static char program[] = "zelk";
    static char* arguments[] = {program, nullptr};
    QuietApplication application(count, arguments);
    application.setTestFlag(true);
    ult::Settings::instance()->setDisplayIterationInformation(false);

    std::printf("back-end code %d\n", code);
    std::printf("%7s %10s | %8s %5s %5s %8s %7s %7s %12s | %8s %8s %12s %6s | %8s %12s\n", "nodes", "potential",
                "adapt s", "iter", "LPs", "simplex", "cols", "rows", "lambda", "cold s", "simplex", "lambda",
                "ratio", "full s", "lambda");
    // From 15 nodes up to 2016.
    const int sides[][2] = {{5, 3}, {9, 5}, {13, 7}, {19, 10}, {27, 14}, {37, 19}, {45, 23}, {63, 32}};
    for (const auto& side : sides) {
        const int nx = side[0];
        const int ny = side[1];
        const Run adaptive = solve(application, code, nx, ny, false, nullptr, true);
        const Run cold = solve(application, code, nx, ny, false, &adaptive.activeSet, false);
        const long long potential = adaptive.potential;
        // The timer counts whole milliseconds, so a very short cold solve can read 0; the ratio is
        // then printed as 0 instead of dividing by it.
        std::printf("%7d %10lld | %8.3f %5d %5d %8lld %7d %7d %12.8g | %8.3f %8lld %12.8g %6.2f |", nx * ny,
                    potential, adaptive.seconds, adaptive.iterations, adaptive.solves, adaptive.simplex,
                    adaptive.columns, adaptive.rows, adaptive.lambda, cold.seconds, cold.simplex, cold.lambda,
                    cold.seconds > 0.0 ? adaptive.seconds / cold.seconds : 0.0);
        // Each member brings two columns, so the full programme is kept to at most 120000.
        if (potential <= 60000) {
            const Run full = solve(application, code, nx, ny, true, nullptr, false);
            std::printf(" %8.3f %12.8g\n", full.seconds, full.lambda);
        } else {
            std::printf(" %8s %12s\n", "-", "-");
        }
        // Shows each row before the next, larger grid starts, even when the output is piped.
        std::fflush(stdout);
    }
    return 0;
}
