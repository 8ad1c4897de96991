#pragma once

#include "geometry/Matrix.h"
#include "geometry/Point.h"
#include "geometry/Vector.h"

namespace clf {
class Transformation;
}

namespace geometry {

// A right-handed frame: three axes and an origin. The default frame is the
// global one. Frames move with the mechanism's solids and convert vectors
// and points given in another frame into their own components.
class Coordinate
{
public:
    Coordinate();
    // x along a, z = a × b, y = z × x, each made unit length; the x-y plane holds b.
    Coordinate(const Vector& a, const Vector& b, const Point& origin);
    virtual ~Coordinate();

    Point origin() const { return origin_; }
    Vector xAxis() const { return xAxis_; }
    Vector yAxis() const { return yAxis_; }
    Vector zAxis() const { return zAxis_; }

    void setOrigin(const Point& origin);
    // Each axis is made unit length; no orthogonalisation.
    void setAxes(const Vector& a, const Vector& b, const Vector& c);
    // Nothing for the zero vector.
    void translate(const Vector& v);
    // The origin moves by the distance to the right of the direction in plan.
    void offsetOrigin(const Vector& direction, double distance);
    // Nothing for a zero angle.
    void rotate(const Point& centre, const Vector& axis, double angle);

    // The axes and origin equal the global ones within the tolerance.
    bool isGlobal() const;
    // Converts components in the other frame into components in this one.
    Matrix rotationFrom(const Coordinate& other) const;
    void vectorFrom(Vector& out, const Vector& v, const Coordinate& other) const;
    void pointFrom(Point& out, const Point& p, const Coordinate& other) const;
    // The translation and rotations that take the other frame to this one.
    void transformationTo(clf::Transformation& out, const Coordinate& other) const;

private:
    Vector xAxis_;
    Vector yAxis_;
    Vector zAxis_;
    Point origin_;
};

} // namespace geometry
