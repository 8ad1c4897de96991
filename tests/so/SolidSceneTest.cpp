/*
 * Checks the geometry that scene objects build from their model: slabs with thickness around
 * quadrilaterals and triangles, hexahedra from eight corners, and spheres, cylinders and circles
 * placed at a centre. A test makes the model, wraps it in a scene object, calls update() and
 * compares drawnPoints() or node fields. Settings and kernel hooks are shared state, prepared in
 * SetUp before a scene object is made. The last two tests have no fixture and cover class
 * registration and the scene object factory.
 */
#include "kernel/Settings.h"
#include "shape/ShapeClasses.h"
#include "kernelObj/KernelHooks.h"
#include "kernelObj/List.h"
#include "shape/Part.h"
#include "kernelObj/Prototype.h"
#include "obj/StructuralClasses.h"
#include "shape/Circle.h"
#include "shape/Column.h"
#include "shape/Cylinder.h"
#include "shape/Point.h"
#include "shape/Hexahedron.h"
#include "shape/Polygon.h"
#include "shape/Quadrilateral.h"
#include "shape/Sphere.h"
#include "shape/Triangle.h"
#include "so/Circle.h"
#include "so/Cylinder.h"
#include "so/Hexahedron.h"
#include "so/Quadrilateral.h"
#include "so/SceneObjects.h"
#include "so/SceneSettings.h"
#include "so/Sphere.h"
#include "so/Triangle.h"

#include <Inventor/nodes/SoCylinder.h>
#include <Inventor/nodes/SoRotation.h>
#include <Inventor/nodes/SoSphere.h>
#include <Inventor/nodes/SoTranslation.h>

#include <gtest/gtest.h>

#include <cmath>
#include <memory>
#include <vector>

namespace {

class SceneSolids : public ::testing::Test {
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
        so::settings().setViewFacets(true);
        // The slab tests rely on this thickness of 0.5: half of it, 0.25, goes to either side of
        // the plane.
        so::settings().setSolidThickness(0.5);
    }
    void TearDown() override
    {
        // Tests switch solids and facets off, so both settings are put back; the shape hooks are
        // installed again after the reset, leaving them in place for tests without this fixture.
        so::sceneSettings().clear();
        so::settings().setViewFacets(true);
        clf::KernelHooks::reset();
        clf::installShapeHooks();
    }
    // The vector must hold four corners, in order around the outline; fewer would be read out of
    // bounds.
    clf::Quadrilateral* quadrilateral(const std::vector<geometry::Point>& c)
    {
        auto* shape = new clf::Quadrilateral(c[0], c[1], c[2], c[3]);
        part.addShape(shape);
        return shape;
    }
    clf::Triangle* triangle(const std::vector<geometry::Point>& corners)
    {
        auto* shape =
            dynamic_cast<clf::Triangle*>(clf::Prototype::createByClassName(QStringLiteral("clf::Triangle")));
        for (const geometry::Point& corner : corners) {
            auto* p = new clf::Point(corner);
            part.addShape(p);
            // nullptr as the point to replace adds p as the next vertex, so the order of corners
            // becomes the order of vertices.
            shape->replacePoint(nullptr, p);
        }
        part.addShape(shape);
        return shape;
    }
    static void expectPoints(const std::vector<geometry::Point>& actual, const std::vector<geometry::Point>& expected,
                             const std::string& what)
    {
        ASSERT_EQ(actual.size(), expected.size()) << what;
        for (std::size_t i = 0; i < actual.size(); ++i) {
            EXPECT_NEAR(actual[i].x(), expected[i].x(), 1e-6) << what << " " << i;
            EXPECT_NEAR(actual[i].y(), expected[i].y(), 1e-6) << what << " " << i;
            EXPECT_NEAR(actual[i].z(), expected[i].z(), 1e-6) << what << " " << i;
        }
    }

    clf::Part part;
};

TEST_F(SceneSolids, AFlatQuadrilateralIsABoxAroundItsPlane)
{
    so::Quadrilateral scene(quadrilateral({{0, 0, 0}, {1, 0, 0}, {1, 1, 0}, {0, 1, 0}}));
    scene.update();
    EXPECT_DOUBLE_EQ(scene.thickness(), 0.5);
    // First come the four corners lowered by 0.25, then the same four raised by 0.25.
    expectPoints(scene.drawnPoints(),
                 {{0, 0, -0.25}, {1, 0, -0.25}, {1, 1, -0.25}, {0, 1, -0.25},
                  {0, 0, 0.25}, {1, 0, 0.25}, {1, 1, 0.25}, {0, 1, 0.25}},
                 "unit square");
    // Six faces of four indices plus the -1 end marker: 6 * 5 = 30.
    EXPECT_EQ(scene.faceSet()->coordIndex.getNum(), 30);
    EXPECT_TRUE(scene.edgesShown()) << "from construction";
    EXPECT_EQ(scene.separator()->getNumChildren(), 5);
    scene.hideEdges();
    // The edges account for three children, 5 - 2; the face set stays as child 1.
    EXPECT_EQ(scene.separator()->getNumChildren(), 2);
    EXPECT_EQ(scene.separator()->getChild(1), scene.faceSet());
    scene.setThicknessFactor(2.0);
    scene.update();
    // 0.5 * 2.0 / 2 = 0.5 below the plane, checked after a further update().
    EXPECT_FLOAT_EQ(scene.drawnPoints().front().z(), -0.5f);
}

