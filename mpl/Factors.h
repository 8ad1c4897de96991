#pragma once

namespace mpl {

// Multipliers of factored coefficients; the first one scales every factor.
class Factors {
public:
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
