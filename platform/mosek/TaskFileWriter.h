#pragma once

#include "platform/mosek/MosekApi.h"

#include <iosfwd>
#include <string>
#include <vector>

namespace mosek {

// Writes a task's linear programme (minimise c'x + fixed term subject to
// row bounds on Ax and column bounds on x; a magnitude of 1e30 or more is
// infinite) in the task file formats that have a public description, chosen
// by the path's extension:
//   ".jtask" the JSON task format,
//   ".cbf"   the Conic Benchmark Format (version 3),
//   ".mps"   free MPS.
// Anything else, the binary ".task" included, answers MSK_RES_ERR_UNSUPPORTED.
// Numbers are written with the given significant digits in the C locale
// (without a precision, 17: every bit of a double survives the file);
// rows and columns get generic names by number ("R1", "C1", counted from 1);
// in MPS a fixed term is the cost of a column "ONE" fixed at 1.
class TaskFileWriter {
public:
    struct Entry {
        int row;
        double value;
    };
    struct Programme {
        std::vector<double> rowLower, rowUpper;
        std::vector<double> columnLower, columnUpper, cost;
        // Column-wise entries of A.
        std::vector<std::vector<Entry>> columns;
        double fixedTerm = 0.0;
    };

    TaskFileWriter(const Programme& programme, int precision);

    MSKrescodee write(const char* path) const;

private:
    void writeJson(std::ostream& out) const;
    void writeCbf(std::ostream& out) const;
    void writeMps(std::ostream& out) const;
    std::string number(double value) const;

    const Programme& programme_;
    int precision_;
};

} // namespace mosek
