/*
 * Builds triangle meshes from polygon outlines and checks them by count, shape and area. Corners
 * are added in order, and generate() then divides the sides, fills the inside with grid points and
 * links all of them with directed edges into faces. An anticlockwise outline gives faces of
 * positive area that add up to the polygon, which is how gaps and overlaps show. An outline or
 * spacing that can't be meshed still makes generate() return true, so the faces have to be looked
 * at as well.
 */
#include "GeometryTestSupport.h"

#include "geometry/CTMesh.h"
#include "geometry/MeshGeometry.h"

#include <cmath>
#include <limits>
#include <set>
#include <utility>
#include <vector>

using cg::CTMesh;
using namespace geometryTest;

namespace {

// Sums the cross products of the edge ends and halves the total. The order of the edges doesn't
// matter but their direction does: an anticlockwise face comes out positive and a clockwise one
// negative.
double faceArea(const cg::CTFace& face)
{
    double twice = 0.0;
    for (const cg::CTEdge* e : face.edges())
        twice += e->origin->x() * e->destination->y() - e->destination->x() * e->origin->y();
    return twice / 2.0;
}

// The areas keep their signs, so a clockwise face would lower the sum instead of hiding in it.
double meshArea(const CTMesh& mesh)
{
    double area = 0.0;
    for (const cg::CTFace* f : mesh.faces())
        area += faceArea(*f);
    return area;
}

void addOutline(CTMesh& mesh, const std::vector<std::pair<double, double>>& corners)
{
    for (const auto& c : corners)
        mesh.addOutlineVertex(c.first, c.second);
}

} // namespace

TEST(PolygonMesh, TenByTenSquareAtUnitSpacing)
{
    CTMesh mesh;
    addOutline(mesh, {{0, 0}, {10, 0}, {10, 10}, {0, 10}});
    ASSERT_TRUE(mesh.generate(1.0));
    const auto& vertices = mesh.vertices();
    ASSERT_EQ(vertices.size(), 121u);
    // Points that round to the same grid place collapse in the set, so a full size of 121 rules
    // out duplicates.
    std::set<std::pair<long, long>> places;
    for (std::size_t i = 0; i < vertices.size(); ++i) {
        const cg::CTVertex& v = *vertices[i];
        EXPECT_EQ(v.id, static_cast<int>(i));
        // The four sides of ten steps give 40 boundary points, stored ahead of the 9 * 9 = 81
        // inner ones.
        EXPECT_EQ(v.boundary, i < 40) << i;
        const double rx = std::round(v.x());
        const double ry = std::round(v.y());
        EXPECT_NEAR(v.x(), rx, 1e-9);
        EXPECT_NEAR(v.y(), ry, 1e-9);
        places.insert({static_cast<long>(rx), static_cast<long>(ry)});
    }
    EXPECT_EQ(places.size(), 121u); // every point of the unit grid once
    // Numbers 0 to 3 are the corners. Nine points inside each side follow, so the second side
    // starts at 4 + 9 = 13 and the grid at 4 + 36 = 40.
    EXPECT_TRUE(pointNear(*vertices[4], 1, 0, 0));   // first side divided first
    EXPECT_TRUE(pointNear(*vertices[13], 10, 1, 0)); // then the second
    EXPECT_TRUE(pointNear(*vertices[40], 1, 1, 0));  // grid column by column
    EXPECT_TRUE(pointNear(*vertices[41], 1, 2, 0));
    // There are 10 * 10 unit cells with two triangles in each.
    ASSERT_EQ(mesh.faces().size(), 200u);
    for (const cg::CTFace* f : mesh.faces()) {
        EXPECT_EQ(f->edgeCount(), 3);
        EXPECT_NEAR(faceArea(*f), 0.5, 1e-9);
    }
    EXPECT_NEAR(meshArea(mesh), 100.0, 1e-9);
}

