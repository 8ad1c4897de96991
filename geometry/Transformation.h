#pragma once

#include "geometry/Vector.h"

namespace clf {

// A rigid displacement: the translation (the vector's x, y, z) and the
// rotations about the x, y and z axes in radians.
class Transformation : public geometry::Vector
{
public:
    Transformation(double x = 0.0, double y = 0.0, double z = 0.0, double rx = 0.0, double ry = 0.0,
                   double rz = 0.0)
        : geometry::Vector(x, y, z), rx_(rx), ry_(ry), rz_(rz)
    {
    }
    Transformation(const Transformation& other) = default;
    Transformation& operator=(const Transformation& other);
    ~Transformation() override;

    double rx() const { return rx_; }
    double ry() const { return ry_; }
    double rz() const { return rz_; }
    void setRx(double value) { rx_ = value; }
    void setRy(double value) { ry_ = value; }
    void setRz(double value) { rz_ = value; }
    // The rotations as a vector (rx, ry, rz).
    geometry::Vector rotation() const { return geometry::Vector(rx_, ry_, rz_); }

    // All six values scaled (a mechanism drawn at a display scale).
    Transformation operator*(double factor) const;

private:
    double rx_;
    double ry_;
    double rz_;
};

} // namespace clf
