#pragma once

#include "so/Drawn.h"
#include "so/Node.h"

#include <array>
#include <memory>
#include <vector>

class SoSeparator;
class SoSwitch;

namespace cg {
class DelaunayTriangulation;
}

namespace clf {
class Facet;
class Polygon;
class SpatialFunction;
}

namespace so {

class LineSegment;

// A scalar field drawn over the slab: triangles coloured by their vertices'
// values on a rainbow (1 red, 0 blue-violet), contour lines at eleven
// levels and crosses at the points of a value grid; faces at z 0.001,
// contours 0.0011, crosses 0.01. The scene object of a grid of values, or,
// made by create, a diagram of scattered values without a model object.
// Highlighting the owner grid hides the faces; the contours stay.
class ColouredGrid : public Drawn<Shape> {
public:
    // x, y, z, value.
    using Vertex = std::array<double, 4>;
    static constexpr double faceHeight = 0.001;

    // The layout of a grid of values.
    struct Layout {
        double xOrigin = 0.0, yOrigin = 0.0, dx = 0.0, dy = 0.0;
        int nx = 0, ny = 0;
    };

    explicit ColouredGrid(clf::Object* values);
    ColouredGrid(const ColouredGrid&) = delete;
    ColouredGrid& operator=(const ColouredGrid&) = delete;
    ~ColouredGrid() override;

    // A diagram of the values, made without model object; owned by the caller.
    static ColouredGrid* create(const std::vector<Vertex>& points, ColouredGrid* owner,
                                const std::vector<clf::Facet*>& clipFacets);
    // The rainbow colour of a value, clamped to 0..1 (not a number as 0).
    static std::array<float, 3> colorOf(double value);

    void build() override;
    // Redraws from the grid of values: nothing without one or while it is disabled.
    void update() override;
    void ownerHighlighted() override;
    void ownerUnhighlighted() override;

    // Faces and contour lines of the function over the region.
    void setFunction(clf::Polygon& region, ColouredGrid* owner, const clf::SpatialFunction& function);
    // Faces of the Delaunay triangulation of the points, clipped to the facets when any are given.
    void setNodalValues(const std::vector<Vertex>& points, ColouredGrid* owner,
                        const std::vector<clf::Facet*>& clipFacets);
    void addFace(const std::vector<Vertex>& vertices, ColouredGrid* owner);
    void addTriangle(Vertex a, Vertex b, Vertex c, ColouredGrid* owner);
    // A black cross at every point of the grid of values.
    void showGridPoints();

    double minimumValue() const { return minimum_; }
    double maximumValue() const { return maximum_; }
    SoSwitch* facesSwitch() const { return facesSwitch_; }
    SoSwitch* contoursSwitch() const { return contoursSwitch_; }
    const std::vector<std::unique_ptr<LineSegment>>& segments() const { return segments_; }

protected:
    // What the grid of values answers; false without one or while disabled.
    virtual bool layout(Layout& layout) const;
    // The grid's interpolating function, made with new (released by the caller); null for none.
    virtual clf::SpatialFunction* createFunction() const;

private:
    SoSeparator* separator_;
    SoSeparator* facesSeparator_ = nullptr;
    SoSeparator* contoursSeparator_ = nullptr;
    SoSwitch* facesSwitch_ = nullptr;
    SoSwitch* contoursSwitch_ = nullptr;
    std::vector<std::unique_ptr<LineSegment>> segments_;
    std::unique_ptr<cg::DelaunayTriangulation> triangulation_;
    std::vector<std::unique_ptr<Node>> nodes_;
    double minimum_ = 0.0;
    double maximum_ = 0.0;
    ColouredGrid* owner_ = nullptr;
};

} // namespace so
