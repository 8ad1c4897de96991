/*
 * Checks points whose place is defined relative to two reference points A and B. Adding a position
 * classifies the point by where it stands, as a fraction along AB, perpendicular at A, or the apex
 * of a triangle on AB, and stores the measures. When a reference has moved, an explicit update
 * recomputes the point from them. The tests move references, disable, detach or remove positions,
 * call the two shared helpers directly, and finally displace a whole polygon with tied points.
 */
#include "FacetTestSupport.h"

#include "clfbase/Numeric.h"
#include "shape/PointPosition.h"

#include <cmath>
#include <memory>
#include <string>

using namespace shapetest;

namespace {

class PointPositions : public FacetTest {
protected:
    void SetUp() override
    {
        FacetTest::SetUp();
        container = clf::createPositionPoints(&part);
    }
    // Undoes SetUp in reverse: the positions first, then the container that listed them, and only
    // then the base fixture.
    void TearDown() override
    {
        clf::deletePositionPoints(container);
        delete container;
        FacetTest::TearDown();
    }
    // Compares within 1e-9, since recomputed coordinates pass through angles and divisions; the
    // text names the failing case.
    static void expectAt(const clf::Point& p, double x, double y, double z, const std::string& what)
    {
        EXPECT_NEAR(p.x(), x, 1e-9) << what;
        EXPECT_NEAR(p.y(), y, 1e-9) << what;
        EXPECT_NEAR(p.z(), z, 1e-9) << what;
    }
    Container<clf::PointPosition>* container = nullptr;
};

TEST_F(PointPositions, ClassifiedOnceAndRecomputedAfterTheReferencesMoved)
{
    // One case: where the point starts, the classification expected for A (0,0) and B (10,0), then
    // where B moves to and where the point must follow.
    struct Row {
        const char* what;
        geometry::Point p;
        bool keepY;
        int type;
        double percentage, measure1, measure2;
        bool side;
        geometry::Point movedB, after;
    };
    // The percentage counts from B towards A, so A is 1 and B is 0: x = 2.5 gives (10 - 2.5) / 10
    // = 0.75, and x = 15 gives -0.5. With B moved to x = 20, the latter becomes 20 + 0.5 * 20 =
    // 30. A percentage of -1 marks the types that use measures instead: a distance for the
    // perpendicular, two base angles for the apex.
    const Row rows[] = {
        {"on the segment", {2.5, 0, 7}, false, clf::PointPosition::Percentage, 0.75, 0, 0, false, {10, 10, 0},
         {2.5, 2.5, 7}},
        {"keeping y", {2.5, 0, 7}, true, clf::PointPosition::Percentage, 0.75, 0, 0, false, {10, 10, 0},
         {2.5, 0, 7}},
        {"beyond B", {15, 0, 0}, false, clf::PointPosition::Percentage, -0.5, 0, 0, false, {20, 0, 0}, {30, 0, 0}},
        {"perpendicular at A", {0, 3, 0}, false, clf::PointPosition::Perpendicular, -1, 3, 0, true, {0, 10, 0},
         {-3, 0, 0}},
        {"apex", {5, -5, 0}, false, clf::PointPosition::AlignOnTriangle, -1, clf::pi / 4, clf::pi / 4, false, {20, 0, 0},
         {10, -10, 0}},
    };
    for (const Row& row : rows) {
        // Fresh points for each row, because B is moved below. The positions of earlier rows stay
        // in the container, which is why the count after the loop equals the five rows.
        clf::Point* a = point(0, 0);
        clf::Point* b = point(10, 0);
        clf::Point* p = point(row.p.x(), row.p.y(), row.p.z());
        clf::PointPosition* position = clf::addPointPosition(container, a, b, p, nullptr, row.keepY, true);
        ASSERT_NE(position, nullptr);
        EXPECT_EQ(position->type(), row.type) << row.what;
        EXPECT_NEAR(position->percentage(), row.percentage, 1e-12) << row.what;
        // Only the size of a measure is compared, so its sign is left open here.
        EXPECT_NEAR(std::fabs(position->measure1()), row.measure1, 1e-9) << row.what;
        EXPECT_NEAR(std::fabs(position->measure2()), row.measure2, 1e-9) << row.what;
        // The side is true left of the direction A to B. For the perpendicular row B turns to (0,
        // 10), so a point 3 to the left lands at (-3, 0).
        EXPECT_EQ(position->side(), row.side) << row.what;
        EXPECT_FALSE(position->moveZ());
        // Adding a position only classifies; the point itself must not move, not even by rounding
        // beyond the tolerance.
        expectAt(*p, row.p.x(), row.p.y(), row.p.z(), std::string(row.what) + ": made where it stands");
        b->setCoordinates(row.movedB.x(), row.movedB.y(), row.movedB.z());
        position->updatePercentagePoint();
        expectAt(*p, row.after.x(), row.after.y(), row.after.z(), row.what);
    }
    EXPECT_EQ(container->count(), 5);
}

TEST_F(PointPositions, DisabledUnknownDetachedAndCoincidingPositionsKeepThePoint)
{
    clf::Point* a = point(0, 0);
    clf::Point* b = point(10, 0);
    clf::Point* p = point(5, 0);
    auto* line = new CountingLine(a, b);
    part.addShape(line);

    // The last argument switches the position off. B then moves to x = 20, where an active
    // position at one half would have pulled the point from 5 to 10.
    clf::PointPosition* disabled = clf::addPointPosition(container, a, b, p, line, false, false);
    b->setX(20);
    disabled->updatePercentagePoint();
    expectAt(*p, 5, 0, 0, "disabled");
    EXPECT_EQ(line->updates, 0) << "no update either";

    clf::PointPosition* unknown = clf::addPointPosition(container, a, b, p, line, false, true);
    // No position type has this number, so the update can only print its message and leave the
    // point alone; the attached line is still updated once.
    unknown->setType(7);
    const std::string output = outputOf([&] { unknown->updatePercentagePoint(); });
    EXPECT_NE(output.find("Unknown PointPosition type"), std::string::npos);
    expectAt(*p, 5, 0, 0, "unknown type");
    EXPECT_EQ(line->updates, 1) << "the shape still updates";

    // References that coincide give no direction, at classification or later.
    clf::Point* c = point(3, 3);
    clf::Point* q = point(1, 2);
    // Two separate points at the same place: A and B differ as objects but span no direction.
    clf::PointPosition* same = clf::addPointPosition(container, c, point(3, 3), q, nullptr, false, true);
    same->updatePercentagePoint();
    expectAt(*q, 1, 2, 0, "coinciding at classification");
    // B stands at x = 20 here, so the point at 5 is classified at 0.75. Once B falls onto A, the
    // fraction of an empty span would put the point at 0; it has to stay at 5 instead.
    clf::PointPosition* later = clf::addPointPosition(container, a, b, p, nullptr, false, true);
    b->setCoordinates(0, 0, 0);
    later->updatePercentagePoint();
    expectAt(*p, 5, 0, 0, "coinciding when recomputed");
    EXPECT_TRUE(std::isfinite(p->x()) && std::isfinite(p->y()));

    // Detached: no references, the container left alone.
    const int count = container->count();
    later->detach();
    EXPECT_EQ(later->first(), nullptr);
    EXPECT_EQ(later->percentage(), -1.0);
    // Without references the update must do nothing, rather than follow the null pointers.
    later->updatePercentagePoint(true);
    // Detaching left the entry in the container, so it is taken out by hand before the position is
    // deleted.
    removePointPosition(container, later);
    delete later;
    EXPECT_EQ(container->count(), count - 1);
}

TEST_F(PointPositions, RemovingItsPointDeletesThePositionOutOfItsContainer)
{
    clf::Point* a = point(0, 0);
    clf::Point* b = point(10, 0);
    clf::Point* p = point(5, 0);
    clf::PointPosition* position = clf::addPointPosition(container, a, b, p, nullptr, false, true);
    // A is only a reference. Removing it leaves the position filed; removing the positioned point
    // is what ends it.
    position->removeObject(a);
    EXPECT_EQ(container->count(), 1) << "another object: nothing";
    // The position deletes itself in this call, so its pointer must not be used afterwards.
    position->removeObject(p);
    EXPECT_EQ(container->count(), 0);
}

TEST_F(PointPositions, SharedHelpersReadTheFirstDifferingCoordinate)
{
    const geometry::Point a(4, 1, 0);
    // The arguments are A, B and the point. The fraction is taken on the first coordinate in which
    // A and B differ, here x: (1 - 0) / (4 - 0) = 0.25.
    EXPECT_DOUBLE_EQ(clf::percentageAlong(a, {0, 1, 0}, {1, 1, 0}), 0.25);
    // The y values differ by 1e-7, which counts as equal. z decides: (1 - 2) / (0 - 2) = 0.5,
    // whereas dividing by the tiny y difference would have given 0.
    EXPECT_DOUBLE_EQ(clf::percentageAlong({4, 1e-7, 0}, {4, 0, 2}, {4, 0, 1}), 0.5) << "x and y equal within tolerance";
    EXPECT_EQ(clf::percentageAlong(a, a, {9, 9, 9}), 0.0);
    geometry::Point q;
    // The inverse step, applied to each coordinate: x = 0 + 0.25 * 4 = 1, and z = 8 - 0.25 * 8 =
    // 6.
    clf::pointAtPercentage(a, {0, 1, 8}, q, 0.25);
    EXPECT_EQ(q, geometry::Point(1, 1, 6));
}

TEST_F(PointPositions, ADisplacedPolygonKeepsEachPositionedPointInItsRelation)
{
    clf::Polygon* slab = polygon({{0, 0}, {10, 0}, {10, 10}, {0, 10}});
    clf::Point* a = slab->point(0);
    clf::Point* b = slab->point(1);
    struct Tied {
        clf::Point* p;
        clf::PointPosition* position;
    };
    std::vector<Tied> tied;
    // These positions go into the polygon's own container, not the fixture's, because the
    // displacement has to find them there.
    Container<clf::PointPosition>* own = slab->positionPoints();
    ASSERT_NE(own, nullptr);
    // The order fixes the indices used below: 0 lies on the edge, 1 is perpendicular at A, 2 is
    // the apex.
    for (const geometry::Point& at : {geometry::Point(2.5, 0, 0), geometry::Point(0, 3, 0), geometry::Point(5, -5, 0)}) {
        clf::Point* p = point(at.x(), at.y(), at.z());
        tied.push_back({p, clf::addPointPosition(own, a, b, p, slab, false, true)});
    }
    ASSERT_EQ(tied[0].position->type(), clf::PointPosition::Percentage);
    ASSERT_EQ(tied[1].position->type(), clf::PointPosition::Perpendicular);
    ASSERT_EQ(tied[2].position->type(), clf::PointPosition::AlignOnTriangle);

    // The tied points are not corners of the slab, so they can follow its motion only through
    // their positions.
    slab->setDisplacement(clf::Transformation(3, -2, 0, 0, 0, 0.7));
    // The checks use the moved corners and compare relations rather than coordinates: fraction,
    // distance and angles must be what they were before.
    const geometry::Point& pa = *a;
    const geometry::Point& pb = *b;
    EXPECT_NEAR(clf::percentageAlong(pa, pb, *tied[0].p), 0.75, 1e-9);
    EXPECT_NEAR(tied[0].p->distanceToLine(pa, pb), 0.0, 1e-9);
    EXPECT_NEAR(tied[1].p->distance(pa), 3.0, 1e-9);
    EXPECT_NEAR(pa.angleAt(*tied[1].p, pb), clf::pi / 2, 1e-9);
    EXPECT_NEAR(pa.angleAt(*tied[2].p, pb), clf::pi / 4, 1e-9);
    EXPECT_NEAR(pb.angleAt(pa, *tied[2].p), clf::pi / 4, 1e-9);
    EXPECT_EQ(tied[2].p->side(pb - pa, pa), 0) << "still right of A→B";
}

} // namespace
