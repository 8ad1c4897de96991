// Discontinuities: the pairs of points their terms are written between,
// their variable sets by the zone's support, violation and update through
// the zone's definitions, removal, intersections, and a parent that is no
// DLO zone.
#include "lo/zone/LoFixture.h"

#include "dlo/DloClasses.h"
#include "dlo/Discontinuity.h"
#include "dlo/Intersection.h"
#include "dlo/Node.h"
#include "dlo/Zone.h"

#include "mpl/Variable.h"

#include <cmath>
#include <limits>
#include <memory>

namespace {

// What one addTerms call was given.
struct TermsCall {
    // Flags and type arrive as pointers and are stored as values, so a later change by the caller
    // does not alter the record. The two points are kept only to compare their identity.
    int type;
    ult::CalculationPoint* first;
    ult::CalculationPoint* second;
    bool writeFirst;
    bool writeSecond;
    bool zoneFree;
    bool hasTables;
};

class TestDiscontinuity : public dlo::Discontinuity
{
public:
    using dlo::Discontinuity::Discontinuity;
    // Records the call instead of writing terms. Returning true lets addToProblem go on to the
    // next pair and report success.
    bool addTerms(int* type, ult::CalculationPoint* first, ult::CalculationPoint* second, bool* writeFirst,
                  bool* writeSecond, bool* zoneFree, bool*, bool*, const LoadTable* tableA, const LoadTable* tableB,
                  dlo::Zone*, double*) override
    {
        calls.push_back({*type, first, second, *writeFirst, *writeSecond, *zoneFree, tableA || tableB});
        return true;
    }
    bool isActive(bool) const override { return true; }
    void buildResultGeometry() override {}
    void showActive() override {}
    void showInactive() override {}

    std::vector<TermsCall> calls;
};

// A DLO zone whose common zone of two nodes is what the test says.
class TestDloZone : public dlo::Zone
{
public:
    using dlo::Zone::Zone;
    // The nodes are ignored: the flag alone decides whether the ends count as sharing a zone.
    lo::Zone* commonZone(lo::Node*, lo::Node*) override { return common ? this : nullptr; }
    bool common = false;
};

// A definition counting its updates, its check as given.
class CountingDefinition : public lotest::CheckingDefinition
{
public:
    using lotest::CheckingDefinition::CheckingDefinition;
    // Counts the calls and changes nothing; the value of the check goes to the base class through
    // the constructor.
    void update(lo::Connection*) override { ++updates; }
    int updates = 0;
};

class DloDiscontinuityTest : public LoTest
{
protected:
    void SetUp() override
    {
        LoTest::SetUp();
        dlo::registerDloClasses();
    }
    // Zones made by the fixture become TestDloZone, which the dynamic_casts of boundaryOf's
    // results in the tests below rely on.
    eng::Zone* makeZone(eng::PhysicalDefinition* definition) override { return new TestDloZone(definition); }

