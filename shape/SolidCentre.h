#pragma once

#include "clfbase/BoundingBox.h"
#include "geometry/Point.h"

#include <vector>

namespace clf {

class Point;
class Shape;

// The centre point of a sphere or a cylinder: a point of its part, shared
// with other shapes, that the solid observes once while it holds it.
class SolidCentre {
public:
    explicit SolidCentre(Shape& owner) : owner_(owner) {}
    SolidCentre(const SolidCentre&) = delete;
    SolidCentre& operator=(const SolidCentre&) = delete;

    Point* point() const { return point_; }
    // Leaves the old point's observers first; null leaves the solid without centre.
    void set(Point* point);
    void addObserver();
    void eraseObserver();
    // Gives the point up: leaves its observers and asks it to delete itself
    // (it refuses while other shapes use it).
    void deleteWithOwner();
    // For the destructor: leaves the point's observers and releases it when
    // nothing else refers to it.
    void release();

    // The centre's place; (1e30, 1e30, 1e30) without a centre.
    geometry::Point centroid() const;
    // The cube of the half-width about the centre; empty without a centre.
    BoundingBox cube(double halfWidth) const;
    // The centre as the owner's one observed shape, if any.
    std::vector<Shape*> observed() const;

private:
    Shape& owner_;
    Point* point_ = nullptr;
};

// A radius or height the solid can draw: a defined number, not negative.
bool isDrawableMeasure(double value);

} // namespace clf
