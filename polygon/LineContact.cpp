#include "polygon/LineContact.h"

namespace clf {

LineContact::LineContact(geometry::Point* first, geometry::Point* last)
    : geometry::StraightLine(first, last)
{
}

// The segment part refers to its points without owning them.
LineContact::~LineContact() = default;

} // namespace clf
