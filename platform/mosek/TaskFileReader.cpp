/*
 * Parses a linear programme from sectioned MPS-style text and loads it into a Clp task. read fills
 * a Programme line by line, turning row and column names into indices in order of appearance;
 * input then flattens that Programme into the column-wise arrays and bound keys inputData takes.
 * Rows must be named before the columns, right-hand sides and ranges that refer to them, and
 * ranges must follow the right-hand sides they widen.
 */
#include "platform/mosek/TaskFileReader.h"

#include "platform/mosek/ClpTask.h"

#include <cmath>
#include <cstdlib>
#include <istream>
#include <sstream>
#include <unordered_map>

namespace mosek {

namespace {

// Stands for no bound in both directions, so a bound of 1e30 or more written out in the file reads
// as none.
const double infinity = 1e30;

// Derives the key from the two values alone: (0, 1e30) gives LO, (4, 4) FX, (1, 4) RA. Fixed needs
// exact equality, with no tolerance.
MSKboundkeye key(double lower, double upper)
{
    if (lower <= -infinity)
        return upper >= infinity ? MSK_BK_FR : MSK_BK_UP;
    if (upper >= infinity)
        return MSK_BK_LO;
    return lower == upper ? MSK_BK_FX : MSK_BK_RA;
}

} // namespace

// p must come in empty: row indices count from 0 here, while bounds and columns are appended to
// what p holds. On false, error names the last line read and p is left partly filled.
bool TaskFileReader::read(std::istream& in, TaskFileWriter::Programme& p, std::string& error)
{
    enum { None, Rows, Columns, Rhs, Ranges, Bounds } section = None;
    std::unordered_map<std::string, int> rowIndex, columnIndex;
    std::vector<char> rowType;
    std::string objective;
    std::string line;
    long lineNumber = 0;
    auto bad = [&](const char* why) {
        error = "line " + std::to_string(lineNumber) + ": " + why;
        return false;
    };
    // Finds a column or makes it with cost 0 and bounds [0, none). The four column vectors grow
    // together, so one index serves them all.
    auto column = [&](const std::string& name) {
        auto found = columnIndex.find(name);
        if (found != columnIndex.end())
            return found->second;
        const int j = static_cast<int>(p.cost.size());
        columnIndex.emplace(name, j);
        p.cost.push_back(0.0);
        p.columnLower.push_back(0.0);
        p.columnUpper.push_back(infinity);
        p.columns.emplace_back();
        return j;
    };
    // The whole word must be a finite number: 12x, inf and an overflowing 1e999 are all refused.
    auto number = [](const std::string& text, double& value) {
        char* end = nullptr;
        value = std::strtod(text.c_str(), &end);
        return end && *end == '\0' && std::isfinite(value);
    };
    while (std::getline(in, line)) {
        ++lineNumber;
        if (line.empty() || line[0] == '*')
            continue;
        std::istringstream fields(line);
        std::vector<std::string> f;
        for (std::string word; fields >> word;)
            f.push_back(word);
        if (f.empty())
            continue;
        // Only a line starting with a space holds data; anything else, a tab included, is taken as
        // a section heading.
        if (line[0] != ' ') {
            if (f[0] == "NAME")
                section = None;
            else if (f[0] == "ROWS")
                section = Rows;
            else if (f[0] == "COLUMNS")
                section = Columns;
            else if (f[0] == "RHS")
                section = Rhs;
            else if (f[0] == "RANGES")
                section = Ranges;
            else if (f[0] == "BOUNDS")
                section = Bounds;
            else if (f[0] == "ENDATA")
                break;
            else
                return bad("unknown section");
            continue;
        }
        double value = 0.0;
        switch (section) {
        case Rows:
            if (f.size() != 2)
                return bad("a row needs a type and a name");
            // The first N row is the objective and gets no row index, so later rows are not
            // shifted by it. A further N row is kept as a row free on both sides.
            if (f[0] == "N" && objective.empty()) {
                objective = f[1];
                break;
            }
            rowIndex.emplace(f[1], static_cast<int>(rowType.size()));
            rowType.push_back(f[0][0]);
            p.rowLower.push_back(f[0] == "G" || f[0] == "E" ? 0.0 : -infinity);
            p.rowUpper.push_back(f[0] == "L" || f[0] == "E" ? 0.0 : infinity);
            break;
        case Columns: {
            // A name plus whole pairs makes an odd count: 3 fields for one entry, 5 for two.
            if (f.size() < 3 || f.size() % 2 == 0)
                return bad("a column needs row and value pairs");
            const int j = column(f[0]);
            for (size_t k = 1; k + 1 < f.size(); k += 2) {
                if (!number(f[k + 1], value))
                    return bad("not a number");
                // Must come before the row lookup, since the objective is not in rowIndex. A
                // repeated cost replaces the earlier one, while a repeated row adds a second
                // entry.
                if (f[k] == objective) {
                    p.cost[j] = value;
                    continue;
                }
                auto row = rowIndex.find(f[k]);
                if (row == rowIndex.end())
                    return bad("unknown row");
                p.columns[j].push_back({row->second, value});
            }
            break;
        }
        case Rhs:
        case Ranges:
            // Field 0 is the set's name, which is skipped without being compared, so several sets
            // would all apply to the same rows.
            for (size_t k = 1; k + 1 < f.size(); k += 2) {
                if (!number(f[k + 1], value))
                    return bad("not a number");
                auto row = rowIndex.find(f[k]);
                if (row == rowIndex.end())
                    return bad("unknown row");
                const int i = row->second;
                const char type = rowType[i];
                if (section == Rhs) {
                    // Only the sides the row's type made finite move: with 10, G becomes [10,
                    // none), L (none, 10] and E [10, 10].
                    if (type != 'N' && p.rowLower[i] > -infinity)
                        p.rowLower[i] = value;
                    if (type != 'N' && p.rowUpper[i] < infinity)
                        p.rowUpper[i] = value;
                } else if (type == 'G' || (type == 'E' && value > 0)) {
                    // The range is measured from the side already set. With a right-hand side of
                    // 10 and a range of 3, G gives [10, 13] and L [7, 10]; E gives [10, 13], or
                    // [7, 10] for -3.
                    p.rowUpper[i] = p.rowLower[i] + std::fabs(value);
                } else if (type == 'L' || type == 'E') {
                    p.rowLower[i] = p.rowUpper[i] - std::fabs(value);
                }
            }
            break;
        case Bounds: {
            if (f.size() < 3)
                return bad("a bound needs a type, a set and a column");
            // A column without entries may first appear here, and is then created.
            const int j = column(f[2]);
            // These two types take no value, so they are settled before one is demanded. MI leaves
            // the upper bound as it was.
            if (f[0] == "FR" || f[0] == "MI") {
                p.columnLower[j] = -infinity;
                if (f[0] == "FR")
                    p.columnUpper[j] = infinity;
                break;
            }
            if (f.size() < 4 || !number(f[3], value))
                return bad("a bound needs a value");
            if (f[0] == "FX")
                p.columnLower[j] = p.columnUpper[j] = value;
            else if (f[0] == "LO")
                p.columnLower[j] = value;
            else if (f[0] == "UP")
                p.columnUpper[j] = value;
            else
                return bad("unknown bound type");
            break;
        }
        default:
            return bad("data outside a section");
        }
    }
    // The fixed term.
    auto one = columnIndex.find("ONE");
    // A constant in the objective is carried as the cost of a column ONE fixed at 1. It must be
    // the last column and touch no row, so that popping it moves no other index: as column 4 of 5
    // with cost 2.5, it leaves 4 columns and a fixed term of 2.5. Without it, p.fixedTerm is not
    // touched.
    if (one != columnIndex.end()) {
        const int j = one->second;
        if (j != static_cast<int>(p.cost.size()) - 1 || !p.columns[j].empty() || p.columnLower[j] != 1.0
            || p.columnUpper[j] != 1.0)
            return bad("the column ONE is not the fixed term");
        p.fixedTerm = p.cost[j];
        p.cost.pop_back();
        p.columnLower.pop_back();
        p.columnUpper.pop_back();
        p.columns.pop_back();
    }
    return true;
}

MSKrescodee TaskFileReader::input(ClpTask& task, const TaskFileWriter::Programme& p)
{
    const int rows = static_cast<int>(p.rowLower.size());
    const int columns = static_cast<int>(p.cost.size());
    std::vector<MSKint32t> begin(columns), end(columns), index;
    std::vector<double> value;
    std::vector<MSKboundkeye> rowKeys(rows), columnKeys(columns);
    for (int j = 0; j < columns; ++j) {
        // Entries lie column after column, end being one past the last: columns of 2, 0 and 3
        // entries give begin 0, 2, 2 and end 2, 2, 5.
        begin[j] = static_cast<MSKint32t>(index.size());
        for (const TaskFileWriter::Entry& entry : p.columns[j]) {
            index.push_back(entry.row);
            value.push_back(entry.value);
        }
        end[j] = static_cast<MSKint32t>(index.size());
        columnKeys[j] = key(p.columnLower[j], p.columnUpper[j]);
    }
    for (int i = 0; i < rows; ++i)
        rowKeys[i] = key(p.rowLower[i], p.rowUpper[i]);
    // The counts serve as both the maximum and the actual sizes, so no room is asked for beyond
    // the programme itself.
    return task.inputData(rows, columns, rows, columns, p.cost.data(), p.fixedTerm, begin.data(), end.data(),
                          index.data(), value.data(), rowKeys.data(), p.rowLower.data(), p.rowUpper.data(),
                          columnKeys.data(), p.columnLower.data(), p.columnUpper.data());
}

} // namespace mosek
