/*
 * Checks that the scene objects of arcs, arc chains, curve lines and circles draw what their model
 * shapes describe. A test builds a model shape, wraps it in a scene object or asks the shape for
 * its own, calls update() and reads the Inventor nodes back. Curves are judged by geometry: points
 * computed from the control points must lie on the expected circle. The hooks and the object list
 * are shared by the whole process, so SetUp puts them into a known state before each test.
 */
#include "kernelObj/KernelHooks.h"
#include "kernelObj/List.h"
#include "shape/Circle.h"
#include "shape/CurveLine.h"
#include "shape/MultiArc.h"
#include "shape/Part.h"
#include "shape/Point.h"
#include "shape/ShapeClasses.h"
#include "shape/SingleArc.h"
#include "so/Circle.h"
#include "so/CurveLine.h"
#include "so/MultiArc.h"
#include "so/SceneObjects.h"
#include "so/SingleArc.h"

#include <Inventor/nodes/SoCoordinate4.h>
#include <Inventor/nodes/SoCylinder.h>
#include <Inventor/nodes/SoNurbsCurve.h>
#include <Inventor/nodes/SoSeparator.h>
#include <Inventor/nodes/SoTranslation.h>

#include <gtest/gtest.h>

#include <cmath>
#include <memory>

namespace {

class ArcSceneObjects : public ::testing::Test {
protected:
    void SetUp() override
    {
        // Comes first, so that a hook set by an earlier test, such as sceneObjectsEnabled, does
        // not reach this one.
        clf::KernelHooks::reset();
        clf::installShapeHooks();
        clf::kernelHooks().applicationExists = true;
        clf::registerShapeClasses();
        clf::installShapeHooks();
        clf::List::instance().clear();
    }
    void TearDown() override { clf::KernelHooks::reset(); }

