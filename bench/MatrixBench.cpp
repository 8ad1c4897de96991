// Times the adaptive growth of a layout-optimisation programme through the Clp
// back-end (dual simplex) and through the MOSEK back-end on our optimiser layer
// (its interior-point requests served by Clp's barrier or simplex).
//
// The programme: equilibrium rows (two per free node of a grid), one bounded
// pair of columns (tension, compression) per connection between two nodes,
// and one free load-factor column; maximise the load factor. Each round adds
// the connections of the next length band, as the adaptive solve adds the
// violated ones, and solves again on the same matrix.
//
// Usage: bench_mpl [columns of nodes] [rows of nodes] [rounds]
// Iterations are simplex iterations (for the barrier: those of its crossover).
#include "mpl/ClpMatrix.h"
#include "mpl/Constraint.h"
#include "mpl/Matrix.h"
#include "mpl/Problem.h"
#include "mpl/Variable.h"

#include "platform/mosek/ClpTask.h"

#include <chrono>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <memory>
#include <numeric>
#include <string>
#include <vector>

namespace {

struct Grid {
    int nx, ny;
    int node(int i, int j) const { return j * nx + i; }
};

struct Configuration {
    const char* name;
    int code;
    mosek::ClpTask::InteriorPointMethod method;
};

// Connection between nodes a and b (a < b), with its length in grid steps.
struct Connection {
    int a, b;
    double length;
};

std::vector<std::vector<Connection>> bands(const Grid& grid, const std::vector<double>& limits)
{
    std::vector<std::vector<Connection>> result(limits.size());
    const int reach = static_cast<int>(std::ceil(limits.back()));
    for (int j = 0; j < grid.ny; ++j) {
        for (int i = 0; i < grid.nx; ++i) {
            for (int dj = 0; dj <= reach; ++dj) {
                for (int di = -reach; di <= reach; ++di) {
                    if (dj == 0 && di <= 0)
                        continue;
                    const int i2 = i + di, j2 = j + dj;
                    if (i2 < 0 || i2 >= grid.nx || j2 >= grid.ny)
                        continue;
                    // Only connections that pass through no other node.
                    if (std::abs(std::gcd(di, dj)) != 1)
                        continue;
                    const double length = std::sqrt(double(di * di + dj * dj));
                    for (size_t band = 0; band < limits.size(); ++band) {
                        if (length <= limits[band]) {
                            result[band].push_back({grid.node(i, j), grid.node(i2, j2), length});
                            break;
                        }
                    }
                }
            }
        }
    }
    return result;
}

void run(const Configuration& configuration, const Grid& grid, const std::vector<std::vector<Connection>>& rounds)
{
    std::unique_ptr<mosek::ClpTask> keep;
    mosek::ClpTask* task = nullptr;
    mosek::ClpTask::setInteriorPointMethod(configuration.method);
    mosek::Task::setFactory([&] {
        auto made = std::make_unique<mosek::ClpTask>();
        task = made.get();
        return std::unique_ptr<mosek::Task>(std::move(made));
    });

    mpl::Matrix matrix;
    matrix.setSolver(configuration.code);

    // Supports: the nodes of the left edge carry no equilibrium rows.
    std::vector<mpl::Constraint*> rowX(grid.nx * grid.ny, nullptr), rowY(grid.nx * grid.ny, nullptr);
    for (int j = 0; j < grid.ny; ++j) {
        for (int i = 1; i < grid.nx; ++i) {
            rowX[grid.node(i, j)] = matrix.addConstraint('E', 0.0);
            rowY[grid.node(i, j)] = matrix.addConstraint('E', 0.0);
        }
    }
    // The load factor times a unit load down at the middle of the right edge.
    mpl::Variable* loadFactor = matrix.addVariable(-mpl::infinity, mpl::infinity);
    matrix.addCoefficient(loadFactor, matrix.objectiveRow(), -1.0);
    matrix.addCoefficient(loadFactor, rowY[grid.node(grid.nx - 1, grid.ny / 2)], -1.0);

    long long nonZeros = 2;
    std::printf("%s\n%6s %7s %8s %9s %10s %10s %14s\n", configuration.name, "round", "rows", "columns", "non-zeros",
                "seconds", "iterations", "load factor");
    for (size_t round = 0; round < rounds.size(); ++round) {
        for (const Connection& connection : rounds[round]) {
            const int ia = connection.a % grid.nx, ja = connection.a / grid.nx;
            const int ib = connection.b % grid.nx, jb = connection.b / grid.nx;
            const double cx = (ib - ia) / connection.length, cy = (jb - ja) / connection.length;
            // Capacity shrinks with length, as long members buckle or cost more.
            const double capacity = 1.0 / connection.length;
            for (double sign : {1.0, -1.0}) {
                mpl::Variable* force = matrix.addVariable(0.0, capacity);
                if (rowX[connection.a]) {
                    matrix.addCoefficient(force, rowX[connection.a], sign * cx);
                    matrix.addCoefficient(force, rowY[connection.a], sign * cy);
                    nonZeros += 2;
                }
                if (rowX[connection.b]) {
                    matrix.addCoefficient(force, rowX[connection.b], -sign * cx);
                    matrix.addCoefficient(force, rowY[connection.b], -sign * cy);
                    nonZeros += 2;
                }
            }
        }
        const auto start = std::chrono::steady_clock::now();
        const double result = matrix.solve();
        const double seconds = std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
        int iterations = 0;
        if (auto* clp = dynamic_cast<mpl::ClpMatrix*>(matrix.backEnd()))
            iterations = clp->iterationCount();
        else if (task)
            iterations = task->lastIterationCount();
        std::printf("%6zu %7d %8d %9lld %10.3f %10d %14.9f%s\n", round, matrix.constraintCount(),
                    matrix.variableCount(), nonZeros, seconds, iterations, -result,
                    matrix.problemStatus() == mpl::Optimal ? "" : "  (not optimal)");
        std::fflush(stdout);
    }
    mosek::Task::setFactory(nullptr);
    mosek::ClpTask::setInteriorPointMethod(mosek::ClpTask::InteriorPointMethod::Simplex);
}

} // namespace

int main(int argc, char** argv)
{
    const Grid grid{argc > 1 ? std::atoi(argv[1]) : 41, argc > 2 ? std::atoi(argv[2]) : 31};
    const int roundCount = argc > 3 ? std::atoi(argv[3]) : 5;
    if (grid.nx < 2 || grid.ny < 2 || roundCount < 1) {
        std::fprintf(stderr, "usage: bench_mpl [columns of nodes >= 2] [rows of nodes >= 2] [rounds >= 1]\n");
        return 1;
    }
    std::vector<double> limits;
    for (int k = 0; k < roundCount; ++k)
        limits.push_back(1.5 + k * 0.9);
    const auto rounds = bands(grid, limits);

    const Configuration configurations[] = {
        {"Clp back-end (code 5), dual simplex", mpl::Clp, mosek::ClpTask::InteriorPointMethod::Simplex},
        {"MOSEK back-end (code 2) on our layer, simplex", mpl::Mosek, mosek::ClpTask::InteriorPointMethod::Simplex},
        {"MOSEK back-end (code 2) on our layer, barrier", mpl::Mosek, mosek::ClpTask::InteriorPointMethod::Barrier},
    };
    for (const Configuration& configuration : configurations) {
        run(configuration, grid, rounds);
        std::printf("\n");
    }
    return 0;
}