TEST_F(SceneSolids, AQuadrilateralCollapsedToALineIsAnUprightRectangle)
{
    so::Quadrilateral scene(quadrilateral({{0, 0, 0}, {0.0005, 0, 0}, {5, 0, 0}, {5, 0.0005, 0}}));
    scene.update();
    // The short sides collapse, and the rectangle spans the second corner and the fourth, each at
    // 0.25 above and below: one face, hence 5 indices.
    expectPoints(scene.drawnPoints(), {{0.0005, 0, 0.25}, {0.0005, 0, -0.25}, {5, 0.0005, -0.25}, {5, 0.0005, 0.25}},
                 "line");
    EXPECT_EQ(scene.faceSet()->coordIndex.getNum(), 5);
}

TEST_F(SceneSolids, TheCollapseIsTheModelsAndOnlyInThePlaneZeroCounts)
{
    // Corners 0.0009 apart: collapsed for the model; off the plane z = 0 a box.
    clf::Quadrilateral* model = quadrilateral({{0, 0, 0}, {0.0009, 0, 0}, {5, 0, 0}, {5, 0.0009, 0}});
    ASSERT_TRUE(model->collapsesToLine());
    so::Quadrilateral line(model);
    line.update();
    EXPECT_EQ(line.faceSet()->coordIndex.getNum(), 5);
    so::Quadrilateral raised(quadrilateral({{0, 0, 1}, {0.0009, 0, 1}, {5, 0, 1}, {5, 0.0009, 1}}));
    raised.update();
    EXPECT_EQ(raised.faceSet()->coordIndex.getNum(), 30);
}

TEST_F(SceneSolids, AModelHexahedronDrawsItsCornersAndAMissingOneKeepsTheDrawing)
{
    auto* model = dynamic_cast<clf::Hexahedron*>(clf::Prototype::createByClassName(QStringLiteral("clf::Hexahedron")));
    ASSERT_NE(model, nullptr);
    part.addShape(model);
    so::Hexahedron scene(model);
    scene.update();
    std::vector<geometry::Point> corners;
    // The corners are copied out now, before the model changes, so that they can stand for the old
    // drawing later.
    for (int i = 0; i < 8; ++i)
        corners.emplace_back(model->corner(i)->x(), model->corner(i)->y(), model->corner(i)->z());
    expectPoints(scene.drawnPoints(), corners, "unit cube");
    // The box grows first so that a redraw, even a partial one, would show in the points; without
    // corner 5 the update must leave them alone.
    model->setBox(0, 0, 0, 2, 2, 2);
    model->setCorner(5, nullptr);
    scene.update();
    expectPoints(scene.drawnPoints(), corners, "kept");
}

TEST_F(SceneSolids, ATiltedQuadrilateralMovesItsCornersAlongTheirNormals)
{
    // In the plane y = z: the normal of each corner is +-(0, -1, 1)/sqrt 2.
    so::Quadrilateral scene(quadrilateral({{0, 0, 0}, {1, 0, 0}, {1, 1, 1}, {0, 1, 1}}));
    scene.update();
    const std::vector<geometry::Point> points = scene.drawnPoints();
    ASSERT_EQ(points.size(), 8u);
    // Half the thickness along the normal is 0.25 / sqrt 2 = 0.177 in y, so the two layers lie
    // 0.354 apart there. The normal has no x part, so x stays the same.
    const double s = 0.25 / std::sqrt(2.0);
    for (int i = 0; i < 4; ++i) {
        EXPECT_NEAR(std::fabs(points[i].y() - points[i + 4].y()), 2 * s, 1e-6) << i;
        EXPECT_NEAR(points[i].x(), points[i + 4].x(), 1e-6) << i;
    }
}

