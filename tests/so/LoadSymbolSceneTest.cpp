/*
 * Checks the arrows of point, pressure and line loads through the coordinates, sizes and colours
 * of their Coin nodes. Each test makes a load, takes its scene object, calls update() after
 * changing something and reads the nodes. A point load gets one arrow of cone, tip, shaft and flat
 * marker, measured through the transforms above it; pressure and line loads get one coordinate
 * node shared by an outline and many arrows, read directly. The fixture supplies the model
 * diagonal and switches scene objects on, and a viewer can supply the marker size.
 */
#include "eng/EngineClasses.h"
#include "eng/EngineHooks.h"
#include "eng/LineLoad.h"
#include "eng/PointLoad.h"
#include "eng/PressureLoad.h"
#include "eng/Zone.h"
#include "kernel/ViewerInterface.h"
#include "kernelObj/KernelHooks.h"
#include "kernelObj/List.h"
#include "obj/StructuralClasses.h"
#include "shape/Point.h"
#include "shape/Polygon.h"
#include "shape/Region.h"
#include "shape/ShapeClasses.h"
#include "so/ArrowPoint.h"
#include "so/DrawnArrowFacet.h"
#include "so/SceneObjects.h"
#include "so/SceneSettings.h"

#include <Inventor/SbViewportRegion.h>
#include <Inventor/actions/SoGetMatrixAction.h>
#include <Inventor/actions/SoSearchAction.h>
#include <Inventor/nodes/SoBaseColor.h>
#include <Inventor/nodes/SoCone.h>
#include <Inventor/nodes/SoCoordinate3.h>
#include <Inventor/nodes/SoCylinder.h>
#include <Inventor/nodes/SoIndexedFaceSet.h>
#include <Inventor/nodes/SoIndexedLineSet.h>
#include <Inventor/nodes/SoPackedColor.h>
#include <Inventor/nodes/SoSeparator.h>
#include <Inventor/nodes/SoTranslation.h>

#include <gtest/gtest.h>

#include <cmath>
#include <memory>

namespace {

// Finds the path from root to node, gathers the transforms along it and puts the local point
// through them. A node that is not below root gives NAN, which makes the comparisons in
// expectNear() fail in place of a crash on a null path.
geometry::Point worldPoint(SoNode* root, SoNode* node, const SbVec3f& local)
{
    SoSearchAction search;
    search.setNode(node);
    search.apply(root);
    SoPath* path = search.getPath();
    if (!path)
        return geometry::Point(NAN, NAN, NAN);
    // Held until the matrix action is done with the path.
    path->ref();
    SoGetMatrixAction matrix(SbViewportRegion(100, 100));
    matrix.apply(path);
    SbVec3f world;
    matrix.getMatrix().multVecMatrix(local, world);
    path->unref();
    return geometry::Point(world[0], world[1], world[2]);
}

void expectNear(const geometry::Point& actual, const geometry::Point& expected, double tolerance,
                const std::string& what)
{
    EXPECT_NEAR(actual.x(), expected.x(), tolerance) << what;
    EXPECT_NEAR(actual.y(), expected.y(), tolerance) << what;
    EXPECT_NEAR(actual.z(), expected.z(), tolerance) << what;
}

// Returns the stored value without applying any transform. The pressure and line load tests
// compare it directly with the coordinates of the zone or line.
geometry::Point coordinate(SoCoordinate3* node, int index)
{
    const SbVec3f& p = node->point[index];
    return geometry::Point(p[0], p[1], p[2]);
}

// A viewer whose marker size the test sets.
class MarkerViewer : public clf::ViewerInterface {
public:
    void zoomSize(const clf::BoundingBox&) override {}
    void zoomAll() override {}
    void frontView() override {}
    void orthographicCamera() override {}
    void deselectAll() override {}
    QStringList cameraDescription() override { return {}; }
    void loadView(const QStringList&) override {}
    QImage renderImage(int, int) override { return {}; }
    void forceRedrawIfVisible() override {}
    void refreshScene() override {}
    // Both sizes get the same value, read at the moment of the call, so a test can change size
    // between two updates.
    void pointAndLineSize(float& pointSize, float& lineWidth) override { pointSize = lineWidth = size; }
    float size = 0.0f;
};

class LoadSymbols : public ::testing::Test {
protected:
    void SetUp() override
    {
        // The hooks are global, so they are reset before this fixture sets its own; the other way
        // round the reset would wipe them.
        clf::KernelHooks::reset();
        clf::installShapeHooks();
        eng::EngineHooks::reset();
        clf::kernelHooks().applicationExists = true;
        // Reads the member at each call, so a test may set diagonal at its start and still have it
        // used.
        clf::kernelHooks().boundingBoxDiagonal = [this] { return diagonal; };
        clf::registerShapeClasses();
        clf::installShapeHooks();
        clf::registerStructuralClasses();
        eng::registerEngineClasses();
        clf::List::instance().clear();
        so::sceneSettings().clear();
        so::installSceneObjectFactory();
        so::assignWindowStartUpValues();
        // Switched on for the whole fixture, so a test can ask a load for its scene object
        // straight away.
        clf::kernelHooks().sceneObjectsEnabled = [] { return true; };
    }
    void TearDown() override
    {
        // A viewer set by a test is a local of its body and no longer exists here, so the global
        // pointer must not outlive the test.
        clf::ViewerInterface::setCurrent(nullptr);
        so::sceneSettings().clear();
        clf::KernelHooks::reset();
        clf::installShapeHooks();
        eng::EngineHooks::reset();
    }
    // A square zone of side a from the origin.
    clf::Polygon* giveSquare(eng::Zone& zone, double a)
    {
        auto* square = new clf::Polygon;
        // The corners run counter-clockwise: (0, 0), (a, 0), (a, a), (0, a). Each point goes both
        // to the zone and to the polygon, so the two share it, and the polygon is closed only
        // after its last vertex.
        for (const auto& [x, y] : {std::pair{0.0, 0.0}, {a, 0.0}, {a, a}, {0.0, a}}) {
            auto* point = new clf::Point(x, y, 0.0);
            zone.addShape(point);
            square->addVertex(point);
        }
        square->close();
        zone.addShape(square);
        // The load finds its outline through the region of the zone. A zone without one draws
        // nothing, as PressureLoadsWithoutAFacetDrawNothing shows.
        auto* region = new clf::Region(&zone, clf::String(QStringLiteral("region")));
        region->add(square, true);
        zone.setRegion(region);
        return square;
    }

