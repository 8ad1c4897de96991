#include "cg/DelaunayTriangulation.h"

#include "cg/DelaunayFunctions.h"
#include "cg/Node.h"
#include "shape/Facet.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <csetjmp>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <map>
#include <memory>

extern "C" {
#include <libqhull_r/qhull_ra.h>
}

namespace cg {

namespace {

// What the facet walk hands back: for each lower facet its vertex count,
// then qhull's point ids of its vertices, in one malloc'd block.
struct LowerFacets
{
    int* entries;
    int size;
    int triangleCount;
    bool complete;
};

struct FreeBlock
{
    void operator()(int* block) const { std::free(block); }
};

// Runs within the error return point: no object with a destructor, no C++ allocation.
void collectLowerFacets(qhT* qh, LowerFacets* out)
{
    facetT* facet;
    vertexT* vertex;
    vertexT** vertexp;
    int size = 0;
    int triangles = 0;
    FORALLfacet_(qh->facet_list) {
        if (facet->normal && facet->normal[2] < 0.0) {
            const int k = qh_setsize(qh, facet->vertices);
            size += k + 1;
            triangles += k - 2;
        }
    }
    int* entries = static_cast<int*>(std::malloc(sizeof(int) * static_cast<std::size_t>(size > 0 ? size : 1)));
    if (!entries)
        return;
    int at = 0;
    FORALLfacet_(qh->facet_list) {
        if (facet->normal && facet->normal[2] < 0.0) {
            entries[at++] = qh_setsize(qh, facet->vertices);
            FOREACHvertex_(facet->vertices)
                entries[at++] = qh_pointid(qh, vertex->point);
        }
    }
    out->entries = entries;
    out->size = size;
    out->triangleCount = triangles;
    out->complete = true;
}

// The lower facets of the convex hull of count lifted points. qhull's errors
// come back to the setjmp here (skipping the frames between, which therefore
// hold nothing to destroy); out->complete stays false then, and qhull has
// written its message to standard error. qhull's state is freed on both paths.
void lowerHullFacets(coordT* coordinates, int count, LowerFacets* out)
{
    out->entries = nullptr;
    out->size = 0;
    out->triangleCount = 0;
    out->complete = false;

    qhT context;
    qhT* qh = &context;
    qh_zero(qh, stderr);
    qh_init_A(qh, stdin, stdout, stderr, 0, nullptr);
    if (setjmp(qh->errexit) == 0) {
        qh->NOerrexit = False;
        std::strncat(qh->rbox_command, "user_eg Delaunay",
                     sizeof qh->rbox_command - std::strlen(qh->rbox_command) - 1);
        // Without qhull's self-checks ("Tcv"): checking every facet after each
        // added point made the triangulation quadratic in the nodes (20000
        // nodes took 75 times as long as 3000); the facets taken are checked below.
        char flags[64];
        std::snprintf(flags, sizeof flags, "qhull s %s", "");
        qh_initflags(qh, flags);
        qh_init_B(qh, coordinates, count, 3, False); // the coordinates stay ours
        qh_qhull(qh);
        collectLowerFacets(qh, out);
    }
    qh->NOerrexit = True;
    qh_freeqhull(qh, !qh_ALL);
    int unreleasedCount = 0;
    int unreleasedBytes = 0;
    qh_memfreeshort(qh, &unreleasedCount, &unreleasedBytes);
}

} // namespace

DelaunayTriangulation::~DelaunayTriangulation() = default;

void DelaunayTriangulation::reserveNodes(int n)
{
    // A negative count becomes a size beyond max_size(): std::length_error.
    nodes_.reserve(static_cast<std::size_t>(n));
}

double DelaunayTriangulation::nodeX(int i) const
{
    return nodes_.at(static_cast<std::size_t>(i))->point().x();
}

double DelaunayTriangulation::nodeY(int i) const
{
    return nodes_.at(static_cast<std::size_t>(i))->point().y();
}

bool DelaunayTriangulation::build(const std::vector<clf::Facet*>& facets, bool clip)
{
    const bool result = triangulate();
    if (clip)
        clipToFacets(facets);
    return result;
}

void DelaunayTriangulation::clipToFacets(const std::vector<clf::Facet*>& facets)
{
    clipToRegion([&facets](const geometry::Point& point) {
        return std::any_of(facets.begin(), facets.end(),
                           [&point](const clf::Facet* facet) { return facet && facet->containsPoint(point); });
    });
}

bool DelaunayTriangulation::triangulate()
{
    faces_.clear();
    const int n = static_cast<int>(nodes_.size());

    // Filled before qhull starts, so that nothing of ours runs inside its
    // error return point. qhull crashes on coordinates that are not finite:
    // such nodes are left out, and with them the faces they would have had.
    std::vector<coordT> coordinates;
    std::vector<int> nodeOfPoint; // qhull's point id -> node index
    coordinates.reserve(3 * nodes_.size());
    nodeOfPoint.reserve(nodes_.size());
    for (int i = 0; i < n; ++i) {
        const double x = nodeX(i);
        const double y = nodeY(i);
        const double lifted = x * x + y * y;
        if (!std::isfinite(x) || !std::isfinite(y) || !std::isfinite(lifted))
            continue;
        coordinates.insert(coordinates.end(), {x, y, lifted});
        nodeOfPoint.push_back(i);
    }
    const int count = static_cast<int>(nodeOfPoint.size());
    // All nodes on one circle or one line lift to one plane; qhull needs a
    // simplex of volume to start from.
    if (count > 0 && liftedPointsCoplanar(coordinates.data(), count))
        coordinates[2] += 1e-12;

    LowerFacets lower;
    lowerHullFacets(coordinates.data(), count, &lower);
    const std::unique_ptr<int, FreeBlock> block(lower.entries);
    if (!lower.complete)
        return true;

    faces_.reserve(static_cast<std::size_t>(lower.triangleCount));
    for (int at = 0; at < lower.size;) {
        const int k = lower.entries[at];
        int* ids = lower.entries + at + 1;
        at += k + 1;
        // A vertex that is none of the input points (never expected) drops the facet.
        if (!std::all_of(ids, ids + k, [count](int id) { return id >= 0 && id < count; }))
            continue;
        for (int m = 0; m < k; ++m)
            ids[m] = nodeOfPoint[static_cast<std::size_t>(ids[m])];
        addPolygonTriangles(k, ids);
    }
    return true;
}

void DelaunayTriangulation::addPolygonTriangles(int count, const int* ids)
{
    if (count < 3)
        return;
    double meanX = 0.0;
    double meanY = 0.0;
    for (int m = 0; m < count; ++m) {
        meanX += nodeX(ids[m]);
        meanY += nodeY(ids[m]);
    }
    meanX /= count;
    meanY /= count;

    struct Corner { double angle; int id; };
    std::vector<Corner> corners;
    corners.reserve(static_cast<std::size_t>(count));
    for (int m = 0; m < count; ++m)
        corners.push_back({std::atan2(nodeY(ids[m]) - meanY, nodeX(ids[m]) - meanX), ids[m]});
    std::sort(corners.begin(), corners.end(), [](const Corner& a, const Corner& b) { return a.angle < b.angle; });

    for (int m = 1; m + 1 < count; ++m)
        addTriangle(corners[0].id, corners[static_cast<std::size_t>(m)].id,
                    corners[static_cast<std::size_t>(m) + 1].id);
}

void DelaunayTriangulation::addTriangle(int i, int j, int k)
{
    const double xi = nodeX(i), yi = nodeY(i);
    const double xj = nodeX(j), yj = nodeY(j);
    const double xk = nodeX(k), yk = nodeY(k);
    double centreX = 0.0;
    double centreY = 0.0;
    double radiusSquared = 0.0;
    circumcircle(xi, yi, xj, yj, xk, yk, centreX, centreY, radiusSquared);
    const double radius = std::sqrt(radiusSquared);
    if (!(radius < 1e6)) // also not a number
        return;
    const double orientation = (xj - xi) * (yk - yi) - (xk - xi) * (yj - yi);
    const geometry::Point centre(centreX, centreY, 0.0);
    if (orientation > 0.0)
        faces_.emplace_back(i, j, k, centre, radius);
    else if (orientation < 0.0)
        faces_.emplace_back(k, j, i, centre, radius);
}

void DelaunayTriangulation::clipToRegion(const std::function<bool(const geometry::Point&)>& contains)
{
    // Marked faces by their indices; a face goes when it equals one of them.
    std::map<std::array<std::int32_t, 3>, std::vector<DelaunayFace>> marked;
    for (const DelaunayFace& face : faces_) {
        const geometry::Point& a = nodes_.at(static_cast<std::size_t>(face.node1))->point();
        const geometry::Point& b = nodes_.at(static_cast<std::size_t>(face.node2))->point();
        const geometry::Point& c = nodes_.at(static_cast<std::size_t>(face.node3))->point();
        const geometry::Point centroid((a.x() + b.x() + c.x()) / 3.0, (a.y() + b.y() + c.y()) / 3.0, 0.0);
        if (!contains(centroid))
            marked[{face.node1, face.node2, face.node3}].push_back(face);
    }
    if (marked.empty())
        return;
    faces_.erase(std::remove_if(faces_.begin(), faces_.end(),
                                [&marked](const DelaunayFace& face) {
                                    const auto found = marked.find({face.node1, face.node2, face.node3});
                                    if (found == marked.end())
                                        return false;
                                    return std::any_of(found->second.begin(), found->second.end(),
                                                       [&face](const DelaunayFace& m) { return m == face; });
                                }),
                 faces_.end());
}

} // namespace cg
