#pragma once

#include "mpl/Factors.h"

#include <utility>
#include <vector>

namespace mpl {

class Problem;

// A factor per problem: factored coefficients take the factor of the current problem.
class ProblemFactors : public Factors {
public:
    ProblemFactors();
    ~ProblemFactors() override;
    // Owns its entries: never copied.
    ProblemFactors(const ProblemFactors&) = delete;
    ProblemFactors& operator=(const ProblemFactors&) = delete;

    void addFactor(Problem* problem, double value);
    // First multiplier times the problem's factor; an unknown problem writes the
    // internal-error line and gives 1.
    double factor(const Problem* problem, double argument) const;
    // The factor of the current problem of the current matrix.
    double factor(double argument) const override;
    // The problem's factor times the first multiplier, without a report when
    // the problem has none (then false).
    bool findFactor(const Problem* problem, double& value) const;
    bool allZero() const { return allZero_; }
    int count() const { return static_cast<int>(entries_.size()); }

private:
    std::vector<std::pair<Problem*, double>> entries_;
    bool allZero_ = true;
};

} // namespace mpl
