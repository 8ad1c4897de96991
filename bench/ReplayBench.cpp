// Solves programmes written by `bench_slab --mps` (free MPS, as the task
// writes them) through one optimiser-layer task, as the adaptive rounds of a
// run would reach it: an interior-point request with presolve, the files in
// the order given (the task's retry order carries over from one to the
// next). Each round of a slab depends on the rounds before it, and whether
// a late round's barrier fails is a draw in a whole run; a written round
// replays it alone, the same way each time.
//
// Usage: bench_replay [--cholesky large|clp|parallel] [--log FILE] FILE.mps...
// --cholesky chooses what factorises the barrier's normal equations, as in
// bench_slab (large: as the program does). --log writes Clp's log and the
// task's own lines there. Per programme it prints rows x columns, the
// solution status, primal and dual objectives, barrier and simplex
// iterations, how it was solved, wall and CPU seconds and the seconds spent
// factorising (with MUMPS's share of the factorisations). Threads: as
// OMP_NUM_THREADS gives them.
#include "platform/mosek/ClpTask.h"
#include "platform/mosek/ParallelCholesky.h"

#include <chrono>
#include <cstdarg>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <ctime>
#include <fstream>
#include <limits>
#include <sstream>
#include <string>
#include <unordered_map>
#include <vector>

#include <unistd.h>

