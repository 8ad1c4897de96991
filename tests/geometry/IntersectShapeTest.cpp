// The intersection shapes of a DXF import: layer switches, the canonical
// direction of lines, overlaps, meeting points, junctions and moving.

#include "clfbase/Numeric.h"
#include "geometry/IntersectLine.h"
#include "geometry/IntersectPoint.h"
#include "geometry/PointShape.h"

#include <gtest/gtest.h>

using geometry::IntersectLine;
using geometry::Point;

namespace {

// Puts both ends in one string in stored order, so a single comparison checks the coordinates and
// the direction of the line. QString::arg writes a double with six significant digits, so smaller
// differences don't show, and z is left out.
QString ends(const IntersectLine& line)
{
    return QStringLiteral("(%1,%2)-(%3,%4)")
        .arg(line.firstPoint()->x())
        .arg(line.firstPoint()->y())
        .arg(line.lastPoint()->x())
        .arg(line.lastPoint()->y());
}

} // namespace

TEST(IntersectShapes, LayerNamesCarryTheTwoSwitches)
{
    // Double underscores part the layer name into tokens. The upper-case switches are taken out of
    // the token list, while the lower-case disable_2d still turns 2D off but stays as a token.
    // Four underscores in a row leave an empty token between "a" and "b".
    const struct {
        const char* layer;
        QStringList tokens;
        bool intersects, twoD;
    } rows[] = {
        {"walls__NO_INTERSECT__DISABLE_2D", {"walls"}, false, false},
        {"walls__disable_2d", {"walls", "disable_2d"}, true, false},
        {"0", {"0"}, true, true},
        {"a____b", {"a", "", "b"}, true, true},
    };
    for (const auto& row : rows) {
        IntersectLine line(Point(0, 0, 0), Point(1, 0, 0));
        line.setLayer(QLatin1String(row.layer));
        // The full text comes back, switches included, although layerTokens() drops them in the
        // first row.
        EXPECT_EQ(line.layer(), QLatin1String(row.layer));
        EXPECT_EQ(line.layerTokens(), row.tokens) << row.layer;
        EXPECT_EQ(line.intersects(), row.intersects) << row.layer;
        EXPECT_EQ(line.is2D(), row.twoD) << row.layer;
    }
    // A point shape answers no to intersects() on the default layer "0", where the third row above
    // has a line answer yes, so the answer depends on the kind of shape as well as on the layer.
    geometry::PointShape point(1, 2, 3);
    EXPECT_EQ(point.kind(), 1);
    EXPECT_FALSE(point.intersects());
    EXPECT_EQ(point.layer(), QStringLiteral("0"));
    EXPECT_EQ(IntersectLine(Point(0, 0, 0), Point(1, 0, 0)).kind(), 2);
}

TEST(IntersectShapes, LinesRunUpwardAndHorizontalOnesToTheRight)
{
    // The y values decide first, and x matters just for equal y. (1,2)-(0,0) is turned round
    // because it runs down, whereas (3,0)-(0,1) runs up and is kept although it goes to the left.
    const struct {
        Point first, last;
        const char* ends;
        bool reversed;
    } rows[] = {
        {Point(1, 2, 0), Point(0, 0, 0), "(0,0)-(1,2)", true},
        {Point(1, 5, 0), Point(0, 5, 0), "(0,5)-(1,5)", true},
        {Point(0, 5, 0), Point(1, 5, 0), "(0,5)-(1,5)", false},
        {Point(3, 0, 0), Point(0, 1, 0), "(3,0)-(0,1)", false},
    };
    for (const auto& row : rows) {
        const IntersectLine line(row.first, row.last);
        EXPECT_EQ(ends(line), QLatin1String(row.ends));
        EXPECT_EQ(line.reversed(), row.reversed) << row.ends;
        EXPECT_EQ(line.usedInLoop(), 0);
        EXPECT_EQ(line.startNode(), nullptr);
    }
}