    dlo::Node* node(double x, double y, bool extra = false)
    {
        auto* made = new dlo::Node;
        made->setX(x);
        made->setY(y);
        if (extra) {
            // The node gets a raw pointer and the fixture keeps the point. As extraPoints is
            // declared before nodes, the nodes are destroyed first and do not outlive the points
            // they refer to.
            extraPoints.emplace_back(new ult::CalculationPoint);
            made->setExtraCalculationPoint(extraPoints.back().get());
        }
        nodes.emplace_back(made);
        return made;
    }
    std::vector<std::unique_ptr<ult::CalculationPoint>> extraPoints;
    std::vector<std::unique_ptr<dlo::Node>> nodes;
};

// Type 1 joins the own points of both ends, 2 the extra points of both, 3 the start's extra with
// the end's own, and 4 the start's own with the end's extra. Type 2 needs a common zone besides
// both extra points, so the last row expects 1, 3 and 4 only.
TEST_F(DloDiscontinuityTest, TermsAreWrittenBetweenThePairsOfTheEnds)
{
    const struct {
        bool startExtra;
        bool endExtra;
        bool common;
        std::vector<int> types;
    } cases[] = {
        {false, false, false, {1}},
        {true, false, false, {1, 3}},
        {false, true, false, {1, 4}},
        {true, true, true, {1, 2, 3, 4}},
        {true, true, false, {1, 3, 4}},
    };
    for (const auto& row : cases) {
        const std::string name = std::to_string(row.startExtra) + std::to_string(row.endExtra) +
                                 std::to_string(row.common);
        TestDloZone zone;
        zone.common = row.common;
        dlo::Node* start = node(0, 0, row.startExtra);
        dlo::Node* end = node(1, 0, row.endExtra);
        auto* discontinuity = new TestDiscontinuity(start, end);
        // The discontinuity has to be in the zone before addToProblem, which works through its
        // parent.
        zone.connections()->add(discontinuity);
        EXPECT_TRUE(discontinuity->addToProblem());

        std::vector<int> types;
        for (const TermsCall& call : discontinuity->calls)
            types.push_back(call.type);
        EXPECT_EQ(types, row.types) << name;
        ult::CalculationPoint* own[] = {start->calculationPoint(), end->calculationPoint()};
        ult::CalculationPoint* extra[] = {start->extraCalculationPoint(), end->extraCalculationPoint()};
        for (size_t i = 0; i < discontinuity->calls.size(); ++i) {
            const TermsCall& call = discontinuity->calls[i];
            // The first call sees the zone's own flag, every later one true.
            EXPECT_EQ(call.zoneFree, i == 0 ? zone.isFree() : true) << name;
            // Load tables go with the pair of own points alone, and only if the zone has fixed
            // load sums; the other pairs must get none.
            EXPECT_EQ(call.hasTables, call.type == 1 && zone.fixedLoadSums()) << name;
            const bool fromExtra = call.type == 2 || call.type == 3;
            const bool toExtra = call.type == 2 || call.type == 4;
            EXPECT_EQ(call.first, fromExtra ? extra[0] : own[0]) << name << " type " << call.type;
            EXPECT_EQ(call.second, toExtra ? extra[1] : own[1]) << name << " type " << call.type;
            // The own points are written by type 1 already. Type 4 therefore leaves out the
            // start's own point and type 3 the end's own point.
            EXPECT_EQ(call.writeFirst, call.type != 4) << name << " type " << call.type;
            EXPECT_EQ(call.writeSecond, call.type != 3) << name << " type " << call.type;
        }
    }
}

// Of the supports tried, only index 2 gives the first set constraints, and the second set needs a
// common zone as well. The second set has no constraints in any row.
TEST_F(DloDiscontinuityTest, VariableSetsFollowTheSupportOfTheZone)
{
    const struct {
        int support;
        bool common;
        bool firstRows;
        bool secondSet;
    } cases[] = {
        {0, true, false, false},  // free
        {1, true, false, false},  // symmetry
        {3, true, false, false},  // simple
        {2, false, true, false},
        {2, true, true, true},
    };
    for (const auto& row : cases) {
        eng::Zone* slab = solid({{0, 0}, {4, 0}, {4, 4}, {0, 4}});
        auto* zone = dynamic_cast<TestDloZone*>(boundaryOf(slab, 0, 0, 4, 0));
        ASSERT_NE(zone, nullptr);
        zone->setSupportTypeIndex(row.support);
        // The zone's kind is worked out from the support index, so it is renewed after the index
        // is set and before the discontinuity is added. The qualified name calls the version of
        // eng::Zone directly.
        zone->eng::Zone::classifyKind();
        zone->common = row.common;
        // The two tables differ in size so that the size shows which was used: 4 | 8 gives two
        // variables without a common zone, 4 | 8 | 16 gives three with one. The second set is
        // built from the table with mask 4, hence secondVariable(4) below.
        zone->connectionVariableTable(0).build(4 | 8);
        zone->connectionVariableTable(1).build(4 | 8 | 16);
        zone->discontinuityVariableTable().build(4);
        auto* discontinuity = new TestDiscontinuity(node(0, 0, true), node(4, 0, true));
        // Adding to the zone is what creates the variable sets, so the tables must be built by
        // now.
        zone->connections()->add(discontinuity);

        const std::string name = std::to_string(row.support) + (row.common ? " common" : "");
        EXPECT_TRUE(discontinuity->variables().hasVariables()) << name;
        EXPECT_EQ(discontinuity->variables().size(), row.common ? 3 : 2) << name;
        EXPECT_EQ(discontinuity->variables().hasConstraints(), row.firstRows) << name;
        EXPECT_EQ(discontinuity->secondVariableSet().hasVariables(), row.secondSet) << name;
        EXPECT_EQ(discontinuity->secondVariable(4) != nullptr, row.secondSet) << name;
        EXPECT_FALSE(discontinuity->secondVariableSet().hasConstraints()) << name;

        // Removal only marks the variables: they can still be fetched afterwards and carry the
        // flag.
        discontinuity->removeVariables();
        EXPECT_EQ(discontinuity->variable(8)->flags(), mpl::Variable::MarkedForRemoval) << name;
        if (row.secondSet) {
            EXPECT_EQ(discontinuity->secondVariable(4)->flags(), mpl::Variable::MarkedForRemoval) << name;
        }
    }
}

// The violation starts at 1 and rises to the largest check above it: 0.3 and 0.9 leave it at 1,
// while 1.7 and 1.2 give 1.7. The NaN stands first to show that it does not block the values after
// it. With symmetry the definitions are neither asked nor updated, so a check of 5 still gives 1.
TEST_F(DloDiscontinuityTest, ViolationAndUpdateGoThroughTheLayoutDefinitions)
{
    const double nan = std::numeric_limits<double>::quiet_NaN();
    const struct {
        bool symmetry;
        std::vector<double> checks;
        double violation;
    } cases[] = {
        {false, {}, 1.0},
        {false, {0.3, 0.9}, 1.0},
        {false, {nan, 1.7, 1.2}, 1.7},
        {true, {5.0}, 1.0},
    };
    for (const auto& row : cases) {
        eng::Zone* slab = solid({{0, 0}, {4, 0}, {4, 4}, {0, 4}});
        auto* zone = dynamic_cast<TestDloZone*>(boundaryOf(slab, 0, 0, 4, 0));
        zone->setSupportTypeIndex(row.symmetry ? 1 : 2);
        zone->eng::Zone::classifyKind();
        std::vector<std::unique_ptr<CountingDefinition>> definitions;
        // A plain definition with no check of its own sits first in the zone; violation and update
        // must pass over it and reach the others.
        std::unique_ptr<eng::PhysicalDefinition> engine(new eng::PhysicalDefinition);
        zone->addPhysicalDefinition(engine.get());
        for (double value : row.checks) {
            definitions.emplace_back(new CountingDefinition(value));
            zone->addPhysicalDefinition(definitions.back().get());
        }
        auto* discontinuity = new TestDiscontinuity(node(0, 0), node(4, 0));
        zone->connections()->add(discontinuity);
        EXPECT_EQ(discontinuity->violation(), row.violation);
        discontinuity->updateLP();
        for (auto& definition : definitions)
            EXPECT_EQ(definition->updates, row.symmetry ? 0 : 1);
        // The definitions are destroyed at the end of this round while the zone holds plain
        // pointers to them, so they are taken out first.
        for (auto& definition : definitions)
            zone->removePhysicalDefinition(definition.get());
        zone->removePhysicalDefinition(engine.get());
    }
}

TEST_F(DloDiscontinuityTest, IntersectionsOnlyWithDiscontinuities)
{
    TestDiscontinuity first(node(0, 0), node(4, 4));
    TestDiscontinuity second(node(0, 4), node(4, 0));
    // It has the same ends as the second discontinuity and does cross the first, so the null
    // result comes from its type and not from the geometry.
    lotest::TestConnection other(node(0, 4), node(4, 0));
    EXPECT_EQ(first.intersect(&other), nullptr);
    EXPECT_EQ(first.intersect(nullptr), nullptr);
    // The diagonals of the square of side 4 meet at (2, 2). The result comes back as the base
    // type, and the cast shows that it is the DLO kind.
    std::unique_ptr<lo::Intersection> crossing(first.intersect(&second));
    auto* own = dynamic_cast<dlo::Intersection*>(crossing.get());
    ASSERT_NE(own, nullptr);
    EXPECT_TRUE(own->onBoth());
    EXPECT_NEAR(own->x(), 2.0, 1e-9);
    EXPECT_NEAR(own->y(), 2.0, 1e-9);
    EXPECT_EQ(own->firstValue(), 1.0);
    EXPECT_EQ(own->secondValue(), 2.0);
    // Built from a reference to the base class, the new intersection does not take over the value
    // 1 and starts at 0.
    EXPECT_EQ(dlo::Intersection(*crossing).firstValue(), 0.0);
}

TEST_F(DloDiscontinuityTest, AParentThatIsNoDloZoneGetsNoVariablesAndNoTerms)
{
    lotest::TestZone zone;
    // The table is filled on purpose: the missing variables are then due to the kind of the zone
    // and not to an empty table.
    zone.connectionVariableTable(0).build(4);
    auto* discontinuity = new TestDiscontinuity(node(0, 0), node(1, 0));
    // Errors are printed to standard output, so it is captured around each step. Reading the text
    // ends the capture, and the second step starts its own to count its single error separately.
    testing::internal::CaptureStdout();
    zone.connections()->add(discontinuity);
    const QString placed = QString::fromStdString(testing::internal::GetCapturedStdout());
    EXPECT_EQ(placed.count(QStringLiteral("clf::Error")), 1) << placed.toStdString();
    EXPECT_FALSE(discontinuity->variables().hasVariables());

    testing::internal::CaptureStdout();
    EXPECT_FALSE(discontinuity->addToProblem());
    const QString added = QString::fromStdString(testing::internal::GetCapturedStdout());
    EXPECT_EQ(added.count(QStringLiteral("clf::Error")), 1) << added.toStdString();
    EXPECT_TRUE(discontinuity->calls.empty());
    // The class was registered in SetUp, and still no object can be made from its name.
    EXPECT_EQ(clf::Prototype::createByClassName(QStringLiteral("dlo::Discontinuity")), nullptr);
}

} // namespace
