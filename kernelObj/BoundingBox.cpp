/*
 * Keeps the lowest and highest coordinate per axis and widens them by boxes, points and balls. An
 * empty box holds inverted bounds, 1e30 as minimum and -1e30 as maximum, so the first point added
 * replaces both without a special case. isEmpty relies on those exact values, so the constants and
 * the default constructor must stay in step.
 */
#include "kernelObj/BoundingBox.h"

#include "geometry/Point.h"
#include "kernelObj/Numeric.h"
#include "shape/Cylinder.h"
#include "shape/Point.h"
#include "shape/Sphere.h"

#include <algorithm>

namespace clf {

namespace {
constexpr double emptyMinimum = 1e30;
constexpr double emptyMaximum = -1e30;
}

BoundingBox::BoundingBox()
    : minX_(emptyMinimum), minY_(emptyMinimum), minZ_(emptyMinimum),
      maxX_(emptyMaximum), maxY_(emptyMaximum), maxZ_(emptyMaximum)
{
}

BoundingBox::BoundingBox(const double& minX, const double& minY, const double& minZ,
                         const double& maxX, const double& maxY, const double& maxZ)
    : minX_(minX), minY_(minY), minZ_(minZ), maxX_(maxX), maxY_(maxY), maxZ_(maxZ)
{
}

// An empty other box changes nothing as long as this box's bounds lie within -1e30 to 1e30.
void BoundingBox::extend(const BoundingBox& other)
{
    minX_ = std::min(minX_, other.minX_);
    minY_ = std::min(minY_, other.minY_);
    minZ_ = std::min(minZ_, other.minZ_);
    maxX_ = std::max(maxX_, other.maxX_);
    maxY_ = std::max(maxY_, other.maxY_);
    maxZ_ = std::max(maxZ_, other.maxZ_);
}

void BoundingBox::extend(const geometry::Point& point)
{
    const double x = point.x();
    const double y = point.y();
    const double z = point.z();
    if (x < minX_)
        minX_ = x;
    // Not an else branch: in an empty box x = 5 is below 1e30 and above -1e30, and must set both
    // bounds.
    if (x > maxX_)
        maxX_ = x;
    if (y < minY_)
        minY_ = y;
    if (y > maxY_)
        maxY_ = y;
    if (z < minZ_)
        minZ_ = z;
    if (z > maxZ_)
        maxZ_ = z;
}

void BoundingBox::extend(const Sphere& sphere)
{
    // Without a centre the box stays as it is.
    if (const Point* c = sphere.centre())
        extendByBall(c->x(), c->y(), c->z(), sphere.radius());
}

void BoundingBox::extend(const Cylinder& cylinder)
{
    if (const Point* c = cylinder.centre())
        extendByBall(c->x(), c->y(), c->z(), cylinder.radius());
}

void BoundingBox::extendByBall(double x, double y, double z, double radius)
{
    // A centre at x = 2 with radius 3 reaches from -1 to 5.
    minX_ = std::min(minX_, x - radius);
    minY_ = std::min(minY_, y - radius);
    minZ_ = std::min(minZ_, z - radius);
    maxX_ = std::max(maxX_, x + radius);
    maxY_ = std::max(maxY_, y + radius);
    maxZ_ = std::max(maxZ_, z + radius);
}

bool BoundingBox::isEmpty() const
{
    // All six must still be untouched; a box with a single changed bound no longer counts as
    // empty.
    return minX_ == emptyMinimum && minY_ == emptyMinimum && minZ_ == emptyMinimum
        && maxX_ == emptyMaximum && maxY_ == emptyMaximum && maxZ_ == emptyMaximum;
}

bool BoundingBox::isValid() const
{
    // Tests each number by itself; a minimum above its maximum is not noticed here.
    return isDefinedNumber(minX_) && isDefinedNumber(minY_) && isDefinedNumber(minZ_)
        && isDefinedNumber(maxX_) && isDefinedNumber(maxY_) && isDefinedNumber(maxZ_);
}

} // namespace clf