TEST(PolygonMesh, WellShapedOutlinesAreCoveredByTheirTriangles)
{
    struct Case { std::vector<std::pair<double, double>> corners; double spacing; double area; };
    std::vector<std::pair<double, double>> hexagon;
    for (int k = 0; k < 6; ++k)
        hexagon.push_back({3 * std::cos(k * M_PI / 3), 3 * std::sin(k * M_PI / 3)});
    // The expected areas come from plain geometry: the L is 6 * 6 less a missing 4 * 4, which
    // leaves 20, and the hexagon of side 3 has 27 * sqrt(3) / 2.
    const Case cases[] = {
        {{{0, 0}, {4, 0}, {4, 3}, {0, 3}}, 0.5, 12.0},
        {{{0, 0}, {6, 0}, {6, 2}, {2, 2}, {2, 6}, {0, 6}}, 0.7, 20.0}, // L shape
        {hexagon, 0.6, 27.0 * std::sqrt(3.0) / 2.0},
        {{{0, 0}, {5, 0}, {2, 4}}, 0.8, 10.0},
    };
    for (const Case& c : cases) {
        CTMesh mesh;
        addOutline(mesh, c.corners);
        ASSERT_TRUE(mesh.generate(c.spacing));
        EXPECT_FALSE(mesh.faces().empty());
        for (const cg::CTFace* f : mesh.faces()) {
            EXPECT_EQ(f->edgeCount(), 3);
            // Positive faces matter for the sum below, since a folded face could otherwise cancel
            // an overlap.
            EXPECT_GT(faceArea(*f), 0.0);
        }
        EXPECT_NEAR(meshArea(mesh), c.area, 1e-9 * c.area) << c.corners.size() << " corners";
    }
}

TEST(PolygonMesh, BoundaryPointsAreJoinedOnlyAlongTheOutline)
{
    // Across the narrow strip the two long sides lie well within twice the spacing.
    CTMesh mesh;
    addOutline(mesh, {{0, 0}, {10, 0}, {10, 0.5}, {0, 0.5}});
    ASSERT_TRUE(mesh.generate(1.0));
    for (const cg::CTEdge* e : mesh.edges()) {
        // Edges with an inner point at either end may run across the strip. What remains joins two
        // boundary points, has a face on one side alone and so no twin, and has to match a
        // boundary segment in direction too.
        if (!e->origin->boundary || !e->destination->boundary)
            continue;
        EXPECT_EQ(e->twin, nullptr);
        bool alongOutline = false;
        for (const cg::CTEdge* s : mesh.boundarySegments())
            alongOutline = alongOutline || (s->origin == e->origin && s->destination == e->destination);
        EXPECT_TRUE(alongOutline) << *e->origin << *e->destination;
    }
    for (const cg::CTFace* f : mesh.faces())
        EXPECT_EQ(f->edgeCount(), 3);
    EXPECT_NEAR(meshArea(mesh), 5.0, 1e-9);
}

TEST(PolygonMesh, OutlineCornersAndRepeats)
{
    CTMesh mesh;
    // Six corners go in and four stay. The second (0,0) repeats the first, and (1, 0.5e-6) equals
    // (1,0) within the tolerance of points. The closing (0,0) stays because the corner before it
    // is (1,1).
    addOutline(mesh, {{0, 0}, {0, 0}, {1, 0}, {1, 0.5e-6}, {1, 1}, {0, 0}});
    EXPECT_EQ(mesh.vertices().size(), 4u); // only a point equal to the one before is dropped

    CTMesh shortSide;
    addOutline(shortSide, {{0, 0}, {0.3, 0}, {0.3, 2}, {0, 2}});
    shortSide.generate(1.0);
    int segmentsOnBottom = 0;
    for (const cg::CTEdge* s : shortSide.boundarySegments())
        if (s->origin->y() == 0.0 && s->destination->y() == 0.0)
            ++segmentsOnBottom;
    // A side of 0.3 is shorter than the spacing of 1 and remains one segment.
    EXPECT_EQ(segmentsOnBottom, 1);
}

