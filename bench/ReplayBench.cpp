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
#include "platform/mosek/TaskFileReader.h"

#include <chrono>
#include <cstdarg>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <ctime>
#include <fstream>
#include <limits>
#include <string>
#include <vector>

#include <unistd.h>

namespace {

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
        mosek::TaskFileWriter::Programme p;
        std::string error;
        std::ifstream in(file);
        if (!in)
            error = "cannot open it";
        if (!in || !mosek::TaskFileReader::read(in, p, error)) {
            std::fprintf(stderr, "bench_replay: %s: %s\n", file, error.c_str());
            return 1;
        }
        const int rows = static_cast<int>(p.rowLower.size());
        const int columns = static_cast<int>(p.cost.size());
        if (mosek::TaskFileReader::input(task, p) != MSK_RES_OK) {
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
