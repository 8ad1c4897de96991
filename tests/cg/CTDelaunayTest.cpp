/*
 * Meshes plane outlines with CTDelaunay and cuts contour lines through the result. An outline goes
 * into meshOutline with a flag for its direction and a mesh size, and the vertices and faces are
 * then read back by index. contour takes one value per vertex id and fills a ContourLine that
 * belongs to the caller and can be passed in again. On the square the vertex value is x itself, so
 * the contour at a level is the straight cut x = level, whose place and length are known
 * beforehand.
 */
#include "geometry/GeometryTestSupport.h"

#include "cg/CTDelaunay.h"
#include "cg/ContourLine.h"
#include "geometry/CTMesh.h"
#include "geometry/StraightLine.h"

#include <algorithm>
#include <cmath>
#include <stdexcept>
#include <vector>

using cg::ContourLine;
using cg::CTDelaunay;
using geometry::Point;
using namespace geometryTest;

namespace {

// Listed anticlockwise, so it is meshed with the flag true; a vertical cut through it is 10 long.
const std::vector<Point> square10 = {Point(0, 0), Point(10, 0), Point(10, 10), Point(0, 10)};

// values[id] = x of the vertex.
std::vector<double> xValues(const CTDelaunay& mesh)
{
    std::vector<double> values;
    // Pushing in index order gives values[id] only because a vertex's id equals its index, which
    // the first test checks.
    for (unsigned i = 0; i < mesh.vertexCount(); ++i)
        values.push_back(mesh.vertexPoint(i).x());
    return values;
}

double totalLength(const ContourLine& line)
{
    double length = 0.0;
    for (const geometry::StraightLine* s : line.segments())
        length += s->length();
    return length;
}

} // namespace

TEST(CTDelaunay, MeshOfTheSquareHasTrianglesOverIdsEqualToIndices)
{
    CTDelaunay mesh;
    EXPECT_EQ(mesh.vertexCount(), 0u);
    EXPECT_EQ(mesh.faceCount(), 0u);
    // The outline lies at z = 3, so the zero z expected of the vertices below shows that the mesh
    // drops the height.
    EXPECT_TRUE(mesh.meshOutline({Point(0, 0, 3), Point(10, 0, 3), Point(10, 10, 3), Point(0, 10, 3)}, true, 1.0));
    ASSERT_GT(mesh.faceCount(), 100u);
    for (unsigned i = 0; i < mesh.vertexCount(); ++i) {
        EXPECT_EQ(mesh.mesh()->vertices()[i]->id, static_cast<int>(i));
        EXPECT_EQ(mesh.vertexPoint(i).z(), 0.0);
    }
    double area = 0.0;
    // Starts with one entry: if faceVertexIds appended instead of replacing, the size would be 4,
    // not 3.
    std::vector<int> ids = {99};
    for (unsigned f = 0; f < mesh.faceCount(); ++f) {
        mesh.faceVertexIds(f, ids);
        ASSERT_EQ(ids.size(), 3u);
        const Point a = mesh.vertexPoint(static_cast<unsigned>(ids[0]));
        const Point b = mesh.vertexPoint(static_cast<unsigned>(ids[1]));
        const Point c = mesh.vertexPoint(static_cast<unsigned>(ids[2]));
        // Half the cross product is a signed area, so a clockwise face would subtract its share
        // and the sum would miss 10 × 10 = 100.
        area += ((b.x() - a.x()) * (c.y() - a.y()) - (c.x() - a.x()) * (b.y() - a.y())) / 2.0;
    }
    EXPECT_TRUE(near(area, 100.0));
    EXPECT_THROW((void)mesh.vertexPoint(mesh.vertexCount()), std::out_of_range);
    EXPECT_THROW(mesh.faceVertexIds(mesh.faceCount(), ids), std::out_of_range);

    // Meshing again must replace the first mesh: its more than 100 faces need over 50 vertices, so
    // leftovers would push the count past 10.
    mesh.meshOutline({Point(0, 0), Point(1, 0), Point(0, 1)}, true, 1.0);
    EXPECT_LT(mesh.vertexCount(), 10u);
}

