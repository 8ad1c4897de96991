/*
 * Checks the mathematics of arcs drawn as rational quadratic curves: control points, weights,
 * knots and centres. The fixture owns a coordinate node and a curve node, which the functions
 * under test fill, and the tests read the numbers back from them. Points are stored multiplied by
 * their weight, so x and y have to be divided by it before they are compared.
 */
#include "so/ArcCurves.h"

#include <Inventor/SoDB.h>
#include <Inventor/nodes/SoCoordinate4.h>
#include <Inventor/nodes/SoNurbsCurve.h>

#include <gtest/gtest.h>

#include <cmath>
#include <vector>

namespace {

class ArcCurves : public ::testing::Test {
protected:
    void SetUp() override
    {
        // Inventor nodes can be made only after SoDB::init(). A new node has a count of zero; the
        // reference taken here keeps it alive until TearDown gives it back.
        SoDB::init();
        coordinates = new SoCoordinate4;
        coordinates->ref();
        curve = new SoNurbsCurve;
        curve->ref();
    }
    void TearDown() override
    {
        coordinates->unref();
        curve->unref();
    }
    // The on-curve control point i (0, 2, 4, 6) in plan.
    std::pair<double, double> onCurve(int i) const
    {
        const SbVec4f& p = coordinates->point[i];
        return {p[0] / p[3], p[1] / p[3]};
    }
    void expectOnCurve(int i, double x, double y) const
    {
        EXPECT_NEAR(onCurve(i).first, x, 1e-6) << i;
        EXPECT_NEAR(onCurve(i).second, y, 1e-6) << i;
    }

    SoCoordinate4* coordinates = nullptr;
    SoNurbsCurve* curve = nullptr;
};

TEST_F(ArcCurves, ASweptQuarterCircleHasItsWeightsAndKnots)
{
    so::setArcNurbsBySweep(coordinates, curve, geometry::Point(1, 0, 0), geometry::Point(0, 1, 0), M_PI / 2);
    ASSERT_EQ(coordinates->point.getNum(), 7);
    // The quarter circle is split into three spans of 30 degrees, and the weight of a middle point
    // is the cosine of half a span, 15 degrees: about 0.966.
    const double w = std::cos(M_PI / 12);
    const std::vector<double> weights = {1, w, 1, w, 1, w, 1};
    for (int i = 0; i < 7; ++i)
        EXPECT_NEAR(coordinates->point[i][3], weights[static_cast<std::size_t>(i)], 1e-6) << i;
    ASSERT_EQ(curve->knotVector.getNum(), 10);
    // Seven points and order 3 need ten knots. The threefold ends make the curve start and finish
    // on its end points, and the double inner knots make it pass through points 2 and 4.
    const std::vector<float> knots = {0, 0, 0, 1, 1, 2, 2, 3, 3, 3};
    EXPECT_EQ(std::vector<float>(curve->knotVector.getValues(0), curve->knotVector.getValues(0) + 10), knots);
    EXPECT_EQ(curve->numControlPoints.getValue(), 7);
    expectOnCurve(2, std::cos(M_PI / 6), std::sin(M_PI / 6));
    // Every weighted point lies where the tangents meet: at r / cos(step) from the centre.
    const SbVec4f& q = coordinates->point[1];
    EXPECT_NEAR(std::hypot(q[0] / q[3], q[1] / q[3]), 1.0 / w, 1e-6);
}

TEST_F(ArcCurves, CentresFollowTheSweep)
{
    struct Case {
        double sweep;
        double cx, cy;
    };
    // From (1, 0) to (0, 1) a quarter turn anticlockwise goes about the origin, clockwise about
    // (1, 1). For a half turn the centre is the middle of the chord, whatever the sign.
    const std::vector<Case> cases = {{M_PI / 2, 0, 0}, {-M_PI / 2, 1, 1}, {M_PI, 0.5, 0.5}, {-M_PI, 0.5, 0.5}};
    for (const Case& c : cases) {
        const geometry::Point centre = so::arcCenter(geometry::Point(1, 0, 0), geometry::Point(0, 1, 0), c.sweep);
        EXPECT_NEAR(centre.x(), c.cx, 1e-9) << c.sweep;
        EXPECT_NEAR(centre.y(), c.cy, 1e-9) << c.sweep;
    }
    // Clockwise: the first third lies 30 degrees on from the start about (1, 1).
    so::setArcNurbsBySweep(coordinates, curve, geometry::Point(1, 0, 0), geometry::Point(0, 1, 0), -M_PI / 2);
    // Seen from (1, 1) the start lies at -90 degrees; 30 degrees clockwise lead to -120, the point
    // (0.5, 0.134).
    expectOnCurve(2, 1 + std::cos(-2 * M_PI / 3), 1 + std::sin(-2 * M_PI / 3));
    expectOnCurve(6, 0, 1);
}

TEST_F(ArcCurves, ArcsAboutACentreTurnAnticlockwise)
{
    so::setArcNurbsByCenter(coordinates, curve, geometry::Point(1, 0, 0), geometry::Point(0, 1, 0),
                            geometry::Point(0, 0, 0));
    expectOnCurve(2, std::cos(M_PI / 6), std::sin(M_PI / 6));
    expectOnCurve(4, std::cos(M_PI / 3), std::sin(M_PI / 3));

    // With the ends exchanged the arc takes the long way of 270 degrees, 90 for each span, and
    // passes (-1, 0) and (0, -1).
    so::setArcNurbsByCenter(coordinates, curve, geometry::Point(0, 1, 0), geometry::Point(1, 0, 0),
                            geometry::Point(0, 0, 0));
    expectOnCurve(2, -1, 0);
    expectOnCurve(4, 0, -1);
    expectOnCurve(6, 1, 0);
}

TEST_F(ArcCurves, ZeroOrUndefinedSweepsWriteNothing)
{
    // The nodes are shared by the three rounds, so a point written in one of them would still be
    // counted in the next.
    for (double sweep : {0.0, std::nan(""), HUGE_VAL}) {
        so::setArcNurbsBySweep(coordinates, curve, geometry::Point(1, 0, 0), geometry::Point(0, 1, 0), sweep);
        EXPECT_EQ(coordinates->point.getNum(), 1) << sweep << ": only the node's default point";
    }
    // Coinciding ends leave no chord to find a centre from; the point itself is returned.
    const geometry::Point same = so::arcCenter(geometry::Point(1, 1, 0), geometry::Point(1, 1, 0), M_PI / 2);
    EXPECT_EQ(same, geometry::Point(1, 1, 0));
}

} // namespace
