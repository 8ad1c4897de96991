#pragma once

#include "geometry/CTEdge.h"
#include "geometry/CTFace.h"
#include "geometry/CTVertex.h"

#include <vector>

namespace cg {

// Covers a simple anticlockwise plan outline with triangles whose sides are
// about a chosen spacing long: divided outline sides, an interior grid, joins
// of near neighbours, then ear diagonals until every face is a triangle.
class CTMesh
{
public:
    CTMesh() = default;
    CTMesh(const CTMesh&) = delete;
    CTMesh& operator=(const CTMesh&) = delete;
    virtual ~CTMesh();

    void addOutlineVertex(double x, double y);
    // Always true. A spacing that is not a positive finite number, or an
    // outline without a finite extent, gives no division or grid points and no faces.
    bool generate(double spacing);

    const std::vector<CTVertex*>& vertices() const { return vertices_; }
    const std::vector<CTFace*>& faces() const { return faces_; }
    const std::vector<CTEdge*>& edges() const { return edges_; }
    const std::vector<CTEdge*>& boundarySegments() const { return boundarySegments_; }

    void buildOutlineEdges();
    // False, adding nothing, when the spacing or the outline cannot be divided.
    bool fill(double spacing);
    void boundingBox(geometry::Point& min, geometry::Point& max) const;
    void divideOutlineEdge(const CTEdge& edge, double spacing);
    CTVertex* addEdgePoint(const geometry::Point& p);
    void connectVertices(double maxLength);
    void addEdgePair(CTVertex* a, CTVertex* b);
    void link();
    void linkNextEdge(CTEdge* edge);
    void buildFaces();
    void splitFace(const CTFace& face);

private:
    // int(length / spacing + 1.5) for a finite count; false when it is not representable.
    static bool pointCount(double length, double spacing, int& count);
    void deleteFaces();

    std::vector<CTVertex*> vertices_;
    std::vector<CTFace*> faces_;
    std::vector<CTVertex*> outlineVertices_;
    std::vector<CTEdge*> edges_;
    std::vector<CTEdge*> outlineEdges_;
    std::vector<CTEdge*> boundarySegments_;
    int nextVertexId_ = 0;
};

} // namespace cg
