#pragma once

#include "geometry/Point.h"

namespace clf {

class AreaHandler;

// A vertex of a concave handler's outline. The outline links describe the
// prepared outline for good; the working links are re-made as parts are cut.
// The edge leaving a vertex is an outline edge while next is nextOutline.
struct ConcaveVertex {
    ConcaveVertex* prev = nullptr;
    ConcaveVertex* prevOutline = nullptr;
    geometry::Point point;
    ConcaveVertex* next = nullptr;
    ConcaveVertex* nextOutline = nullptr;
    bool reflex = false;
    bool xMaximum = false;
    bool xMinimum = false;
    // The subzone whose contour holds the edge that starts here.
    int subzoneIndex = -1;
    AreaHandler* areaHandler = nullptr;
};

} // namespace clf
