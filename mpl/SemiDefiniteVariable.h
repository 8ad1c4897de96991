#pragma once

#include "mpl/Variable.h"

#include <map>

namespace mpl {

// A symmetric matrix column of order d; its solution per problem is a primal
// matrix X and a dual matrix S, entry (i, j) kept under min(i, j) + d * max(i, j).
class SemiDefiniteVariable : public Variable {
public:
    class Properties : public Variable::Properties {
    public:
        using Variable::Properties::Properties;
        ~Properties() override;
        std::map<int, double> primalMatrix;
        std::map<int, double> dualMatrix;
    };

    explicit SemiDefiniteVariable(int dimension, bool active = true);
    ~SemiDefiniteVariable() override;
    SemiDefiniteVariable(const SemiDefiniteVariable&) = delete;
    SemiDefiniteVariable& operator=(const SemiDefiniteVariable&) = delete;

    void addProblem(Problem* problem) override;
    int dimension() const { return dimension_; }
    // d(d+1)/2: the packed lower triangle.
    int entryCount() const { return dimension_ * (dimension_ + 1) / 2; }
    // values: entryCount packed entries, column by column of the lower triangle;
    // non-zero ones are stored, zeros leave the map as it is.
    void setPrimalMatrix(const double* values, Problem* problem = nullptr);
    void setDualMatrix(const double* values, Problem* problem = nullptr);

private:
    void store(const double* values, Problem* problem, bool dual);

    int dimension_;
};

} // namespace mpl