TEST(CTDelaunay, AClockwiseOutlineIsMeshedAsItsReverse)
{
    const std::vector<Point> anticlockwise = {Point(0, 0), Point(6, 0), Point(6, 2), Point(2, 2), Point(2, 5),
                                              Point(0, 5)};
    const std::vector<Point> clockwise(anticlockwise.rbegin(), anticlockwise.rend());
    CTDelaunay forward;
    CTDelaunay reversed;
    forward.meshOutline(anticlockwise, true, 0.7);
    // The flag false says the list runs clockwise. Reversing it restores the other list point for
    // point, so the two meshes can be compared index by index.
    reversed.meshOutline(clockwise, false, 0.7);
    ASSERT_GT(forward.faceCount(), 0u);
    ASSERT_EQ(forward.vertexCount(), reversed.vertexCount());
    ASSERT_EQ(forward.faceCount(), reversed.faceCount());
    for (unsigned i = 0; i < forward.vertexCount(); ++i)
        EXPECT_EQ(forward.vertexPoint(i), reversed.vertexPoint(i));
    std::vector<int> a, b;
    for (unsigned f = 0; f < forward.faceCount(); ++f) {
        forward.faceVertexIds(f, a);
        reversed.faceVertexIds(f, b);
        EXPECT_EQ(a, b);
    }
}

TEST(CTDelaunay, ContourOfXOnTheSquare)
{
    CTDelaunay mesh;
    mesh.meshOutline(square10, true, 1.0);
    const std::vector<double> values = xValues(mesh);
    auto vertexAt = [&values](double level) {
        return std::any_of(values.begin(), values.end(), [level](double v) { return std::fabs(v - level) < 1e-3; });
    };

    // Away from every vertex value: one piece per face crossed, along x = level, covering the side.
    double level = 3.37;
    // Steps on until no vertex lies within 1e-3 of the level; a cut through a vertex could yield
    // the zero-length pieces that the loop below rejects.
    while (vertexAt(level))
        level += 0.0137;
    ContourLine line;
    mesh.contour(line, level, values);
    EXPECT_EQ(line.level(), level);
    ASSERT_FALSE(line.segments().empty());
    for (const geometry::StraightLine* s : line.segments()) {
        EXPECT_TRUE(near(s->firstPoint()->x(), level, 1e-12));
        EXPECT_TRUE(near(s->lastPoint()->x(), level, 1e-12));
        EXPECT_EQ(s->firstPoint()->z(), 0.0);
        EXPECT_GT(s->length(), 0.0);
    }
    // The pieces all lie on x = level, so a gap would make the sum fall short of 10 and a piece
    // counted twice would exceed it.
    EXPECT_TRUE(near(totalLength(line), 10.0));

    // Through an interior vertex: coincident cut points give zero-length pieces.
    unsigned interior = 0;
    while (interior < mesh.vertexCount() && mesh.mesh()->vertices()[interior]->boundary)
        ++interior;
    // Stops the test if the mesh has no interior vertex, since values[interior] would then be read
    // past the end.
    ASSERT_LT(interior, mesh.vertexCount());
    mesh.contour(line, values[interior], values);
    EXPECT_TRUE(std::any_of(line.segments().begin(), line.segments().end(),
                            [](const geometry::StraightLine* s) { return s->length() == 0.0; }));

    struct Case { const char* name; double level; bool cuts; double x; };
    // The tolerance scales with the difference of x along an edge. No edge spans more than 10, so
    // the tolerance is at most 1e-5 and 1.2e-5 is beyond it for all edges; 5e-7 passes on an edge
    // spanning more than 0.5.
    const Case cases[] = {
        {"below the range", -5.0, false, 0},
        {"above the range", 11.0, false, 0},
        {"beyond the largest value by less than 1e-6 of an edge's difference", 10.0 + 5e-7, true, 10.0 + 5e-7},
        {"beyond it by more", 10.0 + 1.2e-5, false, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // The line still holds the pieces of the previous call, so an empty result also shows that
        // contour discards them.
        mesh.contour(line, c.level, values);
        EXPECT_EQ(!line.segments().empty(), c.cuts);
        for (const geometry::StraightLine* s : line.segments())
            EXPECT_TRUE(near(s->firstPoint()->x(), c.x, 1e-9));
    }
}

TEST(CTDelaunay, ContourWithoutMeshOrWithTooFewValues)
{
    CTDelaunay empty;
    ContourLine line;
    empty.contour(line, 2.5, {});
    // The level is stored even when there is no mesh to cut.
    EXPECT_EQ(line.level(), 2.5);
    EXPECT_TRUE(line.segments().empty());

    CTDelaunay mesh;
    mesh.meshOutline(square10, true, 2.0);
    // Two values cannot cover the mesh's vertices; the call must throw rather than read beyond the
    // list.
    EXPECT_THROW(mesh.contour(line, 1.0, {0.0, 1.0}), std::out_of_range);

    // Equal values on every edge cut nothing, even at that very level.
    mesh.contour(line, 4.0, std::vector<double>(mesh.vertexCount(), 4.0));
    EXPECT_TRUE(line.segments().empty());
}
