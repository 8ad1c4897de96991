/*
 * Turns an outline into a triangle mesh and cuts that mesh along the level lines of a function
 * given at its vertices. Meshing comes first: until then the counts are 0, the vertex and face
 * queries throw, and a contour comes out empty. Contouring works on each face alone and hands its
 * segments to the ContourLine, which owns them.
 */
#include "cg/CTDelaunay.h"

#include "cg/ContourLine.h"
#include "geometry/CTMesh.h"
#include "geometry/StraightLine.h"
#include "shape/Facet.h"
#include "shape/Point.h"

#include <stdexcept>

namespace cg {

CTDelaunay::~CTDelaunay()
{
    delete mesh_;
}

// Null vertices are skipped, so the outline can have fewer points than the facet reports.
bool CTDelaunay::meshFacet(const clf::Facet& facet, double spacing)
{
    std::vector<geometry::Point> outline;
    for (int i = 0; i < facet.numPoints(); ++i)
        if (const clf::Point* vertex = facet.point(i))
            outline.emplace_back(vertex->x(), vertex->y(), vertex->z());
    return meshOutline(outline, facet.isAntiClockwise(), spacing);
}

bool CTDelaunay::meshOutline(const std::vector<geometry::Point>& outline, bool antiClockwise, double spacing)
{
    // The new mesh is allocated before the old one is deleted, so a failed allocation leaves mesh_
    // valid.
    auto* mesh = new CTMesh;
    delete mesh_;
    mesh_ = mesh;
    const std::size_t k = outline.size();
    for (std::size_t m = 0; m < k; ++m) {
        // Read backwards, four points are visited as 3, 2, 1, 0.
        const geometry::Point& p = outline[antiClockwise ? m : k - 1 - m];
        mesh_->addOutlineVertex(p.x(), p.y());
    }
    return mesh_->generate(spacing);
}

unsigned CTDelaunay::vertexCount() const
{
    return mesh_ ? static_cast<unsigned>(mesh_->vertices().size()) : 0u;
}

geometry::Point CTDelaunay::vertexPoint(unsigned index) const
{
    if (!mesh_)
        throw std::out_of_range("no mesh");
    const CTVertex* vertex = mesh_->vertices().at(index);
    return geometry::Point(vertex->x(), vertex->y(), 0.0);
}

unsigned CTDelaunay::faceCount() const
{
    return mesh_ ? static_cast<unsigned>(mesh_->faces().size()) : 0u;
}

void CTDelaunay::faceVertexIds(unsigned faceIndex, std::vector<int>& ids) const
{
    ids.clear();
    if (!mesh_)
        throw std::out_of_range("no mesh");
    // Each edge contributes only its origin, so no corner is listed twice.
    for (const CTEdge* edge : mesh_->faces().at(faceIndex)->edges())
        ids.push_back(edge->origin->id);
}

void CTDelaunay::contour(ContourLine& line, double level, const std::vector<double>& values) const
{
    line.clearSegments();
    line.level_ = level;
    if (!mesh_)
        return;
    for (const CTFace* face : mesh_->faces()) {
        std::vector<geometry::Point> cuts;
        for (const CTEdge* edge : face->edges()) {
            const CTVertex& o = *edge->origin;
            const CTVertex& d = *edge->destination;
            const double p = values.at(static_cast<std::size_t>(o.id));
            const double q = values.at(static_cast<std::size_t>(d.id));
            // With end values 1 and 3, level 2 gives t = 0.5, the midpoint. The small tolerance
            // keeps cuts at a vertex from being lost to rounding.
            const double t = (level - p) / (q - p);
            // Equal end values give an infinite t or not a number: no cut.
            if (t >= -1e-6 && t <= 1.000001)
                cuts.emplace_back(o.x() * (1.0 - t) + d.x() * t, o.y() * (1.0 - t) + d.y() * t, 0.0);
        }
        // Two cuts give one segment; a level through a corner and the opposite edge gives three
        // cuts and so three segments.
        for (std::size_t a = 0; a < cuts.size(); ++a)
            for (std::size_t b = a + 1; b < cuts.size(); ++b)
                line.segments_.push_back(new geometry::StraightLine(cuts[a], cuts[b]));
    }
}

} // namespace cg
