// The DLO project around a solve: its pre-solve warnings, the perimeter
// seed and connectivity walk over its solids, and the rescaling of the
// work row.
#include "lo/zone/LoFixture.h"

#include "dlo/DloClasses.h"
#include "dlo/Project.h"
#include "dlo/Zone.h"

#include "ult/LoadCase.h"
#include "ult/Matrix.h"

#include "mpl/Coefficient.h"
#include "mpl/Constraint.h"
#include "mpl/Matrix.h"
#include "mpl/Problem.h"
#include "mpl/Variable.h"

#include "kernel/GuiHooks.h"
#include "shape/BaseRegion.h"
#include "shape/DiagnosticList.h"
#include "shape/Region.h"

#include <cmath>
#include <string>
#include <vector>

namespace {

// Declared ahead because EstimatedRegion keeps a pointer to its zone while WalkZone::createRegion
// makes an EstimatedRegion. The region's function bodies therefore stand after both classes, where
// the zone's members can be read.
class WalkZone;

// A region whose estimate of potential nodes is the zone's, when given,
// noting the spacing factor it was asked under.
class EstimatedRegion : public clf::Region
{
public:
    EstimatedRegion(WalkZone* zone);
    double numPotentialPoints(bool scaled) override;
    WalkZone* owner;
    // One entry per call of numPotentialPoints, in call order, so back() is the factor of the
    // latest estimate.
    std::vector<double> factors;
};

// A DLO zone with the load, estimate and linking the test observes; it
// builds no ground structure.
class WalkZone : public dlo::Zone
{
public:
    using dlo::Zone::Zone;
    bool hasNonZeroLoad() const override { return loaded; }
    void buildConnections() override {}
    void linkChildConnections() override
    {
        // Counted on every call, with or without an order list, so the tests can tell a boundary
        // linked twice from one linked once.
        ++links;
        if (order)
            order->push_back(this);
    }
    void createRegion() override { setRegion(new EstimatedRegion(this)); }
    // A negative measured value means "not set" and leaves the zone's own measure in force. Zero
    // is a value a test can give.
    double measure() const override { return measured >= 0.0 ? measured : dlo::Zone::measure(); }

    bool loaded = false;
    double measured = -1.0;
    double potential = -1.0;
    int links = 0;
    // Borrowed from the test and shared by all the zones it is handed to, which makes the sequence
    // comparable across zones. Null records nothing.
    std::vector<WalkZone*>* order = nullptr;
};

EstimatedRegion::EstimatedRegion(WalkZone* zone)
    : clf::Region(zone, clf::String(QStringLiteral("clf_Region")))
    , owner(zone)
{
}

double EstimatedRegion::numPotentialPoints(bool scaled)
{
    // Noted before the answer is chosen, so the factor in force is recorded even when the zone
    // supplies a fixed estimate and the region computes nothing.
    factors.push_back(clf::BaseRegion::spacingScaleFactor());
    return owner->potential >= 0.0 ? owner->potential : clf::Region::numPotentialPoints(scaled);
}

// The DLO project, counting the steps of its walk.
class CountingProject : public dlo::Project
{
public:
    CountingProject() : dlo::Project(4) {}
    bool isConnectedSolid(dlo::Zone* solid) override
    {
        // Counted before the real check runs, so solids that are turned down count as well as
        // those that are reached.
        ++steps;
        return dlo::Project::isConnectedSolid(solid);
    }
    int steps = 0;
};

// Global because the message box hook is a plain function with no fixture to write to. SetUp
// empties it, which keeps one case's boxes out of the next.
QStringList shownBoxes;

// Answers at once without opening a window, so a solve that warns does not wait for a user.
int recordBox(QWidget*, const QString&, const QString& text, int, int, int)
{
    shownBoxes << text;
    return 0;
}

// Compared as a whole entry of shownBoxes, not as a part of one, so the wording must match
// exactly.
const QString disconnected =
    QStringLiteral("One or more disconnected solids identified - unexpected results may be encountered.");

// Runs the action and returns what it wrote to standard output. Google Test allows one capture at
// a time, so the action must not start another.
QString capturedOutput(const std::function<void()>& action)
{
    testing::internal::CaptureStdout();
    action();
    return QString::fromStdString(testing::internal::GetCapturedStdout());
}

class DloProjectTest : public LoTest
{
protected:
    void SetUp() override
    {
        LoTest::SetUp();
        dlo::registerDloClasses();
        // The fixture's project pointer is about to be overwritten, so the project it holds is
        // deleted first. From then on project and dloProject point to the same object, the first
        // for the inherited helpers and the second for the step counter.
        delete project;
        dloProject = new CountingProject;
        project = dloProject;
        restoreHooks();
        // The load scale and the work row are static members of the zone class and outlive a
        // project. Without the reset a case would start from what the previous one left.
        dlo::Zone::loadScale = 1.0;
        dlo::Zone::setWorkRow(nullptr);
        shownBoxes.clear();
        clf::guiHooks().messageBox = recordBox;
    }
    void TearDown() override
    {
        // Taken out before the base class tears down, so that nothing done there is recorded as a
        // box of the case.
        clf::guiHooks().messageBox = nullptr;
        LoTest::TearDown();
        dlo::Zone::loadScale = 1.0;
    }
    // The inherited drawing helpers get their zones here. This is what lets walk() cast their
    // results to WalkZone and the tests use them without a null check.
    eng::Zone* makeZone(eng::PhysicalDefinition* definition) override { return new WalkZone(definition); }
    static WalkZone* walk(eng::Zone* zone) { return dynamic_cast<WalkZone*>(zone); }

