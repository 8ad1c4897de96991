#pragma once

#include "shape/area/SpatialFunctionBase.h"

#include <memory>

namespace cg {
class CTDelaunay;
}

namespace geometry {
class Point;
class Shape;
} // namespace geometry

namespace clf {

class Shape;

// A function of position f(x, y, z) that is drawn over a region and
// integrated along lines. The base answers 0 everywhere; derived classes give
// the values. Made with new; release() destroys it.
class SpatialFunction : public SpatialFunctionBase {
public:
    SpatialFunction();
    SpatialFunction(const SpatialFunction&) = delete;
    SpatialFunction& operator=(const SpatialFunction&) = delete;
    ~SpatialFunction() override;

    virtual double value(const geometry::Point& point) const;
    // The smallest and largest scaled value at the vertices of a mesh of the
    // shape, spaced by a hundredth of its larger extent but no finer than the
    // minimum spacing; values within the tolerance of 0 count as 0. A mesh
    // passed in is used and kept, else one is made for the call. Without mesh
    // vertices min is 1e30 and max -1e30.
    virtual void triangulate(double& min, double& max, const Shape& shape, cg::CTDelaunay* mesh) const;
    // Destroys the function, its destructor included.
    virtual void release();
    virtual double value(double x, double y, double z) const;
    // The integral of the value along the segment and its moment about the
    // segment's middle; the base sets both to 0.
    virtual bool lineIntegral(double& integral, double& moment, double x1, double y1, double z1, double x2,
                              double y2, double z2) const;
    virtual double resolution() const { return 0.0; }

    double scaledValue(const geometry::Point& point) const;
    void setMinimumSpacing(double spacing) { minimumSpacing_ = spacing; }
    double minimumSpacing() const { return minimumSpacing_; }
    void setScale(double scale) { scale_ = scale; }
    double scale() const { return scale_; }

protected:
    // Takes over what a derived class attaches (a grid's outline).
    void setAttachment(geometry::Shape* attachment);
    const geometry::Shape* attachment() const { return attachment_.get(); }

private:
    double minimumSpacing_ = 0.0;
    double scale_ = 1.0;
    std::unique_ptr<geometry::Shape> attachment_;
};

} // namespace clf
