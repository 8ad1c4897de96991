#pragma once

#include "platform/mosek/MosekApi.h"
#include "platform/mosek/TaskFileWriter.h"

#include <iosfwd>
#include <string>

namespace mosek {

class ClpTask;

// Reads back the free MPS that TaskFileWriter writes: the first N row is the
// objective, other N rows are free, the column ONE (fixed at 1, in the
// objective alone) is the fixed term. Numbers are read correctly rounded
// (strtod), so a replayed programme is the written one to the bit: Clp's own
// MPS reading moved last digits, and with them the path a round takes.
class TaskFileReader {
public:
    // False, with the line and the reason in error, for anything else.
    static bool read(std::istream& in, TaskFileWriter::Programme& programme, std::string& error);
    // Hands the programme to the task in one call.
    static MSKrescodee input(ClpTask& task, const TaskFileWriter::Programme& programme);
};

} // namespace mosek
