/*
 * Does the arithmetic of 3D vectors: products, lengths, angles, projections, and rotations by way
 * of a matrix. Pointer overloads throw on null before they hand over to the reference form. Angles
 * are worked out on unit vectors, so zero vectors are sorted out first with isZero(): cosAngle(),
 * angle() and rotationMatrix() throw, sinAngle() returns 0 and projection() gives the zero vector.
 * Vector equality is judged within a tolerance, while divisors are tested against an exact 0.
 */
#include "geometry/Vector.h"

#include "clfbase/Exception.h"
#include "clfbase/InternalError.h"
#include "clfbase/Numeric.h"
#include "geometry/AxisRotation.h"
#include "geometry/Point.h"
#include "geometry/StraightLine.h"

#include <cmath>

namespace geometry {

// A const at namespace scope is private to its source file by default; the extern declarations in
// the header are what let other files link to these four.
const Vector unitX(1.0, 0.0, 0.0);
const Vector unitY(0.0, 1.0, 0.0);
const Vector unitZ(0.0, 0.0, 1.0);
const Vector zeroVector(0.0, 0.0, 0.0);

namespace {

const char* const undefinedAngle = "Undefined angle (zero vector)";
const char* const notInPlane = "The two vectors are not in the plane defined by the plan vector.";

bool equal(double a, double b)
{
    return clf::compareWithTolerance(a, "==", b);
}

} // namespace

Vector::Vector(const Point& from, const Point& to)
    : x_(to.x() - from.x()), y_(to.y() - from.y()), z_(to.z() - from.z())
{
}

Vector::Vector(const Point* from, const Point* to)
{
    if (!from || !to)
        throw clf::Exception(" NULL Input Point");
    *this = Vector(*from, *to);
}

// The last point is passed as the start, so the vector points backwards along the line: from
// (0,0,0) to (2,0,0) it is (-2,0,0).
Vector::Vector(const StraightLine& line)
{
    if (!line.firstPoint() || !line.lastPoint())
        throw clf::Exception(" NULL Input Point");
    *this = Vector(*line.lastPoint(), *line.firstPoint());
}

Vector::~Vector() = default;

void Vector::projection(Vector& out, const Vector* other) const
{
    if (!other)
        throw clf::Exception(" NULL Input vector");
    projection(out, *other);
}

// The part of this vector that lies along other, whose length does not matter: (3,4,0) onto
// (2,0,0) gives (3,0,0). The result is complete before it is assigned, so out may be either
// operand.
void Vector::projection(Vector& out, const Vector& other) const
{
    if (isZero() || other.isZero()) {
        out = zeroVector;
        return;
    }
    const Vector u = other.unit();
    out = u * u.dot(*this);
}

double Vector::cosX() const { return std::fabs(x_) / length(); }
double Vector::cosY() const { return std::fabs(y_) / length(); }
double Vector::cosZ() const { return std::fabs(z_) / length(); }

bool Vector::isNearlyParallel(const Vector* other) const
{
    if (!other)
        throw clf::Exception(" NULL Input vector");
    return isNearlyParallel(*other);
}

// Squaring makes this looser than isParallel(): a sine of 0.001 is compared as 0.000001. Opposite
// directions count as parallel in both, and so does a zero vector, whose sine is taken as 0.
bool Vector::isNearlyParallel(const Vector& other) const
{
    const double s = sinAngle(other);
    return equal(s * s, 0.0);
}

bool Vector::isParallel(const Vector* other) const
{
    if (!other)
        throw clf::Exception(" NULL Input vector");
    return isParallel(*other);
}

bool Vector::isParallel(const Vector& other) const
{
    return equal(sinAngle(other), 0.0);
}

bool Vector::isPerpendicular(const Vector* other) const
{
    if (!other)
        throw clf::Exception(" NULL Input vector");
    return isPerpendicular(*other);
}

// Unlike the parallel tests, this throws for a zero vector, through cosAngle().
bool Vector::isPerpendicular(const Vector& other) const
{
    return equal(cosAngle(other), 0.0);
}

void Vector::rotate(const Vector* axis, const double& angle)
{
    if (!axis)
        throw clf::Exception(" NULL Input vector");
    rotate(*axis, angle);
}

void Vector::rotate(const Vector& axis, const double& angle)
{
    *this = axis.rotationMatrix(angle) * *this;
}

// The first three values, a displacement, are ignored: moving both ends of a vector alike leaves
// it unchanged. Scaling comes before the rotation, so the factors apply along the unrotated axes.
void Vector::transform(double, double, double, double sx, double sy, double sz,
                       double rx, double ry, double rz)
{
    x_ *= sx;
    y_ *= sy;
    z_ *= sz;
    rotateAboutAxes(x_, y_, z_, rx, ry, rz, true);
}

bool Vector::operator==(const Vector& other) const
{
    return equal(x_, other.x_) && equal(y_, other.y_) && equal(z_, other.z_);
}

Vector Vector::operator/(double factor) const
{
    if (factor == 0.0)
        throw clf::Exception("Divide By Zero");
    return *this * (1.0 / factor);
}

Vector& Vector::operator*=(double factor)
{
    x_ *= factor;
    y_ *= factor;
    z_ *= factor;
    return *this;
}

Vector& Vector::operator/=(double factor)
{
    if (factor == 0.0)
        throw clf::Exception("Divide By Zero");
    return *this *= 1.0 / factor;
}

Vector& Vector::operator+=(const Vector& v)
{
    x_ += v.x_;
    y_ += v.y_;
    z_ += v.z_;
    return *this;
}

double& Vector::operator[](int index)
{
    switch (index) {
    case 0: return x_;
    case 1: return y_;
    case 2: return z_;
    default: throw clf::Exception("Vector index out of range");
    }
}

double Vector::operator[](int index) const
{
    // The cast only reuses the index check of the other overload; the component is read and
    // returned by value, so nothing is written, even for a const object.
    return const_cast<Vector&>(*this)[index];
}

Vector Vector::cross(const Vector& a, const Vector& b)
{
    return Vector(a.y_ * b.z_ - a.z_ * b.y_, a.z_ * b.x_ - a.x_ * b.z_, a.x_ * b.y_ - a.y_ * b.x_);
}

void Vector::crossAssign(const Vector& other)
{
    *this = cross(*this, other);
}

double Vector::length() const
{
    return std::sqrt(x_ * x_ + y_ * y_ + z_ * z_);
}

void Vector::normalize()
{
    const double l = length();
    if (l > 0.0)
        *this *= 1.0 / l;
}

Vector Vector::unit() const
{
    const double l = length();
    return Vector(x_ / l, y_ / l, z_ / l);
}

// Keeps the direction, or reverses it for a negative l: (0,3,4) set to 10 becomes (0,6,8). A
// vector of length 0 has no direction to keep and stays as it is.
void Vector::setLength(double l)
{
    const double current = length();
    if (current != 0.0)
        *this = *this * l / current;
}

void Vector::round(int decimals)
{
    x_ = clf::roundToDecimals(x_, decimals);
    y_ = clf::roundToDecimals(y_, decimals);
    z_ = clf::roundToDecimals(z_, decimals);
}

bool Vector::isZero() const
{
    return *this == zeroVector;
}

double Vector::angle(const Vector& other, const Vector& planeNormal) const
{
    if (isZero() || other.isZero())
        throw clf::Exception(undefinedAngle);
    const Vector u = unit();
    const Vector v = other.unit();
    if (u == v)
        return 0.0;
    if (u == -v)
        return M_PI;
    // A copy, because the caller's normal is const and need not have unit length.
    Vector n = planeNormal;
    n.normalize();
    Vector w = cross(u, v);
    // Rounding can push the dot product of two unit vectors just past ±1, where acos would give
    // NaN.
    const double theta = std::acos(std::max(-1.0, std::min(1.0, u.dot(v))));
    const double s = w.sinAngle(n);
    if (equal(s * s, 0.0)) {
        w.normalize();
        // acos only reaches π, so the side of the cross product decides the rest. From x to y the
        // cross product is z: a normal of z gives π/2, a normal of -z gives 3π/2.
        return w == n ? theta : 2.0 * M_PI - theta;
    }
    // The cross product was not along the normal, so each vector is tested directly for lying in
    // the plane, with its deviation scaled down by ten to be more lenient.
    if (equal(std::fabs(n.dot(u)) * 0.1, 0.0) && equal(std::fabs(n.dot(v)) * 0.1, 0.0)) {
        CLF_INTERNAL_ERROR(notInPlane);
        return theta;
    }
    throw clf::Exception(notInPlane);
}

double Vector::cosAngle(const Vector& other) const
{
    if (isZero() || other.isZero())
        throw clf::Exception(undefinedAngle);
    return unit().dot(other.unit());
}

double Vector::sinAngle(const Vector& other) const
{
    if (isZero() || other.isZero())
        return 0.0;
    return cross(unit(), other.unit()).length();
}

Matrix Vector::rotationMatrix(double angle) const
{
    if (isZero())
        throw clf::Exception(undefinedAngle);
    const double c = std::cos(angle);
    // Angles within about 1.4e-6 of a whole turn give the exact identity. The sign test keeps a
    // half turn out, where the cosine is -1 and its magnitude also 1.
    if (1.0 - std::fabs(c) < 1e-12 && c > 0.0)
        return Matrix::identity();
    const double s = std::sin(angle);
    const Vector u = unit();
    // About z the matrix is written directly, so its z row and column hold exact zeros and a one.
    if (u == unitZ)
        return Matrix(c, -s, 0.0, s, c, 0.0, 0.0, 0.0, 1.0);
    return Matrix::axisAngle(u, c, s);
}

void Vector::applyMatrix(Vector* vector, const Matrix& matrix)
{
    if (!vector)
        throw clf::Exception(" NULL Input Vector");
    *vector = matrix * *vector;
}

Vector operator*(double factor, const Vector& v)
{
    return v * factor;
}

} // namespace geometry
