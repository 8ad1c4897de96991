#pragma once

#include "mpl/Coefficient.h"

namespace mpl {

class Factors;

// A coefficient whose value is its stored value times the factor of the current problem.
class FactoredCoefficient : public Coefficient {
public:
    explicit FactoredCoefficient(Factors* factors = nullptr, double argument = 0.0);
    ~FactoredCoefficient() override;
    FactoredCoefficient(const FactoredCoefficient&) = default;
    FactoredCoefficient& operator=(const FactoredCoefficient&) = default;

    double value() const override;
    double effectiveValue() const override { return value(); }
    Factors* factors() const { return factors_; }
    double argument() const { return argument_; }

private:
    Factors* factors_;
    double argument_;
};

} // namespace mpl
