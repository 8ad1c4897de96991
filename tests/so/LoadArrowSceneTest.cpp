/*
 * Checks the arrows of attached loads and the cones of supports by building their Coin scene
 * graphs and measuring where the cones and shafts end up in the world. A load hands out one master
 * arrow through sceneObject(), and clones of that master, each placed at an anchor point, are what
 * appears in the scene. The fixture resets the process-wide hooks, scene settings, arrow scale and
 * load case index around each test, so a test starts from a known diagonal of 10. The last tests
 * go through the engine hooks, which lead from shapes to their scene objects and to the current
 * viewer.
 */
#include "eng/AttachedLoad.h"
#include "eng/EngineClasses.h"
#include "eng/EngineHooks.h"
#include "kernel/ViewerInterface.h"
#include "kernelObj/KernelHooks.h"
#include "kernelObj/List.h"
#include "obj/BaseSupport.h"
#include "obj/StructuralClasses.h"
#include "shape/Node.h"
#include "shape/Part.h"
#include "shape/Point.h"
#include "shape/ShapeClasses.h"
#include "shape/SingleArc.h"
#include "shape/StraightLine.h"
#include "so/DrawnArrow.h"
#include "so/Point.h"
#include "so/Project.h"
#include "so/SceneObjects.h"
#include "so/SceneSettings.h"
#include "so/Support.h"

#include <Inventor/SbViewportRegion.h>
#include <Inventor/actions/SoGetMatrixAction.h>
#include <Inventor/actions/SoSearchAction.h>
#include <Inventor/nodes/SoCone.h>
#include <Inventor/nodes/SoCylinder.h>
#include <Inventor/nodes/SoGroup.h>
#include <Inventor/nodes/SoRotationXYZ.h>
#include <Inventor/nodes/SoSeparator.h>
#include <Inventor/nodes/SoTranslation.h>

#include <gtest/gtest.h>

#include <cmath>
#include <memory>