TEST(IntersectShapes, CollinearOverlapsAreResolved)
{
    // A true result means that one of the two lines can go, and the first line then holds the
    // longer extent: 2 to 3 inside 0 to 10 grows to 0 to 10. For a partial overlap the first line
    // gives up the shared part, so 0 to 10 against 5 to 15 leaves 0 to 5. The last pair shares a
    // point but not a direction, and nothing changes.
    const struct {
        Point a1, a2, b1, b2;
        bool redundant;
        const char* after;
    } rows[] = {
        {Point(0, 0, 0), Point(10, 0, 0), Point(5, 0, 0), Point(15, 0, 0), false, "(0,0)-(5,0)"},
        {Point(0, 0, 0), Point(10, 0, 0), Point(2, 0, 0), Point(3, 0, 0), true, "(0,0)-(10,0)"},
        {Point(2, 0, 0), Point(3, 0, 0), Point(0, 0, 0), Point(10, 0, 0), true, "(0,0)-(10,0)"},
        {Point(5, 0, 0), Point(15, 0, 0), Point(0, 0, 0), Point(10, 0, 0), false, "(10,0)-(15,0)"},
        {Point(0, 0, 0), Point(1, 0, 0), Point(1, 0, 0), Point(0, 0, 0), true, "(0,0)-(1,0)"},
        {Point(0, 0, 0), Point(1, 0, 0), Point(0, 0, 0), Point(0, 1, 0), false, "(0,0)-(1,0)"},
    };
    for (const auto& row : rows) {
        IntersectLine a(row.a1, row.a2);
        IntersectLine b(row.b1, row.b2);
        // Lines on different layers are still resolved against each other, as the redundant rows
        // show.
        b.setLayer(QStringLiteral("other"));
        EXPECT_EQ(a.resolveOverlap(b), row.redundant) << row.after;
        EXPECT_EQ(ends(a), QLatin1String(row.after));
    }
    IntersectLine inner(Point(2, 0, 0), Point(3, 0, 0));
    IntersectLine outer(Point(0, 0, 0), Point(10, 0, 0));
    outer.setLayer(QStringLiteral("walls__NO_INTERSECT"));
    // The inner line lies within the outer one and takes over its layer name. The switch in that
    // name isn't applied on this path, unlike in setLayer(), so intersects() keeps its earlier
    // answer.
    inner.resolveOverlap(outer);
    EXPECT_EQ(inner.layer(), QStringLiteral("walls__NO_INTERSECT")) << "the layer text only";
    EXPECT_TRUE(inner.intersects());
}

TEST(IntersectShapes, LinesMeetAndNodesKeepOneJunctionPerPair)
{
    Point at;
    const IntersectLine a(Point(0, 0, 0), Point(1, 0, 0));
    const IntersectLine b(Point(1, 0, 0), Point(2, 0, 0));
    // These two lines are collinear, yet they meet because one ends where the other starts. The
    // pair further down, 0 to 1 against 5 to 6, is collinear with a gap and has no meeting point.
    ASSERT_TRUE(a.intersectAt(b, at));
    EXPECT_EQ(at, Point(1, 0, 0));
    // From y = -1 to y = 1 the line passes y = 0 halfway, so x is half of 0.5, which is 0.25.
    const IntersectLine c(Point(0, -1, 0), Point(0.5, 1, 0));
    ASSERT_TRUE(a.intersectAt(c, at));
    EXPECT_EQ(at, Point(0.25, 0, 0));
    EXPECT_FALSE(a.intersectAt(IntersectLine(Point(5, 0, 0), Point(6, 0, 0)), at));

    IntersectLine one(Point(0, 0, 0), Point(1, 0, 0));
    IntersectLine two(Point(1, 0, 0), Point(1, 1, 0));
    geometry::IntersectPoint node(Point(1, 0, 0));
    EXPECT_FALSE(node.intersects());
    // A pair counts as the same in either order, so the swapped call adds nothing and answers
    // null.
    EXPECT_NE(node.addJunction(&one, &two), nullptr);
    EXPECT_EQ(node.addJunction(&two, &one), nullptr);
    EXPECT_EQ(node.junctions().size(), 1u);
    // A node's answer follows its junctions: it turns true with the first one and false again
    // after the release.
    EXPECT_TRUE(node.intersects());
    node.releaseJunction();
    EXPECT_FALSE(node.intersects());

    // Cutting a line at a node: the first part is new, the line goes on.
    IntersectLine long_(Point(0, 0, 0), Point(4, 0, 0));
    geometry::IntersectPoint start(Point(0, 0, 0));
    geometry::IntersectPoint middle(Point(1, 0, 0));
    // The start node and its junction have to be in place before the cut, since the checks below
    // follow how both pass to the new first part.
    long_.setStartNode(&start);
    start.addJunction(&long_, &two);
    // The caller owns the line that splitAt() returns. long_ keeps its identity but now starts at
    // the middle node.
    std::unique_ptr<IntersectLine> first(long_.splitAt(&middle));
    EXPECT_EQ(ends(*first), QStringLiteral("(0,0)-(1,0)"));
    EXPECT_EQ(ends(long_), QStringLiteral("(1,0)-(4,0)"));
    EXPECT_EQ(first->startNode(), &start);
    EXPECT_EQ(first->endNode(), &middle);
    EXPECT_EQ(long_.startNode(), &middle);
    // The junction at the start node named long_ before the cut. It has to name the new part now,
    // because long_ no longer touches that node.
    EXPECT_EQ(start.junctions().front()->lineA, first.get());
}

