#include "shape/SolidCentre.h"

#include "kernelObj/Numeric.h"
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

bool isDrawableMeasure(double value)
{
    return isDefinedNumber(value) && value >= 0.0;
}

} // namespace clf
