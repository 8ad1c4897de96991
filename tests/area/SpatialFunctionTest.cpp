/*
 * Checks a spatial function on its own: the range triangulate finds over the vertices of a mesh,
 * the release of a function together with its attachment, and the zeros the base class answers.
 * Triangulate takes a shape and a mesh that may be null: vertices already in the mesh are used as
 * they stand, an empty mesh is filled from the shape, and a shape that yields no vertices leaves
 * an inverted range. Slope varies in x and y, so its extremes fall on known corners of a
 * rectangle.
 */
#include "area/SpatialFunction.h"
#include "cg/CTDelaunay.h"
#include "geometry/Point.h"
#include "geometry/Shape.h"
#include "shape/Facet.h"
#include "shape/Point.h"
#include "shape/Polygon.h"

#include <gtest/gtest.h>

#include <string>

namespace {

// f = x - y.
class Slope : public clf::SpatialFunction {
public:
    using clf::SpatialFunction::value;
    // Overriding this overload would hide the one that takes a point; the using-declaration keeps
    // both callable on a Slope.
    double value(double x, double y, double) const override { return x - y; }
};


TEST(SpatialFunction, RangeOverTheVerticesOfAMeshPassedIn)
{
    cg::CTDelaunay mesh;
    mesh.meshOutline({{0, 0}, {2, 0}, {2, 1}, {0, 1}}, true, 0.5);
    const unsigned vertices = mesh.vertexCount();
    ASSERT_GE(vertices, 4u);
    // A point yields no vertices, so the range can only come from the mesh.
    const clf::Point shape(0, 0, 0);

    double min = 7;
    double max = 7;
    clf::SpatialFunction().triangulate(min, max, shape, &mesh);
    EXPECT_EQ(min, 0.0);
    EXPECT_EQ(max, 0.0);

    Slope slope;
    slope.setScale(2);
    slope.triangulate(min, max, shape, &mesh);
    // With scale 2 the least value is 2 * (0 - 1) at (0,1), the greatest 2 * (2 - 0) at (2,0).
    EXPECT_DOUBLE_EQ(min, -2.0);
    EXPECT_DOUBLE_EQ(max, 4.0);
    EXPECT_EQ(mesh.vertexCount(), vertices) << "the mesh passed in is kept";
    EXPECT_DOUBLE_EQ(slope.scaledValue(geometry::Point(3, 1, 9)), 4.0);
}

// A facet without geometry of its own.
class BareFacet : public clf::Facet {
public:
    clf::BoundingBox boundingBox() const override { return {}; }
    geometry::Point centroid() const override { return {}; }
    double area() const override { return 0.0; }
    bool is2d() const override { return true; }
    void transform(double, double, double, double, double, double, double, double, double) override {}
};

TEST(SpatialFunction, ShapeWithoutMeshVerticesGivesTheEmptyRange)
{
    const clf::Point point(1, 2, 0);
    const BareFacet facet;
    double min = 0;
    double max = 0;
    clf::SpatialFunction().triangulate(min, max, point, nullptr);
    // No value was met, so the minimum stays above the maximum; that tells an empty range from one
    // that is 0 throughout.
    EXPECT_EQ(min, 1e30);
    EXPECT_EQ(max, -1e30);

    testing::internal::CaptureStdout();
    clf::SpatialFunction().triangulate(min, max, facet, nullptr);
    const std::string output = testing::internal::GetCapturedStdout();
    EXPECT_EQ(min, 1e30);
    EXPECT_EQ(max, -1e30);
    EXPECT_EQ(output, "") << "a facet without vertices meshes to nothing";
}

TEST(SpatialFunction, RangeOverTheMeshOfAFacetEitherWayRound)
{
    for (bool anticlockwise : {true, false}) {
        clf::Polygon facet;
        const double corners[4][2] = {{0, 0}, {3, 0}, {3, 1}, {0, 1}};
        for (int i = 0; i < 4; ++i) {
            // The second pass takes corners 3, 2, 1, 0: the same rectangle clockwise.
            const int k = anticlockwise ? i : 3 - i;
            facet.addVertex(geometry::Point(corners[k][0], corners[k][1], 0));
        }
        facet.close();
        double min = 0;
        double max = 0;
        cg::CTDelaunay mesh;
        Slope().triangulate(min, max, facet, &mesh);
        EXPECT_GE(mesh.vertexCount(), 4u) << anticlockwise;
        EXPECT_DOUBLE_EQ(min, -1.0) << anticlockwise;
        EXPECT_DOUBLE_EQ(max, 3.0) << anticlockwise;
    }
}

// Declared before the objects that refer to it, as their destructors still write here.
struct Flags {
    bool functionGone = false;
    bool attachmentGone = false;
};

class Attachment : public geometry::Shape {
public:
    explicit Attachment(Flags& flags) : flags_(flags) {}
    ~Attachment() override { flags_.attachmentGone = true; }

private:
    Flags& flags_;
};

class Attached : public clf::SpatialFunction {
public:
    explicit Attached(Flags& flags) : flags_(flags) { setAttachment(new Attachment(flags)); }
    ~Attached() override { flags_.functionGone = true; }

private:
    Flags& flags_;
};

TEST(SpatialFunction, ReleaseRunsTheDestructorsOfFunctionAndAttachment)
{
    Flags flags;
    // On the heap because release() destroys the object; a delete afterwards would be a second
    // one.
    clf::SpatialFunction* function = new Attached(flags);
    function->release();
    EXPECT_TRUE(flags.functionGone);
    EXPECT_TRUE(flags.attachmentGone);
}

TEST(SpatialFunction, BaseAnswersZeros)
{
    clf::SpatialFunction function;
    EXPECT_EQ(function.minimumSpacing(), 0.0);
    EXPECT_EQ(function.scale(), 1.0);
    double integral = 5;
    double moment = 5;
    EXPECT_TRUE(function.lineIntegral(integral, moment, 0, 0, 0, 1, 1, 0));
    EXPECT_EQ(integral, 0.0);
    EXPECT_EQ(moment, 0.0);
    EXPECT_EQ(function.resolution(), 0.0);
    EXPECT_EQ(function.value(geometry::Point(1, 2, 3)), 0.0);
}

} // namespace