    // The next case of a table on a project of its own.
    void fresh()
    {
        // Both calls are virtual, so a derived fixture rebuilds its own set-up too: in RefineTest
        // this makes a new matrix and work row. Members that no SetUp assigns, such as drawnAt,
        // keep their value across the call.
        TearDown();
        outline.clear();
        SetUp();
    }
    eng::Zone* square(double x, double y) { return solid({{x, y}, {x + 1, y}, {x + 1, y + 1}, {x, y + 1}}); }

    // The texts of the list's entries of the layer (kind 1) that start so.
    static QStringList warnings(const clf::DiagnosticList& list, const QString& start)
    {
        QStringList found;
        for (int i = 0; i < list.size(); ++i)
            if (list.entry(i).text().startsWith(start)) {
                // An entry of another level fails the test but is still collected, so the count
                // that the caller checks stays right.
                EXPECT_EQ(list.entry(i).level(), 1) << list.entry(i).text().toStdString();
                found << list.entry(i).text();
            }
        return found;
    }
    QStringList check(const QString& start)
    {
        // A new list for each call, so warnings from an earlier check are not counted again.
        clf::DiagnosticList list;
        dloProject->checkModel(list);
        return warnings(list, start);
    }

    CountingProject* dloProject = nullptr;
};

TEST_F(DloProjectTest, SolidsMeetingOnlyAtAVertexAreNamed)
{
    const QString start = QStringLiteral("Found only single vertex connection(s)");
    const struct {
        const char* name;
        std::vector<std::pair<double, double>> squares;
        // Listed in the order in which the warning is expected to name them. Squares at (0,0),
        // (1,1) and (2,2) touch at (1,1) and then at (2,2).
        std::vector<std::pair<double, double>> namedVertices;
    } cases[] = {
        {"one square", {{0, 0}}, {}},
        {"a shared edge", {{0, 0}, {1, 0}}, {}},
        {"a corner only", {{0, 0}, {1, 1}}, {{1, 1}}},
        {"two corners", {{0, 0}, {1, 1}, {2, 2}}, {{1, 1}, {2, 2}}},
    };
    for (const auto& row : cases) {
        fresh();
        for (const auto& corner : row.squares)
            square(corner.first, corner.second);
        vertexAt(20, 20); // no adjacent bodies: never named
        QStringList links;
        for (const auto& at : row.namedVertices)
            links << vertexAt(at.first, at.second)->materialsLink();
        const QStringList found = check(start);
        if (links.isEmpty()) {
            EXPECT_TRUE(found.isEmpty()) << row.name;
        } else {
            // Several vertices are gathered into one warning, so the size is 1 even for two
            // corners. It is asserted because front() needs an entry.
            ASSERT_EQ(found.size(), 1) << row.name;
            EXPECT_EQ(found.front(), QStringLiteral("Found only single vertex connection(s) between solids at %1. "
                                                    "This may make the problem unstable.")
                                         .arg(links.join(QStringLiteral(", "))))
                << row.name;
            // The expected text above is built from materialsLink() itself and would agree with
            // any link that returns. This line checks separately that a vertex link is really
            // there.
            EXPECT_TRUE(found.front().contains(QStringLiteral("<a href= V"))) << row.name;
        }
    }
}

TEST_F(DloProjectTest, LoadsOffFreeBoundariesAreAnnouncedOnce)
{
    const QString text = QStringLiteral(
        "Loads should only be applied to free boundaries; loads on other types of boundary will be removed.");
    const struct {
        const char* name;
        int support;
        bool loaded;
        int warnings;
    } cases[] = {
        {"Simple, loaded", 3, true, 1},
        {"Free (Evolving), loaded", 6, true, 0},
        {"Free, loaded", 0, true, 0},
        {"Simple, unloaded", 3, false, 0},
    };
    for (const auto& row : cases) {
        fresh();
        square(0, 0);
        // Two edges, from 5 to 6 and from 6 to 7, both get the row's support and load. Two
        // offending boundaries must still give one warning.
        for (double x : {0.0, 1.0}) {
            WalkZone* edge = walk(lineZone(x + 5, 0, x + 6, 0));
            edge->setSupportTypeIndex(row.support);
            edge->loaded = row.loaded;
        }
        // The first 20 characters, "Loads should only be", are enough to find the entry. The full
        // wording is compared afterwards.
        const QStringList found = check(text.left(20));
        EXPECT_EQ(found.size(), row.warnings) << row.name;
        if (!found.isEmpty()) {
            EXPECT_EQ(found.front(), text);
        }
    }
}

TEST_F(DloProjectTest, TooFewPotentialNodesInSolids)
{
    const QString start = QStringLiteral("Fewer than");
    const struct {
        unsigned int target;
        double first;
        double second;
        bool warned;
    } cases[] = {
        {1000, 120.7, 80.6, true},   // 120 + 80 = 200: a fifth
        {1000, 150.9, 100.2, false}, // 150 + 100 = 250: exactly a quarter
        {1000, 0.0, 0.0, true},
        {0, 0.0, 0.0, false}, // no target: nothing to judge
    };
    for (const auto& row : cases) {
        fresh();
        WalkZone* a = walk(square(0, 0));
        WalkZone* b = walk(square(3, 0));
        a->potential = row.first;
        b->potential = row.second;
        // Counting this line would lift the first row from 200 to 1200 nodes, well over the limit
        // of 250, and the expected warning would not come.
        walk(lineZone(10, 0, 11, 0))->potential = 1000.0; // no solid: not counted
        dloProject->setRefinement(row.target);
        // An arbitrary factor set beforehand. The check counts nodes under a factor of its own,
        // and this static value must be back in place when it returns.
        clf::BaseRegion::setSpacingScaleFactor(0.7);
        const QStringList found = check(start);
        EXPECT_EQ(clf::BaseRegion::spacingScaleFactor(), 0.7) << row.target;
        ASSERT_EQ(found.size(), row.warned ? 1 : 0) << row.first;
        if (row.warned) {
            EXPECT_EQ(found.front(),
                      QStringLiteral("Fewer than 25 percent of the nodes in the problem exist in solids. Consider <a "
                                     "href=\"sec:analysisZoneNodes\">adjusting the nodal spacing</a> to ensure a wide "
                                     "range of potential failure mechanisms can be analysed."));
        }
        if (row.target > 0) {
            auto* region = dynamic_cast<EstimatedRegion*>(a->baseRegion());
            ASSERT_NE(region, nullptr);
            ASSERT_FALSE(region->factors.empty());
            // Shows that the estimate was taken under the factor for the target number and not
            // under the 0.7 that was set before the check.
            EXPECT_EQ(region->factors.back(), dloProject->calculationMultiplier(row.target));
        }
    }
}

// A thin strip's nodes are counted at the factor its solve takes, not at the
// target's smaller one.
TEST_F(DloProjectTest, SolidNodesOfAThinStripAreCountedAtTheSolvesFactor)
{
    WalkZone* strip = walk(solid({{0, 0}, {1000, 0}, {1000, 1}, {0, 1}}));
    strip->potential = 1000.0;
    // Replaces the measure the zone would work out from its outline, which makes the factor for
    // the target of 500 small.
    strip->measured = 1e6;
    dloProject->setTargetNumber(500);
    // A precondition of the test: the target's factor has to be small, or the checks below could
    // not tell it from the factor the solve takes.
    ASSERT_LT(dloProject->calculationMultiplier(500.0), 0.2);
    check(QStringLiteral("Fewer than"));
    auto* region = dynamic_cast<EstimatedRegion*>(strip->baseRegion());
    ASSERT_NE(region, nullptr);
    ASSERT_FALSE(region->factors.empty());
    EXPECT_NEAR(region->factors.back(), 1.0 / (lo::Project::maximumSpacingRatio * 1.0), 1e-12);
    // Compared exactly, unlike the line above, because both sides should be the same computed
    // value and not two routes to it.
    EXPECT_EQ(region->factors.back(), dloProject->nodalScaleFactor());
}

TEST_F(DloProjectTest, TheWalkReachesEverySolidJoinedToTheSeed)
{
    // steps: the walk's calls, -1 when the order decides; a pass that
    // reaches nothing ends the walk.
    struct Case {
        const char* name;
        std::vector<std::pair<double, double>> squares;
        bool box;
        int steps;
    };
    // With a seed, only the other solids are asked. Two slabs: one call, which fails. Two slabs of
    // two: three calls in the first pass reach the seed's neighbour, then two calls reach nothing,
    // 5 in all. With the chains rejected there is no seed, so both solids are asked once. For the
    // row of three the count depends on whether the near or the far solid is asked first.
    const Case cases[] = {
        {"one square", {{0, 0}}, false, 0},
        {"a row of three", {{0, 0}, {1, 0}, {2, 0}}, false, -1},
        {"two slabs", {{0, 0}, {5, 0}}, true, 1},
        {"two slabs of two", {{0, 0}, {1, 0}, {5, 0}, {6, 0}}, true, 5},
        {"corners only: the chains are rejected", {{0, 0}, {1, 1}}, true, 2},
    };
    for (const Case& row : cases) {
        fresh();
        std::vector<WalkZone*> order;
        std::vector<WalkZone*> solids;
        for (const auto& corner : row.squares)
            solids.push_back(walk(square(corner.first, corner.second)));
        // Done after all squares are drawn, because parts() also holds the boundaries that drawing
        // them creates, and it is the boundaries whose linking is counted.
        for (int i = 0; i < project->parts()->count(); ++i)
            walk(dynamic_cast<eng::Zone*>(project->parts()->at(i)))->order = &order;
        const QString output = capturedOutput([&] { dloProject->buildProblem(); });
        EXPECT_EQ(shownBoxes.contains(disconnected), row.box) << row.name;
        EXPECT_LE(shownBoxes.size(), 1) << row.name;
        if (row.steps >= 0) {
            EXPECT_EQ(dloProject->steps, row.steps) << row.name;
        }
        // The message about perimeters is expected just for the row whose name begins with
        // "corners". Renaming that row changes what is expected here.
        EXPECT_EQ(output.contains(QStringLiteral("You have more than two void perimeters")),
                  std::string(row.name).find("corners") == 0)
            << row.name;
        // Each boundary is linked at most once.
        for (int i = 0; i < project->parts()->count(); ++i)
            EXPECT_LE(walk(dynamic_cast<eng::Zone*>(project->parts()->at(i)))->links, 1) << row.name;
        if (!row.box) {
            for (WalkZone* zone : solids)
                EXPECT_TRUE(zone->groupMark()) << row.name;
        }
    }
}

TEST_F(DloProjectTest, SharedBoundariesAreLinkedInWalkOrder)
{
    WalkZone* left = walk(square(0, 0));
    WalkZone* middle = walk(square(1, 0));
    WalkZone* right = walk(square(2, 0));
    std::vector<WalkZone*> order;
    for (int i = 0; i < project->parts()->count(); ++i)
        walk(dynamic_cast<eng::Zone*>(project->parts()->at(i)))->order = &order;
    dloProject->buildProblem();
    EXPECT_TRUE(shownBoxes.isEmpty());
    // The outer chain's first boundary, then the two shared ones as the
    // walk reaches the middle and the right solid.
    ASSERT_EQ(order.size(), 3u);
    // The first boundary of the outer chain depends on how the chain is traced, so only its kind
    // is checked. The two shared edges, at x = 1 and x = 2, are checked by identity.
    EXPECT_TRUE(order[0]->isFreeBoundary());
    EXPECT_EQ(order[1], walk(boundaryOf(left, 1, 0, 1, 1)));
    EXPECT_EQ(order[2], walk(boundaryOf(middle, 2, 0, 2, 1)));
    for (WalkZone* zone : {left, middle, right})
        EXPECT_TRUE(zone->groupMark());
    // A solid not beside a marked one stays unreached.
    left->setGroupMark(false);
    // Only the right solid is still marked now. The left one touches just the unmarked middle and
    // is refused, while the middle touches the right one and is reached. The left solid is asked
    // first, while the middle is still unmarked.
    middle->setGroupMark(false);
    EXPECT_FALSE(dloProject->isConnectedSolid(left));
    EXPECT_TRUE(dloProject->isConnectedSolid(middle));
    EXPECT_FALSE(dloProject->isConnectedSolid(nullptr));
}

// The work row of a small programme: min 3·x1 + 2·x2 with
// 0.002·x1 + 0.006·x2 = load scale (mean coefficient 0.004), the slab drawn
// at its size; drawn larger, a line's capacity grows as the size and its
// work as the size cubed.
class RefineTest : public DloProjectTest
{
protected:
    void SetUp() override
    {
        DloProjectTest::SetUp();
        // Two load cases, so the tests can see that rescaling the shared row reaches the problem
        // of each one.
        dloProject->setLoadCaseCount(2);
        matrix = ult::Matrix::instance();
        matrix->setSolver(mpl::Clp);
        for (int i = 1; i <= 2; ++i)
            dloProject->loadCase(i)->attachProblem();
        // Made after the matrix instance is fetched, since the row belongs to the live matrix and
        // the coefficients below are added to both.
        row = dlo::Zone::ensureWorkRow();
        // Each pair is a cost and a work coefficient at size 1. Drawn at size 10 the costs 3 and 2
        // become 30 and 20, and the coefficients 0.002 and 0.006 become 2 and 6.
        for (const auto& column : {std::make_pair(3.0, 0.002), std::make_pair(2.0, 0.006)}) {
            mpl::Variable* variable = matrix->addVariable(0.0, 1e6, 0, true);
            matrix->addCoefficient(variable, matrix->objectiveRow(), column.first * drawnAt);
            matrix->addCoefficient(variable, row, column.second * drawnAt * drawnAt * drawnAt);
        }
    }
    // Solves the first load case and undoes its scaling. At size 1 the second variable is the
    // cheaper one: 2 / 0.006 gives about 333.33. After refine(0) the solver finds about 133.33,
    // and the scale factor of 2.5 brings back 333.33.
    double factor()
    {
        mpl::Problem* problem = dloProject->loadCase(1)->problem();
        // Scaling changes stored values only; the solver takes the whole
        // programme again.
        matrix->clearSolver();
        matrix->setSolver(mpl::Clp);
        matrix->setCurrentProblem(problem);
        matrix->solve();
        return problem->objectiveValue() * problem->scaleFactor();
    }
    // Goes through the variables in the order they were added, so the first value belongs to the
    // coefficient 0.002 and the second to 0.006.
    std::vector<double> coefficients() const
    {
        std::vector<double> values;
        for (mpl::Variable* variable : matrix->variables())
            for (const mpl::Coefficient* coefficient : variable->coefficients())
                if (coefficient->row() == row)
                    values.push_back(coefficient->value());
        return values;
    }

public:
    // Public because the lambdas in the table of spoiled rows reach these members through a
    // RefineTest reference. Protected access from a derived test class would not allow that.
    ult::Matrix* matrix = nullptr;
    mpl::Constraint* row = nullptr;
    // Read by SetUp when it fills the matrix, so a new size takes effect only at the next fresh().
    double drawnAt = 1.0;
};

TEST_F(RefineTest, TheRowIsNormalisedAndTheScenariosScaledBack)
{
    const double before = factor();
    // Guards the relative tolerance used below: with a factor near zero, agreement to 1e-7 of it
    // would mean little.
    ASSERT_GT(std::fabs(before), 1.0);
    // The mean coefficient 0.004 gives a load scale of 1 / 0.004 = 250, and the right-hand side
    // times the scale factor is 250 in every row: 100 times 2.5, 10 times 25, 0.01 times 25000.
    const struct {
        int count;
        double rhs;
        double scale;
    } steps[] = {
        {0, 100.0, 2.5},
        {1, 10.0, 25.0},
        {9, 10.0, 25.0},
        {4, 10000.0, 0.025},
        {-1, 0.01, 25000.0},
    };
    // All steps run on the same matrix, so each starts from a row already rescaled. The
    // coefficients must stay at 0.5 and 1.5, and only the split between right-hand side and scale
    // factor may move.
    for (const auto& step : steps) {
        EXPECT_TRUE(dloProject->refine(step.count)) << step.count;
        EXPECT_DOUBLE_EQ(row->rhs(), step.rhs) << step.count;
        EXPECT_DOUBLE_EQ(dlo::Zone::loadScale, 250.0) << step.count;
        for (int i = 1; i <= 2; ++i)
            EXPECT_DOUBLE_EQ(dloProject->loadCase(i)->problem()->scaleFactor(), step.scale) << step.count;
        const std::vector<double> values = coefficients();
        ASSERT_EQ(values.size(), 2u);
        EXPECT_DOUBLE_EQ(values[0], 0.5) << step.count;
        EXPECT_DOUBLE_EQ(values[1], 1.5) << step.count;
        EXPECT_NEAR(factor(), before, 1e-7 * std::fabs(before)) << step.count;
    }
}

// The programme does not depend on the size the slab is drawn at: the row's
// right-hand side stays, and the factor scales as one over the size squared.
// Work of 1000 and more had decades taken off the right-hand side, and a U
// of legs of 1,000 m drawn ten times larger crossed over where drawn as it is
// it took one barrier.
TEST_F(RefineTest, TheRowIsTheSameAtEverySizeTheSlabIsDrawnAt)
{
    ASSERT_TRUE(dloProject->refine(0));
    const double atItsSize = factor();
    for (const double size : {1e-3, 10.0, 100.0, 1e3, 1e6}) {
        // Set before fresh(), which builds the columns from it.
        drawnAt = size;
        fresh();
        EXPECT_TRUE(dloProject->refine(0)) << size;
        EXPECT_DOUBLE_EQ(row->rhs(), 100.0) << size;
        const std::vector<double> values = coefficients();
        ASSERT_EQ(values.size(), 2u);
        EXPECT_DOUBLE_EQ(values[0], 0.5) << size;
        EXPECT_DOUBLE_EQ(values[1], 1.5) << size;
        // At size 10 the costs are ten times larger and the scale factor is 2.5 / 1000, so the
        // factor falls to about 3.333. Times 100 it is 333.33 again.
        EXPECT_NEAR(factor() * size * size, atItsSize, 1e-7 * std::fabs(atItsSize)) << size;
    }
}

TEST_F(RefineTest, WithoutAUsableRowNothingChanges)
{
    // A missing row is a fault, reported at every call; a row without
    // coefficients (no load does work) is a state of the model, said once.
    const QString fault = QStringLiteral("clf::Error: No work row");
    const QString said = QStringLiteral("Warning: No work row with a non-zero coefficient to rescale");
    const struct {
        const char* name;
        std::function<void(RefineTest&)> spoil;
        // Totals over the two calls of refine below, so a fault reported at each call counts 2 and
        // a warning said once counts 1.
        int faults, warnings;
    } cases[] = {
        {"no work row", [](RefineTest&) { dlo::Zone::setWorkRow(nullptr); }, 2, 0},
        {"a row without coefficients",
         [](RefineTest& test) {
             test.row = test.matrix->addConstraint('E', 1.0);
             dlo::Zone::setWorkRow(test.row);
         },
         0, 1},
        {"a row of an earlier matrix",
         [](RefineTest& test) {
             // The static work row still stems from the matrix deleted here. The fixture's own
             // pointer is cleared as well, so that nothing below reads through it.
             ult::Matrix::deleteInstance();
             test.matrix = ult::Matrix::instance();
             test.row = nullptr;
         },
         2, 0},
    };
    for (const auto& row : cases) {
        fresh();
        row.spoil(*this);
        // The loop variable hides the fixture's member of the same name, hence the explicit this.
        // Without a row there are no values to compare later.
        const std::vector<double> values = this->row ? coefficients() : std::vector<double>();
        const double rhs = this->row ? this->row->rhs() : 0.0;
        bool answers[2] = {false, false};
        const QString output = capturedOutput([&] {
            answers[0] = dloProject->refine(0);
            answers[1] = dloProject->refine(1);
        });
        // A row that cannot be rescaled does not make refine() fail: it answers true at both calls
        // and leaves the model alone.
        EXPECT_TRUE(answers[0] && answers[1]) << row.name;
        EXPECT_EQ(output.count(fault), row.faults) << row.name << output.toStdString();
        EXPECT_EQ(output.count(said), row.warnings) << row.name << output.toStdString();
        EXPECT_EQ(dlo::Zone::loadScale, 1.0) << row.name;
        for (int i = 1; i <= 2; ++i)
            if (mpl::Problem* problem = dloProject->loadCase(i)->problem(); problem && this->row) {
                EXPECT_EQ(problem->scaleFactor(), 1.0) << row.name;
            }
        if (this->row) {
            EXPECT_EQ(this->row->rhs(), rhs) << row.name;
            EXPECT_EQ(coefficients(), values) << row.name;
        }
    }
}

} // namespace