TEST(IntersectShapes, MoveAndScaleSnapsEndsAtTheOrigin)
{
    IntersectLine line(Point(1, 1, 0), Point(2, 3, 0));
    // The shift comes before the scaling: x = (1 + 10) * 2 = 22, where scaling first would give
    // 12.
    line.moveAndScale(10, 0, 2);
    EXPECT_EQ(ends(line), QStringLiteral("(22,2)-(24,6)"));

    // After the shift by 5 the end lies a quarter of the tolerance from the origin on both axes,
    // and three quarters after the scaling, so it is within the tolerance either way. The checks
    // ask for exactly 0.0, which shows that the end was snapped and not just brought near.
    const double near = clf::comparisonTolerance / 4;
    IntersectLine toOrigin(Point(-5 + near, -near, 0), Point(0, 3, 0));
    toOrigin.moveAndScale(5, 0, 3);
    EXPECT_EQ(toOrigin.firstPoint()->x(), 0.0);
    EXPECT_EQ(toOrigin.firstPoint()->y(), 0.0);

    geometry::PointShape point(1, 1, 0);
    point.moveAndScale(10, 0, 2);
    EXPECT_EQ(point, Point(22, 2, 0));
}

TEST(IntersectShapes, BoxesAreTheExtentOfTheShape)
{
    // Reached through the mix-in, as the DXF import sums a drawing's extent.
    const IntersectLine line(Point(4, 5, 1), Point(-1, 2, 0));
    const geometry::PointShape point(7, -3, 2);
    const geometry::IntersectPoint node(Point(0.5, 0.25, 0));
    const struct {
        const char* what;
        const geometry::IntersectShape* shape;
        clf::BoundingBox expected;
    } cases[] = {
        {"line, both ends whatever their order", &line, clf::BoundingBox(-1, 2, 0, 4, 5, 1)},
        {"point", &point, clf::BoundingBox(7, -3, 2, 7, -3, 2)},
        {"node", &node, clf::BoundingBox(0.5, 0.25, 0, 0.5, 0.25, 0)},
    };
    // The sum mixes shapes: the smallest x, -1, comes from the line, while the largest x, 7, the
    // smallest y, -3, and the largest z, 2, come from the point.
    clf::BoundingBox drawing;
    for (const auto& c : cases) {
        const clf::BoundingBox box = c.shape->boundingBox();
        EXPECT_EQ(box.minX(), c.expected.minX()) << c.what;
        EXPECT_EQ(box.minY(), c.expected.minY()) << c.what;
        EXPECT_EQ(box.minZ(), c.expected.minZ()) << c.what;
        EXPECT_EQ(box.maxX(), c.expected.maxX()) << c.what;
        EXPECT_EQ(box.maxY(), c.expected.maxY()) << c.what;
        EXPECT_EQ(box.maxZ(), c.expected.maxZ()) << c.what;
        drawing.extend(box);
    }
    EXPECT_EQ(drawing.minX(), -1.0);
    EXPECT_EQ(drawing.maxX(), 7.0);
    EXPECT_EQ(drawing.minY(), -3.0);
    EXPECT_EQ(drawing.maxZ(), 2.0);

    // A moved shape's box moves with it.
    geometry::PointShape moved(1, 1, 0);
    moved.moveAndScale(10, 0, 2);
    EXPECT_EQ(moved.boundingBox().minX(), 22.0);
    EXPECT_EQ(moved.boundingBox().maxY(), 2.0);
}
