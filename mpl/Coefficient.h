#pragma once

namespace mpl {

class Constraint;

// Whether new coefficient values are stored (true) or stored as 0; switched off
// while a CoefficientResetter lives.
bool coefficientStoreEnabled();
void setCoefficientStoreEnabled(bool enabled);

// One entry of a column: its value in a row (the objective row for the cost).
class Coefficient {
public:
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
