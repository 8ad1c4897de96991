#pragma once

#include "dlo/Intersection.h"

namespace zelk {

// The crossing of two vover lines: the DLO intersection with the product's
// own type. The vover line makes it; the caller owns it.
class Intersection : public dlo::Intersection {
public:
    // The crossing's point, its flag and its two numbers.
    explicit Intersection(const dlo::Intersection& crossing)
        : dlo::Intersection(crossing)
    {
    }
    ~Intersection() override = default;
};

} // namespace zelk
