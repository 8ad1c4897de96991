#pragma once

#include "cg/DelaunayFace.h"

#include <functional>
#include <vector>

namespace clf {
class Facet;
}

namespace cg {

class Node;

// The Delaunay triangulation of scattered plan nodes, from the lower convex
// hull of the nodes lifted onto the paraboloid z = x² + y² (qhull). Each call
// of triangulate runs a qhull context of its own that it frees before
// returning, so nothing of qhull outlives the call.
class DelaunayTriangulation
{
public:
    DelaunayTriangulation() = default;
    DelaunayTriangulation(const DelaunayTriangulation&) = delete;
    DelaunayTriangulation& operator=(const DelaunayTriangulation&) = delete;
    virtual ~DelaunayTriangulation();

    // The nodes stay the caller's; they must outlive every use of the faces.
    void clearNodes() { nodes_.clear(); }
    // A negative count throws std::length_error.
    void reserveNodes(int n);
    void addNode(Node* node) { nodes_.push_back(node); }
    double nodeX(int i) const;
    double nodeY(int i) const;
    const std::vector<Node*>& nodes() const { return nodes_; }

    // triangulate, then, when clip holds, clipToFacets.
    bool build(const std::vector<clf::Facet*>& facets, bool clip);
    // Replaces the faces by the triangulation of the nodes. Always true: a
    // qhull error (reported on standard error by qhull), fewer than four
    // nodes or a degenerate cloud leave no faces. A node whose x, y or
    // x² + y² is not finite is left out. Standard-library exceptions
    // (memory) propagate, with qhull's state freed.
    bool triangulate();
    // Removes the faces whose centroid no facet holds strictly inside.
    void clipToFacets(const std::vector<clf::Facet*>& facets);
    // Removes every face whose centroid (z = 0) contains rejects, and every
    // face equal to one removed.
    void clipToRegion(const std::function<bool(const geometry::Point&)>& contains);
    // Appends the face (i, j, k), turned anticlockwise, unless its circumradius
    // is not below 1e6 or the three nodes are collinear.
    void addTriangle(int i, int j, int k);
    // Fans the triangles of one convex polygon of count node indices from the
    // node of least angle about their mean.
    void addPolygonTriangles(int count, const int* ids);

    const std::vector<DelaunayFace>& faces() const { return faces_; }

private:
    std::vector<DelaunayFace> faces_;
    std::vector<Node*> nodes_; // not owned
};

} // namespace cg
