/*
 * Checks how facets, which are closed clf::Polygon outlines, drive the two meshers. CTDelaunay
 * meshes a single facet, and the result is compared with meshing the same outline directly.
 * DelaunayTriangulation joins a fixed set of nodes, and build then keeps either all faces or just
 * those inside the facets passed in. An L-shaped outline serves both, since the notch it leaves
 * open gives clipping something to remove.
 */
#include "geometry/GeometryTestSupport.h"

#include "cg/CTDelaunay.h"
#include "cg/DelaunayTriangulation.h"
#include "cg/Node.h"
#include "shape/Polygon.h"

#include <memory>
#include <vector>

using geometry::Point;
using namespace geometryTest;

namespace {

class GridNode : public cg::Node
{
public:
    GridNode(double x, double y) : position_(x, y, 0.0) {}
    const Point& point() const override { return position_; }
    const Point& location() const override { return position_; }

private:
    Point position_;
};

// A facet over the outline, in the order given.
std::unique_ptr<clf::Polygon> facetOf(const std::vector<Point>& outline)
{
    auto facet = std::make_unique<clf::Polygon>();
    for (const Point& p : outline)
        facet->addVertex(p);
    facet->close();
    return facet;
}

// Anticlockwise; the corner at (2, 2) points inwards, so part of the outline's bounding box lies
// outside the facet.
const std::vector<Point> lOutline = {Point(0, 0), Point(6, 0), Point(6, 2), Point(2, 2), Point(2, 5), Point(0, 5)};

TEST(FacetMesh, AFacetIsMeshedAsItsOutlineReadAnticlockwise)
{
    const std::vector<Point> clockwise(lOutline.rbegin(), lOutline.rend());
    // meshFacet takes no direction flag, unlike meshOutline, so both directions of the facet have
    // to lead to the one anticlockwise mesh.
    for (const std::vector<Point>* outline : {&lOutline, &clockwise}) {
        const std::unique_ptr<clf::Polygon> facet = facetOf(*outline);
        cg::CTDelaunay fromFacet;
        cg::CTDelaunay fromOutline;
        EXPECT_TRUE(fromFacet.meshFacet(*facet, 0.7));
        fromOutline.meshOutline(lOutline, true, 0.7);
        ASSERT_GT(fromFacet.faceCount(), 0u);
        ASSERT_EQ(fromFacet.vertexCount(), fromOutline.vertexCount());
        for (unsigned i = 0; i < fromFacet.vertexCount(); ++i)
            EXPECT_EQ(fromFacet.vertexPoint(i), fromOutline.vertexPoint(i));
    }
}

TEST(FacetMesh, ClippingToFacetsDropsTheFacesOutsideEveryFacet)
{
    std::vector<std::unique_ptr<GridNode>> nodes;
    cg::DelaunayTriangulation triangulation;
    // The 7 × 6 nodes are slightly sheared. In a square grid the four corners of a cell lie on one
    // circle and either diagonal would be valid; here the cell sides (1, 0.013) and (0.01, 1) are
    // not at right angles, so the diagonal is determined.
    for (int i = 0; i <= 6; ++i)
        for (int j = 0; j <= 5; ++j)
            nodes.push_back(std::make_unique<GridNode>(i + 0.01 * j, j + 0.013 * i));
    for (const auto& node : nodes)
        triangulation.addNode(node.get());
    const std::unique_ptr<clf::Polygon> l = facetOf(lOutline);
    // Lies wholly in the part the L leaves open, so the two facets share no face.
    const std::unique_ptr<clf::Polygon> notch = facetOf({Point(2.5, 2.5), Point(6, 2.5), Point(6, 5), Point(2.5, 5)});

    // With the flag false the facet does not clip, which gives the full count to compare with. The
    // nodes stay in place for the builds that follow.
    EXPECT_TRUE(triangulation.build({l.get()}, false));
    const std::size_t all = triangulation.faces().size();
    ASSERT_GT(all, 0u);

    EXPECT_TRUE(triangulation.build({l.get()}, true));
    const std::size_t inL = triangulation.faces().size();
    EXPECT_LT(inL, all);
    for (const cg::DelaunayFace& face : triangulation.faces()) {
        // A face counts as inside by its centroid, so one that straddles the facet's edge may
        // still be kept.
        const double x = (triangulation.nodeX(face.node1) + triangulation.nodeX(face.node2)
                          + triangulation.nodeX(face.node3)) / 3.0;
        const double y = (triangulation.nodeY(face.node1) + triangulation.nodeY(face.node2)
                          + triangulation.nodeY(face.node3)) / 3.0;
        EXPECT_TRUE(l->containsPoint(Point(x, y, 0))) << x << "," << y;
    }

    // A second facet adds back the faces it holds.
    EXPECT_TRUE(triangulation.build({l.get(), notch.get()}, true));
    EXPECT_GT(triangulation.faces().size(), inL);
    // An empty list of facets with clipping on means that nothing is inside, not that clipping is
    // skipped.
    EXPECT_TRUE(triangulation.build({}, true));
    EXPECT_TRUE(triangulation.faces().empty()) << "no facet holds anything";
}

} // namespace
