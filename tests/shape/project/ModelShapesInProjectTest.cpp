// Spheres, cylinders, quadrilaterals and hexahedra in a project: a snapshot
// written and read back by the project reader (undo, then redo) keeps their
// measures, corners and centres, each shape stands once among the observers
// of each point it is defined on, and closing the project releases them all.

#include "kernel/project/ProjectTestSupport.h"

#include "kernel/ActionsStack.h"
#include "kernel/DefaultAction.h"
#include "kernelObj/List.h"
#include "shape/Cylinder.h"
#include "shape/Hexahedron.h"
#include "shape/Point.h"
#include "shape/Quadrilateral.h"
#include "shape/Sphere.h"

#include <vector>

using namespace projecttest;

namespace {

class ModelShapesInProject : public ProjectTest {
protected:
    // The test finds the solids by position, so the order of adding matters: sphere 0, cylinder 1,
    // brick 2. The quadrilateral goes to the facets.
    void buildModel(clf::Project* project)
    {
        auto* part = new clf::Part;
        project->parts()->add(part);
        const auto point = [part](double x, double y, double z) {
            auto* made = new clf::Point(x, y, z);
            part->addShape(made);
            return made;
        };
        clf::Point* centre = point(1, 2, 3);
        auto* sphere = new clf::Sphere;
        part->addShape(sphere);
        // Sphere and cylinder are given the same point object, so the snapshot has to record a
        // shared point.
        sphere->setCentre(centre);
        sphere->setRadius(2);
        auto* cylinder = new clf::Cylinder;
        part->addShape(cylinder);
        cylinder->setCentre(centre);
        cylinder->setRadius(1);
        cylinder->setHeight(3);
        // A 2 by 1 rectangle with one corner at the origin, so its centroid is (1, 0.5, 0).
        part->addShape(new clf::Quadrilateral(geometry::Point(0, 0, 0), geometry::Point(2, 0, 0),
                                              geometry::Point(2, 1, 0), geometry::Point(0, 1, 0)));
        auto* brick = new clf::Hexahedron;
        part->addShape(brick);
        // The corners lie in a row from x = 10 to x = 17. That is no real brick, but every corner
        // has its own place, so a swapped or lost one shows.
        for (int i = 0; i < 8; ++i)
            brick->setCorner(i, point(10 + i, 0, 0));
    }
    // Counts entries instead of looking for the first, so that a double registration shows as 2. A
    // null point or a null observer list gives 0.
    static int entriesOf(clf::Point* point, clf::Shape* shape)
    {
        int entries = 0;
        for (int i = 0; point && point->observers() && i < point->observers()->count(); ++i)
            entries += point->observers()->at(i) == shape;
        return entries;
    }
};

TEST_F(ModelShapesInProject, SnapshotReadBackKeepsTheShapesAndClosingReleasesThem)
{
    clf::ActionsStack::destroy();
    clf::ActionsStack* stack = clf::ActionsStack::instance();
    clf::Project* project = freshProject();
    clf::DefaultAction* guard = nullptr;
    clf::startDefaultAction(guard, clf::String(QStringLiteral("Draw")));
    buildModel(project);
    clf::endDefaultAction(guard);
    // Undo followed by redo replaces the drawn model with one read from the snapshot, so
    // everything below starts from the current project again.
    stack->undo();
    stack->redo();
    clf::Project* redone = application()->currentProject();
    ASSERT_NE(redone, nullptr);
    ASSERT_EQ(redone->parts()->count(), 1);
    clf::Part* part = redone->parts()->at(0);

    // These counts have to hold before the fixed positions below are used.
    ASSERT_EQ(part->solids()->count(), 3);
    ASSERT_EQ(part->facets()->count(), 1);
    auto* sphere = dynamic_cast<clf::Sphere*>(part->solids()->at(0));
    auto* cylinder = dynamic_cast<clf::Cylinder*>(part->solids()->at(1));
    auto* brick = dynamic_cast<clf::Hexahedron*>(part->solids()->at(2));
    auto* quadrilateral = dynamic_cast<clf::Quadrilateral*>(part->facets()->at(0));
    ASSERT_TRUE(sphere && cylinder && quadrilateral && brick);
    EXPECT_EQ(sphere->radius(), 2.0);
    EXPECT_EQ(cylinder->height(), 3.0);
    ASSERT_NE(sphere->centre(), nullptr);
    // Compares addresses, not coordinates: two separate points at (1, 2, 3) would fail.
    EXPECT_EQ(sphere->centre(), cylinder->centre()) << "one centre point";
    EXPECT_EQ(*sphere->centre(), geometry::Point(1, 2, 3));
    EXPECT_EQ(entriesOf(sphere->centre(), sphere), 1);
    EXPECT_EQ(entriesOf(sphere->centre(), cylinder), 1);
    EXPECT_EQ(quadrilateral->centroid(), geometry::Point(1, 0.5, 0));
    // Collects the keys of four shapes and the centre, then four quadrilateral corners and eight
    // brick corners, 17 in all. They must be read before the project closes, since the shapes
    // cannot be asked afterwards.
    std::vector<int> keys{sphere->key(), cylinder->key(), quadrilateral->key(), brick->key(),
                          sphere->centre()->key()};
    for (int i = 0; i < 4; ++i) {
        EXPECT_EQ(entriesOf(quadrilateral->point(i), quadrilateral), 1) << i;
        keys.push_back(quadrilateral->point(i)->key());
    }
    for (int i = 0; i < 8; ++i) {
        // A missing corner stops the test here, before it is dereferenced.
        ASSERT_NE(brick->corner(i), nullptr);
        EXPECT_EQ(*brick->corner(i), geometry::Point(10 + i, 0, 0));
        EXPECT_EQ(entriesOf(brick->corner(i), brick), 1) << i;
        keys.push_back(brick->corner(i)->key());
    }

    freshProject();
    for (int key : keys)
        EXPECT_EQ(clf::List::instance().find(key), nullptr) << key;
    // Drops the stack this test used, so its recorded action does not reach a later test.
    clf::ActionsStack::destroy();
}

} // namespace
