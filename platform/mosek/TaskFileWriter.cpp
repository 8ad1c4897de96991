/*
 * Turns one linear programme, stored column by column, into a text file in one of three formats.
 * write() chooses a private writer from the path's ending, opens the file and passes it the
 * stream; each writer walks the same Programme on its own terms. The programme's values all go
 * through number(), so infinity and precision look alike in each format. The Programme is held by
 * reference and must outlive the writer. Nothing here checks it: lower, upper, cost and columns
 * must agree in length, and each entry's row must lie within the rows.
 */
#include "platform/mosek/TaskFileWriter.h"

#include <cmath>
#include <fstream>
#include <locale>
#include <sstream>

namespace mosek {

namespace {

const double infinite = 1e30;

// The limit itself counts as infinite, and so does a real IEEE infinity; a NaN is neither below
// nor above.
bool below(double value) { return value <= -infinite; }
bool above(double value) { return value >= infinite; }

bool endsWith(const std::string& text, const char* ending)
{
    const std::string tail(ending);
    // The size test comes first because the subtraction is unsigned and would wrap for a text
    // shorter than the ending. Case matters: "a.MPS" does not end with ".mps".
    return text.size() >= tail.size() && text.compare(text.size() - tail.size(), tail.size(), tail) == 0;
}

// The tests run from the most special case down, so each may rely on the earlier ones having
// failed. Bounds (-1e30, 5) give "up", (0, 1e30) "lo", (2, 2) "fx" and (1, 4) "ra". Equality is
// exact, so bounds that differ in the last digit are a range.
const char* boundKey(double lower, double upper)
{
    if (below(lower) && above(upper))
        return "fr";
    if (lower == upper)
        return "fx";
    if (below(lower))
        return "up";
    if (above(upper))
        return "lo";
    return "ra";
}

std::string columnName(std::size_t j) { return "C" + std::to_string(j + 1); }
std::string rowName(std::size_t i) { return "R" + std::to_string(i + 1); }

// Chunks of consecutive members of one cone ("L+ 3"), as CBF lists a domain.
class Chunks {
public:
    void add(const char* cone)
    {
        // Only the last chunk can grow, which keeps the order of the calls: L+, L+, F, L+ is
        // written as the header "4 3" and then "L+ 2", "F 1", "L+ 1".
        if (!chunks_.empty() && chunks_.back().first == cone)
            ++chunks_.back().second;
        else
            chunks_.emplace_back(cone, 1);
        ++members_;
    }
    void write(std::ostream& out) const
    {
        out << members_ << ' ' << chunks_.size() << '\n';
        for (const auto& chunk : chunks_)
            out << chunk.first << ' ' << chunk.second << '\n';
    }

private:
    std::vector<std::pair<std::string, int>> chunks_;
    int members_ = 0;
};

} // namespace

// A precision of zero or less counts as not given and becomes 17.
TaskFileWriter::TaskFileWriter(const Programme& programme, int precision)
    : programme_(programme)
    , precision_(precision > 0 ? precision : 17)
{
}

std::string TaskFileWriter::number(double value) const
{
    std::ostringstream text;
    // A locale with a decimal comma would otherwise put commas into the numbers, which the formats
    // use or read differently.
    text.imbue(std::locale::classic());
    text.precision(precision_);
    // Infinite values are clamped to the limit, so the file holds 1e+30 and not "inf", which is no
    // JSON number.
    text << (below(value) ? -infinite : above(value) ? infinite : value);
    return text.str();
}

MSKrescodee TaskFileWriter::write(const char* path) const
{
    if (!path)
        return MSK_RES_ERR_ARGUMENT;
    const std::string name(path);
    // The writer is chosen before the file is opened: opening truncates, and an unsupported ending
    // must leave an existing file as it was.
    void (TaskFileWriter::*writer)(std::ostream&) const = nullptr;
    if (endsWith(name, ".jtask"))
        writer = &TaskFileWriter::writeJson;
    else if (endsWith(name, ".cbf"))
        writer = &TaskFileWriter::writeCbf;
    else if (endsWith(name, ".mps"))
        writer = &TaskFileWriter::writeMps;
    else
        return MSK_RES_ERR_UNSUPPORTED;
    std::ofstream out(name, std::ios::binary | std::ios::trunc);
    if (!out)
        return MSK_RES_ERR_FILE;
    (this->*writer)(out);
    // Closing flushes the buffer, so an error such as a full disk may show only now; the stream is
    // tested afterwards. A failed write can leave a partial file behind.
    out.close();
    return out ? MSK_RES_OK : MSK_RES_ERR_FILE;
}

void TaskFileWriter::writeJson(std::ostream& out) const
{
    const Programme& p = programme_;
    const std::size_t rows = p.rowLower.size();
    const std::size_t columns = p.columnLower.size();
    // The entry count stands in the INFO block, ahead of the entries, so it is summed beforehand.
    std::size_t entries = 0;
    for (const auto& column : p.columns)
        entries += column.size();

    auto list = [&](std::size_t count, auto item) {
        out << '[';
        for (std::size_t k = 0; k < count; ++k)
            out << (k ? "," : "") << item(k);
        out << ']';
    };
    // Nothing is escaped: the texts passed in are generated names, bound keys and "cont", none of
    // which holds a quote or a backslash.
    auto quoted = [](const std::string& text) { return '"' + text + '"'; };

    out << "{\n\"$schema\":\"http://mosek.com/json/schema#\",\n\"Task/name\":\"\",\n";
    out << "\"Task/INFO\":{\"numvar\":" << columns << ",\"numcon\":" << rows
        << ",\"numcone\":0,\"numbarvar\":0,\"numanz\":" << entries << ",\"numsymmat\":0},\n";
    // Names, bound keys and bounds of the variables or the constraints.
    auto items = [&](std::size_t count, std::string (*name)(std::size_t), const std::vector<double>& lower,
                     const std::vector<double>& upper) {
        // The object is left open on return, so that the variables can add their "type" list; the
        // caller writes the closing brace.
        out << "{\"name\":";
        list(count, [&](std::size_t k) { return quoted(name(k)); });
        out << ",\n\"bk\":";
        list(count, [&](std::size_t k) { return quoted(boundKey(lower[k], upper[k])); });
        out << ",\n\"bl\":";
        list(count, [&](std::size_t k) { return number(lower[k]); });
        out << ",\n\"bu\":";
        list(count, [&](std::size_t k) { return number(upper[k]); });
    };
    out << "\"Task/data\":{\n\"var\":";
    items(columns, columnName, p.columnLower, p.columnUpper);
    out << ",\n\"type\":";
    list(columns, [&](std::size_t) { return quoted("cont"); });
    out << "},\n\"con\":";
    items(rows, rowName, p.rowLower, p.rowUpper);

    // The objective is sparse, and both lists below follow this one order. Costs (0, 5, 0, 2) give
    // subj [1,3] and val [5,2].
    std::vector<std::size_t> costed;
    for (std::size_t j = 0; j < columns; ++j)
        if (p.cost[j] != 0.0)
            costed.push_back(j);
    out << "},\n\"objective\":{\"sense\":\"min\",\"name\":\"obj\",\"c\":{\"subj\":";
    list(costed.size(), [&](std::size_t k) { return std::to_string(costed[k]); });
    out << ",\"val\":";
    list(costed.size(), [&](std::size_t k) { return number(p.cost[costed[k]]); });
    out << "},\"cfix\":" << number(p.fixedTerm) << "},\n";

    // The k-th items of the three lists make up one entry. Indices count from 0 although the names
    // count from 1: subj 0 is the column C1.
    std::vector<std::size_t> entryRow, entryColumn;
    std::vector<double> entryValue;
    for (std::size_t j = 0; j < columns; ++j)
        for (const Entry& entry : p.columns[j]) {
            entryRow.push_back(static_cast<std::size_t>(entry.row));
            entryColumn.push_back(j);
            entryValue.push_back(entry.value);
        }
    out << "\"A\":{\"subi\":";
    list(entryRow.size(), [&](std::size_t k) { return std::to_string(entryRow[k]); });
    out << ",\n\"subj\":";
    list(entryColumn.size(), [&](std::size_t k) { return std::to_string(entryColumn[k]); });
    out << ",\n\"val\":";
    list(entryValue.size(), [&](std::size_t k) { return number(entryValue[k]); });
    out << "}\n}\n}\n";
}

void TaskFileWriter::writeCbf(std::ostream& out) const
{
    // Conic form: each variable lies in a domain (F, L+, L-, L=) and each
    // constraint is a'x + b in a cone. Row bounds and the column bounds a
    // domain cannot say become constraints, grouped by cone so that each
    // cone is one chunk: first every L+, then every L-, then every L=.
    const Programme& p = programme_;
    const std::size_t rows = p.rowLower.size();
    const std::size_t columns = p.columnLower.size();

    Chunks domains;
    std::vector<bool> boundRows(columns, false);
    for (std::size_t j = 0; j < columns; ++j) {
        const double l = p.columnLower[j], u = p.columnUpper[j];
        if (l == 0.0 && u == 0.0)
            domains.add("L=");
        else if (l == 0.0 && above(u))
            domains.add("L+");
        else if (below(l) && u == 0.0)
            domains.add("L-");
        else {
            // A column with any other bounds is declared free, and its finite bounds become
            // constraints of their own. For 0 <= x <= 5 these are x in L+ and x - 5 in L-.
            domains.add("F");
            boundRows[j] = !(below(l) && above(u));
        }
    }

    // A constraint: the original row (or -1 - column for a bound) and its constant.
    struct Constraint {
        // The offset of one keeps column 0 (-1) apart from row 0; the same expression, -1 -
        // source, gives the column back.
        long source;
        double constant;
    };
    std::vector<Constraint> byCone[3]; // L+, L-, L=
    for (std::size_t i = 0; i < rows; ++i) {
        const double l = p.rowLower[i], u = p.rowUpper[i];
        // An equality needs one constraint, a two-sided row two: 1 <= a'x <= 4 becomes a'x - 1 in
        // L+ and a'x - 4 in L-. A free row adds none, so its entries do not reach the file.
        if (l == u) {
            byCone[2].push_back({long(i), -l});
            continue;
        }
        if (!below(l))
            byCone[0].push_back({long(i), -l});
        if (!above(u))
            byCone[1].push_back({long(i), -u});
    }
    for (std::size_t j = 0; j < columns; ++j) {
        if (!boundRows[j])
            continue;
        const double l = p.columnLower[j], u = p.columnUpper[j];
        const long source = -1 - long(j);
        if (l == u) {
            byCone[2].push_back({source, -l});
            continue;
        }
        if (!below(l))
            byCone[0].push_back({source, -l});
        if (!above(u))
            byCone[1].push_back({source, -u});
    }

    // Must stay in the order of byCone's three lists, as one index serves both.
    const char* cones[3] = {"L+", "L-", "L="};
    Chunks constraints;
    // The constraint indices each row and each bounded column stands in.
    std::vector<std::vector<std::size_t>> ofRow(rows), ofColumn(columns);
    std::vector<std::pair<std::size_t, double>> constants;
    // Constraints are numbered in the order the chunks declare them, since a file's coordinates
    // refer to that position and not to the original row.
    std::size_t index = 0;
    for (int cone = 0; cone < 3; ++cone)
        for (const Constraint& constraint : byCone[cone]) {
            constraints.add(cones[cone]);
            if (constraint.source >= 0)
                ofRow[std::size_t(constraint.source)].push_back(index);
            else
                ofColumn[std::size_t(-1 - constraint.source)].push_back(index);
            if (constraint.constant != 0.0)
                constants.emplace_back(index, constraint.constant);
            ++index;
        }

    // Collected apart because the number of coordinates has to precede them, and a row with two
    // finite bounds repeats its entries once for each constraint.
    std::ostringstream coordinates;
    coordinates.imbue(std::locale::classic());
    std::size_t coordinateCount = 0;
    for (std::size_t j = 0; j < columns; ++j) {
        for (const Entry& entry : p.columns[j])
            for (std::size_t k : ofRow[std::size_t(entry.row)]) {
                coordinates << k << ' ' << j << ' ' << number(entry.value) << '\n';
                ++coordinateCount;
            }
        for (std::size_t k : ofColumn[j]) {
            coordinates << k << ' ' << j << " 1\n";
            ++coordinateCount;
        }
    }

    out << "VER\n3\n\nOBJSENSE\nMIN\n\nVAR\n";
    domains.write(out);
    out << "\nCON\n";
    constraints.write(out);
    std::size_t costed = 0;
    for (std::size_t j = 0; j < columns; ++j)
        costed += p.cost[j] != 0.0;
    // Coordinates not listed are zero in this format, so a section without any is left out whole.
    if (costed > 0) {
        out << "\nOBJACOORD\n" << costed << '\n';
        for (std::size_t j = 0; j < columns; ++j)
            if (p.cost[j] != 0.0)
                out << j << ' ' << number(p.cost[j]) << '\n';
    }
    if (p.fixedTerm != 0.0)
        out << "\nOBJBCOORD\n" << number(p.fixedTerm) << '\n';
    if (coordinateCount > 0)
        out << "\nACOORD\n" << coordinateCount << '\n' << coordinates.str();
    if (!constants.empty()) {
        out << "\nBCOORD\n" << constants.size() << '\n';
        for (const auto& constant : constants)
            out << constant.first << ' ' << number(constant.second) << '\n';
    }
}

void TaskFileWriter::writeMps(std::ostream& out) const
{
    const Programme& p = programme_;
    const std::size_t rows = p.rowLower.size();
    const std::size_t columns = p.columnLower.size();
    // "FREE" tells readers that guess the layout (Clp's) that fields are
    // separated by blanks, not placed in columns.
    out << "NAME LP_mosek FREE\nROWS\n N obj\n";
    for (std::size_t i = 0; i < rows; ++i) {
        // A row with two different finite bounds is typed G on its lower bound; the RANGES section
        // adds the upper one.
        const double l = p.rowLower[i], u = p.rowUpper[i];
        // A free row constrains nothing: a second N row, which readers keep or drop.
        const char* type = below(l) && above(u) ? "N" : l == u ? "E" : below(l) ? "L" : "G";
        out << ' ' << type << ' ' << rowName(i) << '\n';
    }
    out << "COLUMNS\n";
    for (std::size_t j = 0; j < columns; ++j) {
        const std::string name = columnName(j);
        // A column is declared by its entries: one without any is given its cost, even 0.
        if (p.cost[j] != 0.0 || p.columns[j].empty())
            out << ' ' << name << " obj " << number(p.cost[j]) << '\n';
        for (const Entry& entry : p.columns[j])
            out << ' ' << name << ' ' << rowName(std::size_t(entry.row)) << ' ' << number(entry.value) << '\n';
    }
    // Readers disagree on the sign of a right-hand side on the objective
    // row: the fixed term is the cost of a column fixed at 1.
    if (p.fixedTerm != 0.0)
        out << " ONE obj " << number(p.fixedTerm) << '\n';
    out << "RHS\n";
    for (std::size_t i = 0; i < rows; ++i) {
        const double l = p.rowLower[i], u = p.rowUpper[i];
        if (below(l) && above(u))
            continue;
        // The right-hand side must match the type chosen under ROWS: the upper bound for L, the
        // lower for G and E. A zero is the default and is omitted.
        const double rhs = below(l) ? u : l;
        if (rhs != 0.0)
            out << " rhs " << rowName(i) << ' ' << number(rhs) << '\n';
    }
    // The heading waits for the first row that needs it. A row 1 <= a'x <= 4 has the right-hand
    // side 1 and the range 3.
    bool ranges = false;
    for (std::size_t i = 0; i < rows; ++i) {
        const double l = p.rowLower[i], u = p.rowUpper[i];
        if (below(l) || above(u) || l == u)
            continue;
        if (!ranges)
            out << "RANGES\n";
        ranges = true;
        // On a G row the range R gives rhs <= a'x <= rhs + |R|.
        out << " rng " << rowName(i) << ' ' << number(u - l) << '\n';
    }
    out << "BOUNDS\n";
    for (std::size_t j = 0; j < columns; ++j) {
        const std::string name = columnName(j);
        const double l = p.columnLower[j], u = p.columnUpper[j];
        if (below(l) && above(u)) {
            out << " FR bnd " << name << '\n';
        } else if (l == u) {
            out << " FX bnd " << name << ' ' << number(l) << '\n';
        } else {
            // Without a bound, MPS takes a column as 0 to infinity, so only that case writes
            // nothing. A finite upper bound always comes with an explicit lower one, even 0,
            // because some readers turn a negative UP alone into a lower bound of minus infinity.
            if (below(l))
                out << " MI bnd " << name << '\n';
            else if (l != 0.0 || !above(u))
                out << " LO bnd " << name << ' ' << number(l) << '\n';
            if (!above(u))
                out << " UP bnd " << name << ' ' << number(u) << '\n';
        }
    }
    // Same condition as under COLUMNS, since a bound may only name a declared column. Left
    // unfixed, ONE could take any value from 0 up and the term would no longer be constant.
    if (p.fixedTerm != 0.0)
        out << " FX bnd ONE 1\n";
    out << "ENDATA\n";
}

} // namespace mosek
