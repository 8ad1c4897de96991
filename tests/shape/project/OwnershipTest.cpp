// Who releases a shape: the part that holds it, once, whatever else refers
// to it (observers, vertex and edge lists, end points).

#include "kernel/project/ProjectTestSupport.h"

#include "kernel/ActionsStack.h"
#include "kernel/DefaultAction.h"
#include "kernelObj/List.h"
#include "shape/ConstructionLine.h"
#include "shape/Facet.h"
#include "shape/Point.h"
#include "shape/StraightLine.h"

#include <initializer_list>
#include <map>

using namespace projecttest;

namespace {

// The map is made on first use and lasts across tests. Looking up an address with no entry adds
// one with count 0, so an object that was not destroyed reads as 0.
std::map<const void*, int>& destructions()
{
    static std::map<const void*, int> counts;
    return counts;
}

// Counts its destructions by address.
template <class Kind>
class Tracked : public Kind {
public:
    using Kind::Kind;
    // The tests look counts up through base class pointers, so those must hold the same address as
    // this one. A base placed at an offset would make the lookup miss.
    ~Tracked() override { ++destructions()[this]; }
};

// Supplies fixed answers for the measures, since these tests look at lifetime and not at geometry.
class TrackedFacet : public Tracked<clf::Facet> {
public:
    TrackedFacet(std::initializer_list<clf::Point*> points, std::initializer_list<clf::Line*> lines)
    {
        for (clf::Point* point : points)
            addPoint(point);
        for (clf::Line* line : lines)
            addLine(line);
        // Comes last, when the points and lines are already in the facet's lists.
        addObserver();
    }
    clf::BoundingBox boundingBox() const override { return clf::BoundingBox(); }
    geometry::Point centroid() const override { return geometry::Point(); }
    double area() const override { return 0.5; }
    bool is2d() const override { return true; }
    void transform(double, double, double, double, double, double, double, double, double) override {}
};

class Ownership : public ProjectTest {
protected:
    // Two parts sharing points and lines: part one holds three points and a
    // line with points of its own; part two the lines between part one's
    // points and a facet on them; the project a construction line.
    void buildModel(clf::Project* project)
    {
        // The members are refilled on every call, so a second model does not inherit entries from
        // the first.
        tracked.clear();
        keys.clear();
        auto* one = new clf::Part;
        auto* two = new clf::Part;
        project->parts()->add(one);
        project->parts()->add(two);
        auto* p1 = new Tracked<clf::Point>(0.0, 0.0, 0.0);
        auto* p2 = new Tracked<clf::Point>(4.0, 0.0, 0.0);
        auto* p3 = new Tracked<clf::Point>(0.0, 3.0, 0.0);
        for (clf::Point* point : {p1, p2, p3})
            one->addShape(point);
        // Built from coordinates, so this line brings two end points of its own instead of sharing
        // p1 to p3. Its end at x = 6 is the largest x of the model.
        auto* own = new Tracked<clf::StraightLine>(geometry::Point(5, 5, 0), geometry::Point(6, 6, 0));
        one->addShape(own);
        auto* l12 = new Tracked<clf::StraightLine>(p1, p2);
        auto* l23 = new Tracked<clf::StraightLine>(p2, p3);
        auto* l31 = new Tracked<clf::StraightLine>(p3, p1);
        for (clf::Line* line : {l12, l23, l31})
            two->addShape(line);
        auto* facet = new TrackedFacet({p1, p2, p3}, {l12, l23, l31});
        two->addShape(facet);
        // Not added to a part here: the constructor itself places the line in the project's
        // construction lines part.
        auto* construction = new Tracked<clf::ConstructionLine>(geometry::Point(0, 0, 0), geometry::Point(1, 1, 0), true);
        // The construction line must stay last, because a test fetches it with tracked.back().
        tracked = {p1, p2, p3, own, l12, l23, l31, facet, construction};
        for (clf::Object* object : tracked)
            keys << object->key();
        // The end points of these two lines are plain points without a destruction count, so they
        // are followed by key alone. That gives 9 + 4 = 13 keys.
        for (clf::Line* line : {static_cast<clf::Line*>(own), static_cast<clf::Line*>(construction)})
            for (clf::Point* point : {line->firstPoint(), line->lastPoint()})
                keys << point->key();
        // Counts from earlier tests must go, because a new object may be given the address of one
        // destroyed before.
        destructions().clear();
    }
    // Call this after the model is gone. The pointers in tracked are then used as addresses and
    // not followed. A count of 0 means the shape was kept, 2 that it was released twice.
    void expectReleasedOnce()
    {
        for (clf::Object* object : tracked)
            EXPECT_EQ(destructions()[object], 1) << object;
        for (int key : keys)
            EXPECT_EQ(clf::List::instance().find(key), nullptr) << key;
    }

