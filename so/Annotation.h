#pragma once

#include "geometry/Point.h"
#include "so/Shape.h"

namespace so {

// A symbol placed at a point of a shape (a load's arrow, a support): a
// template is cloned once per place, and its point part places the clone.
// Coin-free; the scene-object library draws it at that point.
class Annotation : public Shape {
public:
    // A new annotation of the same kind, copied from this one; owned by the caller.
    virtual Annotation* clone() const = 0;

    geometry::Point& point() { return point_; }
    const geometry::Point& point() const { return point_; }

    // Marks an annotation that a load case has already taken.
    bool currentLoadCaseFlag() const { return currentLoadCase_; }
    void setCurrentLoadCaseFlag(bool flag) { currentLoadCase_ = flag; }

private:
    geometry::Point point_;
    bool currentLoadCase_ = false;
};

} // namespace so
