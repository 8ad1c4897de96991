// Times the masonry part of the violation check of the 4 m by 2 m panel:
// the capacity normal to every potential vover line between the nodes of a
// regular node grid over the panel, without an override grid (the flag
// "Stress increase with depth" ticked, the panel weightless) and with grids
// of 2 x 2 and 20 x 20 points whose line integral gives the normal stress.
// Prints, per case, the lines, the best of the repeats in milliseconds, the
// time per line and the ratio to the case without a grid.
//
// Usage: bench_masonry_grid [nodes along x (default 41)] [repeats (default 10)]
#include "lo/Node.h"
#include "obj/GridValue.h"
#include "obj/GridValues.h"
#include "zelk/MaterialMasonry.h"

#include <QCoreApplication>

#include <algorithm>
#include <chrono>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <memory>
#include <vector>

namespace {

constexpr double length = 4.0;
constexpr double width = 2.0;

// Origin (0, 2) at the top left, n x n points over the panel, 0 on the top
// row rising to 300 kN/m² on the bottom one, with a ripple along x.
clf::GridValues* grid(int n)
{
    auto* made = new clf::GridValues(false, 0.0);
    made->setXOrigin(0.0);
    made->setYOrigin(width);
    made->setDx(length / (n - 1));
    made->setDy(-width / (n - 1));
    made->setNx(n);
    made->setNy(n);
    for (int c = 0; c < n; ++c)
        for (int r = 0; r < n; ++r)
            made->gridValues()->add(
                new clf::GridValue(r, c, 300.0 * r / (n - 1) + 10.0 * std::sin(0.7 * c)));
    return made;
}

} // namespace

int main(int argc, char** argv)
{
    QCoreApplication application(argc, argv);
    const int along = argc > 1 ? std::max(2, std::atoi(argv[1])) : 41;
    const int repeats = argc > 2 ? std::max(1, std::atoi(argv[2])) : 10;
    const int across = std::max(2, (along - 1) / 2 + 1);

    std::vector<std::unique_ptr<lo::Node>> nodes;
    for (int i = 0; i < along; ++i)
        for (int j = 0; j < across; ++j) {
            nodes.emplace_back(new lo::Node);
            nodes.back()->setX(length * i / (along - 1));
            nodes.back()->setY(width * j / (across - 1));
        }
    const size_t count = nodes.size();
    std::printf("%zu nodes, %zu potential vover lines, best of %d\n", count, count * (count - 1) / 2, repeats);

    const struct {
        const char* name;
        int points;
    } cases[] = {{"no grid", 0}, {"2 x 2 grid", 2}, {"20 x 20 grid", 20}};
    double baseline = 0.0;
    for (const auto& row : cases) {
        zelk::MaterialMasonry material(150.0, 300.0);
        material.setThickness(0.1);
        material.setUnitWeight(0.0);
        std::unique_ptr<clf::GridValues> values(row.points ? grid(row.points) : nullptr);
        material.setOverridenStresses(values.get());
        material.principalCapacities();
        double best = 1e300;
        double checksum = 0.0;
        for (int repeat = 0; repeat < repeats; ++repeat) {
            checksum = 0.0;
            const auto start = std::chrono::steady_clock::now();
            for (size_t a = 0; a < count; ++a)
                for (size_t b = a + 1; b < count; ++b) {
                    double sagging = 0.0;
                    double hogging = 0.0;
                    material.capacityNormalToLine(nodes[a].get(), nodes[b].get(), 150.0, 150.0, 300.0, 300.0,
                                                  sagging, hogging);
                    checksum += sagging;
                }
            best = std::min(best, std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count());
        }
        if (row.points == 0)
            baseline = best;
        const double lines = static_cast<double>(count * (count - 1) / 2);
        std::printf("%-14s %10.2f ms %8.1f ns/line  x%.2f  (sum of capacities %.6g)\n", row.name, best * 1e3,
                    best / lines * 1e9, best / baseline, checksum);
        material.setOverridenStresses(nullptr);
    }
    return 0;
}
