/*
 * Tests the NURBS curves drawn for single arcs, multi arcs and curve lines. A shape is built
 * first, a scene object is wrapped around it, and update() fills the coordinate and curve nodes,
 * whose weights and knots are compared with values worked out by hand. The view-lines setting is
 * read when a scene object is constructed, so it has to be set before that. Settings and hooks are
 * shared by the process; the fixture therefore restores them on both sides of a test.
 */
#include "kernel/Settings.h"
#include "kernelObj/KernelHooks.h"
#include "kernelObj/List.h"
#include "shape/CurveLine.h"
#include "shape/MultiArc.h"
#include "shape/Part.h"
#include "shape/Point.h"
#include "shape/ShapeClasses.h"
#include "shape/SingleArc.h"
#include "so/CurveLine.h"
#include "so/MultiArc.h"
#include "so/SceneRoot.h"
#include "so/SceneSettings.h"
#include "so/SingleArc.h"

#include <Inventor/nodes/SoCoordinate4.h>
#include <Inventor/nodes/SoDrawStyle.h>
#include <Inventor/nodes/SoNurbsCurve.h>

#include <gtest/gtest.h>

#include <cmath>
#include <vector>

namespace {

class SceneCurves : public ::testing::Test {
protected:
    void SetUp() override
    {
        clf::KernelHooks::reset();
        clf::installShapeHooks();
        clf::kernelHooks().applicationExists = true;
        clf::registerShapeClasses();
        clf::installShapeHooks();
        clf::List::instance().clear();
        so::sceneSettings().clear();
        so::settings().setViewLines(true);
    }
    void TearDown() override
    {
        so::sceneSettings().clear();
        // One test switches lines off, and without this the change would carry over to whatever
        // runs next in the process.
        so::settings().setViewLines(true);
        clf::KernelHooks::reset();
        // The member part is destroyed only after TearDown, so it and its shapes go while the
        // shape hooks are installed.
        clf::installShapeHooks();
    }
    // Adds the point to the part and returns it for use as a curve's end or control point; tests
    // do not delete it.
    clf::Point* point(double x, double y)
    {
        auto* p = new clf::Point(x, y, 0);
        part.addShape(p);
        return p;
    }
    // Reads the fourth, homogeneous component of each control point. It needs a built scene, as
    // coordinates() is null before that.
    static std::vector<float> weights(const SoCoordinate4* coordinates)
    {
        std::vector<float> values;
        for (int i = 0; i < coordinates->point.getNum(); ++i)
            values.push_back(coordinates->point[i][3]);
        return values;
    }
    static std::vector<float> knots(const SoNurbsCurve* curve)
    {
        return std::vector<float>(curve->knotVector.getValues(0), curve->knotVector.getValues(0) + curve->knotVector.getNum());
    }

