// The load factor below which a slab's answer is taken as unstable, for a
// slab k times larger than 1000 units. At a unit displacement the vover
// lines dissipate the same whatever the slab's size, so its factors shrink as
// the work of its factored loads grows: k² for a pressure or a self weight, k
// for a line load, not at all for a point load. The limit follows, so that a
// scaled slab keeps its verdict; with the k² rule a point-loaded slab a
// million units wide took a factor 1e6 times below the limit as an answer.
#include "ProductProject.h"

#include "ult/Solver.h"

#include <cmath>

namespace {

using zelktest::TestZone;

class SmallestLoadFactorTest : public zelktest::ProductProjectTest {
};

TEST_F(SmallestLoadFactorTest, FollowsTheWorkOfTheFactoredLoads)
{
    enum Kind { None, Point, Line, Pressure, SelfWeight, PermanentPressure };
    const struct {
        const char* what;
        std::vector<Kind> loads;
        double power;
    } rows[] = {
        {"point loads only", {Point, Point}, 0.0},
        {"a line load", {Point, Line}, 1.0},
        {"a pressure", {Point, Line, Pressure}, 2.0},
        {"a factored self weight", {Point, SelfWeight}, 2.0},
        {"a permanent pressure beside a factored point load", {Point, PermanentPressure}, 0.0},
        {"no factored load: the rule for area loads", {PermanentPressure}, 2.0},
        {"no load", {None}, 2.0},
    };
    for (const double side : {500.0, 1000.0, 5e3, 1e6}) {
        for (const auto& row : rows) {
            replaceProject();
            zelk::Scenario* scenario = cases(1)[0];
            TestZone* slab = solid({{0, 0}, {side, 0}, {side, side}, {0, side}});
            for (const Kind kind : row.loads) {
                const double middle = side / 2.0;
                if (kind == Point)
                    withLoad(scenario, new eng::PointLoad(nullptr, geometry::Point(middle, middle, 0)), -10.0);
                else if (kind == Line)
                    withLoad(scenario,
                             new eng::LineLoad(nullptr, geometry::Point(0, middle, 0), geometry::Point(side, middle, 0)),
                             -2.0);
                else if (kind == Pressure || kind == PermanentPressure)
                    pressure(scenario, slab, -1.0, kind == Pressure);
                else if (kind == SelfWeight) {
                    auto* selfWeight = new eng::SelfWeightLoad(nullptr, slab);
                    selfWeight->setAdequacy(true);
                    scenario->loads()->add(selfWeight);
                }
            }
            const double k = std::max(side / 1000.0, 1.0);
            EXPECT_DOUBLE_EQ(ult::Solver::smallestLoadFactorOf(product),
                             ult::Solver::smallestLoadFactor / std::pow(k, row.power))
                << row.what << " on a slab of " << side;
        }
    }
}

} // namespace