TEST(PolygonMesh, BadSpacingOrOutlineGivesNoFaces)
{
    const double notANumber = std::numeric_limits<double>::quiet_NaN();
    const double infinity = std::numeric_limits<double>::infinity();
    // 1e-300 is positive and finite, but dividing a side of 10 by it asks for about 1e301 points,
    // so it has to be turned away like the others.
    for (double spacing : {0.0, -1.0, notANumber, infinity, 1e-300}) {
        CTMesh mesh;
        addOutline(mesh, {{0, 0}, {10, 0}, {10, 10}, {0, 10}});
        EXPECT_TRUE(mesh.generate(spacing)) << spacing;
        EXPECT_EQ(mesh.vertices().size(), 4u) << spacing; // the corners stay
        EXPECT_TRUE(mesh.faces().empty()) << spacing;
    }
    CTMesh empty;
    EXPECT_TRUE(empty.generate(1.0));
    EXPECT_TRUE(empty.vertices().empty());
    EXPECT_TRUE(empty.faces().empty());

    CTMesh notFinite;
    addOutline(notFinite, {{0, 0}, {notANumber, 0}, {10, infinity}});
    EXPECT_TRUE(notFinite.generate(1.0));
    EXPECT_TRUE(notFinite.faces().empty());

    // Outlines that are not simple anticlockwise polygons: the ear cutting of a
    // collinear outline makes its faces grow pass after pass unless it stops.
    for (const auto& corners : std::vector<std::vector<std::pair<double, double>>>{
             {{1, 1}}, {{0, 0}, {3, 0}}, {{0, 0}, {1, 0}, {2, 0}}, {{0, 0}, {2, 2}, {2, 0}, {0, 2}},
             {{0, 0}, {0, 4}, {4, 4}, {4, 0}}}) {
        CTMesh degenerate;
        addOutline(degenerate, corners);
        EXPECT_TRUE(degenerate.generate(1.0));
        // The exact count doesn't matter for these outlines. The limit shows that the cutting
        // stopped.
        EXPECT_LT(degenerate.edges().size(), 1000u) << corners.size() << " corners";
    }
}

TEST(PolygonMesh, HelperGeometry)
{
    using geometry::Point;
    // The circumradius of a right triangle is half its longest side: sqrt(8) / 2 = sqrt(2).
    EXPECT_NEAR(cg::circumradius(Point(0, 0), Point(2, 0), Point(0, 2)), std::sqrt(2.0), 1e-12);
    // Points in a line have no finite circle, so a very large radius stands in for it, and three
    // equal points give the largest double.
    EXPECT_GE(cg::circumradius(Point(0, 0), Point(1, 0), Point(2, 0)), 10000.0);
    EXPECT_EQ(cg::circumradius(Point(0, 0), Point(0, 0), Point(0, 0)), std::numeric_limits<double>::max());

    cg::CTVertex a(0, 0, 0, true), b(2, 0, 1, true), c(2, 2, 2, true), d(0, 2, 3, true), e(1, -1, 4, false),
        f(1, 1, 5, false);
    cg::CTEdge ab(&a, &b), bc(&b, &c), cd(&c, &d), da(&d, &a), ac(&a, &c), bd(&b, &d), ef(&e, &f), ae(&a, &e);
    EXPECT_TRUE(ac.crosses(bd));
    EXPECT_TRUE(ef.crosses(ab)); // touching counts
    EXPECT_FALSE(ab.crosses(bc)); // a shared end
    EXPECT_FALSE(ab.crosses(cd)); // parallel
    EXPECT_FALSE(ae.crosses(cd));
    // The four edges have to form a closed loop, here the anticlockwise square from (0,0) to
    // (2,2), for the winding to be meaningful.
    const std::vector<cg::CTEdge*> square{&ab, &bc, &cd, &da};
    EXPECT_TRUE(cg::windingContains(Point(1, 1), square));
    EXPECT_TRUE(cg::windingContains(Point(1, 0), square));   // on an edge
    EXPECT_FALSE(cg::windingContains(Point(0, 0), square));  // on a corner
    EXPECT_FALSE(cg::windingContains(Point(3, 1), square));
}
