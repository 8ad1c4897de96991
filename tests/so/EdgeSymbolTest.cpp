/*
 * Tests the support and flow boundary symbols that so::Line draws along an edge, and how they
 * enter the project's scene. The fixture makes an edge with edge() and hands its support to the
 * line with decorate(); the tests then count and locate the points in the symbol and flow nodes.
 * Symbol sizes depend on global settings and on the bounding box diagonal from the kernel hooks,
 * so these are fixed before each test. The last test goes the other way round and lets the factory
 * create the scene objects from the shapes.
 */
#include "eng/EngineHooks.h"
#include "kernelObj/KernelHooks.h"
#include "kernelObj/List.h"
#include "obj/BaseSupport.h"
#include "shape/Part.h"
#include "shape/Point.h"
#include "shape/Polygon.h"
#include "shape/ShapeClasses.h"
#include "shape/StraightLine.h"
#include "so/Line.h"
#include "so/Part.h"
#include "so/Polygon.h"
#include "so/Project.h"
#include "so/SceneObjects.h"

#include <Inventor/nodes/SoCoordinate3.h>
#include <Inventor/nodes/SoDrawStyle.h>
#include <Inventor/nodes/SoGroup.h>
#include <Inventor/nodes/SoIndexedLineSet.h>
#include <Inventor/nodes/SoPackedColor.h>
#include <Inventor/nodes/SoSeparator.h>

#include <QCoreApplication>

#include <gtest/gtest.h>

#include <cmath>
#include <memory>
#include <vector>

namespace {

class EdgeSymbols : public ::testing::Test {
protected:
    void SetUp() override
    {
        clf::KernelHooks::reset();
        clf::installShapeHooks();
        clf::kernelHooks().applicationExists = true;
        clf::kernelHooks().hasCurrentProject = [] { return true; };
        // The expected counts rest on this diagonal of 10: a fixed edge of length 1 gets 16
        // strokes with it and 160 with a diagonal of 1.
        clf::kernelHooks().boundingBoxDiagonal = [] { return 10.0; };
        clf::registerShapeClasses();
        clf::installShapeHooks();
        clf::List::instance().clear();
        QCoreApplication::setApplicationName("zelk");
        so::settings().setHatchWidth(0.25);
        so::settings().setLineIsDot(false);
        so::settings().setLineWidth(2.0);
    }
    void TearDown() override
    {
        // A static switch shared by all lines, so a test that turns it off must not leave it off
        // for others.
        so::Line::setDecorationsEnabled(true);
        so::settings().setHatchWidth(0.25);
        so::settings().setLineIsDot(false);
        so::settings().setLineWidth(2.0);
        clf::KernelHooks::reset();
        clf::installShapeHooks();
    }
    // An edge along x of the given length and its scene line.
    std::unique_ptr<so::Line> edge(double length)
    {
        first = new clf::Point(0, 0, 0);
        last = new clf::Point(length, 0, 0);
        part.addShape(first);
        part.addShape(last);
        auto* line = new clf::StraightLine(first, last);
        part.addShape(line);
        return std::make_unique<so::Line>(line);
    }
    // Uses first and last, which belong to the newest edge, so a scene must be decorated before
    // edge() is called again. Calling it again on one scene replaces the symbol with one made from
    // the current settings.
    void decorate(so::Line& scene, int type, int flow = 0, bool oneSided = false)
    {
        support.setType(type);
        scene.setSupportDecoration(&support, flow, first, last, geometry::Vector(0, 1, 0), oneSided);
    }
    static SbVec3f at(const so::Line& scene, int i) { return scene.symbolCoordinates()->point[i]; }