TEST_F(SceneSolids, TrianglesArePrismsOrderedByTheirTilt)
{
    so::Triangle flat(triangle({{0, 0, 0}, {2, 0, 0}, {0, 2, 0}}));
    flat.update();
    expectPoints(flat.drawnPoints(),
                 {{0, 0, -0.25}, {2, 0, -0.25}, {0, 2, -0.25}, {0, 0, 0.25}, {2, 0, 0.25}, {0, 2, 0.25}}, "flat");
    // Two triangles and three quads, each with its end marker: 2 * 4 + 3 * 5 = 23.
    EXPECT_EQ(flat.faceSet()->coordIndex.getNum(), 23);

    // Raised to z = 1: P1, P2, P0, each moved along the normal (0, 0, +-1).
    so::Triangle raised(triangle({{0, 0, 1}, {2, 0, 1}, {0, 2, 1}}));
    raised.update();
    const std::vector<geometry::Point> points = raised.drawnPoints();
    ASSERT_EQ(points.size(), 6u);
    const geometry::Point order[] = {{2, 0, 1}, {0, 2, 1}, {0, 0, 1}};
    // In z the distance between the layers is checked, not which one is on top, as the sign of the
    // normal is left open; 0.5 is the full thickness.
    for (int i = 0; i < 3; ++i) {
        EXPECT_NEAR(points[i].x(), order[i].x(), 1e-6) << i;
        EXPECT_NEAR(points[i].y(), order[i].y(), 1e-6) << i;
        EXPECT_NEAR(std::fabs(points[i].z() - points[i + 3].z()), 0.5, 1e-6) << i;
    }
}

// Takes its corners from places instead of a model, so a test can feed it a wrong number of them.
// Fill places before update(); it is empty at construction.
class Box : public so::Hexahedron {
public:
    using so::Hexahedron::Hexahedron;
    std::vector<geometry::Point> places;

protected:
    std::vector<geometry::Point> corners() const override { return places; }
};

TEST_F(SceneSolids, AHexahedronDrawsItsCornersAndShowsEdgesOnlyWhenAsked)
{
    clf::Point owner(0, 0, 0);
    Box box(&owner);
    box.places = {{0, 0, 0}, {1, 0, 0}, {1, 1, 0}, {0, 1, 0}, {0, 0, 2}, {1, 0, 2}, {1, 1, 2}, {0, 1, 2}};
    box.update();
    expectPoints(box.drawnPoints(), box.places, "corners");
    EXPECT_EQ(box.faceSet()->coordIndex.getNum(), 30);
    EXPECT_FALSE(box.edgesShown());
    box.showEdges();
    // The second call must add nothing: 5 children, not 8.
    box.showEdges();
    EXPECT_EQ(box.separator()->getNumChildren(), 5);
    box.places.resize(7);
    box.update();
    EXPECT_EQ(box.drawnPoints().size(), 8u) << "a corner missing keeps the drawing";
}

TEST_F(SceneSolids, PrimitivesStandAtTheirCentre)
{
    auto* centre = new clf::Point(1, 2, 3);
    part.addShape(centre);
    clf::Sphere sphere;
    sphere.setCentre(centre);
    sphere.setRadius(0.5);
    so::Sphere ball(&sphere);
    ball.update();
    EXPECT_EQ(ball.translation()->translation.getValue(), SbVec3f(1, 2, 3));
    EXPECT_FLOAT_EQ(ball.sphereNode()->radius.getValue(), 0.5f);

    clf::Cylinder cylinder;
    cylinder.setCentre(centre);
    cylinder.setRadius(0.2);
    cylinder.setHeight(4);
    so::Cylinder post(&cylinder);
    post.update();
    EXPECT_FLOAT_EQ(post.cylinderNode()->height.getValue(), 4.0f);
    SbVec3f axis;
    float angle = 0;
    post.rotation()->rotation.getValue().getValue(axis, angle);
    // An Inventor cylinder stands along y, hence the quarter turn. This one is the rounded 1.57,
    // which differs from pi / 2 by about 0.0008, more than the tolerance; the circle below uses
    // the full value.
    EXPECT_NEAR(angle, 1.57f, 1e-6);

    auto* circle = new clf::Circle;
    part.addShape(circle);
    circle->setCentre(centre);
    circle->setRadius(2);
    so::Circle disc(circle);
    disc.setThickness(0.3);
    EXPECT_FLOAT_EQ(disc.cylinderNode()->height.getValue(), 0.3f);
    disc.rotation()->rotation.getValue().getValue(axis, angle);
    EXPECT_FLOAT_EQ(angle, static_cast<float>(M_PI / 2));
    disc.setThickness(NAN);
    EXPECT_EQ(disc.cylinderNode()->height.getValue(), 0.0f) << "no number, no height";
}

