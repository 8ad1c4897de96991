#pragma once

#include "polygon/Node.h"

namespace polygon {

// One corner of a walk around a face: the node, the edges in and out, and
// the counter-clockwise angle in [0, 2π) from the incoming edge's direction
// to the outgoing one's, both seen from the corner.
class Vertex
{
public:
    Vertex() = default;
    Vertex(const Node& at, const Line& in, const Line& out);

    // The angle between two lines that share an end, as a corner has it.
    static double cornerAngle(Line in, Line out);

    Node node;
    Line incoming;
    Line outgoing;
    double angle = 0.0;
};

} // namespace polygon
