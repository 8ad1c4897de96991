#pragma once

class ClpSimplex;

namespace mosek {

// A barrier leaves its own flags in the model's status array (the bounds it
// kept, the columns it fixed), and Clp's postsolve and a simplex after it read
// them as a basis: as fake bounds the dual simplex cannot reconcile, which
// ends the process on an assertion of Clp's. This gives every row the status
// basic and every column the status of its value: at the bound it sits on,
// fixed where its bounds meet, free at 0 where it has none, else superbasic.
// The values themselves are kept.
void setStatusFromPoint(ClpSimplex& model);

} // namespace mosek
