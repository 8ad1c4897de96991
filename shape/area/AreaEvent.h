#pragma once

namespace clf {

class AreaHandler;
struct ConcaveVertex;

// A crossing met along a column of nodes (keyed by y) or along a boundary
// line (keyed by the distance from its start).
struct AreaEvent {
    enum Kind { offsetContour = 0, outlineEdge = 1, partEdgeLine = 2 };
    int kind = offsetContour;
    // Of the outline edge crossed; null when it has none.
    AreaHandler* areaHandler = nullptr;
    int partNumber = 0;
    int edgeIndex = 0;
    // The vertex met exactly, or null.
    const ConcaveVertex* vertex = nullptr;
    // -1, 0 or +1: the running sum from below is positive inside.
    int winding = 0;
};

} // namespace clf
