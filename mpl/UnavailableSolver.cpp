/*
 * Fulfils the solve contract without optimising: it does not read matrix_, and it flushes stdout
 * so that a message leaves the buffer at once.
 */
#include "mpl/UnavailableSolver.h"

#include <cstdio>

namespace mpl {

UnavailableSolver::UnavailableSolver(Matrix* matrix, std::string message)
    : SolverBackEnd(matrix), message_(std::move(message))
{
}

UnavailableSolver::~UnavailableSolver() = default;

double UnavailableSolver::solve()
{
    if (!message_.empty()) {
        std::fputs(message_.c_str(), stdout);
        std::fflush(stdout);
    }
    return 0.0;
}

} // namespace mpl
