/*
 * Checks that scene objects made from model shapes put the right coordinates, colours and
 * visibility into their Coin nodes. A test builds shapes in the fixture's part, wraps them in so::
 * objects or asks for them through sceneObject() once the factory is installed, and reads the
 * nodes back. The kernel hooks are shared by the whole process, so both fixtures reset them before
 * and after a test.
 */
#include "shape/ShapeClasses.h"
#include "kernelObj/KernelHooks.h"
#include "kernelObj/List.h"
#include "shape/Part.h"
#include "kernelObj/Prototype.h"
#include "clfbase/Variant.h"
#include "shape/ConstructionLine.h"
#include "shape/Point.h"
#include "shape/Polygon.h"
#include "shape/Triangle.h"
#include "shape/StraightLine.h"
#include "shape/scene/ArrowFacet.h"
#include "so/DrawnArrow.h"
#include "so/Polygon.h"
#include "so/ConstructionLine.h"
#include "so/Line.h"
#include "so/Point.h"
#include "so/SceneObjects.h"
#include "so/Triangle.h"

#include <Inventor/nodes/SoPackedColor.h>
#include <Inventor/nodes/SoVertexProperty.h>

#include <gtest/gtest.h>

#include <memory>

namespace {

class SceneObjects : public ::testing::Test {
protected:
    void SetUp() override
    {
        clf::KernelHooks::reset();
        clf::installShapeHooks();
        clf::kernelHooks().applicationExists = true;
        // The lambda reads the flag through this at call time, so a test can flip reading midway;
        // the hook must not outlive the fixture, which is why TearDown resets too.
        clf::kernelHooks().isReadingFile = [this] { return reading; };
        clf::registerShapeClasses();
        clf::installShapeHooks();
        clf::List::instance().clear();
    }
    void TearDown() override { clf::KernelHooks::reset(); }

    clf::Point* point(double x, double y)
    {
        auto* p = new clf::Point(x, y, 0);
        part.addShape(p);
        return p;
    }

    bool reading = false;
    clf::Part part;
};

TEST_F(SceneObjects, PointsAndLinesAreDrawnWhereTheirModelIs)
{
    clf::Point* a = point(1, 2);
    clf::Point* b = point(4, 6);
    auto* line = new clf::StraightLine(a, b);
    part.addShape(line);
    so::Point dot(a);
    so::Line segment(line);
    dot.update();
    segment.update();
    EXPECT_EQ(dot.vertexProperty()->vertex[0], SbVec3f(1, 2, 0));
    // Index 10 holds the start of the segment and 20 its end, so the line from (1, 2) to (4, 6) is
    // checked at both ends.
    EXPECT_EQ(segment.vertexProperty()->vertex[10], SbVec3f(1, 2, 0));
    EXPECT_EQ(segment.vertexProperty()->vertex[20], SbVec3f(4, 6, 0));
    EXPECT_EQ(segment.object(), line);

    segment.setColor(clf::Color(255, 0, 0, 255), 1);
    EXPECT_EQ(segment.colorNode()->orderedRGBA[0], clf::Color(255, 0, 0, 255).toUInt());
    segment.highlight();
    EXPECT_EQ(segment.colorNode()->orderedRGBA[0], segment.selectColorValue());
    segment.hide();
    EXPECT_FALSE(segment.isShown());
    segment.showTemporarily();
    EXPECT_TRUE(segment.isShown());
}

TEST_F(SceneObjects, AConstructionLineIsDrawnAcrossTheDrawingOnlyInInfiniteView)
{
    // Both model points lie at z = 3, yet the drawing is expected at drawingHeight: the model's z
    // must not carry over.
    auto* line = new clf::ConstructionLine(geometry::Point(0, 0, 3), geometry::Point(2, 0, 3), true);
    part.addShape(line);
    so::ConstructionLine scene(line);
    scene.update();
    const std::vector<geometry::Point> infinite = scene.drawnPoints();
    ASSERT_EQ(infinite.size(), 2u);
    // m + 100000 u, then m - 100000 u, u pointing from the last point to the first.
    EXPECT_NEAR(infinite[0].x(), -100000.0, 1e-6);
    // With u = (-1, 0, 0), the ends -100000 and 100000 put m at x = 0, the first point, and not at
    // the midpoint x = 1.
    EXPECT_NEAR(infinite[1].x(), 100000.0, 1e-6);
    EXPECT_FLOAT_EQ(infinite[0].z(), so::ConstructionLine::drawingHeight);

    auto* bounded = new clf::ConstructionLine(geometry::Point(0, 0, 0), geometry::Point(2, 0, 0), false);
    part.addShape(bounded);
    so::ConstructionLine boundedScene(bounded);
    boundedScene.update();
    const std::vector<geometry::Point> ends = boundedScene.drawnPoints();
    ASSERT_EQ(ends.size(), 2u);
    // The bounded line reaches 11 to either side of x = 0, well past its points at 0 and 2.
    EXPECT_FLOAT_EQ(ends[0].x(), -11);
    EXPECT_FLOAT_EQ(ends[1].x(), 11);

    // Nothing is drawn while a file is read.
    reading = true;
    // Construction and update both happen while reading is true; clearing the flag before the
    // check must not bring the line up afterwards.
    so::ConstructionLine fresh(bounded);
    fresh.update();
    reading = false;
    EXPECT_TRUE(fresh.drawnPoints().empty());
}

TEST_F(SceneObjects, TheFactoryGivesEachShapeItsSceneObjectOnceEnabled)
{
    clf::Point* a = point(0, 0);
    EXPECT_EQ(a->sceneObject(), nullptr);
    so::installSceneObjectFactory();
    clf::kernelHooks().sceneObjectsEnabled = [] { return true; };
    a->setColor(clf::Color(9, 8, 7, 255), 1);
    clf::Point* b = point(1, 0);
    auto* line = new clf::StraightLine(a, b);
    part.addShape(line);
    line->setColor(clf::Color(1, 2, 3, 255), 1);
    auto* construction = new clf::ConstructionLine(geometry::Point(0, 0, 0), geometry::Point(0, 1, 0), true);
    part.addShape(construction);

    EXPECT_NE(dynamic_cast<so::Point*>(b->sceneObject()), nullptr);
    auto* segment = dynamic_cast<so::Line*>(line->sceneObject());
    ASSERT_NE(segment, nullptr);
    // A second request must return the same object, not a fresh one, or what was set on the first
    // would be lost.
    EXPECT_EQ(line->sceneObject(), segment);
    EXPECT_EQ(segment->color(1u).toText(), "1, 2, 3, 255");
    // No update() is called here: the end b at (1, 0, 0) must already be in the node when the
    // object is handed out.
    EXPECT_EQ(segment->vertexProperty()->vertex[20], SbVec3f(1, 0, 0));
    EXPECT_NE(dynamic_cast<so::ConstructionLine*>(construction->sceneObject()), nullptr);
}

TEST_F(SceneObjects, AnArrowCloneIsPlacedByItsAnchor)
{
    so::DrawnArrow arrow;
    arrow.setColor(clf::Color(0, 0, 255, 255), 1);
    // The caller owns the clone. It keeps a pointer to its master, so arrow is declared first and
    // destroyed last.
    std::unique_ptr<so::Annotation> clone(arrow.clone());
    ASSERT_NE(dynamic_cast<so::DrawnArrow*>(clone.get()), nullptr);
    EXPECT_EQ(clone->color(1).toText(), "0, 0, 255, 255");
    clone->point().setCoordinates(1, 2, 3);
    EXPECT_EQ(clone->point(), geometry::Point(1, 2, 3));
    EXPECT_EQ(dynamic_cast<so::DrawnArrow&>(*clone).master(), &arrow);
    EXPECT_FALSE(clone->currentLoadCaseFlag());
}

} // namespace

