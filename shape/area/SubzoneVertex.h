#pragma once

#include "geometry/Point.h"

namespace clf {

struct ConcaveVertex;

// A vertex of a subzone contour: a copy of an outline vertex, or a cut point
// (no outline vertex). Partners are the two copies of a cut's lower end.
struct SubzoneVertex {
    SubzoneVertex* prev = nullptr;
    SubzoneVertex* next = nullptr;
    geometry::Point point;
    SubzoneVertex* partner = nullptr;
    bool reflexXMaximum = false;
    bool reflexXMinimum = false;
    int subzoneIndex = -1;
    ConcaveVertex* outlineVertex = nullptr;
};

} // namespace clf
