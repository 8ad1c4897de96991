/*
 * Grows an axis-aligned box by keeping the smaller minimum and the larger maximum on each axis,
 * starting from inverted sentinels that lose to any ordinary coordinate.
 */
#include "clfbase/BoundingBox.h"

#include "clfbase/Numeric.h"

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

void BoundingBox::extend(const BoundingBox& other)
{
    minX_ = std::min(minX_, other.minX_);
    minY_ = std::min(minY_, other.minY_);
    minZ_ = std::min(minZ_, other.minZ_);
    maxX_ = std::max(maxX_, other.maxX_);
    maxY_ = std::max(maxY_, other.maxY_);
    maxZ_ = std::max(maxZ_, other.maxZ_);
}

// An empty box extended at x = 2 with radius 0.5 gets minX 1.5 and maxX 2.5.
void BoundingBox::extendByBall(double x, double y, double z, double radius)
{
    minX_ = std::min(minX_, x - radius);
    minY_ = std::min(minY_, y - radius);
    minZ_ = std::min(minZ_, z - radius);
    maxX_ = std::max(maxX_, x + radius);
    maxY_ = std::max(maxY_, y + radius);
    maxZ_ = std::max(maxZ_, z + radius);
}

// Exact comparison works because the sentinels are stored unrounded. All six must still be in
// place, so changing one bound through a setter already makes the box non-empty.
bool BoundingBox::isEmpty() const
{
    return minX_ == emptyMinimum && minY_ == emptyMinimum && minZ_ == emptyMinimum
        && maxX_ == emptyMaximum && maxY_ == emptyMaximum && maxZ_ == emptyMaximum;
}

// Minima are not compared with maxima here, so an inverted box is not rejected for its order.
bool BoundingBox::isValid() const
{
    return isDefinedNumber(minX_) && isDefinedNumber(minY_) && isDefinedNumber(minZ_)
        && isDefinedNumber(maxX_) && isDefinedNumber(maxY_) && isDefinedNumber(maxZ_);
}

} // namespace clf
