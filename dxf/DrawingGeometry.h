#pragma once

#include "geometry/Point.h"

#include <QByteArray>

namespace clf {

// The circular arc from p1 to p2 that subtends theta (radians): its centre,
// radius and start and end angles (radians, not brought into a range). From
// start to end counterclockwise the arc runs from p1 to p2 for a positive
// theta, from p2 to p1 for a negative one. theta 0 gives the centre at the
// origin, angles 0 and radius 1e30. Always true.
bool arcFromChord(geometry::Point& centre, double& startAngle, double& endAngle, double& radius,
                  const geometry::Point& p1, const geometry::Point& p2, double theta);

// The arc of arcFromChord as one value.
struct ChordArc {
    geometry::Point centre;
    double start = 0.0;
    double end = 0.0;
    double radius = 0.0;
};
ChordArc chordArc(const geometry::Point& p1, const geometry::Point& p2, double theta);

// The plan extent of the current project (all 0 without one or for an
// empty box).
void drawingExtent(double& xmin, double& xmax, double& ymin, double& ymax);
struct DrawingBox {
    double xmin = 0.0;
    double xmax = 0.0;
    double ymin = 0.0;
    double ymax = 0.0;
};
DrawingBox drawingBox();

// The creator line's text: display name, version and the maker's address.
QByteArray drawingCreator();

// The local date and time as the strftime pattern gives it.
QByteArray drawingDate(const char* pattern);

} // namespace clf
