#include "geometry/DrawingPrecision.h"
#include "geometry/LoadMoments.h"
#include "geometry/MidLine.h"

#include <gtest/gtest.h>

#include <cmath>
#include <vector>

using geometry::MidLine;

namespace {

struct Totals
{
    double force = 0.0;
    double tMoment = 0.0; // about t = 0
    double sMoment = 0.0; // about s = 0
};

// The strips of a closed outline's edges, their moments taken back from
// each chord's midpoint to the origin.
template <typename Strip> Totals closed(const std::vector<std::pair<double, double>>& loop, Strip strip)
{
    Totals sum;
    for (std::size_t i = 0, n = loop.size(); i < n; ++i) {
        const auto& a = loop[i];
        const auto& b = loop[(i + 1) % n];
        double f = 0.0, mt = 0.0, ms = 0.0;
        strip(a.first, a.second, b.first, b.second, f, mt, ms);
        sum.force += f;
        sum.tMoment += mt + f * 0.5 * (a.first + b.first);
        sum.sMoment += ms + f * 0.5 * (a.second + b.second);
    }
    return sum;
}

std::vector<MidLine::Segment> edgesOf(const std::vector<std::pair<double, double>>& loop)
{
    std::vector<MidLine::Segment> edges;
    for (std::size_t i = 0, n = loop.size(); i < n; ++i)
        edges.push_back({loop[i].first, loop[i].second, loop[(i + 1) % n].first, loop[(i + 1) % n].second});
    return edges;
}

} // namespace

// Measured down to a level line the strips are those of a base line: the
// same force and moments about each chord's midpoint as the load records
// give.
TEST(MidLine, ALevelLineGivesTheBaseLinesStrips)
{
    const MidLine level({{-10, 0, 50, 0}, {-10, 0, 50, 0}}, 1.0);
    ASSERT_TRUE(level.isValid());
    const clf::LoadMoments none;
    const double chords[][4] = {{1, 2, 4, 7}, {4, 7, 1, 2}, {0, -3, 6, 5}, {2, 2, 2, 9}};
    for (const auto& c : chords) {
        double f = 0.0, mt = 0.0, ms = 0.0;
        level.strip(c[0], c[1], c[2], c[3], f, mt, ms);
        const clf::LoadMoments base(c[0], c[1], c[2], c[3], none, none, true);
        EXPECT_NEAR(f, base.force(), 1e-12 * (1 + std::fabs(f)));
        EXPECT_NEAR(mt, base.xMoment(), 1e-12 * (1 + std::fabs(mt)));
        EXPECT_NEAR(ms, base.yMoment(), 1e-12 * (1 + std::fabs(ms)));
    }
}

// A staircase of two legs 1,000 long and 1 wide: over its edges the strips
// to its mid line close to the same area and first moments as to a base
// line, while the strip under a chord along the upper leg stays as small as
// the leg, where the base line's stands 999 high.
TEST(MidLine, StripsOfALineAlongTheLegsCloseToTheOutline)
{
    const std::vector<std::pair<double, double>> staircase = {{0, 0},       {1000, 0},   {1000, 999}, {1999, 999},
                                                              {1999, 1000}, {999, 1000}, {999, 1},    {0, 1}};
    const MidLine legs(edgesOf(staircase), 4.0);
    const MidLine level({{-10, 0, 3000, 0}}, 1.0);
    const auto along = [&](const MidLine& line) {
        return [&line](double t0, double s0, double t1, double s1, double& f, double& mt, double& ms) {
            line.strip(t0, s0, t1, s1, f, mt, ms);
        };
    };
    const Totals byLegs = closed(staircase, along(legs));
    const Totals byBase = closed(staircase, along(level));
    const double area = 2998;
    EXPECT_NEAR(std::fabs(byBase.force), area, 1e-9 * area);
    EXPECT_NEAR(byLegs.force, byBase.force, 1e-9 * area);
    EXPECT_NEAR(byLegs.tMoment, byBase.tMoment, 1e-9 * std::fabs(byBase.tMoment));
    EXPECT_NEAR(byLegs.sMoment, byBase.sMoment, 1e-9 * std::fabs(byBase.sMoment));

    EXPECT_NEAR(legs.valueAt(500), 0.5, 1e-12);
    EXPECT_NEAR(legs.valueAt(1500), 999.5, 1e-12);
    double f = 0.0, mt = 0.0, ms = 0.0;
    legs.strip(1500, 999.5, 1505, 999.5, f, mt, ms);
    EXPECT_NEAR(f, 0.0, 1e-9);
    level.strip(1500, 999.5, 1505, 999.5, f, mt, ms);
    EXPECT_NEAR(f, -5 * 999.5, 1e-9);
}

TEST(MidLine, SegmentsWithoutLengthAlongTMakeNoLine)
{
    const MidLine line({{1, 0, 1, 5}, {2, std::nan(""), 3, 1}}, 1.0);
    EXPECT_FALSE(line.isValid());
    double f = 1.0, mt = 1.0, ms = 1.0;
    line.strip(0, 0, 1, 1, f, mt, ms);
    EXPECT_EQ(f, 0.0);
    EXPECT_EQ(mt, 0.0);
    EXPECT_EQ(ms, 0.0);
}

