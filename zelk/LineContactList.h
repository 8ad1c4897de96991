#pragma once

#include "dlo/LineContactList.h"

#include <vector>

namespace zelk {

// The slab's rigid solids: the DLO list with a tolerance for nearly
// collinear outline vertices relative to each solid's area, and one motion
// for placing and for the deformed view alike (translation, then the
// rotations about the frame's first, second and third axis).
class LineContactList : public dlo::LineContactList
{
public:
    explicit LineContactList(std::vector<dlo::LineContact*> lineContacts);
    ~LineContactList() override;

    // Drops every vertex whose triangle with its neighbours has twice-area
    // at most 1e-5 of the solid's area; solids of positive area only, and
    // never below three vertices.
    void removeCollinearVertices() override;
    // The mode is not read: the motion is the same in both passes.
    void moveSolid(geometry::Coordinate* frame, dlo::Solid* solid, const clf::Transformation& transformation,
                   double mode) override;
    // Nothing without a coordinate system; the mode is not read.
    void moveShape(geometry::Coordinate* frame, geometry::Coordinate* coordinate,
                   const clf::Transformation& transformation, double mode) override;
};

} // namespace zelk
