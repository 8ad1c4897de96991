/*
 * Adapts the DLO list of rigid solids in two places: it thins out nearly straight outline
 * vertices, measured against the size of each solid, and it moves solids by one fixed sequence of
 * motions. The base class holds the solids, and both steps change them in place.
 */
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
        // Read once, before any vertex goes, so that the whole walk uses the same tolerance.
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
            // Twice the area of the triangle of the three points. With area 1 and the points (0,
            // 0), (0.5, 0.000001), (1, 0) it is 0.000001, below 0.00001, so the middle one goes.
            // After a removal i stays, because the next vertex has moved into its place.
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
    // The translation comes first and the rotations follow about the frame's own origin and axes,
    // not the solid's; another order would end in another position.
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
    // The layer's first pass is this motion.
    dlo::LineContactList::moveShape(frame, coordinate, transformation, 0.0);
}

} // namespace zelk
