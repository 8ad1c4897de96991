#pragma once

#include "geometry/Point.h"

#include <QStringList>

#include <map>

namespace clf {
class Point;
}

namespace lo {

// a before b by x, then y, then z, each compared exactly: equal points are
// not less than each other.
bool lessByPosition(const geometry::Point& a, const geometry::Point& b);

struct LessByPosition {
    bool operator()(const geometry::Point& a, const geometry::Point& b) const { return lessByPosition(a, b); }
};

using EvolvingVertexMap = std::map<geometry::Point, clf::Point*, LessByPosition>;
// Node positions whose movement did not reach the geometry, each paired
// with the other end of a stretch it bounds (both ways).
using NotEvolvedMap = std::multimap<geometry::Point, geometry::Point, LessByPosition>;

// The vertex points next to evolving boundaries, by position; an evolution
// step empties and refills it, the nodes found here are the ones that move.
EvolvingVertexMap& evolvingVertices();
// What the last evolution step could not move.
NotEvolvedMap& notEvolvedPoints();
// A node's coordinate as messages give it: where it lies in the drawing
// (also while the solve works in the slab's own frame), in the shortest form
// that reads back as the same number.
QString drawingXText(double x);
QString drawingYText(double y);
// One "(x1, y1)-(x2, y2)" per stretch of the not-evolved map whose both
// ends are keys, the smaller end first, each stretch once.
QStringList notEvolvedStretches();

} // namespace lo