namespace {

// Where a point given in a node's own frame lies in the world of the root.
geometry::Point arrowWorldPoint(SoNode* root, SoNode* node, const SbVec3f& local)
{
    // The search runs from root and yields the path down to node. The matrix action then gathers
    // the transforms met along that path, including those of siblings placed before a node in its
    // separator, so a translation ahead of the cone counts for the cone.
    SoSearchAction search;
    search.setNode(node);
    search.apply(root);
    SoPath* path = search.getPath();
    // A node that is not below root gives no path. NAN makes each EXPECT_NEAR on the result fail,
    // because no comparison with NAN holds, where using the null path would crash the whole test
    // run.
    if (!path)
        return geometry::Point(NAN, NAN, NAN);
    // Paths are reference counted. The reference held here keeps the path alive while the matrix
    // action works on it, and the unref() further down gives it back.
    path->ref();
    SoGetMatrixAction matrix(SbViewportRegion(100, 100));
    matrix.apply(path);
    SbVec3f world;
    matrix.getMatrix().multVecMatrix(local, world);
    path->unref();
    return geometry::Point(world[0], world[1], world[2]);
}

void expectArrowNear(const geometry::Point& actual, const geometry::Point& expected, double tolerance,
                const std::string& what)
{
    // Each axis is compared on its own, so a failure names the axis that is off along with the
    // text in what.
    EXPECT_NEAR(actual.x(), expected.x(), tolerance) << what;
    EXPECT_NEAR(actual.y(), expected.y(), tolerance) << what;
    EXPECT_NEAR(actual.z(), expected.z(), tolerance) << what;
}

class LoadArrows : public ::testing::Test {
protected:
    void SetUp() override
    {
        // The hooks are global, so the resets come first: after the assignments below they would
        // wipe out what this fixture sets.
        clf::KernelHooks::reset();
        clf::installShapeHooks();
        eng::EngineHooks::reset();
        clf::kernelHooks().applicationExists = true;
        // Both lambdas read the members when they are called, so a test can change reading or
        // diagonal midway and the next update sees the new value. They hold this, which is why
        // TearDown() resets the hooks before the fixture is gone.
        clf::kernelHooks().isReadingFile = [this] { return reading; };
        clf::kernelHooks().boundingBoxDiagonal = [this] { return diagonal; };
        clf::registerShapeClasses();
        clf::installShapeHooks();
        clf::registerStructuralClasses();
        eng::registerEngineClasses();
        clf::List::instance().clear();
        so::sceneSettings().clear();
        so::installSceneObjectFactory();
        so::assignWindowStartUpValues();
        // The scale is static state of so::Arrow. Without the reset, a magnitude noted by one test
        // would still count in the next, and the test of the first positive magnitude would depend
        // on the order of the tests.
        so::Arrow::resetScale();
        clf::currentLoadCaseIndex() = 0;
    }
    void TearDown() override
    {
        so::sceneSettings().clear();
        clf::KernelHooks::reset();
        clf::installShapeHooks();
        eng::EngineHooks::reset();
        clf::currentLoadCaseIndex() = 0;
    }
    // A load of force (fx, fy, fz) whose master arrow exists.
    std::unique_ptr<eng::AttachedLoad> load(double fx, double fy, double fz)
    {
        // Only the components are set here. The arrow comes with sceneObject(), which masterOf()
        // calls after switching the scene objects on; a test that uses load() alone gets no arrow.
        auto made = std::make_unique<eng::AttachedLoad>();
        made->setFx(fx);
        made->setFy(fy);
        made->setFz(fz);
        return made;
    }
    static so::DrawnArrow* masterOf(eng::AttachedLoad& load)
    {
        // The hook has to be on before sceneObject() is asked. The arrow belongs to the load and
        // dies with it, so callers must not delete the pointer or use it after the load is gone.
        clf::kernelHooks().sceneObjectsEnabled = [] { return true; };
        return dynamic_cast<so::DrawnArrow*>(load.sceneObject());
    }
    // A copy anchored at p, as a loaded shape makes it.
    static std::unique_ptr<so::DrawnArrow> copyAt(so::DrawnArrow& master, const geometry::Point& p)
    {
        // The caller owns the clone. The tests declare it after its load, so it is destroyed
        // before the master it was cloned from.
        std::unique_ptr<so::DrawnArrow> copy(dynamic_cast<so::DrawnArrow*>(master.clone()));
        // Setting the anchor is enough to move the arrow: the tests measure the copy right
        // afterwards without calling update().
        copy->point().setCoordinates(p.x(), p.y(), p.z());
        return copy;
    }
    static geometry::Point apex(so::DrawnArrow& arrow)
    {
        // An SoCone is centred on its own origin with its axis along y, so the apex is half the
        // height up and the centre of the base half the height down.
        return arrowWorldPoint(arrow.rootNode(), arrow.cone(), SbVec3f(0, arrow.cone()->height.getValue() / 2, 0));
    }
    static geometry::Point coneBase(so::DrawnArrow& arrow)
    {
        return arrowWorldPoint(arrow.rootNode(), arrow.cone(), SbVec3f(0, -arrow.cone()->height.getValue() / 2, 0));
    }
    static geometry::Point tail(so::DrawnArrow& arrow)
    {
        // The cylinder is centred in the same way. Its lower end is the one away from the cone, so
        // this is the far end of the whole arrow.
        return arrowWorldPoint(arrow.rootNode(), arrow.shaft(), SbVec3f(0, -arrow.shaft()->height.getValue() / 2, 0));
    }