// A U of legs 1,000 long and 1 wide turned by 90 degrees, framed along its
// base (along y, from its box's corner): its corners in line across the
// frame differ along t in their last digits. Those ends are one, as for the
// U drawn along x: the line runs through the base and level across the legs
// seen end on. An edge that rose by 1,000 over 1e-13 of t made a piece of
// its own, and the line's end stood 1,000 off. A chord across a leg whose
// ends differ along t by rounding alone carries no load.
TEST(MidLine, EndsApartAlongTByRoundingAreOne)
{
    const double leg = 1000;
    const std::vector<std::pair<double, double>> u = {{0, 0},       {leg, 0}, {leg, leg}, {leg - 1, leg},
                                                      {leg - 1, 1}, {1, 1},   {1, leg},   {0, leg}};
    const double c = std::cos(2.0 * std::atan(1.0));
    const double sn = std::sin(2.0 * std::atan(1.0));
    std::vector<std::pair<double, double>> framed;
    for (const auto& p : u) {
        const double x = p.first * c - p.second * sn;
        const double y = p.first * sn + p.second * c;
        framed.emplace_back(y, -(x + leg));
    }
    ASSERT_NE(framed[1].first, framed[0].first) << "the turn leaves no rounding to mend";
    const MidLine along(edgesOf(u), 4.0, leg);
    const MidLine turned(edgesOf(framed), 4.0, leg);
    ASSERT_TRUE(turned.isValid());
    EXPECT_DOUBLE_EQ(turned.narrowLength(), along.narrowLength());
    EXPECT_NEAR(along.narrowLength(), 998.0, 1e-9);
    for (const double t : {0.0, 0.5, 1.0, 500.0, 999.5, 1000.0}) {
        EXPECT_NEAR(along.valueAt(t), 0.5, 1e-12) << t;
        EXPECT_NEAR(turned.valueAt(t), -999.5, 1e-9) << t;
    }

    double f = 1.0, mt = 1.0, ms = 1.0;
    turned.strip(999.5, -600.0, 999.5 + 1e-13, -700.0, f, mt, ms);
    EXPECT_EQ(f, 0.0);
    EXPECT_EQ(mt, 0.0);
    EXPECT_EQ(ms, 0.0);
    turned.strip(999.5, -600.0, 999.6, -700.0, f, mt, ms);
    EXPECT_LT(f, -0.1 * 300.0);

    // Framed along its two parallel legs, no line runs within a leg.
    std::vector<std::pair<double, double>> sideways;
    for (const auto& corner : u)
        sideways.emplace_back(corner.second, -corner.first);
    EXPECT_EQ(MidLine(edgesOf(sideways), 4.0, leg).narrowLength(), 0.0);
}

// The L of legs of 1,000 m by 1 m with its corners moved by 1e-10 m: the leg
// seen end on has its two ends that far apart along t. Within the drawing's
// precision of the line's length they are one end, as for exact corners, and
// a chord within it of straight across carries no load; just past it, both
// are kept.
TEST(MidLine, EndsApartWithinTheDrawingsPrecisionAreOne)
{
    const double precision = geometry::drawingPrecision;
    const double leg = 1000;
    const auto l = [&](double off) {
        return std::vector<std::pair<double, double>>{{0, 0}, {leg, 0}, {leg, 1}, {1 + off, 1}, {1, leg}, {0, leg}};
    };
    const MidLine exact(edgesOf(l(0.0)), 4.0, leg, precision);
    ASSERT_TRUE(exact.isValid());
    for (const double off : {1e-10, 3e-10, 0.9 * precision * leg}) {
        const MidLine drawn(edgesOf(l(off)), 4.0, leg, precision);
        EXPECT_DOUBLE_EQ(drawn.narrowLength(), exact.narrowLength()) << off;
        for (const double t : {0.5, 1.0 + 0.5 * off, 2.0, 500.0})
            EXPECT_NEAR(drawn.valueAt(t), exact.valueAt(t), 1e-9) << off << " at " << t;
    }
    const MidLine apart(edgesOf(l(1.1 * precision * leg)), 4.0, leg, precision);
    const MidLine rounding(edgesOf(l(3e-10)), 4.0, leg);
    for (const MidLine* line : {&apart, &rounding})
        EXPECT_NE(line->narrowLength(), exact.narrowLength());

    double f = 1.0, mt = 1.0, ms = 1.0;
    exact.strip(0.5, 100.0, 0.5 + 0.9 * precision * 100.0, 0.0, f, mt, ms);
    EXPECT_EQ(f, 0.0);
    EXPECT_EQ(mt, 0.0);
    EXPECT_EQ(ms, 0.0);
    exact.strip(0.5, 100.0, 0.5 + 1.1 * precision * 100.0, 0.0, f, mt, ms);
    EXPECT_NE(f, 0.0);
}
