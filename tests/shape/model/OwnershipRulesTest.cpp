/*
 * Checks which shapes die with a part and which outlive it. Shapes are filed in parts, the parts
 * are released in a chosen order, and the global object list is then asked by key who is still
 * registered. The first two tests read the keys while the shapes are alive, because the pointers
 * may dangle once a part has gone.
 */
#include "ShapeTestSupport.h"

#include "shape/Part.h"

#include <memory>

using namespace shapetest;

namespace {

class OwnershipRules : public ShapeTest {
protected:
    // Asks by key rather than by pointer, so the question is valid even for an object that has
    // been deleted.
    static bool alive(int key) { return clf::List::instance().find(key) != nullptr; }
};

// A point of one part that a line of another part uses outlives its part
// and goes with the line; nothing is deleted twice.
TEST_F(OwnershipRules, ASharedShapeGoesWithItsLastUser)
{
    auto one = std::make_unique<clf::Part>();
    auto two = std::make_unique<clf::Part>();
    auto* a = new clf::Point(0, 0, 0);
    auto* b = new clf::Point(1, 0, 0);
    auto* c = new clf::Point(0, 1, 0);
    for (clf::Point* point : {a, b, c})
        one->addShape(point);
    auto* ab = new clf::StraightLine(a, b);
    auto* bc = new clf::StraightLine(b, c);
    auto* ca = new clf::StraightLine(c, a);
    // The lines are filed in the second part although their points belong to the first, which
    // makes each point a shape with a user outside its own part.
    for (clf::Line* line : {ab, bc, ca})
        two->addShape(line);
    auto* facet = new TestFacet({a, b, c}, {ab, bc, ca});
    one->addShape(facet);
    const int keys[] = {a->key(), b->key(), ab->key(), facet->key()};

    // The facet goes with its part. The points stay because the lines in the other part still use
    // them, but they lose their parent, and the line no longer lists the deleted facet as an
    // observer.
    one.reset();
    EXPECT_FALSE(alive(keys[3]));
    EXPECT_TRUE(alive(keys[0]));
    EXPECT_EQ(a->parent(), nullptr);
    EXPECT_FALSE(ab->hasObservers());

    // With the lines gone the points have no user left, so all four recorded keys must now be
    // unknown.
    two.reset();
    for (int key : keys)
        EXPECT_FALSE(alive(key)) << key;
}

TEST_F(OwnershipRules, ALinesOwnPointsAndAnUnfiledEdgeGoWithThem)
{
    auto part = std::make_unique<clf::Part>();
    // Built from coordinates, the line makes its own end points; only the line is filed, so the
    // points can go only through it.
    auto* line = new clf::StraightLine(geometry::Point(0, 0, 0), geometry::Point(1, 0, 0));
    const int firstKey = line->firstPoint()->key();
    part->addShape(line);
    auto* a = new clf::Point(0, 0, 0);
    auto* b = new clf::Point(1, 1, 0);
    part->addShape(a);
    part->addShape(b);
    // A polygon made an edge that nobody filed.
    auto* unfiled = new clf::StraightLine(a, b);
    const int unfiledKey = unfiled->key();
    // The facet is the one filed shape that refers to this edge, so the edge has to be deleted by
    // way of the facet.
    auto* facet = new TestFacet({a, b}, {unfiled});
    part->addShape(facet);
    part.reset();
    EXPECT_FALSE(alive(firstKey));
    EXPECT_FALSE(alive(unfiledKey));
}

TEST_F(OwnershipRules, AHeldShapeOutlivesTheReleaseUntilItIsLetGo)
{
    auto part = std::make_unique<clf::Part>();
    auto* point = new clf::Point(0, 0, 0);
    part->addShape(point);
    point->hold();
    part.reset();
    EXPECT_TRUE(alive(point->key()));
    EXPECT_EQ(point->parent(), nullptr);
    // Giving up the hold does not delete the point by itself, so it can still be asked on the next
    // line, where it reports that it was deleted.
    point->release();
    EXPECT_TRUE(point->deleteIfUnreferenced());
}

} // namespace
