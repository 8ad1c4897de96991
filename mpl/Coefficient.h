#pragma once

#include "clfbase/SlotPool.h"

namespace mpl {

class Constraint;

// Whether new coefficient values are stored (true) or stored as 0; switched off
// while a CoefficientResetter lives.
bool coefficientStoreEnabled();
void setCoefficientStoreEnabled(bool enabled);

// One entry of a column: its value in a row (the objective row for the cost).
class Coefficient {
public:
    // A programme's coefficients are made by the hundred thousand: slots of the pool.
    static void* operator new(std::size_t size) { return clf::SlotPool::allocate(size); }
    static void operator delete(void* slot, std::size_t size) noexcept { clf::SlotPool::release(slot, size); }

    Coefficient() = default;
    virtual ~Coefficient();
    Coefficient(const Coefficient&) = default;
    Coefficient& operator=(const Coefficient&) = default;

    virtual double value() const { return value_; }
    virtual double effectiveValue() const { return value_; }
    virtual void scale(double factor) { value_ *= factor; }

    // Stores the row, and the value unless coefficients are being reset.
    void set(Constraint* row, double value);
    Constraint* row() const { return row_; }

protected:
    double value_ = 0.0;
    Constraint* row_ = nullptr;
};

} // namespace mpl
