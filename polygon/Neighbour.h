#pragma once

#include "polygon/Point.h"

namespace polygon {

// The answer of a neighbour query of the crossing sweep: the ends of the
// nearest active line above or below a point, or, when none was found, the
// ends of the line the query was made for.
struct Neighbour {
    bool found = false;
    Point start;
    Point end;
};

} // namespace polygon
