/*
 * Computes circular arcs from a chord and the angle it subtends, the plan extent of the current
 * project, and the creator and date texts. The forms that return a struct only wrap those with
 * output parameters, and nothing is kept between calls.
 */
#include "dxf/DrawingGeometry.h"

#include "clfbase/BoundingBox.h"
#include "clfbase/Numeric.h"
#include "kernel/Application.h"
#include "kernel/Project.h"

#include <cmath>
#include <ctime>

namespace clf {

namespace {
}

bool arcFromChord(geometry::Point& centre, double& startAngle, double& endAngle, double& radius,
                  const geometry::Point& p1, const geometry::Point& p2, double theta)
{
    const double midX = (p1.x() + p2.x()) / 2.0;
    const double midY = (p1.y() + p2.y()) / 2.0;
    const double chord = p1.distance(p2);
    // The tangent below grows without bound as theta nears 0, so such a chord counts as straight.
    if (compareWithTolerance(theta, "!=", 0.0)) {
        const double dx = p2.x() - p1.x();
        const double dy = p2.y() - p1.y();
        // Distance from the chord's middle to the centre, in chord lengths. From (0, 0) to (2, 0)
        // with theta pi/2 it is 0.5, so the radius is sqrt(0.5) * 2 = 1.414 and the centre (1, 1),
        // left of the chord; theta -pi/2 gives -0.5 and (1, -1).
        const double offset = std::tan((clf::pi - theta) / 2.0) / 2.0;
        radius = std::sqrt(offset * offset + 0.25) * chord;
        centre.setCoordinates(midX - offset * dy, midY + offset * dx, 0.0);
        const double direction = std::atan2(dy, dx);
        const double half = std::fabs(theta) / 2.0;
        const double sign = theta >= 0.0 ? 1.0 : -1.0;
        // In that example the angles are -3pi/4 and -pi/4, for -pi/2 they are pi/4 and 3pi/4:
        // start lies below end for both signs.
        startAngle = direction - half - sign * clf::pi / 2.0;
        endAngle = direction + half - sign * clf::pi / 2.0;
    } else {
        centre.setCoordinates(0.0, 0.0, 0.0);
        startAngle = 0.0;
        endAngle = 0.0;
        radius = 1e30;
    }
    return true;
}

ChordArc chordArc(const geometry::Point& p1, const geometry::Point& p2, double theta)
{
    ChordArc arc;
    arcFromChord(arc.centre, arc.start, arc.end, arc.radius, p1, p2, theta);
    return arc;
}

DrawingBox drawingBox()
{
    DrawingBox box;
    drawingExtent(box.xmin, box.xmax, box.ymin, box.ymax);
    return box;
}

void drawingExtent(double& xmin, double& xmax, double& ymin, double& ymax)
{
    xmin = xmax = ymin = ymax = 0.0;
    Application* app = Application::instance();
    Project* project = app ? app->currentProject() : nullptr;
    if (!project)
        return;
    project->updateBoundingBox();
    const BoundingBox& box = project->boundingBox();
    if (box.isEmpty())
        return;
    xmin = box.minX();
    xmax = box.maxX();
    ymin = box.minY();
    ymax = box.maxY();
}

QByteArray drawingCreator()
{
    Application* app = Application::instance();
    const QString name = app ? app->displayName() : QString();
    return (name + Application::versionText() + QStringLiteral("  -  www.quellmarch.com")).toLocal8Bit();
}

QByteArray drawingDate(const char* pattern)
{
    const std::time_t now = std::time(nullptr);
    std::tm local{};
    localtime_r(&now, &local);
    char text[128];
    // strftime returns 0 when the text and its terminator do not fit the buffer; the date is then
    // empty.
    const std::size_t length = std::strftime(text, sizeof text, pattern, &local);
    return QByteArray(text, static_cast<int>(length));
}

} // namespace clf
