/*
 * Checks Delaunay triangulation of node clouds, along with adding single triples, fanning a
 * polygon, clipping, interpolating and the geometric functions used for them. A Cloud owns the
 * nodes and fill hands their pointers over in list order, so the node indices in a face are
 * positions in the point list a test wrote down. A Cloud is declared before the triangulation that
 * points into it and so outlives it. Expected centres, radii and areas come from shapes simple
 * enough to work out by hand.
 */
#include "geometry/GeometryTestSupport.h"

#include "cg/DelaunayFunctions.h"
#include "cg/DelaunayTriangulation.h"
#include "cg/Node.h"

#include <algorithm>
#include <cmath>
#include <functional>
#include <limits>
#include <memory>
#include <random>
#include <stdexcept>
#include <vector>

using cg::DelaunayFace;
using cg::DelaunayTriangulation;
using geometry::Point;
using namespace geometryTest;

namespace {

class TestNode : public cg::Node
{
public:
    // The height of 7 is there to be ignored: face centres are expected at z = 0.
    TestNode(double x, double y) : position_(x, y, 7.0) {}
    const Point& point() const override { return position_; }
    const Point& location() const override { return position_; }

private:
    Point position_;
};

// Nodes owned by the test, handed to a triangulation by pointer.
class Cloud
{
public:
    explicit Cloud(const std::vector<Point>& points)
    {
        for (const Point& p : points)
            nodes_.push_back(std::make_unique<TestNode>(p.x(), p.y()));
    }
    void fill(DelaunayTriangulation& triangulation) const
    {
        // Without clearing, a second fill would append, and the indices of the new nodes would be
        // shifted by the number of old ones.
        triangulation.clearNodes();
        triangulation.reserveNodes(static_cast<int>(nodes_.size()));
        for (const auto& node : nodes_)
            triangulation.addNode(node.get());
    }

private:
    // Held by pointer so that a node keeps its address when the vector grows; the triangulation is
    // given these addresses.
    std::vector<std::unique_ptr<TestNode>> nodes_;
};

// Nodes 0 to 3 are the corners in anticlockwise order and node 4 is the centre; tests below rely
// on these indices.
const std::vector<Point> squareAndCentre = {Point(0, 0), Point(1, 0), Point(1, 1), Point(0, 1), Point(0.5, 0.5)};

// Twice the signed area, positive when the nodes run anticlockwise. For (0, 0), (1, 0), (0.5, 0.5)
// it is 1 × 0.5 - 0.5 × 0 = 0.5, an area of 0.25.
double orientation(const DelaunayTriangulation& t, const DelaunayFace& f)
{
    return (t.nodeX(f.node2) - t.nodeX(f.node1)) * (t.nodeY(f.node3) - t.nodeY(f.node1))
        - (t.nodeX(f.node3) - t.nodeX(f.node1)) * (t.nodeY(f.node2) - t.nodeY(f.node1));
}

::testing::AssertionResult allAnticlockwise(const DelaunayTriangulation& t)
{
    // The negated comparison also fails a face whose orientation is not a number. An empty face
    // list passes, so the number of faces has to be checked separately.
    for (const DelaunayFace& f : t.faces())
        if (!(orientation(t, f) > 0.0))
            return ::testing::AssertionFailure() << "face " << f.node1 << ", " << f.node2 << ", " << f.node3;
    return ::testing::AssertionSuccess();
}

} // namespace

TEST(DelaunayTriangulation, SquareWithCentreGivesFourAnticlockwiseFaces)
{
    const Cloud cloud(squareAndCentre);
    DelaunayTriangulation triangulation;
    cloud.fill(triangulation);
    EXPECT_TRUE(triangulation.triangulate());
    ASSERT_EQ(triangulation.faces().size(), 4u);
    EXPECT_TRUE(allAnticlockwise(triangulation));

    std::vector<Point> centres;
    // Each face joins one side to the centre, with the right angle at node 4. The side, of length
    // 1, is then the diameter of the circumcircle: the radius is 0.5 and the centre is the side's
    // midpoint.
    for (const DelaunayFace& f : triangulation.faces()) {
        EXPECT_TRUE(f.node1 == 4 || f.node2 == 4 || f.node3 == 4);
        EXPECT_DOUBLE_EQ(f.radius, 0.5);
        EXPECT_EQ(f.centre.z(), 0.0);
        centres.push_back(f.centre);
    }
    for (const Point& expected : {Point(0.5, 0), Point(1, 0.5), Point(0.5, 1), Point(0, 0.5)})
        EXPECT_EQ(std::count(centres.begin(), centres.end(), expected), 1) << expected.x() << ", " << expected.y();
}

