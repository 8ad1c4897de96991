/*
 * Passes the two points to the base contact and takes ownership of the three motions; the
 * destructor is defined here because deleting them needs their complete type, which the header
 * only declares.
 */
#include "dlo/LineContact.h"

#include "geometry/Transformation.h"

namespace dlo {

LineContact::LineContact(geometry::Point* start, geometry::Point* end, clf::Transformation* transformation,
                         clf::Transformation* discontinuityTransformation,
                         clf::Transformation* potentialTransformation, Discontinuity* discontinuity)
    : clf::LineContact(start, end),
      transformation_(transformation),
      discontinuityTransformation_(discontinuityTransformation),
      potentialTransformation_(potentialTransformation),
      discontinuity_(discontinuity)
{
}

LineContact::~LineContact() = default;

} // namespace dlo
