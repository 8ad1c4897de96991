#pragma once

#include <memory>
#include <vector>

class ClpSimplex;

namespace mosek {

// Takes free columns out of a programme through the short rows held at 0 that
// define them (x = -(a y + b z) / c), solves the rest, and puts them back.
// A slab's programme has one such row per potential vover line, its free
// rotation against its two moment parts; Clp's presolve leaves them in, and
// the barrier's duals blew up on them. A free column in no other row than a
// longer one (the internal work's) stays in and is set from its row after
// the solve.
class FreeColumnSubstitution {
public:
    // Finds the rows to substitute through and builds the reduced programme;
    // the model itself is left as it is.
    explicit FreeColumnSubstitution(const ClpSimplex& model);
    ~FreeColumnSubstitution();
    FreeColumnSubstitution(const FreeColumnSubstitution&) = delete;
    FreeColumnSubstitution& operator=(const FreeColumnSubstitution&) = delete;

    // Whether any column was taken out (else the model itself is solved).
    bool active() const { return reduced_ != nullptr; }
    // The programme without the substituted columns and their rows, with the
    // model's tolerances, message handler and objective offset (only while active()).
    ClpSimplex& reduced() { return *reduced_; }
    // Puts the reduced programme's status, solution and basis back into the
    // model (where active): a substituted column from its row, that row's
    // multiplier from the column's dual constraint. Then sets each column
    // kept alone in a longer row from that row, and every activity from the
    // columns.
    void restore(ClpSimplex& model) const;
    // The model's row of each row of the reduced programme (only while active()).
    std::vector<int> modelRows() const;

private:
    struct Term {
        int index;
        double value;
    };
    struct Substitution {
        int column;
        int row;
        // The column's coefficient in its row, and its cost.
        double pivot;
        double cost;
        // The row's other columns, and the column's other rows.
        std::vector<Term> rowTerms;
        std::vector<Term> columnTerms;
    };

    // The column's value that satisfies its row exactly.
    static double fromRow(const Substitution& substitution, const double* x);

    std::vector<Substitution> substitutions_;
    // Columns kept, each alone in a longer row, set from it after the solve.
    std::vector<Substitution> settled_;
    // Where the model's rows and columns are in the reduced programme (-1: taken out).
    std::vector<int> reducedRow_;
    std::vector<int> reducedColumn_;
    std::unique_ptr<ClpSimplex> reduced_;
};

} // namespace mosek