    clf::Part part;
};

TEST_F(SceneCurves, AQuarterCircleIsAnExactRationalCurve)
{
    // The constructor takes both ends first and a point between them last, here the one at 45
    // degrees on the unit circle.
    clf::SingleArc arc(geometry::Point(1, 0, 0), geometry::Point(0, 1, 0),
                       geometry::Point(std::sqrt(0.5), std::sqrt(0.5), 0));
    so::SingleArc scene(&arc);
    scene.update();
    // The 90 degrees are split into three spans of 30. The middle control point of a rational
    // quadratic span has the cosine of half its angle as weight, so cos(15 degrees), about 0.966;
    // neighbouring spans share an end, which makes 3 * 2 + 1 = 7 points.
    const float w = static_cast<float>(std::cos(M_PI / 12));
    const std::vector<float> expected{1, w, 1, w, 1, w, 1};
    const std::vector<float> actual = weights(scene.coordinates());
    ASSERT_EQ(actual.size(), expected.size());
    for (std::size_t i = 0; i < expected.size(); ++i)
        EXPECT_NEAR(actual[i], expected[i], 1e-6) << i;
    // The middle of the middle span lies at 45 degrees.
    const SbVec4f mid = scene.coordinates()->point[2] + 2 * scene.coordinates()->point[3] + scene.coordinates()->point[4];
    EXPECT_NEAR(mid[0] / mid[3], std::cos(M_PI / 4), 1e-6);
    EXPECT_NEAR(mid[1] / mid[3], std::sin(M_PI / 4), 1e-6);
    // Order 3 with 7 points needs 10 knots. The doubled inner knots 1 and 2 make the curve pass
    // through the points where spans meet.
    EXPECT_EQ(knots(scene.curve()), (std::vector<float>{0, 0, 0, 1, 1, 2, 2, 3, 3, 3}));
    EXPECT_FLOAT_EQ(scene.lineStyle()->lineWidth.getValue(), 2.0f);
    EXPECT_EQ(so::SceneRoot::sceneObjectOf(scene.curve()), static_cast<so::Base*>(&scene));
}

TEST_F(SceneCurves, ACurveLineWeighsItsMiddlePointOnlyForEqualLegs)
{
    // With n points the curve has order n, so the knots are n zeros and n ones. In the first case
    // both legs have length 1 and meet at a right angle, where the weight sqrt(0.5) gives an exact
    // quarter circle. In the second the legs are 1.1 and about 1.005 long, so all weights stay 1.
    const struct {
        std::vector<geometry::Point> points;
        std::vector<float> weights;
        std::vector<float> knots;
    } cases[] = {
        {{{1, 0, 0}, {1, 1, 0}, {0, 1, 0}}, {1, float(std::sqrt(0.5)), 1}, {0, 0, 0, 1, 1, 1}},
        {{{1, 0, 0}, {1, 1.1, 0}, {0, 1, 0}}, {1, 1, 1}, {0, 0, 0, 1, 1, 1}},
        {{{0, 0, 0}, {2, 0, 0}}, {1, 1}, {0, 0, 1, 1}},
        {{{0, 0, 0}, {1, 1, 0}, {2, 1, 0}, {3, 0, 0}}, {1, 1, 1, 1}, {0, 0, 0, 0, 1, 1, 1, 1}},
    };
    for (const auto& c : cases) {
        std::vector<clf::Point*> points;
        for (const geometry::Point& p : c.points)
            points.push_back(point(p.x(), p.y()));
        clf::CurveLine* line = nullptr;
        if (points.size() == 2)
            line = new clf::CurveLine(points[0], points[1]);
        else if (points.size() == 3)
            line = new clf::CurveLine(points[0], points[1], points[2]);
        else {
            // The constructors used here take two or three points, so the fourth is inserted
            // afterwards at index 3, the end.
            line = new clf::CurveLine(points[0], points[1], points[2]);
            line->insertPoint(points[3], 3);
        }
        part.addShape(line);
        so::CurveLine scene(line);
        scene.update();
        const std::vector<float> actual = weights(scene.coordinates());
        ASSERT_EQ(actual.size(), c.weights.size());
        for (std::size_t i = 0; i < actual.size(); ++i)
            EXPECT_NEAR(actual[i], c.weights[i], 1e-4) << c.points.size() << " points, " << i;
        EXPECT_EQ(knots(scene.curve()), c.knots) << c.points.size() << " points";
        EXPECT_EQ(scene.curve()->numControlPoints.getValue(), static_cast<int>(c.points.size()));
        EXPECT_FLOAT_EQ(scene.lineStyle()->lineWidth.getValue(), 2.0f);
    }
}

TEST_F(SceneCurves, ACurveLineWithoutPointsStaysUnbuilt)
{
    clf::CurveLine empty;
    so::CurveLine scene(&empty);
    // With nothing to draw, update() must return without creating nodes; callers have to check
    // isBuilt() before using them.
    scene.update();
    EXPECT_FALSE(scene.isBuilt());
    EXPECT_EQ(scene.coordinates(), nullptr);
}

TEST_F(SceneCurves, AllThreeKindsStartHiddenWhenLinesAreNotViewed)
{
    // Set before the scene objects exist. None of them is updated below, so the hidden state has
    // to come from construction.
    so::settings().setViewLines(false);
    clf::SingleArc arc(geometry::Point(0, 0, 0), geometry::Point(2, 0, 0), geometry::Point(1, 1, 0));
    auto* chain = new clf::MultiArc;
    std::vector<geometry::Point> places{{0, 0, 0}, {1, 1, 0}, {2, 0, 0}};
    // The addresses point into places, so the vector must not grow after they are taken. Unlike
    // SingleArc above, the middle point stands between the ends.
    chain->setPoints({&places[0], &places[1], &places[2]});
    part.addShape(chain);
    auto* curve = new clf::CurveLine(point(0, 0), point(1, 1));
    part.addShape(curve);
    so::SingleArc single(&arc);
    so::MultiArc multi(chain);
    so::CurveLine line(curve);
    EXPECT_TRUE(single.isHidden());
    EXPECT_TRUE(multi.isHidden());
    EXPECT_TRUE(line.isHidden());
}

} // namespace