    std::vector<clf::Object*> tracked;
    QList<int> keys;
};

TEST_F(Ownership, ClosingAProjectReleasesEveryShapeOnce)
{
    buildModel(freshProject());
    // Opening another project closes the one before it, and that is what releases the model.
    freshProject();
    expectReleasedOnce();
}

TEST_F(Ownership, ClearingConstructionLinesReleasesTheLinesAndTheirPointsOnly)
{
    clf::Project* project = freshProject();
    buildModel(project);
    auto* construction = dynamic_cast<clf::ConstructionLine*>(tracked.back());
    ASSERT_NE(construction, nullptr);
    clf::Part* part = project->constructionLinesPart();
    EXPECT_EQ(part->lines()->count(), 1);
    ASSERT_EQ(part->points()->count(), 2);
    EXPECT_EQ(part->points()->at(0), construction->firstPoint());
    // Construction lines never widen the project box.
    project->updateBoundingBox();
    // The 6 comes from the ordinary line that ends at (6, 6, 0).
    EXPECT_EQ(project->boundingBox().maxX(), 6.0);

    // Both keys are read before the clearing, which ends the line and its points.
    const int lineKey = construction->key();
    const int pointKey = construction->firstPoint()->key();
    project->clearConstructionLines();
    EXPECT_EQ(destructions()[construction], 1);
    EXPECT_EQ(clf::List::instance().find(lineKey), nullptr);
    EXPECT_EQ(clf::List::instance().find(pointKey), nullptr);
    EXPECT_EQ(part->containedObjectNumber(), 0u);
    // The map holds a single address, the construction line's, so no other tracked shape was
    // destroyed. Its two end points are not tracked and do not add to the size.
    EXPECT_EQ(destructions().size(), 1u);
    freshProject();
}

TEST_F(Ownership, UndoReopeningTheProjectReleasesTheModelOnce)
{
    clf::ActionsStack::destroy();
    clf::ActionsStack* stack = clf::ActionsStack::instance();
    clf::Project* project = freshProject();
    clf::DefaultAction* guard = nullptr;
    clf::startDefaultAction(guard, clf::String(QStringLiteral("Draw")));
    buildModel(project);
    clf::endDefaultAction(guard);
    ASSERT_EQ(stack->position(), 1);

    stack->undo();
    // Undo puts an empty project in place of the drawn one, so the whole first model must be
    // released by now, before anything is redone.
    expectReleasedOnce();
    ASSERT_NE(application()->currentProject(), nullptr);
    EXPECT_EQ(application()->currentProject()->parts()->count(), 0);

    // The redone model is read from the snapshot: each line again once in
    // each end point's observers.
    stack->redo();
    clf::Project* redone = application()->currentProject();
    ASSERT_NE(redone, nullptr);
    ASSERT_EQ(redone->parts()->count(), 2);
    // Part two holds the three lines between the points of part one, so reading it back has to
    // join shapes across parts.
    clf::Part* two = redone->parts()->at(1);
    ASSERT_EQ(two->lines()->count(), 3);
    for (int i = 0; i < two->lines()->count(); ++i) {
        auto* line = dynamic_cast<clf::StraightLine*>(two->lines()->at(i));
        ASSERT_NE(line, nullptr);
        ASSERT_TRUE(line->isDefined());
        for (clf::Point* end : {line->firstPoint(), line->lastPoint()}) {
            int listed = 0;
            // Counts every entry for the line, so a registration made twice while reading gives 2
            // and fails.
            for (int k = 0; k < end->observers()->count(); ++k)
                listed += end->observers()->at(k) == line ? 1 : 0;
            EXPECT_EQ(listed, 1);
        }
    }
    freshProject();
    clf::ActionsStack::destroy();
}

} // namespace
