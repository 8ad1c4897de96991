// The checks of potential vover lines only read: measured on one thread
// and on several they give the same values for every material.
#include "MaterialFixture.h"

#include "zelk/MaterialMasonry.h"
#include "zelk/MaterialMasonryShear.h"
#include "zelk/MaterialOpening.h"
#include "zelk/MaterialSquareVoverCriterion.h"
#include "zelk/MaterialVonMises.h"

#include "obj/GridValues.h"

#include <cmath>
#include <thread>

namespace {

using zelktest::MaterialFixture;

// Measures each of seven materials twice over the same 200 potential lines, first in a plain loop
// and then from four threads, and compares the two result vectors. All setup that changes a
// material is finished before the threads start, so they share the materials, the lines and the
// project while calling check and nothing else. The lines vary in direction, length, moment and
// torque, so the runs cover many load states.
class MaterialChecksThreadsTest : public MaterialFixture {};

TEST_F(MaterialChecksThreadsTest, OneThreadAndSeveralGiveTheSameViolations)
{
    scenariosWithFactors({1.0, 1.5});
    clf::currentLoadCaseIndex() = 1;
    project->setSimplificationFactor(0.1);
    std::vector<std::unique_ptr<zelk::Material>> materials;
    materials.emplace_back(new zelk::Material);
    materials.emplace_back(new zelk::MaterialSquareVoverCriterion(2, 1, 3, 0.5, 15, 100));
    materials.emplace_back(new zelk::MaterialVonMises(1.5));
    materials.emplace_back(new zelk::MaterialMasonry(0.5, 0.2));
    materials.emplace_back(new zelk::MaterialOpening);
    materials.emplace_back(new zelk::MaterialMasonryShear);
    // Masonry whose stresses come from a grid over every line.
    auto* grid = new clf::GridValues(false, 0.0);
    // Six columns from x = -1 in steps of 5 reach x = 24, and four rows run from y = 1.5 down to y
    // = -1.5. The lines stay within y = -1 to 1, so moving them means resizing the grid.
    grid->setXOrigin(-1.0);
    grid->setYOrigin(1.5);
    grid->setDx(5.0);
    grid->setDy(-1.0);
    grid->setNx(6);
    grid->setNy(4);
    for (int c = 0; c < 6; ++c)
        for (int r = 0; r < 4; ++r)
            grid->gridValues()->add(new clf::GridValue(r, c, 3.0 * c - 2.0 * r));
    project->spatialValues()->add(grid);
    auto* withGrid = new zelk::MaterialMasonry(0.5, 0.2);
    withGrid->setOverridenStresses(grid);
    materials.emplace_back(withGrid);
    // Fills the factor lists from the scenarios, so this must come after scenariosWithFactors and
    // before the first check.
    for (auto& material : materials)
        material->principalCapacities();

    auto& slab = zone();
    slab.weight = 2.0;
    std::vector<lo::PotentialConnection*> lines;
    for (int i = 0; i < 200; ++i) {
        const double angle = 0.07 * i;
        auto& line = potential(slab, 0.1 * i, 0.0, 0.1 * i + std::cos(angle) * (1 + i % 3), std::sin(angle));
        line.moment = std::sin(0.3 * i) * 4.0;
        line.torque = std::cos(0.2 * i);
        lines.push_back(&line);
    }
    for (auto& material : materials) {
        std::vector<double> serial(lines.size());
        for (size_t i = 0; i < lines.size(); ++i)
            serial[i] = material->check(lines[i]);
        std::vector<double> parallel(lines.size(), -1.0);
        std::vector<std::thread> threads;
        const size_t count = 4;
        // The index t is captured by value because the loop changes it while earlier threads are
        // already running.
        for (size_t t = 0; t < count; ++t)
            threads.emplace_back([&, t] {
                for (size_t i = t; i < lines.size(); i += count)
                    parallel[i] = material->check(lines[i]);
            });
        for (std::thread& thread : threads)
            thread.join();
        // The comparison is exact, without tolerance, and is reached after the joins, when no
        // thread writes any more.
        EXPECT_EQ(parallel, serial) << material->className().toQString().toStdString();
    }
}

} // namespace
