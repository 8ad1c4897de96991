#pragma once

#include "geometry/Point.h"

#include <vector>

namespace clf {
class Facet;
}

namespace cg {

class CTMesh;
class ContourLine;

// The mesh of one facet at a chosen spacing, and contour lines of a function
// given at its vertices. Vertex ids run 0, 1, … in creation order and equal
// the vertices' indices. Callers make a fresh one for each facet.
class CTDelaunay
{
public:
    CTDelaunay() = default;
    CTDelaunay(const CTDelaunay&) = delete;
    CTDelaunay& operator=(const CTDelaunay&) = delete;
    virtual ~CTDelaunay();

    // Meshes the facet's outline, read anticlockwise whichever way it runs:
    // meshOutline of its vertices with its orientation.
    bool meshFacet(const clf::Facet& facet, double spacing);
    // Meshes the plan outline (x and y of each point), replacing any mesh
    // before. The points are visited first to last when antiClockwise holds,
    // else last to first, so the mesh always sees an anticlockwise outline.
    // Returns the mesh generator's answer (true).
    bool meshOutline(const std::vector<geometry::Point>& outline, bool antiClockwise, double spacing);

    unsigned vertexCount() const;
    // (x, y, 0); throws std::out_of_range for an index that is no vertex.
    geometry::Point vertexPoint(unsigned index) const;
    unsigned faceCount() const;
    // The ids of the face's corners in its cycle order, from its first edge.
    void faceVertexIds(unsigned faceIndex, std::vector<int>& ids) const;
    // Refills the line with the pieces where the piecewise-linear function
    // (values indexed by vertex id) equals level: one segment per pair of cut
    // points of each face, zero-length ones where the level meets a vertex.
    void contour(ContourLine& line, double level, const std::vector<double>& values) const;

    const CTMesh* mesh() const { return mesh_; }

private:
    CTMesh* mesh_ = nullptr; // owned
};

} // namespace cg
