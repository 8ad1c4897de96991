/*
 * Builds and moves a frame of three axes and an origin, and converts vectors and points between
 * two frames. Both conversions go through rotationFrom, which needs axes of unit length at right
 * angles to each other. The two-vector constructor produces such axes; setAxes only fixes the
 * lengths, so its caller answers for the angles.
 */
#include "geometry/Coordinate.h"

#include "clfbase/Numeric.h"
#include "geometry/Transformation.h"

#include <cmath>

namespace geometry {

namespace {

Vector unitOf(const Vector& v)
{
    Vector u = v;
    u.normalize();
    return u;
}

Matrix rowsOf(const Vector& a, const Vector& b, const Vector& c)
{
    return Matrix(a.x(), a.y(), a.z(), b.x(), b.y(), b.z(), c.x(), c.y(), c.z());
}

} // namespace

Coordinate::Coordinate() : xAxis_(unitX), yAxis_(unitY), zAxis_(unitZ), origin_(geometry::origin) {}

// The lengths are taken out last: a = (2,0,0) and b = (1,3,0) give z = (0,0,6) and y = (0,12,0),
// then unit axes. Parallel a and b leave z zero, without a direction.
Coordinate::Coordinate(const Vector& a, const Vector& b, const Point& origin)
    : xAxis_(a), zAxis_(Vector::cross(a, b)), origin_(origin)
{
    yAxis_ = Vector::cross(zAxis_, xAxis_);
    xAxis_.normalize();
    yAxis_.normalize();
    zAxis_.normalize();
}

Coordinate::~Coordinate() = default;

void Coordinate::setOrigin(const Point& origin)
{
    origin_ = origin;
}

void Coordinate::setAxes(const Vector& a, const Vector& b, const Vector& c)
{
    xAxis_ = unitOf(a);
    yAxis_ = unitOf(b);
    zAxis_ = unitOf(c);
}

void Coordinate::translate(const Vector& v)
{
    if (v.isZero())
        return;
    origin_.transform(v.x(), v.y(), v.z(), 1, 1, 1, 0, 0, 0);
}

void Coordinate::offsetOrigin(const Vector& direction, double distance)
{
    origin_.offsetPerpendicular(direction, distance);
}

void Coordinate::rotate(const Point& centre, const Vector& axis, double angle)
{
    if (clf::compareWithTolerance(angle, "==", 0.0))
        return;
    xAxis_.rotate(axis, angle);
    yAxis_.rotate(axis, angle);
    zAxis_.rotate(axis, angle);
    origin_.rotateAbout(centre, axis, angle);
}

bool Coordinate::isGlobal() const
{
    return xAxis_ == unitX && yAxis_ == unitY && zAxis_ == unitZ && origin_ == geometry::origin;
}

// The other frame's axes as columns lead to global components, and this frame's axes as rows take
// dot products with those. With x = (0,1,0) here and a global other frame, the vector (0,1,0) gets
// 1 as its x component.
Matrix Coordinate::rotationFrom(const Coordinate& other) const
{
    const Matrix rows = rowsOf(xAxis_, yAxis_, zAxis_);
    const Matrix columns = rowsOf(other.xAxis_, other.yAxis_, other.zAxis_).transpose();
    if (other.isGlobal())
        return rows;
    if (isGlobal())
        return columns;
    return rows * columns;
}

void Coordinate::vectorFrom(Vector& out, const Vector& v, const Coordinate& other) const
{
    out = rotationFrom(other) * v;
}

void Coordinate::pointFrom(Point& out, const Point& p, const Coordinate& other) const
{
    const Vector shifted = Vector(p.x(), p.y(), p.z()) + (other.origin_ - origin_);
    const Vector local = rotationFrom(other) * shifted;
    out.setCoordinates(local.x(), local.y(), local.z());
}

void Coordinate::transformationTo(clf::Transformation& out, const Coordinate& other) const
{
    const Vector X = unitOf(xAxis_);
    const Vector Y = unitOf(yAxis_);
    const Vector Z = unitOf(zAxis_);
    Vector x = unitOf(other.xAxis_);
    Vector z = unitOf(other.zAxis_);
    const Vector d = origin_ - other.origin_;
    // Each angle is read after the earlier turns: z is turned by thetaX before thetaY, and x by
    // both before thetaZ.
    const double thetaX = std::atan(z.dot(Y) / z.dot(Z));
    z.rotate(X, thetaX);
    const double thetaY = -std::atan(z.dot(X) / z.dot(Z));
    x.rotate(X, thetaX);
    x.rotate(Y, thetaY);
    const double thetaZ = std::atan(x.dot(Y) / x.dot(X));
    out = clf::Transformation(d.x(), d.y(), d.z(), thetaX, thetaY, -thetaZ);
}

} // namespace geometry
