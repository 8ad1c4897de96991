#pragma once

#include "mpl/SolverBackEnd.h"

#include <string>

namespace mpl {

// The back-end of a solver code that this build has no optimiser for: its
// solve writes its message (if any) and answers 0.
class UnavailableSolver : public SolverBackEnd {
public:
    UnavailableSolver(Matrix* matrix, std::string message);
    ~UnavailableSolver() override;

    double solve() override;

private:
    std::string message_;
};

} // namespace mpl