    double diagonal = 10.0;
};

// ---- point loads

TEST_F(LoadSymbols, APointLoadArrowTouchesItsPointWithTheMarkerOnTheConeBase)
{
    // For (0, 3, 4) the magnitude is 5 and u is (0, 0.6, 0.8). With a diagonal of 10 the cone is
    // 0.0875 high, so its base and the marker lie at (1, 1.9475, -0.07), behind the anchor as seen
    // along the force.
    const geometry::Point p(1, 2, 0);
    const struct {
        geometry::Vector force;
        geometry::Vector u;
    } cases[] = {{{0, 0, -10}, {0, 0, -1}}, {{7, 0, 0}, {1, 0, 0}}, {{0, 3, 4}, {0, 0.6, 0.8}}};
    for (const auto& c : cases) {
        eng::PointLoad load(nullptr, p);
        load.setFx(c.force.x());
        load.setFy(c.force.y());
        load.setFz(c.force.z());
        auto* arrow = dynamic_cast<so::ArrowPoint*>(load.sceneObject());
        ASSERT_NE(arrow, nullptr);
        arrow->update();
        const std::string what = "force " + std::to_string(c.force.x()) + ", " + std::to_string(c.force.z());
        // The heights are read from the nodes, and hc is checked against the diagonal before the
        // points derived from it are. The tip is a tenth as high as the cone.
        const double hc = arrow->cone()->height.getValue();
        const double hs = arrow->shaft()->height.getValue();
        EXPECT_NEAR(hc, 0.00875 * diagonal, 1e-6) << what;
        EXPECT_NEAR(arrow->tip()->height.getValue(), 0.000875 * diagonal, 1e-6) << what;
        SoNode* root = arrow->rootNode();
        expectNear(worldPoint(root, arrow->cone(), SbVec3f(0, float(hc / 2), 0)), p, 1e-5, what + " apex");
        expectNear(worldPoint(root, arrow->cone(), SbVec3f(0, float(-hc / 2), 0)), p - c.u * hc, 1e-5,
                   what + " cone base");
        expectNear(worldPoint(root, arrow->shaft(), SbVec3f(0, float(-hs / 2), 0)), p - c.u * (hc + hs), 1e-5,
                   what + " tail");
        // The plus lies flat on the cone's base, 0.0001 above it.
        const SbVec3f at = arrow->markerTranslation()->translation.getValue();
        expectNear(geometry::Point(at[0], at[1], at[2]), p - c.u * hc, 1e-5, what + " marker");
        // A plus has 12 corners. They are stored in the frame of the marker, which is why z is
        // 0.0001 for each direction of the force.
        ASSERT_EQ(arrow->markerCoordinates()->point.getNum(), 12);
        // The arms reach 99 % of the cone's base radius: 0.99 * 0.0525 = 0.051975, just inside the
        // rim. Corner 0 lies at -arm in y and corner 3 at +arm in x.
        const double arm = 0.99 * 0.00525 * diagonal;
        for (int i = 0; i < 12; ++i)
            EXPECT_FLOAT_EQ(arrow->markerCoordinates()->point[i][2], 0.0001f) << what;
        EXPECT_NEAR(arrow->markerCoordinates()->point[0][1], -arm, 1e-6) << what;
        EXPECT_NEAR(arrow->markerCoordinates()->point[3][0], arm, 1e-6) << what;
    }
}

TEST_F(LoadSymbols, APointLoadArrowKeepsItsDarkPartsWhenHighlighted)
{
    eng::PointLoad load(nullptr, geometry::Point(0, 0, 0));
    load.setFz(-1);
    auto* arrow = dynamic_cast<so::ArrowPoint*>(load.sceneObject());
    ASSERT_NE(arrow, nullptr);
    EXPECT_EQ(arrow->colorValue(), clf::Color(191, 82, 186, 255).toUInt());
    EXPECT_EQ(arrow->selectColorValue(), clf::Color(255, 0, 255, 255).toUInt());
    EXPECT_EQ(arrow->name().toQString(), QStringLiteral("ArrowPoint"));
    // Highlighting writes the select colour into the packed colour node. The dark parts have a
    // colour node of their own, which must keep its value.
    arrow->highlight();
    EXPECT_EQ(arrow->colorNode()->orderedRGBA[0], clf::Color(255, 0, 255, 255).toUInt());
    EXPECT_EQ(arrow->darkColor()->rgb[0], SbColor(0.3f, 0.22f, 0.3f));
}

TEST_F(LoadSymbols, AZeroPointLoadDrawsNothingAndItsMarkerWaitsForAForce)
{
    eng::PointLoad load(nullptr, geometry::Point(0, 0, 0));
    auto* arrow = dynamic_cast<so::ArrowPoint*>(load.sceneObject());
    ASSERT_NE(arrow, nullptr);
    // The marker coordinates are first written by an update with a real force, so this node is
    // still empty, while cone, tip and shaft are there with size zero.
    EXPECT_EQ(arrow->markerCoordinates()->point.getNum(), 0);
    EXPECT_EQ(arrow->cone()->height.getValue(), 0.0f);
    EXPECT_EQ(arrow->tip()->bottomRadius.getValue(), 0.0f);
    EXPECT_EQ(arrow->shaft()->radius.getValue(), 0.0f);
    load.setFz(-2);
    arrow->update();
    EXPECT_EQ(arrow->markerCoordinates()->point.getNum(), 12);
    // Back at zero the sizes vanish again, but the marker is not emptied: it keeps the 12 corners
    // of the last force.
    load.setFz(0);
    arrow->update();
    EXPECT_EQ(arrow->markerCoordinates()->point.getNum(), 12) << "the marker keeps its coordinates";
    EXPECT_EQ(arrow->cone()->height.getValue(), 0.0f);
}

// ---- pressure and line loads

TEST_F(LoadSymbols, APressureLoadStandsSevenArrowsOnEachEdgeOfAZoneFillingTheModel)
{
    const double a = 10.0;
    // The diagonal of a 10 by 10 square is 14.142. A tenth of it is 1.414, which fits 7 whole
    // times into an edge of 10, and 7 arrows stand on each edge.
    diagonal = a * std::sqrt(2.0);
    eng::Zone zone;
    clf::Polygon* square = giveSquare(zone, a);
    eng::PressureLoad load(nullptr, &zone);
    load.setFz(-5);
    auto* arrows = dynamic_cast<so::DrawnArrowFacet*>(load.sceneObject());
    ASSERT_NE(arrows, nullptr);
    arrows->update();
    const int n = 4;
    EXPECT_EQ(arrows->arrowCount(), 4 * 7);
    // The node starts with 2 points for each of the 4 corners, then has 5 for each arrow: 8 + 140
    // = 148.
    EXPECT_EQ(arrows->coordinates()->point.getNum(), 2 * n + 5 * 28);
    EXPECT_EQ(arrows->outlineSet()->coordIndex.getNum(), 9 * n);
    EXPECT_EQ(arrows->heads()->coordIndex.getNum(), 4 * 28);
    // Tails at the arrow length above the zone, tips on its outline.
    const double length = 0.035 * diagonal;
    for (int j = 0; j < 28; ++j) {
        // Arrow j owns the points from s to s + 4, so the last one, j = 27, has 143 to 147. Point
        // s is the tail and s + 3 the tip. The force points down, hence the tails stand above the
        // zone, at 0.035 * 14.142 = 0.495.
        const int s = 2 * n + 5 * j;
        EXPECT_NEAR(coordinate(arrows->coordinates(), s).z(), length, 1e-5) << j;
        EXPECT_NEAR(coordinate(arrows->coordinates(), s + 3).z(), 0.0, 1e-9) << j;
    }
    // The handle over the right-most corner (largest x, then largest y).
    ASSERT_NE(arrows->handleCoordinates(), nullptr);
    ASSERT_EQ(arrows->handleCoordinates()->point.getNum(), 3);
    // The middle one of the three handle points is over the corner (10, 10), at the tail height
    // plus 0.0001.
    expectNear(coordinate(arrows->handleCoordinates(), 1), geometry::Point(a, a, length + 0.0001), 1e-5, "handle");

    // A pick on the arrows leads to the facet, one on the handle to the load.
    EXPECT_EQ(so::SceneRoot::sceneObjectOf(arrows->shafts()), square->sceneObject());
    // The handle belongs to the load while the shafts lead to the polygon, so a click among the
    // arrows still selects the facet beneath them.
    EXPECT_EQ(so::SceneRoot::sceneObjectOf(arrows->handle()), static_cast<so::Base*>(arrows));
    // The arrows keep their colour while the handle follows the highlight.
    EXPECT_EQ(arrows->colorValue(), clf::Color(172, 75, 92, 255).toUInt());
    arrows->highlight();
    // These fractions are the colour 172, 75, 92 divided by 255 and rounded, so the arrows look as
    // before. The highlighted colour node sits below the handle separator and therefore colours
    // the handle alone.
    EXPECT_EQ(arrows->arrowColor()->rgb[0], SbColor(0.675f, 0.294f, 0.361f));
    EXPECT_EQ(arrows->colorNode()->orderedRGBA[0], clf::Color(255, 0, 255, 255).toUInt());
    EXPECT_GE(arrows->handleSeparator()->findChild(arrows->colorNode()), 0);
}

TEST_F(LoadSymbols, ALargerMarkerSizeMovesThePressureArrowsInward)
{
    MarkerViewer viewer;
    // Set before the updates, because the marker size is asked from the current viewer.
    clf::ViewerInterface::setCurrent(&viewer);
    eng::Zone zone;
    giveSquare(zone, 10.0);
    eng::PressureLoad load(nullptr, &zone);
    load.setFz(-5);
    auto* arrows = dynamic_cast<so::DrawnArrowFacet*>(load.sceneObject());
    ASSERT_NE(arrows, nullptr);
    // Starts below zero so that the first inset, which is 0 for a marker size of 0, already counts
    // as larger.
    double previous = -1.0;
    for (float size : {0.0f, 0.1f, 0.5f}) {
        viewer.size = size;
        arrows->update();
        // The first outline corner lies 2m inside both edges.
        const geometry::Point corner = coordinate(arrows->coordinates(), 0);
        // The smallest distance to the four edges works for whichever corner comes first in the
        // outline. The sizes 0, 0.1 and 0.5 give insets of 0, 0.2 and 1.
        const double inset = std::min({corner.x(), corner.y(), 10.0 - corner.x(), 10.0 - corner.y()});
        EXPECT_NEAR(inset, 2 * size, 1e-5) << size;
        EXPECT_GT(inset, previous);
        previous = inset;
    }
}

TEST_F(LoadSymbols, LineLoadArrowsStandAtThirdsOnBothSidesOfAThinRectangle)
{
    // A tenth of the diagonal is 1 here, so the lines are 0.5, 2.5 and 0 long. The first is too
    // short for an arrow; the second holds two on each long side, 4 in all.
    const double c = 0.1 * diagonal;
    const struct {
        double length;
        int arrows;
    } cases[] = {{0.5 * c, 0}, {2.5 * c, 4}, {0.0, 0}};
    for (const auto& k : cases) {
        // The line load is given as two end points, and its symbol is drawn as a rectangle around
        // them, so the arrows have the same layout as those of a pressure load.
        eng::LineLoad load(nullptr, geometry::Point(1, 1, 0), geometry::Point(1 + k.length, 1, 0));
        load.setFz(-3);
        auto* arrows = dynamic_cast<so::DrawnArrowFacet*>(load.sceneObject());
        ASSERT_NE(arrows, nullptr);
        arrows->update();
        const std::string what = "length " + std::to_string(k.length);
        EXPECT_EQ(arrows->arrowCount(), k.arrows) << what;
        EXPECT_EQ(arrows->colorValue(), clf::Color(92, 132, 54, 255).toUInt()) << what;
        // With no arrow colour node and no handle of its own, the symbol has just the highlighted
        // colour node, in contrast to a pressure load.
        EXPECT_EQ(arrows->arrowColor(), nullptr) << "the whole symbol follows the highlight";
        EXPECT_EQ(arrows->handleSeparator(), nullptr);
        if (k.length == 0.0) {
            EXPECT_EQ(arrows->coordinates()->point.getNum(), 0) << "coinciding ends draw nothing";
            continue;
        }
        if (k.arrows == 0)
            continue;
        std::vector<double> xs, ys;
        for (int j = 0; j < k.arrows; ++j) {
            // The 8 outline points come first, then 5 for each arrow with its tip at offset 3.
            const geometry::Point tip = coordinate(arrows->coordinates(), 8 + 5 * j + 3);
            xs.push_back(tip.x());
            ys.push_back(tip.y());
        }
        // Sorting makes the check independent of the order in which the arrows go round the
        // rectangle. For a length of 2.5 the tips lie at x = 1.8333 and 2.6667, once on each side,
        // and the two sides are 0.00002 apart.
        std::sort(xs.begin(), xs.end());
        std::sort(ys.begin(), ys.end());
        EXPECT_NEAR(xs[0], 1 + k.length / 3, 1e-4) << what;
        EXPECT_NEAR(xs[3], 1 + 2 * k.length / 3, 1e-4) << what;
        EXPECT_NEAR(ys[3] - ys[0], 0.00002, 2e-6) << what << ": the sides";
        arrows->highlight();
        EXPECT_EQ(arrows->colorNode()->orderedRGBA[0], clf::Color(255, 0, 255, 255).toUInt());
    }
}

TEST_F(LoadSymbols, PressureLoadsWithoutAFacetDrawNothing)
{
    // Three ways to have no facet: no zone, a zone without a region, and a region that holds only
    // a point. The scene object is created in each case and update() must cope with it, leaving
    // the coordinates empty.
    eng::Zone bare;
    eng::Zone pointZone;
    auto* point = new clf::Point(1, 1, 0);
    pointZone.addShape(point);
    auto* region = new clf::Region(&pointZone, clf::String(QStringLiteral("region")));
    region->add(point, true);
    pointZone.setRegion(region);
    eng::Zone* zones[] = {nullptr, &bare, &pointZone};
    for (eng::Zone* zone : zones) {
        eng::PressureLoad load(nullptr, zone);
        load.setFz(-1);
        auto* arrows = dynamic_cast<so::DrawnArrowFacet*>(load.sceneObject());
        ASSERT_NE(arrows, nullptr);
        arrows->update();
        EXPECT_EQ(arrows->coordinates()->point.getNum(), 0);
        EXPECT_EQ(arrows->arrowCount(), 0);
        EXPECT_EQ(arrows->handleSeparator(), nullptr);
    }
}

TEST_F(LoadSymbols, AZeroPressureLoadDrawsFlatArrowsWithoutDividingByZero)
{
    eng::Zone zone;
    giveSquare(zone, 10.0);
    // No component is set, so the force is zero and has no direction. Dividing by its magnitude
    // would put NAN or infinity into the coordinates.
    eng::PressureLoad load(nullptr, &zone);
    auto* arrows = dynamic_cast<so::DrawnArrowFacet*>(load.sceneObject());
    ASSERT_NE(arrows, nullptr);
    arrows->update();
    // More than the 8 outline points means that the arrows are still laid out. They have no
    // length, so tails and tips all lie in the plane of the zone, at z = 0.
    ASSERT_GT(arrows->coordinates()->point.getNum(), 8);
    for (int i = 0; i < arrows->coordinates()->point.getNum(); ++i) {
        const SbVec3f& p = arrows->coordinates()->point[i];
        EXPECT_TRUE(std::isfinite(p[0]) && std::isfinite(p[1]) && std::isfinite(p[2])) << i;
        EXPECT_EQ(p[2], 0.0f) << i;
    }
}

} // namespace
