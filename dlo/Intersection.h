#pragma once

#include "lo/Intersection.h"

namespace dlo {

// The crossing of two discontinuities: the layout intersection (point and
// whether it lies on both) and two numbers for the product, 0 until set.
class Intersection : public lo::Intersection {
public:
    explicit Intersection(const lo::Intersection& crossing)
        : lo::Intersection(crossing)
    {
    }
    ~Intersection() override = default;

    double firstValue() const { return firstValue_; }
    void setFirstValue(double value) { firstValue_ = value; }
    double secondValue() const { return secondValue_; }
    void setSecondValue(double value) { secondValue_ = value; }

private:
    double firstValue_ = 0.0;
    double secondValue_ = 0.0;
};

} // namespace dlo
