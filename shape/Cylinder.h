#pragma once

#include "shape/Solid.h"

#include <cmath>

namespace clf {

class Point;

// A solid given by a centre point, shared with other shapes, a radius and a height.
class Cylinder : public Solid
{
    CLF_OBJECT_CLASS(Cylinder)

public:
    Cylinder();
    explicit Cylinder(PrototypeTag tag);

    static void declareAttributes() {}

    // Not owned: the point lives in its part's points.
    Point* centre() const { return centre_; }
    void setCentre(Point* centre) { centre_ = centre; }
    double radius() const { return radius_; }
    void setRadius(double radius) { radius_ = radius; }
    double height() const { return height_; }
    void setHeight(double height) { height_ = height; }

    // The centre plus and minus the radius on every axis, whatever the height;
    // empty without a centre.
    BoundingBox boundingBox() const override;
    double volume() const override { return M_PI * radius_ * radius_ * height_; }
    bool solidFlag() const override { return false; }

private:
    Point* centre_ = nullptr;
    double radius_ = 0.0;
    double height_ = 0.0;
};

} // namespace clf
