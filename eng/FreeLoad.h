#pragma once

#include "eng/Load.h"

namespace clf {
class Point;
}

namespace eng {

// The base of the loads that carry their own position (point and line
// loads) instead of acting on a zone. They own their position points and
// write them inside their own element; a "point" reference of the file
// that names any point but one read inside that element is no point of
// theirs, so no point has two owners.
class FreeLoad : public Load
{
    CLF_OBJECT_CLASS_WITH_LEVEL(FreeLoad)

public:
    FreeLoad();
    explicit FreeLoad(clf::PrototypeTag tag);
    FreeLoad(const FreeLoad&) = delete;
    ~FreeLoad() override;

    static void declareAttributes();

    double value() const { return value_; }
    void setValue(const double& value) { value_ = value; }

protected:
    // A new point at the position, owned by the load and listed among the
    // children of level; none while a file is read.
    clf::Point* createOwnedPoint(clf::ClassLevel& level, const geometry::Point& position);
    // The points of level's children are released (each deleted unless
    // another shape observes it); the list keeps the rest.
    static void releaseOwnedPoints(clf::ClassLevel& level);
    // Reads the elements after the first child of element: points become
    // owned children of level, anything else is dropped.
    static void readOwnedPoints(clf::ClassLevel& level, const QDomElement& element);
    static bool holdsPoint(const clf::ClassLevel& level, const clf::Point* point);

private:
    double value_ = 0.0;
};

} // namespace eng
