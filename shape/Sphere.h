#pragma once

#include "shape/Solid.h"

#include <cmath>

namespace clf {

class Point;

// A solid given by a centre point, shared with other shapes, and a radius.
class Sphere : public Solid
{
    CLF_OBJECT_CLASS(Sphere)

public:
    Sphere();
    explicit Sphere(PrototypeTag tag);

    static void declareAttributes() {}

    // Not owned: the point lives in its part's points.
    Point* centre() const { return centre_; }
    void setCentre(Point* centre) { centre_ = centre; }
    double radius() const { return radius_; }
    void setRadius(double radius) { radius_ = radius; }

    // The centre plus and minus the radius on every axis; empty without a centre.
    BoundingBox boundingBox() const override;
    double volume() const override { return 4.0 / 3.0 * M_PI * radius_ * radius_ * radius_; }
    bool solidFlag() const override { return false; }

private:
    Point* centre_ = nullptr;
    double radius_ = 0.0;
};

} // namespace clf
