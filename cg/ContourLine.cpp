/*
 * Frees the segments a contour line owns, on clearing and on destruction.
 */
#include "cg/ContourLine.h"

#include "geometry/StraightLine.h"

namespace cg {

ContourLine::~ContourLine()
{
    clearSegments();
}

void ContourLine::clearSegments()
{
    for (geometry::StraightLine* segment : segments_)
        delete segment;
    segments_.clear();
}

} // namespace cg