    // The points of a quadratic rational curve: the ends of each span and
    // its middle, (H0 + 2 H1 + H2) / (w0 + 2 w1 + w2) of the homogeneous points.
    static std::vector<geometry::Point> onCurve(const SoCoordinate4* coordinates)
    {
        std::vector<geometry::Point> points;
        auto cartesian = [](const SbVec4f& h) { return geometry::Point(h[0] / h[3], h[1] / h[3], h[2] / h[3]); };
        // Neighbouring spans share an end point, hence the step of two; a joint therefore appears
        // twice in the result. Fewer than three control points give no points at all.
        for (int i = 0; i + 2 < coordinates->point.getNum(); i += 2) {
            const SbVec4f& a = coordinates->point[i];
            const SbVec4f& b = coordinates->point[i + 1];
            const SbVec4f& c = coordinates->point[i + 2];
            points.push_back(cartesian(a));
            // The weights at the middle of a span are 1/4, 1/2 and 1/4. The common factor cancels
            // in the division by h[3], so whole numbers will do.
            points.push_back(cartesian(a + 2 * b + c));
            points.push_back(cartesian(c));
        }
        return points;
    }
    // Every point on the curve lies at the distance r from c in the plane.
    static void expectOnCircle(const SoCoordinate4* coordinates, const geometry::Point& c, double r)
    {
        const std::vector<geometry::Point> points = onCurve(coordinates);
        // Keeps an empty curve from passing because there was nothing to compare. It leaves this
        // helper alone; the calling test goes on.
        ASSERT_GT(points.size(), 2u);
        for (std::size_t i = 0; i < points.size(); ++i)
            EXPECT_NEAR(std::hypot(points[i].x() - c.x(), points[i].y() - c.y()), r, 1e-5) << i;
    }
};

TEST_F(ArcSceneObjects, SingleArcIsDrawnAlongTheArc)
{
    // The three points lie on the circle of radius 1 about (1, 0).
    clf::SingleArc arc(geometry::Point(0, 0, 0), geometry::Point(2, 0, 0), geometry::Point(1, 1, 0));
    so::SingleArc scene(&arc);
    scene.update();
    EXPECT_STREQ(scene.rootNode()->getName().getString(), "SingleArc");
    ASSERT_EQ(scene.coordinates()->point.getNum(), 7);
    expectOnCircle(scene.coordinates(), geometry::Point(1, 0, 0), 1.0);
    EXPECT_EQ(scene.curve()->knotVector.getNum(), 10);

    clf::SingleArc undefined;
    so::SingleArc empty(&undefined);
    empty.update();
    // No points at all, not even the single default point with which an SoCoordinate4 begins, so
    // update() has to clear the node.
    EXPECT_EQ(empty.coordinates()->point.getNum(), 0);
}

TEST_F(ArcSceneObjects, MultiArcHasOneChildPerArcInAPart)
{
    clf::Part part;
    auto* chain = new clf::MultiArc;
    // The chain is given addresses into this vector, which must not grow afterwards, as that could
    // move the points.
    std::vector<geometry::Point> places{{0, 0, 0}, {1, 1, 0}, {2, 0, 0}};
    chain->setPoints({&places[0], &places[1], &places[2]});
    {
        so::MultiArc loose(chain);
        loose.update();
        EXPECT_EQ(loose.childCount(), 0) << "arcs are made only for a multi-arc in a part";
    }
    part.addShape(chain);
    so::MultiArc scene(chain);
    scene.update();
    EXPECT_STREQ(scene.rootNode()->getName().getString(), "MultiArc");
    // One arc for each pair of neighbouring points: three points give two arcs, here both on the
    // circle about (1, 0).
    ASSERT_EQ(scene.childCount(), 2);
    for (int i = 0; i < 2; ++i)
        expectOnCircle(scene.child(i).coordinates(), geometry::Point(1, 0, 0), 1.0);
    EXPECT_EQ(scene.separator()->getNumChildren(), 2) << "the arcs hang under the chain";
    scene.update();
    scene.update();
    EXPECT_EQ(scene.childCount(), 2) << "rebuilt, not added to";
    EXPECT_EQ(scene.separator()->getNumChildren(), 2);
}

TEST_F(ArcSceneObjects, MultiArcRebuildRedrawsTheSceneObjectItOwns)
{
    // With scene objects enabled and the factory installed, sceneObject() supplies the chain's own
    // scene object; the test does not build one itself.
    clf::kernelHooks().sceneObjectsEnabled = [] { return true; };
    so::installSceneObjectFactory();
    clf::Part part;
    auto* chain = new clf::MultiArc;
    part.addShape(chain);
    std::vector<geometry::Point> places{{0, 0, 0}, {1, 1, 0}, {2, 0, 0}, {3, -1, 0}};
    chain->setPoints({&places[0], &places[1], &places[2], &places[3]});
    auto* scene = dynamic_cast<so::MultiArc*>(chain->sceneObject());
    ASSERT_NE(scene, nullptr);
    scene->update();
    EXPECT_EQ(scene->childCount(), 3);
    // There is no update() after this call: setPoints itself must redraw, taking the children from
    // three to two.
    chain->setPoints({&places[0], &places[1], &places[2]});
    EXPECT_EQ(scene->childCount(), 2);
}

TEST_F(ArcSceneObjects, CurveLineIsDrawnFromItsPoints)
{
    clf::Part part;
    auto* f = new clf::Point(1, 0, 0);
    // The middle point is not on the arc but where the end tangents meet, at the corner (1, 1) of
    // a quarter circle about the origin.
    auto* m = new clf::Point(1, 1, 0);
    auto* l = new clf::Point(0, 1, 0);
    for (clf::Point* p : {f, m, l})
        part.addShape(p);
    auto* arc = new clf::CurveLine(f, m, l);
    auto* segment = new clf::CurveLine(f, l);
    part.addShape(arc);
    part.addShape(segment);
    so::CurveLine drawnArc(arc);
    drawnArc.update();
    expectOnCircle(drawnArc.coordinates(), geometry::origin, 1.0);
    // The weight is cos 45 degrees, 0.7071. The middle of the curve is then (1 + 1.4142) / (2 +
    // 1.4142) = 0.7071 in x and in y, at distance 1 from the origin.
    EXPECT_NEAR(drawnArc.coordinates()->point[1][3], std::sqrt(0.5), 1e-6);
    EXPECT_NEAR(drawnArc.coordinates()->point[2][1], 1.0, 1e-6);
    so::CurveLine drawnSegment(segment);
    drawnSegment.update();
    // Without a middle point the line is straight, and its two ends are enough.
    EXPECT_EQ(drawnSegment.coordinates()->point.getNum(), 2);
}

TEST_F(ArcSceneObjects, CircleIsDrawnFromItsCentreAndRadius)
{
    clf::kernelHooks().sceneObjectsEnabled = [] { return true; };
    so::installSceneObjectFactory();
    clf::Part part;
    auto* centre = new clf::Point(3, 4, 0);
    part.addShape(centre);
    auto* circle = new clf::Circle;
    part.addShape(circle);
    auto* scene = dynamic_cast<so::Circle*>(circle->sceneObject());
    ASSERT_NE(scene, nullptr);
    // The circle has no centre yet; update() must cope with that and leave the translation at
    // zero.
    scene->update();
    EXPECT_EQ(scene->translation()->translation.getValue(), SbVec3f(0, 0, 0)) << "no centre, nothing placed";
    circle->setCentre(centre);
    circle->setRadius(2.0);
    scene->update();
    EXPECT_EQ(scene->translation()->translation.getValue(), SbVec3f(3, 4, 0));
    EXPECT_FLOAT_EQ(scene->cylinderNode()->radius.getValue(), 2.0f);
    EXPECT_EQ(scene->thickness(), 2500.0) << "the facet's thickness values";
}

} // namespace