namespace {

class FacetScenes : public ::testing::Test {
protected:
    void SetUp() override
    {
        clf::KernelHooks::reset();
        clf::installShapeHooks();
        clf::kernelHooks().applicationExists = true;
        clf::registerShapeClasses();
        clf::installShapeHooks();
        clf::List::instance().clear();
    }
    void TearDown() override { clf::KernelHooks::reset(); }
    clf::Point* point(double x, double y)
    {
        auto* p = new clf::Point(x, y, 0);
        part.addShape(p);
        return p;
    }
    clf::Part part;
};

TEST_F(FacetScenes, PolygonsAndTrianglesGetAClosedLoopKeepingTheirThickness)
{
    auto* square = new clf::Polygon;
    for (clf::Point* p : {point(0, 0), point(1, 0), point(1, 1), point(0, 1)})
        square->addVertex(p);
    square->close();
    part.addShape(square);
    // Set while no factory is installed, so the model must keep the value and pass it on when its
    // scene object is made.
    square->setThickness(clf::Variant(120.0));

    so::installSceneObjectFactory();
    clf::kernelHooks().sceneObjectsEnabled = [] { return true; };
    auto* scene = dynamic_cast<so::Polygon*>(square->sceneObject());
    ASSERT_NE(scene, nullptr);
    EXPECT_DOUBLE_EQ(scene->thickness(), 120.0) << "the value kept before the scene object";
    scene->update();
    // Closing the polygon adds no fifth vertex: the four corners are stored once, without
    // repeating the first.
    ASSERT_EQ(scene->vertexProperty()->vertex.getNum(), 4);
    EXPECT_EQ(scene->vertexProperty()->vertex[2], SbVec3f(1, 1, 0));

    auto* triangle = dynamic_cast<clf::Triangle*>(clf::Prototype::createByClassName(QStringLiteral("clf::Triangle")));
    ASSERT_NE(triangle, nullptr);
    for (clf::Point* p : {point(0, 0), point(2, 0), point(0, 2)})
        triangle->replacePoint(nullptr, p);
    part.addShape(triangle);
    auto* triangleScene = dynamic_cast<so::Triangle*>(triangle->sceneObject());
    ASSERT_NE(triangleScene, nullptr);
    triangleScene->update();
    // Three corners on either face of the slab make 6 points.
    EXPECT_EQ(triangleScene->drawnPoints().size(), 6u) << "a prism";

    so::ArrowFacet arrows(square, 0.1);
    EXPECT_TRUE(arrows.isAntiClockwise());
    EXPECT_EQ(arrows.outline().size(), 4u);
}

} // namespace