    clf::Part part;
    clf::BaseSupport support;
    clf::Point* first = nullptr;
    clf::Point* last = nullptr;
};

TEST_F(EdgeSymbols, EachSupportTypeDrawsItsSymbol)
{
    struct Case {
        const char* name;
        int type;
        double length;
        int coordinates;
        int indices;
    };
    // Each polyline ends with -1 in the index list. A stroke takes 2 points and 3 indices, so 16
    // strokes give 32 and 48. A cross takes two strokes, so 11 give 44 and 66. A chevron pair is
    // two polylines of 3 points, 6 points and 8 indices, so 4 pairs give 24 and 32. The chain line
    // is a single segment without a closing -1.
    const std::vector<Case> cases = {
        {"Fixed: sixteen strokes", 4, 1.0, 32, 48},
        {"Customized: eleven crosses", 5, 1.0, 44, 66},
        {"Knife-Edge: eleven strokes", 8, 1.0, 44, 66},
        {"Free (Evolving): four chevron pairs", 6, 1.05, 24, 32},
        {"Free (Evolving) at length 1: three", 6, 1.0, 18, 24},
        {"Symmetry: a chain line", 1, 1.0, 2, 2},
        {"Simple: nothing", 3, 1.0, 0, 0},
        {"Free: nothing", 0, 1.0, 0, 0},
    };
    for (const Case& c : cases) {
        std::unique_ptr<so::Line> scene = edge(c.length);
        decorate(*scene, c.type);
        EXPECT_EQ(scene->symbolCoordinates()->point.getNum(), c.coordinates) << c.name;
        EXPECT_EQ(scene->symbolLineSet()->coordIndex.getNum(), c.indices) << c.name;
        EXPECT_EQ(scene->isSymbolShown(), c.coordinates > 0) << c.name;
    }
}

TEST_F(EdgeSymbols, MarksStartWhereTheirSpacingSaysAndSitOnOrBesideTheEdge)
{
    std::unique_ptr<so::Line> crosses = edge(1.0);
    decorate(*crosses, 5);
    // Crosses start 1/32 in from the end of the edge, whereas the knife-edge marks below reach
    // both ends exactly, at x = 0 and x = 1.
    EXPECT_NEAR(at(*crosses, 0)[0], 0.03125, 1e-6);
    EXPECT_NEAR(at(*crosses, 0)[2], 0.1, 1e-6) << "centred symbols are lifted";

    std::unique_ptr<so::Line> knife = edge(1.0);
    decorate(*knife, 8);
    EXPECT_NEAR(at(*knife, 0)[0], 0.0, 1e-6);
    EXPECT_NEAR(at(*knife, 43)[0], 1.0, 1e-6);

    std::unique_ptr<so::Line> symmetry = edge(1.0);
    decorate(*symmetry, 1);
    EXPECT_EQ(at(*symmetry, 0), SbVec3f(0, 0, 0.1f));
    EXPECT_EQ(at(*symmetry, 1), SbVec3f(1, 0, 0.1f));
    EXPECT_EQ(symmetry->symbolDrawStyle()->linePattern.getValue(), 0xF18F);

    // Must come before decorate(), which reads the setting. The expected offset of 0.015 is one
    // and a half times this width; with lines drawn as dots it disappears.
    so::settings().setLineWidth(0.01);
    std::unique_ptr<so::Line> oneSided = edge(1.0);
    decorate(*oneSided, 4, 0, true);
    EXPECT_NEAR(at(*oneSided, 0)[1], 0.015, 1e-6) << "a line-width allowance off the edge";
    so::settings().setLineIsDot(true);
    decorate(*oneSided, 4, 0, true);
    EXPECT_NEAR(at(*oneSided, 0)[1], 0.0, 1e-6);
}

TEST_F(EdgeSymbols, FlowBoundariesAreDashedLinesOrStrokesInDarkRed)
{
    std::unique_ptr<so::Line> scene = edge(1.0);
    // Support type 0 draws no symbol of its own, leaving only the flow boundary. The same scene is
    // reused, so an unknown kind such as 7 must also clear the strokes left by kind 2.
    decorate(*scene, 0, 1);
    EXPECT_EQ(scene->flowCoordinates()->point.getNum(), 2);
    EXPECT_EQ(scene->flowDrawStyle()->linePattern.getValue(), 0xFF0F);
    EXPECT_EQ(scene->flowColorNode()->orderedRGBA[0], 0x960505FFu);
    decorate(*scene, 0, 2);
    EXPECT_EQ(scene->flowCoordinates()->point.getNum(), 44);
    decorate(*scene, 0, 7);
    EXPECT_EQ(scene->flowCoordinates()->point.getNum(), 0);
}

TEST_F(EdgeSymbols, BadSizesDrawNothing)
{
    // NaN is listed because it fails every comparison and would slip past a plain test for width
    // <= 0; 1e-9 is positive but still too small. Type 4 with flow 2 draws both symbols at a valid
    // width, so two zero counts show that both were refused.
    for (double width : {0.0, -0.25, std::nan(""), 1e-9}) {
        so::settings().setHatchWidth(width);
        std::unique_ptr<so::Line> scene = edge(1.0);
        decorate(*scene, 4, 2);
        EXPECT_EQ(scene->symbolCoordinates()->point.getNum(), 0) << width;
        EXPECT_EQ(scene->flowCoordinates()->point.getNum(), 0) << width;
        EXPECT_FALSE(scene->isSymbolShown()) << width;
    }
    so::settings().setHatchWidth(0.25);
    clf::kernelHooks().hasCurrentProject = [] { return false; };
    std::unique_ptr<so::Line> scene = edge(1.0);
    decorate(*scene, 4);
    EXPECT_EQ(scene->symbolCoordinates()->point.getNum(), 2 * 160) << "without a project the diagonal is 1";
}

TEST_F(EdgeSymbols, DisabledDecorationsKeepTheOldSymbolUntilUpdatedAgain)
{
    std::unique_ptr<so::Line> scene = edge(1.0);
    decorate(*scene, 1);
    // Turning the switch redraws nothing by itself. The update() while it is off leaves the symbol
    // ending at x = 1 although the edge now ends at 2, and only the update() after switching it on
    // moves the symbol.
    so::Line::setDecorationsEnabled(false);
    last->setCoordinates(2, 0, 0);
    scene->update();
    EXPECT_EQ(at(*scene, 1), SbVec3f(1, 0, 0.1f));
    so::Line::setDecorationsEnabled(true);
    scene->update();
    EXPECT_EQ(at(*scene, 1), SbVec3f(2, 0, 0.1f));
}

TEST_F(EdgeSymbols, SymbolsLiveInTheCurrentProjectScene)
{
    std::unique_ptr<so::Line> orphan = edge(1.0);
    decorate(*orphan, 4);
    // In Inventor a group holds a reference to each child, so a count of 1 leaves only the line's
    // own.
    EXPECT_EQ(orphan->symbolSeparator()->getRefCount(), 1) << "no project scene: in no group";

    // From here on there is a project scene, and lines decorated later put their separators into
    // its groups.
    so::Project project(nullptr);
    std::unique_ptr<so::Line> scene = edge(1.0);
    decorate(*scene, 4);
    EXPECT_GE(project.supportsGroup()->findChild(scene->symbolSeparator()), 0);
    EXPECT_GE(project.flowBoundaryGroup()->findChild(scene->flowSeparator()), 0);
    scene->highlight();
    EXPECT_EQ(scene->symbolColorNode()->orderedRGBA[0], scene->selectColorValue());
    // Destroying the line must take its separators out of the project's groups, or they would go
    // on being drawn.
    scene.reset();
    EXPECT_EQ(project.supportsGroup()->getNumChildren(), 0);
    EXPECT_EQ(project.flowBoundaryGroup()->getNumChildren(), 0);
}


TEST_F(EdgeSymbols, TheFactoryHangsShapesUnderTheirPartAndZonesDrawEdgeSymbols)
{
    // Declared first and so destroyed last: the hook below refers to it and may still be called
    // while the zone and the project are torn down.
    bool reading = false;
    clf::kernelHooks().isReadingFile = [&reading] { return reading; };
    clf::kernelHooks().sceneObjectsEnabled = [] { return true; };
    // Installed before the first shape is made, so that the shapes below get their scene objects
    // without the test constructing any.
    so::installSceneObjectFactory();
    so::Project project(nullptr);
    clf::Part zone;
    std::vector<clf::Point*> corners;
    for (const auto& [x, y] : {std::pair{0, 0}, {1, 0}, {1, 1}}) {
        corners.push_back(new clf::Point(x, y, 0));
        zone.addShape(corners.back());
    }
    auto* polygon = new clf::Polygon;
    for (clf::Point* p : corners)
        polygon->addVertex(p);
    polygon->close();
    zone.addShape(polygon);
    auto* edge = new clf::StraightLine(corners[0], corners[1]);
    zone.addShape(edge);

    auto* partScene = dynamic_cast<so::Part*>(zone.sceneObject());
    auto* polygonScene = dynamic_cast<so::Polygon*>(polygon->sceneObject());
    auto* lineScene = dynamic_cast<so::Line*>(edge->sceneObject());
    ASSERT_NE(partScene, nullptr);
    ASSERT_NE(polygonScene, nullptr);
    ASSERT_NE(lineScene, nullptr);
    EXPECT_GE(partScene->root()->findChild(polygonScene->root()), 0);
    EXPECT_GE(partScene->root()->findChild(lineScene->root()), 0);

    clf::BaseSupport fixed;
    fixed.setType(4);
    // The engine passes only the shape; the symbol must appear on the scene object belonging to
    // that shape.
    eng::engineHooks().drawLineSupport(edge, &fixed, 0, *corners[0], *corners[1], geometry::Vector(0, 1, 0), true);
    EXPECT_TRUE(lineScene->isSymbolShown());
    EXPECT_GE(project.supportsGroup()->findChild(lineScene->symbolSeparator()), 0);

    reading = true;
    corners[1]->setCoordinates(5, 0, 0);
    lineScene->update();
    // Slot 20 holds the last end of the line. It keeps the old x = 1 although the corner has moved
    // to 5.
    EXPECT_EQ(lineScene->vertexProperty()->vertex[20], SbVec3f(1, 0, 0)) << "no update while a file is read";
    reading = false;

    // Both roots are fetched before deletion, since lineScene cannot be used afterwards.
    // findChild() only compares addresses, so lineRoot is not followed.
    SoGroup* partRoot = partScene->root();
    SoGroup* lineRoot = lineScene->root();
    edge->deleteObject();
    EXPECT_LT(partRoot->findChild(lineRoot), 0);
    // TearDown resets the kernel hooks only, so the engine hooks have to be reset here.
    eng::EngineHooks::reset();
}

} // namespace
