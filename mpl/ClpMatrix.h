#pragma once

#include "mpl/SolverBackEnd.h"

#include <memory>

#include <CoinTypes.hpp>

#include <vector>

class ClpSimplex;

namespace mpl {

class Constraint;
class EventHandler;
class Variable;

// Back-end of solver code 5: one Clp simplex model kept in line with the
// matrix from solve to solve and solved by Clp's dual simplex.
class ClpMatrix : public SolverBackEnd {
public:
    explicit ClpMatrix(Matrix* matrix);
    ~ClpMatrix() override;

    double solve() override;
    // Simplex iterations of the last solve.
    int iterationCount() const;

private:
    // Columns gathered for one bulk addColumns call.
    struct ColumnBlock {
        std::vector<double> lower, upper, cost;
        std::vector<CoinBigIndex> starts{0};
        std::vector<int> rows;
        std::vector<double> values;
        void addEmpty();
        void addTo(ClpSimplex& model) const;
    };

    bool severalProblems() const;
    // Row bounds of its type; appended rows of other types get [rhs, rhs].
    bool rowBounds(const Constraint* row, bool appended, double& lower, double& upper) const;
    // A row inactive in the current problem is free while several problems exist.
    bool freedInCurrentProblem(const Constraint* row) const;
    void buildColumn(Variable* column, ColumnBlock& block) const;
    void writeCoefficient(int index, const Variable* column, const class Coefficient* coefficient);
    double readOutcome();

    std::unique_ptr<ClpSimplex> model_;
    std::unique_ptr<EventHandler> eventHandler_;
};

} // namespace mpl
