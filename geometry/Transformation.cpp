/*
 * Assigns and scales a six-value displacement; the translation passes through the base's setters
 * because its components are private there, the rotations are copied directly.
 */
#include "geometry/Transformation.h"

namespace clf {

Transformation::~Transformation() = default;

Transformation& Transformation::operator=(const Transformation& other)
{
    setX(other.x());
    setY(other.y());
    setZ(other.z());
    rx_ = other.rx_;
    ry_ = other.ry_;
    rz_ = other.rz_;
    return *this;
}

Transformation Transformation::operator*(double factor) const
{
    return Transformation(x() * factor, y() * factor, z() * factor, rx_ * factor, ry_ * factor, rz_ * factor);
}

} // namespace clf
