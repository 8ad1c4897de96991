#include "kernelObj/KernelClasses.h"
#include "kernelObj/KernelHooks.h"
#include "kernelObj/List.h"
#include "kernelObj/Part.h"
#include "shape/Circle.h"
#include "shape/CurveLine.h"
#include "shape/MultiArc.h"
#include "shape/Point.h"
#include "shape/SingleArc.h"
#include "so/Circle.h"
#include "so/CurveLine.h"
#include "so/MultiArc.h"
#include "so/SceneObjects.h"
#include "so/SingleArc.h"

#include <Inventor/nodes/SoSeparator.h>

#include <gtest/gtest.h>

#include <cmath>
#include <memory>

namespace {

class ArcSceneObjects : public ::testing::Test {
protected:
    void SetUp() override
    {
        clf::KernelHooks::reset();
        clf::kernelHooks().applicationExists = true;
        clf::registerKernelClasses();
        clf::List::instance().clear();
    }
    void TearDown() override { clf::KernelHooks::reset(); }

    // Every drawn point lies at the distance r from c in the plane.
    template <class Scene>
    static void expectOnCircle(const Scene& scene, const geometry::Point& c, double r)
    {
        ASSERT_GT(scene.nodes().numPoints(), 2);
        for (int i = 0; i < scene.nodes().numPoints(); ++i) {
            const geometry::Point p = scene.nodes().pointAt(i);
            EXPECT_NEAR(std::hypot(p.x() - c.x(), p.y() - c.y()), r, 1e-5) << i;
        }
    }
};

TEST_F(ArcSceneObjects, SingleArcIsDrawnAlongTheArc)
{
    clf::SingleArc arc(geometry::Point(0, 0, 0), geometry::Point(2, 0, 0), geometry::Point(1, 1, 0));
    so::SingleArc scene(&arc);
    scene.update();
    EXPECT_STREQ(scene.nodes().root()->getName().getString(), "SingleArc");
    expectOnCircle(scene, geometry::Point(1, 0, 0), 1.0);
    EXPECT_NEAR(scene.nodes().pointAt(0).x(), 0.0, 1e-6);

    clf::SingleArc undefined;
    so::SingleArc empty(&undefined);
    empty.update();
    EXPECT_EQ(empty.nodes().numPoints(), 0);
}

TEST_F(ArcSceneObjects, MultiArcHasOneChildPerArcInAPart)
{
    clf::Part part;
    auto* chain = new clf::MultiArc;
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
    EXPECT_STREQ(scene.nodes().root()->getName().getString(), "MultiArc");
    ASSERT_EQ(scene.childCount(), 2);
    for (int i = 0; i < 2; ++i)
        expectOnCircle(scene.child(i), geometry::Point(1, 0, 0), 1.0);
    scene.update();
    EXPECT_EQ(scene.childCount(), 2) << "rebuilt, not added to";
}

TEST_F(ArcSceneObjects, MultiArcRebuildRedrawsTheSceneObjectItOwns)
{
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
    chain->setPoints({&places[0], &places[1], &places[2]});
    EXPECT_EQ(scene->childCount(), 2);
}

TEST_F(ArcSceneObjects, CurveLineIsDrawnFromItsPoints)
{
    clf::Part part;
    auto* f = new clf::Point(1, 0, 0);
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
    expectOnCircle(drawnArc, geometry::origin, 1.0);
    EXPECT_NEAR(drawnArc.nodes().pointAt(drawnArc.nodes().numPoints() - 1).y(), 1.0, 1e-6);
    so::CurveLine drawnSegment(segment);
    drawnSegment.update();
    EXPECT_EQ(drawnSegment.nodes().numPoints(), 2);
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
    scene->update();
    EXPECT_EQ(scene->nodes().numPoints(), 0) << "no centre, nothing drawn";
    circle->setCentre(centre);
    circle->setRadius(2.0);
    scene->update();
    expectOnCircle(*scene, geometry::Point(3, 4, 0), 2.0);
    EXPECT_EQ(scene->thickness(), 2500.0) << "the facet's thickness values";
}

} // namespace