    // Answer of the isReadingFile hook; while it is true a new arrow is not built.
    bool reading = false;
    // Answer of the boundingBoxDiagonal hook, from which the arrow sizes are derived.
    double diagonal = 10.0;
};

TEST_F(LoadArrows, SizesAreFractionsOfTheProjectDiagonalTimesTheArrowScale)
{
    const struct {
        double diagonal;
        double arrowScale;
    } cases[] = {{10.0, 1.0}, {1.0, 1.0}, {10.0, 2.0}, {250.0, 0.5}};
    for (const auto& c : cases) {
        // Diagonal and scale are in place before the load is made, and updateAll() then lays the
        // arrows out with them.
        diagonal = c.diagonal;
        so::sceneSettings().setArrowScale(c.arrowScale);
        auto force = load(0, 0, -10);
        so::DrawnArrow* master = masterOf(*force);
        ASSERT_NE(master, nullptr);
        so::Arrow::updateAll();
        // Only the product counts: {250, 0.5} gives d = 125, a cone of 1.09375 and a shaft of
        // 3.28125, which add up to the arrow length 4.375 = 0.035 * 125. The tolerances grow with
        // d because the nodes store floats.
        const double d = c.diagonal * c.arrowScale;
        const std::string what = "D " + std::to_string(c.diagonal) + " scale " + std::to_string(c.arrowScale);
        EXPECT_NEAR(master->cone()->height.getValue(), 0.00875 * d, 1e-6 * d) << what;
        EXPECT_NEAR(master->cone()->bottomRadius.getValue(), 0.00525 * d, 1e-6 * d) << what;
        EXPECT_NEAR(master->shaft()->height.getValue(), 0.02625 * d, 1e-6 * d) << what;
        EXPECT_NEAR(master->shaft()->radius.getValue(), 0.000525 * d, 1e-7 * d) << what;
        EXPECT_NEAR(so::Arrow::arrowLength(), 0.035 * d, 1e-6 * d) << what;
    }
}

TEST_F(LoadArrows, WithoutAProjectTheDiagonalIsOne)
{
    // The reset drops the diagonal hook of the fixture, so the sizes fall back to a diagonal of 1
    // and the cone is 0.00875 high. It has to come before masterOf(), which sets a hook of its own
    // that the reset would clear.
    clf::KernelHooks::reset();
    clf::installShapeHooks();
    clf::kernelHooks().applicationExists = true;
    auto force = load(0, 0, -10);
    so::DrawnArrow* master = masterOf(*force);
    ASSERT_NE(master, nullptr);
    EXPECT_NEAR(master->cone()->height.getValue(), 0.00875, 1e-7);
}

TEST_F(LoadArrows, TheFirstPositiveMagnitudeUpdatesEveryArrowTwice)
{
    // update() only counts, which shows how often a noted force reaches each living arrow. clone()
    // may return null because nothing here copies these arrows.
    struct Counting : so::Arrow {
        so::Annotation* clone() const override { return nullptr; }
        void update() override { ++updates; }
        int updates = 0;
    } first, second;
    // The magnitude is sqrt(0 + 9 + 16) = 5, the first positive one since SetUp() reset the scale.
    // Noting 5 again or 0 afterwards brings nothing larger, so the counts stay at 2.
    so::Arrow::noteForce(0, 3, -4);
    EXPECT_EQ(first.updates, 2);
    EXPECT_EQ(second.updates, 2);
    so::Arrow::noteMagnitude(5.0);
    so::Arrow::noteMagnitude(0.0);
    EXPECT_EQ(first.updates, 2) << "nothing new noted";
}

TEST_F(LoadArrows, TheConeTouchesTheAnchorAndTheShaftRunsBackAlongTheForce)
{
    // The cases include both senses of z, a force against the cone's own +y axis and one that lies
    // in no coordinate plane, so a wrong sign or a swapped rotation shows up in at least one of
    // them.
    const geometry::Vector forces[] = {{0, 0, -10}, {10, 0, 0}, {0, -5, 0}, {3, 4, 0}, {1, 1, 1}, {0, 0, 2}};
    const geometry::Point p(1, 2, 3);
    for (const geometry::Vector& f : forces) {
        auto force = load(f.x(), f.y(), f.z());
        so::DrawnArrow* master = masterOf(*force);
        ASSERT_NE(master, nullptr);
        std::unique_ptr<so::DrawnArrow> copy = copyAt(*master, p);
        // With (3, 4, 0) u is (0.6, 0.8, 0). For a diagonal of 10 the cone is 0.0875 high and the
        // arrow 0.35 long, so from the anchor (1, 2, 3) the cone base lies at (0.9475, 1.93, 3)
        // and the tail at (0.79, 1.72, 3). The tail is a full arrowLength() away for weak forces
        // too, such as (0, 0, 2) after one of 10.
        geometry::Vector u = f;
        u.normalize();
        const double hc = copy->cone()->height.getValue();
        const double length = so::Arrow::arrowLength();
        const std::string what = "force " + std::to_string(f.x()) + ", " + std::to_string(f.y()) + ", " +
                                 std::to_string(f.z());
        expectArrowNear(apex(*copy), p, 1e-5, what + " apex");
        expectArrowNear(coneBase(*copy), p - u * hc, 1e-5, what + " cone base");
        expectArrowNear(tail(*copy), p - u * length, 1e-5, what + " tail");
    }
}

TEST_F(LoadArrows, AZeroForceShrinksTheArrowAndKeepsItsPlace)
{
    auto force = load(0, 0, -10);
    so::DrawnArrow* master = masterOf(*force);
    std::unique_ptr<so::DrawnArrow> copy = copyAt(*master, geometry::Point(1, 0, 0));
    // Angle, place and length are read while the force is still -10, to be compared after it has
    // become zero.
    const float angle = copy->coneRotation(0)->angle.getValue();
    const SbVec3f at = copy->coneTranslation()->translation.getValue();
    const double length = so::Arrow::arrowLength();
    // The force is changed on the load, not on the arrow; the copy picks it up in its own
    // update().
    force->setFz(0.0);
    copy->update();
    EXPECT_EQ(copy->cone()->height.getValue(), 0.0f);
    EXPECT_EQ(copy->cone()->bottomRadius.getValue(), 0.0f);
    EXPECT_EQ(copy->shaft()->height.getValue(), 0.0f);
    EXPECT_EQ(copy->shaft()->radius.getValue(), 0.0f);
    // A zero vector has no direction, so the rotation and translation of the last real force must
    // stay. Only the sizes go to zero, and the common arrow length does not change.
    EXPECT_EQ(copy->coneRotation(0)->angle.getValue(), angle);
    EXPECT_EQ(copy->coneTranslation()->translation.getValue(), at);
    EXPECT_EQ(so::Arrow::arrowLength(), length);
}

TEST_F(LoadArrows, AMasterDrawsNothingAndItsCopiesHangInTheLoadsGroup)
{
    // The project scene has to exist before the copy is made, since its loads group is where the
    // root of the copy is hung.
    so::Project scene(nullptr);
    auto force = load(0, 0, -10);
    so::DrawnArrow* master = masterOf(*force);
    // Both colours are set before cloning, so that the copy can be checked for having taken them
    // over.
    master->setColor(clf::Color(1, 2, 3, 255), 1u);
    master->setColor(clf::Color(4, 5, 6, 255), 2u);
    // findChild() returns -1 for a node that is not a child. The master keeps its arrow separator
    // out of its own root and its root out of the loads group, so it cannot be seen or picked.
    EXPECT_EQ(master->rootNode()->findChild(master->arrowSeparator()), -1);
    EXPECT_EQ(scene.loadsGroup()->findChild(master->rootNode()), -1);
    EXPECT_FALSE(master->isPickable());

    std::unique_ptr<so::DrawnArrow> copy = copyAt(*master, geometry::Point(0, 0, 0));
    EXPECT_GE(copy->rootNode()->findChild(copy->arrowSeparator()), 0);
    EXPECT_GE(scene.loadsGroup()->findChild(copy->rootNode()), 0);
    EXPECT_EQ(copy->colorValue(), master->colorValue());
    EXPECT_EQ(copy->selectColorValue(), master->selectColorValue());
    EXPECT_EQ(copy->name().toQString(), QStringLiteral("AttachedLoad"));

    // Moving a copy must leave the master where it is, while highlighting the master has to reach
    // the copies.
    const SbVec3f masterAt = master->coneTranslation()->translation.getValue();
    const SbVec3f before = copy->coneTranslation()->translation.getValue();
    copy->translate(5, 0, 0);
    EXPECT_FLOAT_EQ(copy->coneTranslation()->translation.getValue()[0], before[0] + 5);
    EXPECT_EQ(master->coneTranslation()->translation.getValue(), masterAt);

    master->highlight();
    EXPECT_TRUE(copy->isSelected());
    master->unhighlight();
    EXPECT_FALSE(copy->isSelected());

    // The root is kept only as an address to look for: findChild() compares pointers and does not
    // read the node, which may be gone once the copy is.
    SoNode* root = copy->rootNode();
    copy.reset();
    EXPECT_EQ(master->copies().size(), 0u);
    EXPECT_EQ(scene.loadsGroup()->findChild(root), -1);
}

TEST_F(LoadArrows, DestroyingTheMasterTakesItsCopiesOffTheLoadedShape)
{
    clf::Part part;
    auto* a = new clf::Point(0, 0, 0);
    auto* b = new clf::Point(10, 0, 0);
    part.addShape(a);
    part.addShape(b);
    auto* line = new clf::StraightLine(a, b);
    part.addShape(line);
    auto force = load(0, 0, -10);
    force->setLoadedObject(line);
    clf::kernelHooks().createNode = [](clf::Object*, bool) { return new clf::Node; };
    so::DrawnArrow* master = masterOf(*force);
    master->update();
    line->placeMarkers(*master, clf::Color(255, 0, 0, 255), geometry::Vector(0, 0, 0));
    ASSERT_NE(line->markers(), nullptr);
    ASSERT_GT(line->markers()->size(), 0u);
    // The line holds the copies and the master lists them, so the two counts agree. Destroying the
    // load destroys the master, and its copies must then leave the list of the line, which lives
    // on; otherwise the line would keep arrows without a master.
    EXPECT_EQ(master->copies().size(), line->markers()->size());
    force.reset();
    EXPECT_TRUE(line->markers()->empty());
}

TEST_F(LoadArrows, LocalComponentsTurnOnlyOnAStraightLine)
{
    clf::Part part;
    auto* line = new clf::StraightLine(geometry::Point(0, 0, 0), geometry::Point(10, 0, 0));
    part.addShape(line);
    auto* point = new clf::Point(1, 1, 0);
    part.addShape(point);
    auto* arc = new clf::SingleArc(geometry::Point(0, 0, 0), geometry::Point(2, 0, 0), geometry::Point(1, 1, 0));
    part.addShape(arc);

    // The line runs along x, so its normal n is (0, 1) or (0, -1). With n = (0, 1) the local x
    // load becomes (1, 0) and the local y load (0, -1); with the other n both change sign. The
    // single checks therefore use fabs(), and the last one ties the two signs together.
    auto along = load(1, 0, 0);
    along->setUseLocalCoordSys(true);
    along->setLoadedObject(line);
    const geometry::Vector x = so::globalForce(*along);
    EXPECT_NEAR(std::fabs(x.x()), 1.0, 1e-12) << "x' lies along the line";
    EXPECT_NEAR(x.y(), 0.0, 1e-12);
    auto across = load(0, 1, 0);
    across->setUseLocalCoordSys(true);
    across->setLoadedObject(line);
    const geometry::Vector y = so::globalForce(*across);
    EXPECT_NEAR(y.x(), 0.0, 1e-12);
    EXPECT_NEAR(std::fabs(y.y()), 1.0, 1e-12);
    // x' = n turned by -pi/2 = (n.y, -n.x), y' = -n: x'.x = -y'.y whichever side n is on.
    EXPECT_NEAR(x.x(), -y.y(), 1e-12);

    // The local flag is set here too, but a point, an arc and a missing shape leave the components
    // as they are. The comparison can be exact because nothing is turned.
    for (clf::Shape* shape : std::initializer_list<clf::Shape*>{point, arc, nullptr}) {
        auto global = load(1, 2, -3);
        global->setUseLocalCoordSys(true);
        global->setLoadedObject(shape);
        const geometry::Vector f = so::globalForce(*global);
        EXPECT_EQ(f, geometry::Vector(1, 2, -3)) << (shape ? shape->shortClassName().toStdString() : "no shape");
    }
}

TEST_F(LoadArrows, TheLoadCaseFlagGrowsOnlyWhenSet)
{
    so::DrawnArrow arrow;
    clf::currentLoadCaseIndex() = 3;
    // Index 3 lies past the end of the still empty flags. Reading it gives false and must not add
    // entries.
    EXPECT_FALSE(arrow.currentLoadCaseFlag());
    EXPECT_EQ(arrow.loadCaseFlagCount(), 0u);
    clf::currentLoadCaseIndex() = 5;
    // Setting the flag at index 5 makes entries 0 to 5, six in all. Index 2 is then one of the
    // filled-in entries and reads false, and index 9 is past the end and reads false as well.
    arrow.setCurrentLoadCaseFlag(true);
    EXPECT_EQ(arrow.loadCaseFlagCount(), 6u);
    EXPECT_TRUE(arrow.currentLoadCaseFlag());
    clf::currentLoadCaseIndex() = 2;
    EXPECT_FALSE(arrow.currentLoadCaseFlag());
    clf::currentLoadCaseIndex() = 9;
    EXPECT_FALSE(arrow.currentLoadCaseFlag());
}

TEST_F(LoadArrows, NoProjectSceneKeepsTheRootsOutOfTheGroups)
{
    auto force = load(0, 0, -10);
    so::DrawnArrow* master = masterOf(*force);
    std::unique_ptr<so::DrawnArrow> copy = copyAt(*master, geometry::Point(0, 0, 0));
    // No so::Project is created in this test, so neither the arrow nor the support symbol below
    // has a group to join.
    EXPECT_EQ(so::Project::current(), nullptr);
    clf::BaseSupport support;
    so::Support symbol(&support);
    // The copy has no group to be taken out of. Getting to the end without a crash is what this
    // test asks for.
    copy.reset();
    SUCCEED();
}

TEST_F(LoadArrows, NothingIsDrawnWhileAFileIsRead)
{
    auto force = load(0, 0, -10);
    // The flag is raised before masterOf(), because that call creates the arrow. The arrow object
    // exists but stays unbuilt until an update() after reading has ended.
    reading = true;
    so::DrawnArrow* master = masterOf(*force);
    ASSERT_NE(master, nullptr);
    EXPECT_FALSE(master->isBuilt());
    reading = false;
    master->update();
    EXPECT_GT(master->cone()->height.getValue(), 0.0f);
}

// ---- support symbols

class SupportSymbols : public LoadArrows {};

TEST_F(SupportSymbols, AConeForEachFixedTranslationWithItsApexAtTheAnchor)
{
    so::Project scene(nullptr);
    const struct {
        bool x, y, z;
    } cases[] = {{false, false, true}, {true, true, true}, {true, false, false}, {false, false, false}};
    const geometry::Vector axes[] = {{1, 0, 0}, {0, 1, 0}, {0, 0, 1}};
    for (const auto& c : cases) {
        // The fixed directions are set before the symbol is made from the support. Both last for
        // one pass of the loop, the symbol being destroyed first.
        clf::BaseSupport support;
        support.setXFixed(c.x);
        support.setYFixed(c.y);
        support.setZFixed(c.z);
        so::Support symbol(&support);
        EXPECT_GE(scene.supportsGroup()->findChild(symbol.rootNode()), 0);
        symbol.point().setCoordinates(1, 2, 3);
        // The index is that of the cones: 0 for x, 1 for y, 2 for z. A free direction keeps a cone
        // of size zero, which has no apex or base worth measuring.
        const bool fixed[] = {c.x, c.y, c.z};
        for (int i = 0; i < 3; ++i) {
            const std::string what = "case " + std::to_string(c.x) + std::to_string(c.y) + std::to_string(c.z) +
                                     " cone " + std::to_string(i);
            EXPECT_FLOAT_EQ(symbol.height(i), fixed[i] ? 0.15f : 0.0f) << what;
            EXPECT_FLOAT_EQ(symbol.radius(i), fixed[i] ? 0.1f : 0.0f) << what;
            if (!fixed[i])
                continue;
            // Half the height of 0.15 is 0.075, the local apex. With the anchor at (1, 2, 3) the z
            // cone has its base at (1, 2, 2.85) and so points along +z.
            SoCone* cone = symbol.cone(i);
            expectArrowNear(arrowWorldPoint(symbol.rootNode(), cone, SbVec3f(0, 0.075f, 0)), geometry::Point(1, 2, 3), 1e-5,
                       what + " apex");
            expectArrowNear(arrowWorldPoint(symbol.rootNode(), cone, SbVec3f(0, -0.075f, 0)),
                       geometry::Point(1, 2, 3) - axes[i] * 0.15, 1e-5, what + " base");
        }
    }
}

TEST_F(SupportSymbols, TheRootIsNamedAfterTheSupportAndLeavesTheGroupWithIt)
{
    so::Project scene(nullptr);
    clf::BaseSupport support;
    SoNode* root = nullptr;
    {
        so::Support symbol(&support);
        root = symbol.rootNode();
        // The extra reference keeps the node alive after the symbol is gone, so the search further
        // down compares the address of a node that still exists. It is given back at the end.
        root->ref();
        EXPECT_EQ(symbol.name().toQString(), support.shortClassName());
        // The new height applies to fixed directions only, so it leaves the z cone of this free
        // support at zero.
        so::sceneSettings().setSupportConeHeight(0.3);
        symbol.update();
        EXPECT_FLOAT_EQ(symbol.height(2), 0.0f) << "a free support";
    }
    EXPECT_EQ(scene.supportsGroup()->findChild(root), -1);
    root->unref();
}

// ---- what zones ask through the engine hooks

class RecordingViewer : public clf::ViewerInterface {
public:
    // These calls do nothing or return empty values; removeFromSelection() alone leaves a trace
    // for the test.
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
    void removeFromSelection(clf::Shape* shape) override { removed.push_back(shape); }
    std::vector<clf::Shape*> removed;
};

TEST_F(LoadArrows, ZonesReachPointSymbolsLooksAndTheViewerThroughTheEngineHooks)
{
    clf::kernelHooks().sceneObjectsEnabled = [] { return true; };
    clf::Part part;
    auto* point = new clf::Point(2, 3, 0);
    part.addShape(point);
    auto* scene = dynamic_cast<so::Point*>(point->sceneObject());
    ASSERT_NE(scene, nullptr);
    clf::BaseSupport support;
    support.setZFixed(true);
    eng::engineHooks().showPointSupport(point, &support);
    ASSERT_NE(scene->supportSymbol(), nullptr);
    EXPECT_EQ(scene->supportSymbol()->point(), geometry::Point(2, 3, 0));
    // The z cone is there because z is fixed. A pick on it leads to the scene object of the point,
    // not to the symbol, so clicking a support selects its point.
    EXPECT_EQ(so::SceneRoot::sceneObjectOf(scene->supportSymbol()->cone(2)), static_cast<so::Base*>(scene));
    eng::engineHooks().showPointSupport(point, &support);
    EXPECT_NE(scene->supportSymbol(), nullptr) << "the second replaces the first";

    eng::engineHooks().setHighlightedLook(point, true);
    EXPECT_TRUE(scene->isSelected());
    EXPECT_EQ(scene->colorNode()->orderedRGBA[0], scene->selectColorValue());
    eng::engineHooks().setHighlightedLook(point, false);
    EXPECT_FALSE(scene->isSelected());

    eng::engineHooks().removeFromSelection(point) /* no viewer: nothing */;
    RecordingViewer viewer;
    clf::ViewerInterface::setCurrent(&viewer);
    eng::engineHooks().removeFromSelection(point);
    // The viewer is a local variable, so the global pointer to it is cleared before it goes out of
    // scope. The fixture's TearDown() does not do this.
    clf::ViewerInterface::setCurrent(nullptr);
    EXPECT_EQ(viewer.removed, std::vector<clf::Shape*>{point});
}

TEST_F(LoadArrows, HeadlessAttachedLoadsHaveNoArrow)
{
    // masterOf() is not called, so the scene objects were never switched on.
    auto force = load(0, 0, -10);
    EXPECT_EQ(force->sceneObject(), nullptr);
}

} // namespace
