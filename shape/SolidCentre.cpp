/*
 * Holds a solid's centre point and keeps the owner's entry in that point's observer list in step
 * with the pointer. Giving the point up runs in a fixed order: leave the list, clear the pointer,
 * then let the point go.
 */
#include "shape/SolidCentre.h"

#include "clfbase/Numeric.h"
#include "shape/Point.h"

namespace clf {

void SolidCentre::set(Point* point)
{
    if (point != point_) {
        eraseObserver();
        point_ = point;
    }
    addObserver();
}

void SolidCentre::addObserver()
{
    if (point_)
        point_->addObserverShape(&owner_);
}

void SolidCentre::eraseObserver()
{
    if (point_)
        point_->removeObserverShape(&owner_);
}

void SolidCentre::deleteWithOwner()
{
    eraseObserver();
    Point* point = point_;
    // Cleared before the call, so that nothing reached from deleteObject() finds the point through
    // this solid.
    point_ = nullptr;
    if (point)
        point->deleteObject();
}

void SolidCentre::release()
{
    eraseObserver();
    Point* point = point_;
    point_ = nullptr;
    if (point)
        point->deleteIfUnreferenced();
}

geometry::Point SolidCentre::centroid() const
{
    if (!point_)
        return geometry::Point(1e30, 1e30, 1e30);
    return geometry::Point(point_->x(), point_->y(), point_->z());
}

BoundingBox SolidCentre::cube(double halfWidth) const
{
    BoundingBox box;
    if (!point_)
        return box;
    const Point& c = *point_;
    // Two opposite corners suffice: half-width 2 about (1, 0, 0) spans (-1, -2, -2) to (3, 2, 2).
    box.extend(geometry::Point(c.x() - halfWidth, c.y() - halfWidth, c.z() - halfWidth));
    box.extend(geometry::Point(c.x() + halfWidth, c.y() + halfWidth, c.z() + halfWidth));
    return box;
}

std::vector<Shape*> SolidCentre::observed() const
{
    if (!point_)
        return {};
    return {point_};
}

bool isDrawableMeasure(double value)
{
    return isDefinedNumber(value) && value >= 0.0;
}

} // namespace clf
