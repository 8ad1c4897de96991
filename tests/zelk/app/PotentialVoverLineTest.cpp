// The potential vover line's resultants: from the term values at its ends,
// in either direction, nothing for coincident or missing nodes, and in a
// solid the adequacy loads' terms times the adequacy factor of the last
// solve, whatever the zone's own adequacy flag; the same, to the last bit,
// when read from a check's snapshot.
#include "ZelkModel.h"

#include "zelk/CheckSnapshot.h"
#include "zelk/PotentialVoverLine.h"

#include "ult/Solver.h"

#include "eng/Iteration.h"
#include "eng/Load.h"
#include "eng/PointLoad.h"
#include "eng/Solution.h"
#include "obj/ZoneLoadingLineFunction.h"
#include "obj/ZoneLoadingSelfFunction.h"
#include "shape/StraightLine.h"

#include <memory>
#include <tuple>
#include <utility>

namespace {

using zelktest::TestZone;

class PotentialVoverLineTest : public zelktest::ZelkModelTest {
protected:
    void TearDown() override
    {
        ult::Solver::deleteInstance();
        ZelkModelTest::TearDown();
    }
    struct Resultants {
        double moment = 0.0;
        double torque = 0.0;
        double shear = 0.0;
    };
    // Measured alone, or inside a check, from the snapshot it takes first.
    Resultants of(lo::Node* start, lo::Node* end, bool inCheck = false) const
    {
        std::unique_ptr<zelk::CheckSnapshot> snapshot;
        if (inCheck)
            snapshot = std::make_unique<zelk::CheckSnapshot>(project);
        Resultants result;
        zelk::PotentialVoverLine(start, end).resultants(result.moment, result.torque, result.shear);
        return result;
    }
};

TEST_F(PotentialVoverLineTest, ResultantsFromTheTermValuesAtTheEnds)
{
    // A boundary: its kind is not a solid's, so no load terms.
    TestZone* edge = boundaryOf(square(), 0, 0, 4, 0);
    classify(edge);
    zelk::Node* a = nodeOf(edge, 0, 0);
    zelk::Node* b = nodeOf(edge, 2, 0);
    zelk::Node* same = nodeOf(edge, 0, 0);
    setDuals(a->calculationPoint(), 5, 1, 0.5);
    setDuals(b->calculationPoint(), 2, -1, 0.25);
    setDuals(same->calculationPoint(), 7, 7, 7);
    const struct {
        const char* name;
        lo::Node* start;
        lo::Node* end;
        double moment, torque, shear;
    } cases[] = {
        {"along x", a, b, 3.0, 2.75, 0.25},
        {"reversed", b, a, 3.0, 2.75, -0.25},
        {"coincident nodes", a, same, 0.0, 0.0, 0.0},
        {"no start node", nullptr, b, 0.0, 0.0, 0.0},
        {"no end node", a, nullptr, 0.0, 0.0, 0.0},
    };
    for (const auto& c : cases)
        for (bool inCheck : {false, true}) {
            const Resultants r = of(c.start, c.end, inCheck);
            EXPECT_DOUBLE_EQ(r.moment, c.moment) << c.name << inCheck;
            EXPECT_DOUBLE_EQ(r.torque, c.torque) << c.name << inCheck;
            EXPECT_DOUBLE_EQ(r.shear, c.shear) << c.name << inCheck;
        }
    EXPECT_EQ(zelk::CheckSnapshot::current(), nullptr);
}

TEST_F(PotentialVoverLineTest, LoadsInASolidWithTheAdequacyFactorOfTheLastSolve)
{
    TestZone* zone = square();
    zone->addPhysicalDefinition(definitionWithMask(8));
    std::vector<zelk::Scenario*> cases = scenarios(2);
    classify(zone);
    cases[0]->activate();
    // Along x from (0, 1): the adequacy load gives a = (-0.45, 0.75, -3), the
    // other b = (1, 1, -4); the other scenario's load does not count.
    generatedLoads(zone, {{true, cases[0], 1.5, 2.0, 0.5, 0.3},
                          {false, cases[0], 1.0, 4.0, 1.0, -1.0},
                          {false, cases[1], 10.0, 9.0, 9.0, 9.0}});
    zelk::Node* a = nodeOf(zone, 0, 1);
    zelk::Node* b = nodeOf(zone, 2, 1);
    // The solve scales a load by the load's own flag, so the zone's flag
    // changes nothing: taken at 1 in a zone without it, the check kept its
    // lines violated and a solve never ended.
    const struct {
        const char* name;
        bool adequacy;
        bool solved;
        double factor;
    } rows[] = {
        {"no adequacy flag on the zone", false, true, 2.0},
        {"adequacy flag", true, true, 2.0},
        {"adequacy flag, no solve yet", true, false, 1.0},
    };
    for (const auto& row : rows) {
        ult::Solver::deleteInstance();
        if (row.solved)
            ult::Solver::instance()->newSolution()->appendIteration(1)->setUpperBound(2.0);
        zone->setAdequacy(row.adequacy);
        const Resultants r = of(a, b);
        EXPECT_NEAR(r.moment, -0.45 * row.factor + 1.0, 1e-12) << row.name;
        EXPECT_NEAR(r.torque, 0.75 * row.factor + 1.0, 1e-12) << row.name;
        EXPECT_NEAR(r.shear, -3.0 * row.factor - 4.0, 1e-12) << row.name;
        const Resultants checked = of(a, b, true);
        EXPECT_EQ(checked.moment, r.moment) << row.name;
        EXPECT_EQ(checked.torque, r.torque) << row.name;
        EXPECT_EQ(checked.shear, r.shear) << row.name;
    }
    // In the other scenario only its own load counts (10 x (9, 9, 9)), in a
    // check as alone.
    cases[1]->activate();
    const Resultants other = of(a, b);
    const Resultants checked = of(a, b, true);
    EXPECT_NEAR(other.moment, -90.0, 1e-12);
    EXPECT_NEAR(other.torque, 90.0, 1e-12);
    EXPECT_NEAR(other.shear, -90.0, 1e-12);
    EXPECT_EQ(checked.moment, other.moment);
    EXPECT_EQ(checked.torque, other.torque);
    EXPECT_EQ(checked.shear, other.shear);
}

TEST_F(PotentialVoverLineTest, AProductSolidsOwnFunctionsGiveTheSameLoadsInACheck)
{
    // A plain product solid: a check evaluates its functions itself.
    zelk::Zone* zone = solid<zelk::Zone>({{0, 0}, {4, 0}, {4, 4}, {0, 4}});
    zone->addPhysicalDefinition(definitionWithMask(8));
    std::vector<zelk::Scenario*> cases = scenarios(2);
    classify(zone);
    cases[0]->activate();
    ult::Solver::instance()->newSolution()->appendIteration(1)->setUpperBound(2.0);
    zone->setAdequacy(true);
    // After the self weight's function, one per generated load: a pressure
    // (adequacy), a line load and a pressure of the other scenario.
    const auto build = [&] {
        zone->clearLoadingFunctions();
        zone->createSelfWeightLoadingFunction();
        zone->addLoadingFunction(new clf::ZoneLoadingSelfFunction(1.0));
        zone->addLoadingFunction(new clf::ZoneLoadingLineFunction(
            geometry::StraightLine(geometry::Point(1, 0, 0), geometry::Point(1, 4, 0)), 1.0, 1.0));
        zone->addLoadingFunction(new clf::ZoneLoadingSelfFunction(1.0));
    };
    for (const auto& [adequacy, scenario, value] :
         {std::make_tuple(true, cases[0], 1.5), std::make_tuple(false, cases[0], 2.5),
          std::make_tuple(false, cases[1], 7.0)}) {
        auto* load = new eng::PointLoad;
        load->setAdequacy(adequacy);
        zone->addGeneratedLoad(load, scenario, value);
    }
    zelk::Node* a = nodeOf(zone, 0.5, 1.0);
    zelk::Node* b = nodeOf(zone, 3.0, 2.5);
    setDuals(a->calculationPoint(), 5, 1, 0.5);
    setDuals(b->calculationPoint(), 2, -1, 0.25);
    std::vector<Resultants> measured;
    for (int support : {0, 6}) {
        // "Free (Evolving)" on an edge: the solid's functions give nothing.
        boundaryOf<zelk::Zone>(zone, 0, 0, 4, 0)->setSupportTypeIndex(support);
        build();
        for (const auto& [start, end] : {std::make_pair(a, b), std::make_pair(b, a)}) {
            const Resultants alone = of(start, end);
            const Resultants checked = of(start, end, true);
            EXPECT_EQ(checked.moment, alone.moment) << support;
            EXPECT_EQ(checked.torque, alone.torque) << support;
            EXPECT_EQ(checked.shear, alone.shear) << support;
            measured.push_back(alone);
        }
    }
    // The loads counted on the free edge and not on the evolving one.
    EXPECT_NE(measured[0].shear, measured[2].shear);
    EXPECT_NE(measured[1].moment, measured[3].moment);
}

} // namespace
