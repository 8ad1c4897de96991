#include "zelk/LineContactList.h"

#include "dlo/Solid.h"

#include "geometry/Coordinate.h"
#include "geometry/Transformation.h"
#include "shape/Point.h"

#include <cmath>
#include <utility>

namespace zelk {

LineContactList::LineContactList(std::vector<dlo::LineContact*> lineContacts)
    : dlo::LineContactList(std::move(lineContacts))
{
}

LineContactList::~LineContactList() = default;

void LineContactList::removeCollinearVertices()
{
    for (dlo::Solid* solid : polygons()) {
        if (!solid)
            continue;
        const double area = solid->area();
        // Grounds run clockwise and degenerate outlines have nothing to scale by.
        if (!(area > 0.0))
            continue;
        int i = 0;
        while (i < solid->numPoints() && solid->numPoints() >= 4) {
            const int n = solid->numPoints();
            const clf::Point* previous = solid->point((i + n - 1) % n);
            const clf::Point* current = solid->point(i);
            const clf::Point* next = solid->point((i + 1) % n);
            if (!previous || !current || !next) {
                ++i;
                continue;
            }
            const double cross = (current->y() - previous->y()) * (next->x() - current->x())
                - (next->y() - current->y()) * (current->x() - previous->x());
            if (std::fabs(cross) / area <= 1e-5) {
                solid->removeOutlineVertex(i);
                // A vertex the solid keeps (an outline without its edges)
                // must not stop the walk.
                if (solid->numPoints() == n)
                    ++i;
            } else {
                ++i;
            }
        }
    }
}

void LineContactList::moveSolid(geometry::Coordinate* frame, dlo::Solid* solid,
                                const clf::Transformation& transformation, double mode)
{
    (void)mode;
    if (!frame || !solid)
        return;
    const geometry::Point origin = frame->origin();
    solid->translateWithDiagrams(geometry::Vector(transformation.x(), transformation.y(), transformation.z()));
    solid->rotateWithDiagrams(origin, frame->xAxis(), transformation.rx());
    solid->rotateWithDiagrams(origin, frame->yAxis(), transformation.ry());
    solid->rotateWithDiagrams(origin, frame->zAxis(), transformation.rz());
}

void LineContactList::moveShape(geometry::Coordinate* frame, geometry::Coordinate* coordinate,
                                const clf::Transformation& transformation, double mode)
{
    (void)mode;
    if (!frame || !coordinate)
        return;
    // The axes are read before the move: the frame may be the one moved.
    const geometry::Point origin = frame->origin();
    const geometry::Vector a1 = frame->xAxis();
    const geometry::Vector a2 = frame->yAxis();
    const geometry::Vector a3 = frame->zAxis();
    coordinate->translate(geometry::Vector(transformation.x(), transformation.y(), transformation.z()));
    coordinate->rotate(origin, a1, transformation.rx());
    coordinate->rotate(origin, a2, transformation.ry());
    coordinate->rotate(origin, a3, transformation.rz());
}

} // namespace zelk