TEST(DelaunayTriangulation, CornersOnOneCircleAreLiftedApartAndTriangulated)
{
    // Lifted, the four corners lie in one plane: qhull gets no initial simplex without the lift.
    const Cloud cloud({Point(0, 0), Point(1, 0), Point(1, 1), Point(0, 1)});
    DelaunayTriangulation triangulation;
    cloud.fill(triangulation);
    EXPECT_TRUE(triangulation.triangulate());
    // Two faces share a diagonal, and either diagonal will do: both faces have the circle about
    // (0.5, 0.5) through all four corners.
    ASSERT_EQ(triangulation.faces().size(), 2u);
    EXPECT_TRUE(allAnticlockwise(triangulation));
    for (const DelaunayFace& f : triangulation.faces()) {
        EXPECT_TRUE(near(f.centre, Point(0.5, 0.5, 0)));
        EXPECT_TRUE(near(f.radius, std::sqrt(0.5)));
    }
}

TEST(DelaunayTriangulation, RandomCloudIsDelaunayAndCoversTheHull)
{
    // The fixed seed repeats the same cloud on each run with the same standard library. The checks
    // below don't depend on the values drawn, which another library may turn out differently.
    std::mt19937 random(14);
    std::uniform_real_distribution<double> coordinate(-3.0, 5.0);
    std::vector<Point> points;
    for (int i = 0; i < 300; ++i)
        points.emplace_back(coordinate(random), coordinate(random));
    // The hull is the square's, whatever falls inside it.
    for (const Point& corner : {Point(-4, -4), Point(6, -4), Point(6, 6), Point(-4, 6)})
        points.push_back(corner);
    const Cloud cloud(points);
    DelaunayTriangulation triangulation;
    cloud.fill(triangulation);
    ASSERT_TRUE(triangulation.triangulate());
    EXPECT_TRUE(allAnticlockwise(triangulation));

    double area = 0.0;
    for (const DelaunayFace& f : triangulation.faces()) {
        // The corners run from -4 to 6 both ways, so the faces must add up to 10 × 10 = 100; a
        // hole in the cover would lower the sum.
        area += orientation(triangulation, f) / 2.0;
        // The Delaunay condition tested directly: no node may lie nearer to the circumcentre than
        // the radius. The face's own three nodes lie exactly at the radius, hence the 1e-9 for
        // rounding.
        for (const Point& p : points)
            ASSERT_GE(std::hypot(p.x() - f.centre.x(), p.y() - f.centre.y()), f.radius - 1e-9)
                << "node inside the circumcircle of " << f.node1 << ", " << f.node2 << ", " << f.node3;
    }
    EXPECT_TRUE(near(area, 100.0));
}

