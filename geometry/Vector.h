/*
 * Defines the value type for directions and displacements, with its operators, products, angles
 * and rotations. Simple arithmetic is inline and returns new vectors; the compound operators,
 * rotate(), transform(), normalize(), setLength() and round() change the object itself. Equality
 * and the parallel and perpendicular tests allow a tolerance, so two vectors that compare equal
 * may still differ in their last digits.
 */
#pragma once

#include "geometry/Matrix.h"

namespace geometry {

// Forward declarations are enough here, since both types appear only behind pointers and
// references.
class Point;
class StraightLine;

// A 3D vector of doubles. Comparisons use the process-wide tolerance.
class Vector
{
public:
    // constexpr, so the constant vectors are ready before any static initialiser runs
    constexpr Vector(double x = 0.0, double y = 0.0, double z = 0.0) : x_(x), y_(y), z_(z) {}
    Vector(const Vector& other) = default;
    Vector(const Point& from, const Point& to);
    Vector(const Point* from, const Point* to);
    explicit Vector(const StraightLine& line); // first point − last point
    Vector& operator=(const Vector& other) = default;
    // Virtual because the class serves as a base, as for clf::Transformation, and may be deleted
    // through a Vector pointer.
    virtual ~Vector();

    virtual void projection(Vector& out, const Vector* other) const;
    virtual void projection(Vector& out, const Vector& other) const;
    virtual double cosX() const;
    virtual double cosY() const;
    virtual double cosZ() const;
    virtual bool isNearlyParallel(const Vector* other) const;
    virtual bool isNearlyParallel(const Vector& other) const;
    virtual bool isParallel(const Vector* other) const;
    virtual bool isParallel(const Vector& other) const;
    virtual bool isPerpendicular(const Vector* other) const;
    virtual bool isPerpendicular(const Vector& other) const;
    virtual void rotate(const Vector* axis, const double& angle);
    virtual void rotate(const Vector& axis, const double& angle);
    virtual void transform(double dx, double dy, double dz,
                           double sx, double sy, double sz,
                           double rx, double ry, double rz);

    bool operator==(const Vector& other) const;
    bool operator!=(const Vector& other) const { return !(*this == other); }
    Vector operator*(double factor) const { return Vector(x_ * factor, y_ * factor, z_ * factor); }
    Vector operator/(double factor) const;
    Vector& operator*=(double factor);
    Vector& operator/=(double factor);
    Vector operator-() const { return Vector(-x_, -y_, -z_); }
    Vector operator-(const Vector& v) const { return Vector(x_ - v.x_, y_ - v.y_, z_ - v.z_); }
    Vector operator+(const Vector& v) const { return Vector(x_ + v.x_, y_ + v.y_, z_ + v.z_); }
    Vector& operator+=(const Vector& v);

    double x() const { return x_; }
    double y() const { return y_; }
    double z() const { return z_; }
    void setX(double x) { x_ = x; }
    void setY(double y) { y_ = y; }
    void setZ(double z) { z_ = z; }
    // The reference writes straight into the component. Indices are 0 to 2; others throw.
    double& operator[](int index);
    double operator[](int index) const;

    double dot(const Vector& other) const { return x_ * other.x_ + y_ * other.y_ + z_ * other.z_; }
    static Vector cross(const Vector& a, const Vector& b);
    void crossAssign(const Vector& other);
    double length() const;
    void normalize();
    // Divides by the length without a test, so the vector must not be zero; normalize() leaves a
    // zero vector alone instead.
    Vector unit() const;
    void setLength(double length);
    void round(int decimals);
    bool isZero() const; // every component 0 within the tolerance

    // The turn from this vector to other, counter-clockwise about planeNormal, from 0 up to 2π;
    // both vectors must lie in the plane.
    double angle(const Vector& other, const Vector& planeNormal) const;
    double cosAngle(const Vector& other) const;
    // Never negative, so it cannot tell which way the turn goes.
    double sinAngle(const Vector& other) const;
    Matrix rotationMatrix(double angle) const;
    static void applyMatrix(Vector* vector, const Matrix& matrix);

private:
    double x_;
    double y_;
    double z_;
};

// Lets the factor stand on the left, which a member operator cannot offer.
Vector operator*(double factor, const Vector& v);

extern const Vector unitX;
extern const Vector unitY;
extern const Vector unitZ;
extern const Vector zeroVector;

} // namespace geometry
