/*
 * Gives every zone load a line object of its own from construction, so line() has something to
 * refer to.
 */
#include "shape/area/ZoneLoadingFunction.h"

#include "clfbase/Exception.h"
#include "geometry/PolyLine.h"

namespace clf {

ZoneLoadingFunction::ZoneLoadingFunction() : line_(std::make_unique<geometry::PolyLine>()) {}

// Kept here because deleting the line needs the complete PolyLine type.
ZoneLoadingFunction::~ZoneLoadingFunction() = default;

void ZoneLoadingFunction::evaluate(LoadMoments&, const geometry::Point&, const geometry::Point&, bool) const
{
    throw Exception("Incorrect call to zone loading function.", 0, 0);
}

} // namespace clf