TEST_F(SceneSolids, ViewSolidsHidesSolidsAndViewFacetsTheSlabs)
{
    for (bool view : {false, true}) {
        // Set before the scenes are built, because they are checked without an update(): the
        // hidden state comes from construction.
        so::sceneSettings().setViewSolids(view);
        clf::Sphere sphere;
        clf::Cylinder cylinder;
        clf::Point owner(0, 0, 0);
        auto* circle = new clf::Circle;
        part.addShape(circle);
        so::Sphere ball(&sphere);
        so::Cylinder post(&cylinder);
        so::Circle disc(circle);
        Box box(&owner);
        so::Quadrilateral slab(quadrilateral({{0, 0, 0}, {1, 0, 0}, {1, 1, 0}, {0, 1, 0}}));
        so::Triangle prism(triangle({{0, 0, 0}, {2, 0, 0}, {0, 2, 0}}));
        // Box is a hexahedron and counts as a solid here, while the slab and the prism do not
        // follow this setting and stay visible in both rounds.
        for (so::Base* solid : std::initializer_list<so::Base*>{&ball, &post, &disc, &box})
            EXPECT_EQ(solid->isHidden(), !view) << view;
        EXPECT_FALSE(slab.isHidden());
        EXPECT_FALSE(prism.isHidden());
    }
    // The facets switch hides a slab built after it; TearDown turns it on again for later tests.
    so::settings().setViewFacets(false);
    so::Quadrilateral slab(quadrilateral({{0, 0, 0}, {1, 0, 0}, {1, 1, 0}, {0, 1, 0}}));
    EXPECT_TRUE(slab.isHidden());
}

TEST_F(SceneSolids, RootsAreNamedSolidUntilInitNamesThemAfterTheModel)
{
    clf::Sphere sphere;
    so::Sphere ball(&sphere);
    EXPECT_EQ(ball.name().toQString(), sphere.shortClassName());
    // A scene object may be built without a model: it keeps the name solid, and update() leaves it
    // with no points.
    so::Quadrilateral missing(nullptr);
    EXPECT_EQ(missing.name().toQString(), QStringLiteral("solid"));
    missing.update();
    EXPECT_TRUE(missing.drawnPoints().empty()) << "nothing to draw, nothing drawn";
}

TEST_F(SceneSolids, ATriangleWithoutVerticesDrawsNothing)
{
    // Made by name, the triangle starts without vertices, so update() has no corners to build a
    // prism from.
    auto* empty = dynamic_cast<clf::Triangle*>(clf::Prototype::createByClassName(QStringLiteral("clf::Triangle")));
    ASSERT_NE(empty, nullptr);
    part.addShape(empty);
    so::Triangle none(empty);
    none.update();
    EXPECT_TRUE(none.drawnPoints().empty());
}

} // namespace

namespace {

TEST(SceneFactory, EveryFrameworkClassIsRegisteredTheColumnSwitchedOff)
{
    clf::registerShapeClasses();
    clf::installShapeHooks();
    clf::registerStructuralClasses();
    for (const char* name :
         {"clf::Point", "clf::BaseLoad", "clf::ConstructionLine", "clf::Part", "clf::BaseSupport", "clf::Polygon",
          "clf::StraightLine", "clf::GridValues", "clf::Quadrilateral", "clf::SingleArc", "clf::Column",
          "clf::MultiArc", "clf::Sphere", "clf::Cylinder", "clf::SpatialValues", "clf::GridValue", "clf::PolyLine",
          "clf::Circle", "clf::Hexahedron", "clf::Triangle", "clf::CurveLine", "clf::Region"})
        EXPECT_NE(clf::Prototype::find(QString::fromLatin1(name)), nullptr) << name;
    // Being registered is not enough for creation by name: clf::Column is found in the loop above,
    // yet createByClassName answers nullptr for it.
    EXPECT_EQ(clf::Prototype::createByClassName(QStringLiteral("clf::Column")), nullptr);
}

TEST(SceneFactory, MakesQuadrilateralsColumnsAndHexahedra)
{
    clf::KernelHooks::reset();
    clf::installShapeHooks();
    clf::kernelHooks().applicationExists = true;
    clf::registerShapeClasses();
    clf::installShapeHooks();
    so::installSceneObjectFactory();
    clf::kernelHooks().sceneObjectsEnabled = [] { return true; };
    {
        // The inner block destroys the part before the hooks are reset below.
        clf::Part part;
        auto* slab = new clf::Quadrilateral;
        auto* column = new clf::Column;
        auto* brick = new clf::Hexahedron;
        for (clf::Shape* shape : std::initializer_list<clf::Shape*>{slab, column, brick})
            part.addShape(shape);
        EXPECT_NE(dynamic_cast<so::Quadrilateral*>(slab->sceneObject()), nullptr);
        EXPECT_NE(dynamic_cast<so::Quadrilateral*>(column->sceneObject()), nullptr) << "a column draws as one";
        EXPECT_NE(dynamic_cast<so::Hexahedron*>(brick->sceneObject()), nullptr);
    }
    // Without a fixture the test must restore the hooks itself, or the factory and the enabled
    // switch would leak into later tests.
    clf::KernelHooks::reset();
    clf::installShapeHooks();
}

} // namespace
