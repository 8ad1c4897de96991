#pragma once

#include "so/LineSegment.h"

namespace so {

// A line between two points that the 3D view shows outside the selection
// (Viewer::addAnnotation): picking passes over it.
class LineMarker : public LineSegment {
public:
    using LineSegment::LineSegment;
};

} // namespace so