namespace {

const double infinity = 1e30;

struct Programme {
    std::vector<double> rowLower, rowUpper, columnLower, columnUpper, cost;
    std::vector<std::vector<std::pair<int, double>>> columns;
    double fixedTerm = 0.0;
};

// Free MPS as the task writes it: the first N row is the objective, other N
// rows are free, the column ONE (fixed at 1, in the objective alone) is the
// fixed term. False, with a message, for anything else.
bool readMps(const char* path, Programme& p, std::string& error)
{
    std::ifstream in(path);
    if (!in) {
        error = "cannot open it";
        return false;
    }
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
            if (f.size() < 3 || f.size() % 2 == 0)
                return bad("a column needs row and value pairs");
            const int j = column(f[0]);
            for (size_t k = 1; k + 1 < f.size(); k += 2) {
                if (!number(f[k + 1], value))
                    return bad("not a number");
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
            for (size_t k = 1; k + 1 < f.size(); k += 2) {
                if (!number(f[k + 1], value))
                    return bad("not a number");
                auto row = rowIndex.find(f[k]);
                if (row == rowIndex.end())
                    return bad("unknown row");
                const int i = row->second;
                const char type = rowType[i];
                if (section == Rhs) {
                    if (type != 'N' && p.rowLower[i] > -infinity)
                        p.rowLower[i] = value;
                    if (type != 'N' && p.rowUpper[i] < infinity)
                        p.rowUpper[i] = value;
                } else if (type == 'G' || (type == 'E' && value > 0)) {
                    p.rowUpper[i] = p.rowLower[i] + std::fabs(value);
                } else if (type == 'L' || type == 'E') {
                    p.rowLower[i] = p.rowUpper[i] - std::fabs(value);
                }
            }
            break;
        case Bounds: {
            if (f.size() < 3)
                return bad("a bound needs a type, a set and a column");
            const int j = column(f[2]);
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

MSKboundkeye key(double lower, double upper)
{
    if (lower <= -infinity)
        return upper >= infinity ? MSK_BK_FR : MSK_BK_UP;
    if (upper >= infinity)
        return MSK_BK_LO;
    return lower == upper ? MSK_BK_FX : MSK_BK_RA;
}

double cpuSeconds()
{
    timespec now{};
    clock_gettime(CLOCK_PROCESS_CPUTIME_ID, &now);
    return static_cast<double>(now.tv_sec) + 1e-9 * static_cast<double>(now.tv_nsec);
}

// A line of the replay's own in the task's log.
void logLine(mosek::ClpTask& task, const char* format, ...)
{
    va_list arguments;
    va_start(arguments, format);
    task.echo(format, arguments);
    va_end(arguments);
}

const char* routeName(mosek::ClpTask::Route route)
{
    switch (route) {
    case mosek::ClpTask::Route::Cold: return "cold";
    case mosek::ClpTask::Route::Primal: return "primal";
    case mosek::ClpTask::Route::Dual: return "dual";
    case mosek::ClpTask::Route::Crossed: return "crossed";
    default: return "other";
    }
}

const char* statusName(MSKsolstae status)
{
    switch (status) {
    case MSK_SOL_STA_OPTIMAL: return "optimal";
    case MSK_SOL_STA_PRIM_FEAS: return "primal feasible";
    case MSK_SOL_STA_PRIM_INFEAS_CER: return "infeasible";
    case MSK_SOL_STA_DUAL_INFEAS_CER: return "unbounded";
    default: return "unknown";
    }
}

} // namespace

int main(int argc, char** argv)
{
    // As bench_violation: OpenMP reads its wait policy as it loads, so the
    // replay starts itself again with the program's passive one; spinning
    // workers took most of a loaded machine's CPU and doubled the wall time.
    if (!std::getenv("OMP_WAIT_POLICY")) {
        setenv("OMP_WAIT_POLICY", "PASSIVE", 1);
        execv("/proc/self/exe", argv);
    }
    std::string cholesky = "large";
    const char* logPath = nullptr;
    std::vector<const char*> files;
    for (int i = 1; i < argc; ++i) {
        if (std::strcmp(argv[i], "--cholesky") == 0 && i + 1 < argc) {
            cholesky = argv[++i];
            if (cholesky != "large" && cholesky != "clp" && cholesky != "parallel") {
                std::fprintf(stderr, "bench_replay: --cholesky takes large, clp or parallel, not %s\n",
                             cholesky.c_str());
                return 2;
            }
        } else if (std::strcmp(argv[i], "--log") == 0 && i + 1 < argc) {
            logPath = argv[++i];
        } else if (argv[i][0] == '-') {
            std::fprintf(stderr, "usage: bench_replay [--cholesky large|clp|parallel] [--log FILE] FILE.mps...\n");
            return 2;
        } else {
            files.push_back(argv[i]);
        }
    }
    if (files.empty()) {
        std::fprintf(stderr, "usage: bench_replay [--cholesky large|clp|parallel] [--log FILE] FILE.mps...\n");
        return 2;
    }
    // As bench_slab: Clp's own Cholesky in the task's own call of the barrier, timed.
    mosek::ClpTask::setFactorisation(cholesky == "large" ? mosek::ClpTask::Factorisation::Large
                                                         : mosek::ClpTask::Factorisation::Parallel);
    if (cholesky == "clp")
        mosek::ParallelCholesky::setParallelFrom(std::numeric_limits<double>::infinity());

    mosek::ClpTask task;
    if (logPath && task.linkLogFile(logPath, false) != MSK_RES_OK) {
        std::fprintf(stderr, "bench_replay: cannot write the log %s\n", logPath);
        return 1;
    }
    std::printf("| programme | rows x columns | status | primal | dual | iterations | route | wall s | CPU s | "
                "factorising s | MUMPS | ordering s |\n|---|---|---|---|---|---|---|---|---|---|---|---|\n");
    int failed = 0;
    for (const char* file : files) {
        Programme p;
        std::string error;
        if (!readMps(file, p, error)) {
            std::fprintf(stderr, "bench_replay: %s: %s\n", file, error.c_str());
            return 1;
        }
        const int rows = static_cast<int>(p.rowLower.size());
        const int columns = static_cast<int>(p.cost.size());
        std::vector<MSKint32t> begin(columns), end(columns), index;
        std::vector<double> value;
        std::vector<MSKboundkeye> rowKeys(rows), columnKeys(columns);
        for (int j = 0; j < columns; ++j) {
            begin[j] = static_cast<MSKint32t>(index.size());
            for (const auto& entry : p.columns[j]) {
                index.push_back(entry.first);
                value.push_back(entry.second);
            }
            end[j] = static_cast<MSKint32t>(index.size());
            columnKeys[j] = key(p.columnLower[j], p.columnUpper[j]);
        }
        for (int i = 0; i < rows; ++i)
            rowKeys[i] = key(p.rowLower[i], p.rowUpper[i]);
        if (task.inputData(rows, columns, rows, columns, p.cost.data(), p.fixedTerm, begin.data(), end.data(),
                           index.data(), value.data(), rowKeys.data(), p.rowLower.data(), p.rowUpper.data(),
                           columnKeys.data(), p.columnLower.data(), p.columnUpper.data())
            != MSK_RES_OK) {
            std::fprintf(stderr, "bench_replay: %s: the task refused the programme\n", file);
            return 1;
        }
        task.putIntParameter(MSK_IPAR_OPTIMIZER, MSK_OPTIMIZER_INTPNT);
        logLine(task, "Replaying %s\n", file);
        const double factorised = mosek::ParallelCholesky::factorSeconds();
        const double ordered = mosek::ParallelCholesky::orderSeconds();
        const long mumps = mosek::ParallelCholesky::mumpsFactorizations();
        const long factorisations = mosek::ParallelCholesky::factorizations();
        const auto start = std::chrono::steady_clock::now();
        const double cpu = cpuSeconds();
        const MSKrescodee result = task.optimize();
        const double wall = std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
        const double used = cpuSeconds() - cpu;
        MSKsolstae status = MSK_SOL_STA_UNKNOWN;
        task.solutionStatus(MSK_SOL_ITR, &status);
        MSKrealt info[11] = {};
        task.solutionInfo(MSK_SOL_ITR, info);
        if (result != MSK_RES_OK || status != MSK_SOL_STA_OPTIMAL)
            ++failed;
        std::printf("| %s | %d x %d | %s (%d) | %.10g | %.10g | %d | %s | %.2f | %.2f | %.2f | %ld of %ld | %.2f |\n", file,
                    rows, columns, statusName(status), static_cast<int>(result), info[0], info[6],
                    task.lastIterationCount(), routeName(task.lastRoute()), wall, used,
                    mosek::ParallelCholesky::factorSeconds() - factorised,
                    mosek::ParallelCholesky::mumpsFactorizations() - mumps,
                    mosek::ParallelCholesky::factorizations() - factorisations,
                    mosek::ParallelCholesky::orderSeconds() - ordered);
        std::fflush(stdout);
    }
    return failed == 0 ? 0 : 3;
}
