#pragma once

#include "polygon/Line.h"

#include <vector>

namespace polygon {

// A node of the planar graph: a crossing point and the edges ending there.
class Node
{
public:
    Node() = default;
    Node(double x, double y) : point(x, y) {}

    void addLine(const Line& line) { lines.push_back(line); }

    Point point;
    std::vector<Line> lines;
};

} // namespace polygon
