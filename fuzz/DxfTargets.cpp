/*
 * Feeds raw bytes to the DXF reader and aborts when a line or point it produced has a coordinate
 * that is not finite. A clf::Exception from the reader counts as a normal refusal, and the
 * entities gathered up to then are still checked.
 */
#include "DxfTargets.h"
#include "FuzzTargets.h"

#include "clfbase/Exception.h"
#include "dxf/DxfBuffer.h"
#include "dxf/EntityList.h"
#include "geometry/IntersectLine.h"
#include "geometry/PointShape.h"
#include "kernel/Application.h"
#include "kernel/Project.h"

#include <QByteArray>

#include <cmath>
#include <cstdio>
#include <cstdlib>

namespace fuzz {

namespace {

// Rejects NaN as well as both infinities, in z too.
bool finite(const geometry::Point& point)
{
    return std::isfinite(point.x()) && std::isfinite(point.y()) && std::isfinite(point.z());
}

} // namespace

void readDxf(const uint8_t* data, size_t size)
{
    // Has to come first: the application fetched next is made there.
    setUp();
    clf::Application* application = clf::Application::instance();
    // A project that is already current is reused, unlike in the targets that start from a fresh
    // one.
    clf::Project* project = application->currentProject();
    if (!project) {
        project = application->createProject();
        clf::Project::setCurrentFileTag(project->fileVersionTag());
    }
    dxf::DxfBuffer reader;
    try {
        reader.readData(QByteArray(reinterpret_cast<const char*>(data), static_cast<int>(size)));
    } catch (const clf::Exception&) {
        // A unit declaration without its group 70: refused by message.
    }
    const std::unique_ptr<dxf::EntityList> entities = reader.takeEntities();
    for (geometry::IntersectShape* shape : entities->shapes()) {
        const auto* line = dynamic_cast<geometry::IntersectLine*>(shape);
        const auto* point = dynamic_cast<geometry::PointShape*>(shape);
        // Shapes of other kinds fail both casts and pass unchecked. A line from (0, 0, 0) to (inf,
        // 0, 0) aborts.
        if ((line && !(finite(*line->firstPoint()) && finite(*line->lastPoint()))) || (point && !finite(*point))) {
            std::fprintf(stderr, "a shape with a coordinate that is not a finite number\n");
            std::abort();
        }
    }
    // The construction lines of XLINEs would pile up over the runs.
    project->clearConstructionLines();
}

} // namespace fuzz