TEST(DelaunayTriangulation, DegenerateCloudsGiveNoFaceAndTrue)
{
    struct Case { const char* name; std::vector<Point> points; };
    const double nan = std::numeric_limits<double>::quiet_NaN();
    const double inf = std::numeric_limits<double>::infinity();
    // Three nodes off one line would make a triangle, yet no face is expected from fewer than
    // four. In the last two cases every point has a coordinate that is not finite, so no usable
    // node remains.
    const Case cases[] = {
        {"no node", {}},
        {"one node", {Point(1, 1)}},
        {"three nodes", {Point(0, 0), Point(1, 0), Point(0, 1)}},
        {"collinear nodes", {Point(0, 0), Point(1, 1), Point(2, 2), Point(3, 3), Point(5, 5)}},
        {"one node five times", {Point(2, 3), Point(2, 3), Point(2, 3), Point(2, 3), Point(2, 3)}},
        {"not a number everywhere", {Point(nan, nan), Point(nan, 0), Point(0, nan), Point(nan, 1), Point(1, nan)}},
        {"infinite everywhere", {Point(inf, 0), Point(-inf, 0), Point(0, inf), Point(0, -inf), Point(inf, inf)}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const Cloud square(squareAndCentre);
        const Cloud cloud(c.points);
        DelaunayTriangulation triangulation;
        square.fill(triangulation);
        // Triangulating the square first leaves faces behind, so the empty list expected below
        // proves that a degenerate cloud clears them rather than leaving stale ones.
        ASSERT_TRUE(triangulation.triangulate());
        ASSERT_FALSE(triangulation.faces().empty());
        cloud.fill(triangulation);
        // Having nothing to triangulate counts as success; a caller has to look at the face list
        // to tell it from a real mesh.
        EXPECT_TRUE(triangulation.triangulate());
        EXPECT_TRUE(triangulation.faces().empty());
    }
}

TEST(DelaunayTriangulation, NodesThatAreNotFiniteAreLeftOut)
{
    // qhull itself crashes on such coordinates; the other nodes keep their faces.
    const double nan = std::numeric_limits<double>::quiet_NaN();
    const double inf = std::numeric_limits<double>::infinity();
    struct Case { Point bad; std::size_t faces; };
    // What matters is whether x² + y² is finite, not just x and y: 1e200 squared would be 1e400,
    // above the largest double of about 1.8e308, while 1e150 gives 2e300, which still fits.
    const Case cases[] = {
        {Point(nan, 0.5), 4}, {Point(0.5, inf), 4}, {Point(-inf, nan), 4},
        {Point(1e200, 0.5), 4}, // x² + y² overflows
        {Point(1e150, -1e150), 0}, // finite: qhull takes it, its faces are too large
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(::testing::Message() << c.bad.x() << ", " << c.bad.y());
        std::vector<Point> points = squareAndCentre;
        // Placed in the middle so that the nodes behind it move up by one, the centre from 4 to 5.
        // Faces must keep indexing the full list, with the bad node's place 2 counted but unused.
        points.insert(points.begin() + 2, c.bad);
        const Cloud cloud(points);
        DelaunayTriangulation triangulation;
        cloud.fill(triangulation);
        EXPECT_TRUE(triangulation.triangulate());
        EXPECT_EQ(triangulation.faces().size(), c.faces);
        EXPECT_TRUE(allAnticlockwise(triangulation));
        // Runs over nothing in the 1e150 case, where only the count of 0 is checked.
        for (const DelaunayFace& f : triangulation.faces()) {
            EXPECT_TRUE(f.node1 != 2 && f.node2 != 2 && f.node3 != 2);
            EXPECT_DOUBLE_EQ(f.radius, 0.5);
        }
    }
}

TEST(DelaunayTriangulation, NodeListAccess)
{
    const Cloud cloud({Point(1, 2), Point(3, 4)});
    DelaunayTriangulation triangulation;
    // The count is signed, so a negative one has to be refused before it could turn into a huge
    // unsigned size.
    EXPECT_THROW(triangulation.reserveNodes(-1), std::length_error);
    cloud.fill(triangulation);
    EXPECT_EQ(triangulation.nodeX(1), 3.0);
    EXPECT_EQ(triangulation.nodeY(0), 2.0);
    EXPECT_THROW((void)triangulation.nodeX(2), std::out_of_range);
    // Empties only the list of pointers; the nodes themselves stay with the Cloud.
    triangulation.clearNodes();
    EXPECT_TRUE(triangulation.nodes().empty());
}

TEST(DelaunayTriangulation, AddTriangleTurnsClockwiseTriplesAndRefusesFlatOnes)
{
    const Cloud cloud({Point(0, 0), Point(2, 0), Point(0, 2), Point(4, 0), Point(1e7, 1e-3)});
    DelaunayTriangulation triangulation;
    cloud.fill(triangulation);
    struct Case { int i, j, k; bool added; int n1, n2, n3; };
    // A clockwise triple has its first and last index swapped: 0, 2, 1 becomes 1, 2, 0. For the
    // last row the sides are about 4, 1e7 and 1e7 and the area is 0.002, so the circumradius abc /
    // 4A is about 5e16.
    const Case cases[] = {
        {0, 1, 2, true, 0, 1, 2},
        {0, 2, 1, true, 1, 2, 0},
        {0, 1, 3, false, 0, 0, 0}, // collinear
        {0, 3, 4, false, 0, 0, 0}, // circumradius beyond 1e6
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(::testing::Message() << c.i << ", " << c.j << ", " << c.k);
        // Nothing clears the faces between cases, so they pile up and each case is judged by the
        // growth of the list.
        const std::size_t before = triangulation.faces().size();
        triangulation.addTriangle(c.i, c.j, c.k);
        ASSERT_EQ(triangulation.faces().size(), before + (c.added ? 1 : 0));
        if (!c.added)
            continue;
        const DelaunayFace& f = triangulation.faces().back();
        EXPECT_EQ(std::vector<int>({f.node1, f.node2, f.node3}), std::vector<int>({c.n1, c.n2, c.n3}));
        EXPECT_TRUE(near(f.centre, Point(1, 1, 0)));
        EXPECT_TRUE(near(f.radius, std::sqrt(2.0)));
    }
}

TEST(DelaunayTriangulation, PolygonIsFannedFromTheNodeOfLeastAngle)
{
    // A regular hexagon listed out of order; about its centre the least angle
    // is node 5's (-2π/3), and node 4 at (-1, 0) has the largest (π).
    const double h = std::sqrt(3.0) / 2.0;
    const Cloud cloud({Point(1, 0), Point(-0.5, h), Point(0.5, -h), Point(0.5, h), Point(-1, 0), Point(-0.5, -h)});
    DelaunayTriangulation triangulation;
    cloud.fill(triangulation);
    const int ids[] = {0, 1, 2, 3, 4, 5};
    triangulation.addPolygonTriangles(6, ids);
    ASSERT_EQ(triangulation.faces().size(), 4u);
    EXPECT_TRUE(allAnticlockwise(triangulation));
    // By angle about the centre the nodes run 5, 2, 0, 3, 1, 4. Each face joins node 5 to two
    // neighbours in that order, which gives 6 - 2 = 4 faces.
    const int expected[4][3] = {{5, 2, 0}, {5, 0, 3}, {5, 3, 1}, {5, 1, 4}};
    for (std::size_t m = 0; m < 4; ++m) {
        const DelaunayFace& f = triangulation.faces()[m];
        EXPECT_EQ(std::vector<int>({f.node1, f.node2, f.node3}),
                  std::vector<int>(expected[m], expected[m] + 3));
        // All six nodes lie on the unit circle, so it is the circumcircle of whichever three are
        // joined.
        EXPECT_TRUE(near(f.radius, 1.0));
    }
}

TEST(DelaunayTriangulation, ClippingKeepsOnlyFacesWhoseCentroidIsInside)
{
    const Cloud cloud(squareAndCentre);
    DelaunayTriangulation triangulation;
    cloud.fill(triangulation);
    struct Case { const char* name; std::function<bool(const Point&)> contains; std::size_t kept; };
    // The centroids are (0.5, 1/6), (5/6, 0.5), (0.5, 5/6) and (1/6, 0.5); only the last has x
    // below 0.4.
    const Case cases[] = {
        {"everything inside", [](const Point&) { return true; }, 4},
        {"left half: only the face on x = 0", [](const Point& p) { return p.x() < 0.4; }, 1},
        {"nothing inside", [](const Point&) { return false; }, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // Clipping removes faces for good, so each case needs a fresh triangulation; otherwise it
        // would start from what the case before left.
        triangulation.triangulate();
        triangulation.clipToRegion(c.contains);
        EXPECT_EQ(triangulation.faces().size(), c.kept);
        // The face on x = 0 is recognised by its circumcentre, the midpoint (0, 0.5) of that side.
        // The full set of four is exempt, as its other faces have other centres.
        for (const DelaunayFace& f : triangulation.faces())
            EXPECT_TRUE(near(f.centre, Point(0, 0.5, 0)) || c.kept == 4);
    }
}

TEST(DelaunayTriangulation, InterpolationReproducesALinearFunction)
{
    const Cloud cloud({Point(0.3, -1), Point(4, 0.5), Point(1, 3)});
    DelaunayTriangulation triangulation;
    cloud.fill(triangulation);
    triangulation.addTriangle(0, 1, 2);
    ASSERT_EQ(triangulation.faces().size(), 1u);
    const DelaunayFace& face = triangulation.faces().front();
    auto f = [](double x, double y) { return 2.0 * x - 3.0 * y + 1.0; };
    // Values are taken through the face's own indices, because addTriangle may reorder the triple
    // and v1 to v3 must match node1 to node3.
    const double v1 = f(triangulation.nodeX(face.node1), triangulation.nodeY(face.node1));
    const double v2 = f(triangulation.nodeX(face.node2), triangulation.nodeY(face.node2));
    const double v3 = f(triangulation.nodeX(face.node3), triangulation.nodeY(face.node3));
    // In turn a corner, an inner point, an inner point whose z of 9 must not count, and a point
    // outside the face, where the function is extrapolated: f(-2, 5) = -4 - 15 + 1 = -18.
    for (const Point& p : {Point(0.3, -1), Point(1.5, 0.8), Point(2, 1, 9), Point(-2, 5)})
        EXPECT_TRUE(near(face.interpolate(triangulation, p, v1, v2, v3), f(p.x(), p.y())));
}

TEST(DelaunayFunctions, Circumcircle)
{
    struct Case { const char* name; double x1, y1, x2, y2, x3, y3, cx, cy, r2; };
    // r2 is the squared radius: for the right angle the centre (1, 1) is √2 from each corner, so
    // r2 is 2. Points without a circumcircle are reported by r2 = -1 with the centre set to the
    // origin.
    const Case cases[] = {
        {"right angle", 0, 0, 2, 0, 0, 2, 1, 1, 2},
        {"either orientation", 0, 0, 0, 2, 2, 0, 1, 1, 2},
        {"off the origin", 3, 4, 5, 4, 4, 5, 4, 4, 1},
        {"collinear", 0, 0, 1, 1, 3, 3, 0, 0, -1},
        {"two equal points", 1, 1, 1, 1, 3, 2, 0, 0, -1},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // Starting at 9, a value that none of the cases expects, shows that all three outputs are
        // written even when there is no circle.
        double cx = 9, cy = 9, r2 = 9;
        cg::circumcircle(c.x1, c.y1, c.x2, c.y2, c.x3, c.y3, cx, cy, r2);
        EXPECT_TRUE(near(cx, c.cx));
        EXPECT_TRUE(near(cy, c.cy));
        EXPECT_TRUE(near(r2, c.r2));
    }
}

TEST(DelaunayFunctions, LiftedPointsCoplanarAndBarycentric)
{
    auto lifted = [](const std::vector<Point>& points) {
        std::vector<double> coordinates;
        for (const Point& p : points)
            coordinates.insert(coordinates.end(), {p.x(), p.y(), p.x() * p.x() + p.y() * p.y()});
        return coordinates;
    };
    struct Case { const char* name; std::vector<Point> points; bool coplanar; };
    // Points of one circle stay in one plane when lifted. The square's corners get heights 0, 1,
    // 2, 1, which is x + y, and the fifth point fits too with 1.7071; the square's centre gets 0.5
    // where the plane has 1. Points on one line lie in an upright plane.
    const Case cases[] = {
        {"three points", {Point(0, 0), Point(1, 0), Point(5, 7)}, true},
        {"on one circle", {Point(0, 0), Point(1, 0), Point(1, 1), Point(0, 1), Point(0.5, 0.5 + std::sqrt(0.5))},
         true},
        {"on one line", {Point(0, 0), Point(1, 2), Point(2, 4), Point(-1, -2)}, true},
        {"square and centre", squareAndCentre, false},
    };
    for (const Case& c : cases) {
        const std::vector<double> coordinates = lifted(c.points);
        EXPECT_EQ(cg::liftedPointsCoplanar(coordinates.data(), static_cast<int>(c.points.size())), c.coplanar)
            << c.name;
    }

    double l1 = 0, l2 = 0, l3 = 0;
    // The weights rebuild the point: 0.5 × (0, 0) + 0.25 × (4, 0) + 0.25 × (0, 4) = (1, 1), and
    // they add up to 1.
    cg::barycentric(Point(1, 1), Point(0, 0), Point(4, 0), Point(0, 4), l1, l2, l3);
    EXPECT_TRUE(near(l1, 0.5));
    EXPECT_TRUE(near(l2, 0.25));
    EXPECT_TRUE(near(l3, 0.25));
}

TEST(DelaunayFace, EqualityTakesIndicesByPlaceCentresWithinToleranceRadiiExactly)
{
    const DelaunayFace face(1, 2, 3, Point(0.5, 0.5), 0.75);
    struct Case { const char* name; DelaunayFace other; bool equal; };
    // The centre may differ by 5e-7 but not by 5e-6, while the radius may not differ even by the
    // step to the next double. Turned indices name the same triangle and still compare unequal.
    const Case cases[] = {
        {"same", DelaunayFace(1, 2, 3, Point(0.5, 0.5), 0.75), true},
        {"centre within the tolerance", DelaunayFace(1, 2, 3, Point(0.5 + 5e-7, 0.5), 0.75), true},
        {"centre beyond it", DelaunayFace(1, 2, 3, Point(0.5 + 5e-6, 0.5), 0.75), false},
        {"radius one rounding step off", DelaunayFace(1, 2, 3, Point(0.5, 0.5), std::nextafter(0.75, 1.0)), false},
        {"indices turned", DelaunayFace(2, 3, 1, Point(0.5, 0.5), 0.75), false},
    };
    for (const Case& c : cases)
        EXPECT_EQ(face == c.other, c.equal) << c.name;
}
