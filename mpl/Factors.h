#pragma once

#include "clfbase/SlotPool.h"

namespace mpl {

// Multipliers of factored coefficients; the first one scales every factor.
class Factors {
public:
    // A vover line makes three per solve: slots of the pool.
    static void* operator new(std::size_t size) { return clf::SlotPool::allocate(size); }
    static void operator delete(void* slot, std::size_t size) noexcept { clf::SlotPool::release(slot, size); }

    Factors() = default;
    virtual ~Factors();
    Factors(const Factors&) = default;
    Factors& operator=(const Factors&) = default;

    virtual double factor(double argument) const;
    // index 0, 1 or 2.
    double multiplier(int index) const { return index >= 0 && index < 3 ? multipliers_[index] : 0.0; }

protected:
    double multipliers_[3] = {1.0, 1.0, 1.0};
};

} // namespace mpl
