/*
 * Turns an outline into a triangle mesh. Corners are added first; generate then closes the
 * outline, divides its sides, sets grid points inside and joins near vertices by half-edges. After
 * that it alternates between linking the half-edges into faces and cutting faces of more than
 * three sides. The steps append to shared vertex and edge lists, so their order matters, and next,
 * outgoing and the faces are rebuilt after each round of new edges.
 */
#include "geometry/CTMesh.h"

#include "geometry/MeshGeometry.h"

#include <algorithm>
#include <climits>
#include <cmath>
#include <limits>

namespace cg {

CTMesh::~CTMesh()
{
    // Each edge list holds edges of its own, so none is deleted twice. The outline corners are
    // also in vertices_ and are deleted only through it.
    deleteFaces();
    for (CTEdge* e : edges_)
        delete e;
    for (CTEdge* e : boundarySegments_)
        delete e;
    for (CTEdge* e : outlineEdges_)
        delete e;
    for (CTVertex* v : vertices_)
        delete v;
}

void CTMesh::deleteFaces()
{
    // The edges still point at the deleted faces afterwards; buildFaces resets those pointers
    // straight away.
    for (CTFace* f : faces_)
        delete f;
    faces_.clear();
}

void CTMesh::addOutlineVertex(double x, double y)
{
    if (!vertices_.empty() && *vertices_.back() == geometry::Point(x, y, 0.0))
        return;
    CTVertex* v = new CTVertex(x, y, nextVertexId_++, true);
    vertices_.push_back(v);
    outlineVertices_.push_back(v);
}

bool CTMesh::generate(double spacing)
{
    buildOutlineEdges();
    if (!fill(spacing))
        return true;
    // Grid steps stay below 1.25 times the spacing, so neighbours on the grid are within this
    // reach.
    connectVertices(2.0 * spacing);
    // Each pass cuts the faces of more than three sides; a pass that leaves
    // their total surplus of sides where it was cannot make progress.
    long previousSurplus = std::numeric_limits<long>::max();
    for (;;) {
        link();
        buildFaces();
        if (faces_.empty())
            break;
        // A quadrilateral and a pentagon count 1 + 2 = 3. One diagonal in each leaves three
        // triangles and a quadrilateral, so the next pass counts 1.
        long surplus = 0;
        for (const CTFace* f : faces_)
            surplus += std::max(f->edgeCount() - 3, 0);
        if (surplus == 0 || surplus >= previousSurplus)
            break;
        previousSurplus = surplus;
        // New diagonals do not touch the existing next pointers until link runs again, so every
        // face of this pass is still walked as it was built.
        const std::vector<CTFace*> pass = faces_;
        for (const CTFace* f : pass)
            if (f->edgeCount() > 3)
                splitFace(*f);
    }
    return true;
}

void CTMesh::buildOutlineEdges()
{
    const std::size_t n = outlineVertices_.size();
    for (std::size_t i = 0; i < n; ++i)
        outlineEdges_.push_back(new CTEdge(outlineVertices_[i], outlineVertices_[(i + 1) % n]));
}

void CTMesh::boundingBox(geometry::Point& min, geometry::Point& max) const
{
    // Without vertices the limits stay inverted, min above max; fill turns that case away before
    // asking.
    const double big = std::numeric_limits<double>::max();
    double minX = big, minY = big, maxX = -big, maxY = -big;
    for (const CTVertex* v : vertices_) {
        minX = std::min(minX, v->x());
        minY = std::min(minY, v->y());
        maxX = std::max(maxX, v->x());
        maxY = std::max(maxY, v->y());
    }
    min.setCoordinates(minX, minY, 0.0);
    max.setCoordinates(maxX, maxY, 0.0);
}

bool CTMesh::pointCount(double length, double spacing, int& count)
{
    // The count is the rounded number of steps plus one: length 10 at spacing 3 gives 4.83, so 4
    // points and 3 steps. The range is tested first because converting a larger value to int is
    // undefined.
    const double q = (length + 1.5 * spacing) / spacing;
    if (!std::isfinite(q) || q < 0.0 || q >= static_cast<double>(INT_MAX))
        return false;
    count = static_cast<int>(q);
    return true;
}

bool CTMesh::fill(double spacing)
{
    if (!std::isfinite(spacing) || spacing <= 0.0 || vertices_.empty())
        return false;
    for (const CTVertex* v : vertices_)
        if (!std::isfinite(v->x()) || !std::isfinite(v->y()))
            return false;
    geometry::Point min;
    geometry::Point max;
    boundingBox(min, max);
    const double w = max.x() - min.x();
    const double h = max.y() - min.y();
    int nx = 0;
    int ny = 0;
    if (!pointCount(w, spacing, nx) || !pointCount(h, spacing, ny))
        return false;
    // All sides are checked before the first one is divided, so a refusal leaves no half-divided
    // outline behind.
    for (const CTEdge* e : outlineEdges_) {
        int m = 0;
        if (!pointCount(e->length(), spacing, m))
            return false;
    }
    // From points to steps, at least two each way, so there is always a grid line between the
    // sides of the bounding box.
    nx = std::max(nx, 3) - 1;
    ny = std::max(ny, 3) - 1;
    const double gx = w / nx;
    const double gy = h / ny;

    for (const CTEdge* e : outlineEdges_)
        divideOutlineEdge(*e, spacing);

    const geometry::Vector halfX(gx / 2.0, 0.0, 0.0);
    const geometry::Vector halfY(0.0, gy / 2.0, 0.0);
    for (int i = 1; i < nx; ++i) {
        for (int j = 1; j < ny; ++j) {
            const geometry::Point p(min.x() + i * gx, min.y() + j * gy, 0.0);
            // The points half a step away on all four sides must be inside too, which keeps grid
            // points clear of the outline and avoids thin triangles along it.
            const bool inside = windingContains(p, outlineEdges_) && windingContains(p + halfX, outlineEdges_)
                && windingContains(p + halfY, outlineEdges_) && windingContains(p - halfX, outlineEdges_)
                && windingContains(p - halfY, outlineEdges_);
            if (inside)
                vertices_.push_back(new CTVertex(p.x(), p.y(), nextVertexId_++, false));
        }
    }
    return true;
}

void CTMesh::divideOutlineEdge(const CTEdge& edge, double spacing)
{
    int m = 2;
    if (!pointCount(edge.length(), spacing, m) || m < 2)
        m = 2;
    // The corners themselves are reused, so segments of adjoining sides share a vertex. With m = 4
    // the new points lie at 1/3 and 2/3 and make three segments, all running the way of the side.
    std::vector<CTVertex*> points{edge.origin};
    for (int k = 1; k < m - 1; ++k)
        points.push_back(addEdgePoint(edge.pointAt(static_cast<double>(k) / (m - 1))));
    points.push_back(edge.destination);
    for (std::size_t k = 0; k + 1 < points.size(); ++k)
        boundarySegments_.push_back(new CTEdge(points[k], points[k + 1]));
}

CTVertex* CTMesh::addEdgePoint(const geometry::Point& p)
{
    CTVertex* v = new CTVertex(p.x(), p.y(), nextVertexId_++, true);
    vertices_.push_back(v);
    return v;
}

void CTMesh::connectVertices(double maxLength)
{
    const std::size_t n = vertices_.size();
    for (std::size_t i = 0; i < n; ++i) {
        CTVertex* a = vertices_[i];
        for (std::size_t j = i + 1; j < n; ++j) {
            CTVertex* b = vertices_[j];
            // Two boundary vertices are joined only along a boundary segment, by a single
            // half-edge in its direction. Without a twin, nothing runs round the outside to form
            // an outer face.
            if (a->boundary && b->boundary) {
                for (const CTEdge* s : boundarySegments_) {
                    if (s->origin == a && s->destination == b) {
                        edges_.push_back(new CTEdge(a, b));
                        break;
                    }
                    if (s->origin == b && s->destination == a) {
                        edges_.push_back(new CTEdge(b, a));
                        break;
                    }
                }
                continue;
            }
            const double d = a->distance(*b);
            // Written as a negation so that a distance that is no number is turned away as well.
            if (!(d <= maxLength))
                continue;
            const geometry::Point middle = geometry::midPoint(*a, *b);
            // A join is kept only if no other vertex lies in the circle that has it as diameter.
            // The slight enlargement catches vertices on the circle: in a unit square the diagonal
            // gives a reach of 0.707114 and the other corners lie at 0.707107, so neither diagonal
            // is joined and the two cannot cross. splitFace cuts such a cell later.
            const double reach = 0.5 * 1.00001 * d;
            bool empty = true;
            for (std::size_t k = 0; k < n && empty; ++k)
                if (k != i && k != j && vertices_[k]->distance(middle) < reach)
                    empty = false;
            if (!empty)
                continue;
            const CTEdge join(a, b);
            bool crossesBoundary = false;
            for (const CTEdge* s : boundarySegments_) {
                if (join.crosses(*s)) {
                    crossesBoundary = true;
                    break;
                }
            }
            if (!crossesBoundary)
                addEdgePair(a, b);
        }
    }
}

void CTMesh::addEdgePair(CTVertex* a, CTVertex* b)
{
    CTEdge* forward = new CTEdge(a, b);
    CTEdge* backward = new CTEdge(b, a);
    forward->twin = backward;
    backward->twin = forward;
    edges_.push_back(forward);
    edges_.push_back(backward);
}

void CTMesh::link()
{
    // The outgoing lists must be complete before any next is chosen, and cleared first, or each
    // pass would enter the older edges again.
    for (CTVertex* v : vertices_)
        v->outgoing.clear();
    for (CTEdge* e : edges_)
        e->origin->outgoing.push_back(e);
    for (CTEdge* e : edges_)
        e->next = nullptr;
    for (CTEdge* e : edges_)
        linkNextEdge(e);
}

void CTMesh::linkNextEdge(CTEdge* edge)
{
    const geometry::Vector u = edge->unitDirection();
    CTEdge* best = nullptr;
    double bestAngle = -1e6;
    for (CTEdge* s : edge->destination->outgoing) {
        if (s == edge->twin)
            continue;
        const geometry::Vector w = s->unitDirection();
        // The largest signed turn, between -π and π, wins, so the walk hugs the face on its left:
        // heading east, an edge to the north (π/2) beats one to the south (-π/2). The twin is left
        // out because a full turn back could win.
        const double angle = std::atan2(cross2d(u, w), u.dot(w));
        if (angle > bestAngle) {
            bestAngle = angle;
            best = s;
        }
    }
    // At a dead end only the twin leaves the vertex, and the walk turns back along it.
    if (!best && !edge->destination->outgoing.empty())
        best = edge->destination->outgoing.front();
    edge->next = best;
}

void CTMesh::buildFaces()
{
    deleteFaces();
    for (CTEdge* e : edges_)
        e->face = nullptr;
    // No cycle can hold more different edges than the mesh has.
    const int limit = static_cast<int>(std::min<std::size_t>(edges_.size(), INT_MAX));
    for (CTEdge* start : edges_) {
        if (start->face)
            continue;
        CTFace* face = new CTFace(start, limit);
        faces_.push_back(face);
        // A walk that meets an edge of another face, or no next edge, ends
        // there: degenerate links must not hold it.
        CTEdge* e = start;
        do {
            e->face = face;
            e = e->next;
        } while (e && e != start && !e->face);
    }
}

void CTMesh::splitFace(const CTFace& face)
{
    const std::vector<CTEdge*> cycle = face.edges();
    const std::size_t n = cycle.size();
    if (n < 3)
        return;
    double best = 10000.0;
    std::size_t index = 0;
    // Each candidate cuts off the corner b between a and c. Among the accepted diagonals the
    // smallest circumradius wins, the earlier one on a tie.
    for (std::size_t i = 0; i < n; ++i) {
        CTVertex* a = cycle[i]->origin;
        CTVertex* b = cycle[(i + 1) % n]->origin;
        CTVertex* c = cycle[(i + 2) % n]->origin;
        const CTEdge diagonal(a, c);
        if (!face.acceptsDiagonal(diagonal))
            continue;
        const double r = circumradius(*a, *b, *c);
        if (r < best) {
            best = r;
            index = i;
        }
    }
    addEdgePair(cycle[index]->origin, cycle[(index + 2) % n]->origin);
}

} // namespace cg
