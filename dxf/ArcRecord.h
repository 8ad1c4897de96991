#pragma once

#include <QString>

namespace dxf {

// An ARC entity: a circle's part turning anticlockwise from the start angle
// to the end angle, both in degrees. The layer is not read from the file.
struct ArcRecord {
    double centreX = 0.0, centreY = 0.0, centreZ = 0.0;
    double extrusionX = 0.0, extrusionY = 0.0, extrusionZ = 0.0;
    double radius = 0.0;
    double thickness = 0.0;
    double startAngle = 0.0, endAngle = 0.0;
    QString layer;
};

} // namespace dxf
