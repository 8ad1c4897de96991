#pragma once

#include <vector>

namespace mosek {

// What a task's barriers leave for its next ones, whose programmes after
// presolve have mostly the same rows (a late adaptive round adds a few vover
// lines; a retry solves the same programme): the pivot order MUMPS took last,
// by the rows of the task's own programme, and the size of Clp's own factor.
struct OrderingHistory {
    // Place in the last pivot order of each row of the programme (-1: not in it).
    std::vector<int> position;
    int rows = 0;
    // MUMPS's estimate of the operations with the last order SCOTCH made.
    double freshOperations = 0.0;
    // Entries of Clp's own factor where it was last ordered.
    int ownSize = 0;
};

} // namespace mosek
