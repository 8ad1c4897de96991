/*
 * Pins down the geometric questions a polygon answers about points, segments, lines and other
 * facets, mostly on a unit square and an L. The polygons and their vertices come from the
 * fixture's helpers, which file them in one part, so a test deletes just the points that a query
 * newly made for it. Many expectations concern the limits of a query: what counts as inside, which
 * of two edges owns a corner, and what the out parameters hold after a failure.
 */
#include "FacetTestSupport.h"

#include "shape/ConstructionLine.h"

#include <cmath>

using namespace shapetest;

namespace {

class FacetQueries : public FacetTest {
protected:
    // The corners run anticlockwise from the origin, so edge i goes from vertex i to vertex i + 1
    // and edge 3 closes the loop back to vertex 0.
    clf::Polygon* unitSquare() { return polygon({{0, 0}, {1, 0}, {1, 1}, {0, 1}}); }
    // The quarter with x and y both above 1 is cut out, which leaves a reflex corner at (1, 1),
    // vertex 3.
    clf::Polygon* lShape() { return polygon({{0, 0}, {2, 0}, {2, 1}, {1, 1}, {1, 2}, {0, 2}}); }
    clf::ConstructionLine* constructionLine(clf::Point* a, clf::Point* b)
    {
        auto* line = new clf::ConstructionLine;
        line->setFirstPoint(a);
        line->setLastPoint(b);
        line->addObserver();
        part.addShape(line);
        return line;
    }
};

// Points on the outline count as outside, and z is compared without a tolerance: a height of 1e-12
// is enough to be refused.
TEST_F(FacetQueries, ContainmentIsStrictAndTestsZExactly)
{
    clf::Polygon* square = unitSquare();
    const struct {
        geometry::Point p;
        bool inside;
    } cases[] = {
        {{0.5, 0.5, 0}, true},
        {{0, 0, 0}, false},       // a vertex
        {{0.5, 0, 0}, false},     // on an edge
        {{1.5, 0.5, 0}, false},   // outside
        {{0.5, 0.5, 1e-12}, false}, // z differs from vertex 0's
    };
    for (const auto& c : cases) {
        EXPECT_EQ(square->containsPoint(c.p), c.inside) << c.p;
        EXPECT_EQ(square->isInternal(c.p), c.inside) << c.p;
    }
    // There is no vertex 0 to compare z with here, so the query has to cope with an empty list
    // first.
    clf::Polygon empty;
    EXPECT_FALSE(empty.containsPoint(geometry::Point(0, 0, 0)));
}

TEST_F(FacetQueries, AVertexBelongsToTheEdgeThatStartsThere)
{
    clf::Polygon* square = unitSquare();
    for (int i = 0; i < 4; ++i) {
        int edge = -1;
        double t = -1;
        // A corner lies on two edges. The answer is the edge that starts there with t = 0, not the
        // one before it with t = 1.
        ASSERT_TRUE(square->isOnBoundary(*square->point(i), edge, t)) << i;
        EXPECT_EQ(edge, i);
        EXPECT_NEAR(t, 0.0, 1e-12);
    }
    int i = -1;
    int j = -1;
    // (0, 0.5, 0) lies on the closing edge, so the second index wraps round to vertex 0.
    EXPECT_TRUE(square->findEdgeOfPoint(geometry::Point(0, 0.5, 0), i, j));
    EXPECT_EQ(i, 3);
    EXPECT_EQ(j, 0);
    // A miss also resets the first index, so the 3 from the call before does not survive.
    EXPECT_FALSE(square->findEdgeOfPoint(geometry::Point(0.5, 0.5, 0), i, j));
    EXPECT_EQ(i, -1);
}

TEST_F(FacetQueries, NormalOrientationAndLongestEdge)
{
    clf::Polygon* square = unitSquare();
    geometry::Vector n;
    square->normal(n);
    EXPECT_EQ(n, geometry::Vector(0, 0, 1));
    EXPECT_TRUE(square->isAntiClockwise());
    // All four sides have length 1; the first one wins a tie.
    EXPECT_EQ(square->longestEdge(), 0);
    EXPECT_TRUE(square->isInXYPlane());

    // The first two vertices coincide, so edge 0 has no length and no direction. The normal must
    // still come out as a unit vector along +z.
    clf::Point* first = point(0, 0);
    clf::Polygon repeated;
    repeated.setVerticesAndEdges({first, point(0, 0), point(1, 0), point(1, 1), point(0, 1)}, {});
    repeated.normal(n);
    EXPECT_EQ(n, geometry::Vector(0, 0, 1));

    // The side lengths are 1, 3, about 2.24 and 1, so edge 1 is the longest.
    clf::Polygon* clockwise = polygon({{0, 0}, {0, 1}, {3, 1}, {1, 0}});
    EXPECT_FALSE(clockwise->isAntiClockwise());
    EXPECT_EQ(clockwise->longestEdge(), 1);
}

TEST_F(FacetQueries, ABoundaryPointMovesInsideAlongTheBisector)
{
    clf::Polygon* square = unitSquare();
    geometry::Point p(0.5, 0, 0);
    ASSERT_TRUE(square->moveInside(p, 0.1));
    // The point moves 0.1 in all, at 45 degrees to the edge: 0.1 / sqrt(2) = 0.070711 is added to
    // both x and y.
    EXPECT_NEAR(p.x(), 0.570711, 1e-6);
    EXPECT_NEAR(p.y(), 0.070711, 1e-6);
    EXPECT_EQ(p.z(), 0.0);
    // A point that is not on the outline is refused and left where it was.
    geometry::Point inside(0.5, 0.5, 0);
    EXPECT_FALSE(square->moveInside(inside, 0.1));
    EXPECT_EQ(inside, geometry::Point(0.5, 0.5, 0));

    // A raised square keeps the point on its plane.
    clf::Polygon* raised = polygon({point(0, 0, 5), point(1, 0, 5), point(1, 1, 5), point(0, 1, 5)});
    geometry::Point q(0.5, 0, 5);
    ASSERT_TRUE(raised->moveInside(q, 0.1));
    EXPECT_NEAR(q.x(), 0.570711, 1e-6);
    EXPECT_NEAR(q.y(), 0.070711, 1e-6);
    EXPECT_EQ(q.z(), 5.0);
}

TEST_F(FacetQueries, CandidatePointsFollowTheBoxGrid)
{
    clf::Polygon* big = polygon({{0, 0}, {10, 0}, {10, 10}, {0, 10}});
    std::vector<geometry::Point> list;
    // A step of 1 in a box of 10 by 10 leaves 9 inner grid lines each way, and 9 * 9 = 81 points.
    EXPECT_TRUE(big->potentialPoints(list, geometry::Vector(1, 1, 0)));
    EXPECT_EQ(list.size(), 81u);
    list.clear();
    // The step is larger than the box, so there are no points, yet the answer is still true.
    // Callers must look at the list to know whether something was found.
    EXPECT_TRUE(big->potentialPoints(list, geometry::Vector(20, 20, 0)));
    EXPECT_TRUE(list.empty());
}

TEST_F(FacetQueries, CommonEdgeRunsAlongTheSecondFacetsEdge)
{
    clf::Point* a = point(1, 0);
    clf::Point* b = point(1, 1);
    clf::Polygon* left = polygon({point(0, 0), a, b, point(0, 1)});
    clf::Polygon* right = polygon({a, point(2, 0), point(2, 1), b});
    clf::StraightLine out(nullptr, nullptr);
    // The shared side runs from a to b in the left polygon and from b to a as the closing edge of
    // the right one. The result takes the direction of the right one, the argument.
    ASSERT_TRUE(left->commonEdge(*right, out, 0, 0));
    EXPECT_EQ(out.firstPoint(), b);
    EXPECT_EQ(out.lastPoint(), a);

    clf::Polygon* apart = polygon({{5, 5}, {6, 5}, {6, 6}, {5, 6}});
    clf::StraightLine none(nullptr, nullptr);
    EXPECT_FALSE(left->commonEdge(*apart, none, 0, 0));
}

TEST_F(FacetQueries, OverlapOfTheFacetTestCountsCoincidentVertices)
{
    clf::Polygon* square = unitSquare();
    clf::Polygon* copy = unitSquare();
    clf::Polygon* beside = polygon({{1, 0}, {2, 0}, {2, 1}, {1, 1}});
    clf::Polygon* crossing = polygon({{0.5, -1}, {0.6, -1}, {0.6, 2}, {0.5, 2}});
    // The qualified calls run Facet's own test even if Polygon overrides it. The copy has no
    // vertex strictly inside the square, yet it overlaps; the neighbour shares two vertices and
    // one side and does not.
    EXPECT_TRUE(square->clf::Facet::overlaps(*copy));
    EXPECT_FALSE(square->clf::Facet::overlaps(*beside));
    EXPECT_TRUE(square->clf::Facet::overlaps(*crossing)) << "edges cross, no vertex inside";
}

TEST_F(FacetQueries, ValidPolygonsAreSimpleWithArea)
{
    const struct {
        std::vector<XY> corners;
        bool valid;
    } cases[] = {
        {{{0, 0}, {1, 1}, {1, 0}, {0, 1}}, false}, // bow tie
        {{{0, 0}, {1, 0}, {2, 0}}, false},         // collinear: no area
        {{{0, 0}, {1, 0}, {0, 1}}, true},
        {{{0, 0}, {2, 0}, {2, 1}, {1, 1}, {1, 2}, {0, 2}}, true},
    };
    for (const auto& c : cases) {
        // The bow tie's edges 0 and 2 cross at (0.5, 0.5). New points are made for every case, so
        // no two polygons share a vertex.
        std::vector<clf::Point*> points;
        for (const XY& xy : c.corners)
            points.push_back(point(xy.first, xy.second));
        EXPECT_EQ(polygon(points)->isValidPolygon(), c.valid) << text(c.corners);
    }
}

TEST_F(FacetQueries, SegmentsOfALineInsideAnL)
{
    clf::Polygon* l = lShape();
    std::vector<geometry::StraightLine> inside;
    // At y = 1.5 the L reaches just from x = 0 to x = 1, so the line of length 4 is cut down to
    // that piece.
    ASSERT_TRUE(l->segmentsInside(geometry::StraightLine(geometry::Point(-1, 1.5, 0), geometry::Point(3, 1.5, 0)),
                                  inside));
    ASSERT_EQ(inside.size(), 1u);
    EXPECT_EQ(*inside[0].firstPoint(), geometry::Point(0, 1.5, 0));
    EXPECT_EQ(*inside[0].lastPoint(), geometry::Point(1, 1.5, 0));
    inside.clear();
    EXPECT_FALSE(l->segmentsInside(geometry::StraightLine(geometry::Point(-1, 5, 0), geometry::Point(3, 6, 0)),
                                   inside));
}

TEST_F(FacetQueries, ConstructionLineCrossingsReuseVerticesAndLineCrossingsAreNew)
{
    clf::Polygon* square = unitSquare();
    clf::ConstructionLine* diagonal = constructionLine(point(-1, -1), point(2, 2));
    // The diagonal meets the square at corners 0 and 2. Each corner touches two edges but is
    // reported once, with the index of the edge that starts there.
    const clf::Crossings reused = square->intersectionsWithConstructionLine(*diagonal);
    ASSERT_EQ(reused.size(), 2u);
    EXPECT_EQ(reused[0].first, square->point(0));
    EXPECT_EQ(reused[0].second, 0);
    EXPECT_EQ(reused[1].first, square->point(2));
    EXPECT_EQ(reused[1].second, 2);

    const clf::Crossings made = square->intersectionsWithLine(
        geometry::StraightLine(geometry::Point(-1, -1, 0), geometry::Point(2, 2, 0)));
    ASSERT_EQ(made.size(), 2u);
    EXPECT_NE(made[0].first, square->point(0));
    EXPECT_EQ(static_cast<geometry::Point&>(*made[0].first), geometry::Point(0, 0, 0));
    // These points were made for the caller, even those that coincide with a corner, so they are
    // deleted here.
    for (const clf::Crossing& crossing : made)
        delete crossing.first;

    // A crossing inside an edge is a new point; one at the line's own point is that point.
    clf::Point* start = point(0.5, 0);
    clf::ConstructionLine* upright = constructionLine(start, point(0.5, 3));
    // The first crossing is the line's own point, which is filed in the part and must not be
    // deleted. The second, at (0.5, 1, 0), was made by the call and is deleted below.
    const clf::Crossings mixed = square->intersectionsWithConstructionLine(*upright);
    ASSERT_EQ(mixed.size(), 2u);
    EXPECT_EQ(mixed[0].first, start);
    EXPECT_EQ(static_cast<geometry::Point&>(*mixed[1].first), geometry::Point(0.5, 1, 0));
    delete mixed[1].first;
}

TEST_F(FacetQueries, SegmentOnTheBoundarySpansTheCollinearRunAndEnds)
{
    clf::Polygon* run = polygon({{0, 0}, {1, 0}, {2, 0}, {2, 2}, {0, 2}});
    int start = -1;
    int end = -1;
    // The bottom side consists of edges 0 and 1, which meet at (1, 0). A segment within edge 0 is
    // therefore reported as the whole straight run, from vertex 0 to vertex 2.
    ASSERT_TRUE(run->findEdgeOfSegment(geometry::Point(0.5, 0, 0), geometry::Point(0.8, 0, 0), start, end));
    EXPECT_EQ(start, 0);
    EXPECT_EQ(end, 2);
    // Both points at one vertex: every extension holds; each stops after a turn.
    ASSERT_TRUE(run->findEdgeOfSegment(geometry::Point(2, 2, 0), geometry::Point(2, 2, 0), start, end));
    EXPECT_FALSE(run->findEdgeOfSegment(geometry::Point(1, 1, 0), geometry::Point(1, 1.5, 0), start, end));
    EXPECT_EQ(start, -1);
}

TEST_F(FacetQueries, CrossingsWithASegmentStopCountingAtTwo)
{
    clf::Polygon* square = unitSquare();
    const struct {
        geometry::Point s, e;
        int answer;
    } cases[] = {
        {{0.5, -1, 0}, {0.5, 2, 0}, 2},
        {{0.5, 0.5, 0}, {0.5, 2, 0}, 1},
        {{3, 3, 0}, {4, 4, 0}, 1},
    };
    // The last segment lies wholly outside the square and still answers 1, so 1 does not prove
    // that there is a crossing.
    for (const auto& c : cases)
        EXPECT_EQ(square->crossingsWithSegment(&c.s, &c.e), c.answer) << c.s;

    geometry::Point first;
    // Going from below to the centre crosses edge 0 at y = 0. The second segment stays inside and
    // meets no edge, so it answers false.
    EXPECT_TRUE(square->intersectionWithSegment(geometry::Point(0.5, -1, 0), geometry::Point(0.5, 0.5, 0), first));
    EXPECT_EQ(first, geometry::Point(0.5, 0, 0));
    EXPECT_FALSE(square->intersectionWithSegment(geometry::Point(0.2, 0.2, 0), geometry::Point(0.5, 0.5, 0), first));
}

TEST_F(FacetQueries, OffsetOutlineMovesEveryCornerByTheDistanceFromBothEdges)
{
    clf::Polygon* square = unitSquare();
    const std::vector<geometry::Point> outline = square->offsetOutline(0.1);
    ASSERT_EQ(outline.size(), 4u);
    // Each corner moves along its bisector, 0.1 from both edge lines.
    for (std::size_t i = 0; i < 4; ++i) {
        const geometry::Point& corner = *square->point(static_cast<int>(i));
        EXPECT_NEAR(std::fabs(outline[i].x() - corner.x()), 0.1, 1e-9) << i;
        EXPECT_NEAR(std::fabs(outline[i].y() - corner.y()), 0.1, 1e-9) << i;
    }
    // The differences above are taken without sign, so they would accept a corner on either side.
    // The first corner sets the side here and the others must agree with it.
    const bool inward = square->containsPoint(outline[0]);
    for (const geometry::Point& p : outline)
        EXPECT_EQ(square->containsPoint(p), inward) << "all on one side";
}

} // namespace
