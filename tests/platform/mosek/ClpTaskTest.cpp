#include "platform/mosek/ClpTask.h"
#include "platform/mosek/MosekApi.h"
#include "platform/mosek/TaskFileReader.h"

#include "CoveringProgramme.h"
#include "InjectedAllocationFailure.h"
#include "TaskFileReaders.h"

#include <unistd.h>
#include <gtest/gtest.h>

#include <ClpSimplex.hpp>
#include <CoinFinite.hpp>
#include <CoinPackedMatrix.hpp>

#include <QByteArray>
#include <QFile>
#include <QString>

#include <algorithm>
#include <atomic>
#include <cmath>
#include <cstdlib>
#include <limits>
#include <map>
#include <new>
#include <sstream>
#include <string>
#include <thread>
#include <tuple>
#include <vector>

namespace {

// Optimises the task and reads its solution's info; the solution must be optimal.
void optimiseToOptimum(mosek::ClpTask& task, double info[11])
{
    ASSERT_EQ(task.optimize(), MSK_RES_OK);
    MSKsolstae status = MSK_SOL_STA_UNKNOWN;
    ASSERT_EQ(task.solutionStatus(MSK_SOL_ITR, &status), MSK_RES_OK);
    ASSERT_EQ(status, MSK_SOL_STA_OPTIMAL);
    ASSERT_EQ(task.solutionInfo(MSK_SOL_ITR, info), MSK_RES_OK);
}

// An environment and a task of our layer for one test.
class MosekTask : public ::testing::Test {
protected:
    void SetUp() override
    {
        ASSERT_EQ(MSK_makeenv(&env, nullptr), MSK_RES_OK);
        ASSERT_EQ(MSK_maketask(env, 0, 0, &task), MSK_RES_OK);
    }
    void TearDown() override
    {
        MSK_deletetask(&task);
        MSK_deleteenv(&env);
    }

    // min -x - y, x + 2y <= 4, 3x + y <= 6, x, y >= 0, handed over in one call.
    void inputExample()
    {
        const double cost[] = {-1, -1};
        const MSKint32t begin[] = {0, 2}, end[] = {2, 4}, rows[] = {0, 1, 0, 1};
        const double values[] = {1, 3, 2, 1};
        const MSKboundkeye rowKeys[] = {MSK_BK_UP, MSK_BK_UP}, columnKeys[] = {MSK_BK_LO, MSK_BK_LO};
        const double rowLower[] = {-1e30, -1e30}, rowUpper[] = {4, 6};
        const double columnLower[] = {0, 0}, columnUpper[] = {1e30, 1e30};
        ASSERT_EQ(MSK_inputdata(task, 4, 8, 2, 2, cost, 0.0, begin, end, rows, values, rowKeys, rowLower, rowUpper,
                                columnKeys, columnLower, columnUpper),
                  MSK_RES_OK);
    }

    MSKsolstae status()
    {
        MSKsolstae s = -1;
        EXPECT_EQ(MSK_getsolsta(task, MSK_SOL_ITR, &s), MSK_RES_OK);
        return s;
    }
    double objective()
    {
        double p = std::numeric_limits<double>::quiet_NaN();
        EXPECT_EQ(MSK_getprimalobj(task, MSK_SOL_ITR, &p), MSK_RES_OK);
        return p;
    }
    std::vector<double> slice(MSKsoliteme item, int count, MSKsoltypee solution = MSK_SOL_ITR)
    {
        std::vector<double> v(count);
        EXPECT_EQ(MSK_getsolutionslice(task, solution, item, 0, count, v.data()), MSK_RES_OK);
        return v;
    }
    void expectOptimal(double expected)
    {
        ASSERT_EQ(MSK_optimize(task), MSK_RES_OK);
        ASSERT_EQ(status(), MSK_SOL_STA_OPTIMAL);
        EXPECT_NEAR(objective(), expected, 1e-9 * (1 + std::fabs(expected)));
    }

    MSKenv_t env = nullptr;
    MSKtask_t task = nullptr;
};

TEST_F(MosekTask, SolvesTheExampleWithDualsSplitIntoLowerAndUpperParts)
{
    inputExample();
    expectOptimal(-2.8);
    const std::vector<double> x = slice(MSK_SOL_ITEM_XX, 2);
    EXPECT_NEAR(x[0], 1.6, 1e-9);
    EXPECT_NEAR(x[1], 1.2, 1e-9);
    const std::vector<double> slc = slice(MSK_SOL_ITEM_SLC, 2), suc = slice(MSK_SOL_ITEM_SUC, 2);
    EXPECT_NEAR(slc[0] - suc[0], -0.4, 1e-9);
    EXPECT_NEAR(slc[1] - suc[1], -0.2, 1e-9);
    EXPECT_GE(std::min(slc[0], suc[0]), 0.0);
    const std::vector<double> slx = slice(MSK_SOL_ITEM_SLX, 2), sux = slice(MSK_SOL_ITEM_SUX, 2);
    EXPECT_NEAR(slx[0] - sux[0], 0.0, 1e-9);
    // The basic solution reads the same.
    EXPECT_NEAR(slice(MSK_SOL_ITEM_XX, 2, MSK_SOL_BAS)[0], 1.6, 1e-9);
}

TEST_F(MosekTask, SolutionInfoGivesAnHonestDualObjective)
{
    inputExample();
    expectOptimal(-2.8);
    double p = 0, pc = 1, pv = 1, pb = 1, pk = 1, pi = 1, d = 0, dc = 1, dv = 1, db = 1, dk = 1;
    ASSERT_EQ(MSK_getsolutioninfo(task, MSK_SOL_ITR, &p, &pc, &pv, &pb, &pk, &pi, &d, &dc, &dv, &db, &dk),
              MSK_RES_OK);
    EXPECT_NEAR(p, -2.8, 1e-9);
    EXPECT_NEAR(d, -2.8, 1e-9);
    EXPECT_LE(pc + pv + dc + dv, 1e-9);

    // Recomputed after each optimisation from that optimisation's multipliers.
    ASSERT_EQ(MSK_putclist(task, 1, std::vector<MSKint32t>{0}.data(), std::vector<double>{-3}.data()), MSK_RES_OK);
    expectOptimal(-6.0);
    ASSERT_EQ(MSK_getsolutioninfo(task, MSK_SOL_ITR, &p, &pc, &pv, &pb, &pk, &pi, &d, &dc, &dv, &db, &dk),
              MSK_RES_OK);
    EXPECT_NEAR(d, p, 1e-9);
}

TEST_F(MosekTask, BoundKeysDecideWhichSidesCount)
{
    // One column x with cost c and no rows: its bounds alone decide the optimum.
    struct Case {
        const char* name;
        MSKboundkeye key;
        double lower, upper, cost;
        MSKsolstae status;
        double value;
    };
    const Case cases[] = {
        {"lower key ignores the upper side", MSK_BK_LO, 2, -5, 1, MSK_SOL_STA_OPTIMAL, 2},
        {"upper key ignores the lower side", MSK_BK_UP, 99, 3, -1, MSK_SOL_STA_OPTIMAL, 3},
        {"fixed takes the lower bound", MSK_BK_FX, 4, 4, 1, MSK_SOL_STA_OPTIMAL, 4},
        {"range", MSK_BK_RA, -1, 7, -1, MSK_SOL_STA_OPTIMAL, 7},
        {"1e30 is infinite", MSK_BK_RA, 0, 1e30, -1, MSK_SOL_STA_DUAL_INFEAS_CER, 0},
        {"free is unbounded both ways", MSK_BK_FR, 1, 1, 1, MSK_SOL_STA_DUAL_INFEAS_CER, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        MSKtask_t t = nullptr;
        ASSERT_EQ(MSK_maketask(env, 0, 0, &t), MSK_RES_OK);
        ASSERT_EQ(MSK_appendvars(t, 1), MSK_RES_OK);
        ASSERT_EQ(MSK_putvarbound(t, 0, c.key, c.lower, c.upper), MSK_RES_OK);
        const MSKint32t column = 0;
        ASSERT_EQ(MSK_putclist(t, 1, &column, &c.cost), MSK_RES_OK);
        ASSERT_EQ(MSK_optimize(t), MSK_RES_OK);
        MSKsolstae s = -1;
        ASSERT_EQ(MSK_getsolsta(t, MSK_SOL_ITR, &s), MSK_RES_OK);
        EXPECT_EQ(s, c.status);
        double x = -1;
        ASSERT_EQ(MSK_getsolutionslice(t, MSK_SOL_ITR, MSK_SOL_ITEM_XX, 0, 1, &x), MSK_RES_OK);
        EXPECT_NEAR(x, c.value, 1e-9);
        MSK_deletetask(&t);
    }
}

TEST_F(MosekTask, NewColumnsAreFixedAtZeroAndNewRowsFree)
{
    inputExample();
    // A new column with a negative cost would be unbounded if it were not fixed at 0.
    ASSERT_EQ(MSK_appendvars(task, 1), MSK_RES_OK);
    const MSKint32t column = 2;
    const double cost = -100;
    ASSERT_EQ(MSK_putclist(task, 1, &column, &cost), MSK_RES_OK);
    // A new row with an entry would cut the optimum if it were not free.
    ASSERT_EQ(MSK_appendcons(task, 1), MSK_RES_OK);
    ASSERT_EQ(MSK_putaij(task, 2, 0, 1.0), MSK_RES_OK);
    expectOptimal(-2.8);
    EXPECT_EQ(slice(MSK_SOL_ITEM_XX, 3)[2], 0.0);
    MSKint32t rows = 0, columns = 0;
    MSK_getnumcon(task, &rows);
    MSK_getnumvar(task, &columns);
    EXPECT_EQ(rows, 3);
    EXPECT_EQ(columns, 3);
}

// Equality rows on three free columns and three costed ones whose entries
// and costs span nine orders of magnitude, as a slab's first programme does.
// Clp ends on its scaled model with a free column still pricing out of the
// unscaled one; the layer must go on to the true optimum and call it optimal.
TEST_F(MosekTask, BadlyScaledOptimumIsCleanedUpNotRefused)
{
    const double cost[] = {0, 0, 0, 9.2556380130335967, 0.66279793272393195, 62203.57312291531};
    const MSKint32t begin[] = {0, 5, 6, 9, 13, 18}, end[] = {5, 6, 9, 13, 18, 21};
    const MSKint32t rows[] = {0, 1, 3, 4, 5, 1, 0, 2, 4, 0, 1, 3, 5, 0, 1, 3, 4, 5, 0, 4, 5};
    const double values[] = {-1.7719599862969526,     7.7282826818126038,      0.75912521007843514,
                             -5.1944733765789941,     -9.4586339501968695,     9.9225164464216924,
                             -0.0059243961344769436,  -0.0055105794800882962,  0.007676943383173423,
                             9.7162775568683076e-05,  -7.0143259018515711e-05, 9.3672292114910251e-06,
                             -7.1739595043756807e-05, -7.9496017313686779e-05, -3.9749145115324591e-05,
                             9.5544868060946941e-05,  2.3855135738104494e-05,  -1.3819369521415016e-05,
                             -4.170657197039227e-05,  -5.3614309239709867e-05, -4.0548576749570634e-05};
    const MSKboundkeye rowKeys[] = {MSK_BK_FX, MSK_BK_FX, MSK_BK_FX, MSK_BK_FX, MSK_BK_FX, MSK_BK_FX};
    const MSKboundkeye columnKeys[] = {MSK_BK_FR, MSK_BK_FR, MSK_BK_FR, MSK_BK_LO, MSK_BK_LO, MSK_BK_LO};
    const double rowBounds[] = {1, 0, 0, 0, 0, 0};
    const double columnLower[] = {-1e30, -1e30, -1e30, 0, 0, 0}, columnUpper[] = {1e30, 1e30, 1e30, 1e30, 1e30, 1e30};
    ASSERT_EQ(MSK_inputdata(task, 6, 6, 6, 6, cost, 0.0, begin, end, rows, values, rowKeys, rowBounds, rowBounds,
                            columnKeys, columnLower, columnUpper),
              MSK_RES_OK);
    ASSERT_EQ(MSK_optimize(task), MSK_RES_OK);
    ASSERT_EQ(status(), MSK_SOL_STA_OPTIMAL);
    EXPECT_NEAR(objective(), 1169425756.97, 1e-6 * 1169425756.97);
    // The answer passed as optimal is dual feasible: free columns carry no reduced cost.
    const std::vector<double> slx = slice(MSK_SOL_ITEM_SLX, 6), sux = slice(MSK_SOL_ITEM_SUX, 6);
    for (int j = 0; j < 3; ++j)
        EXPECT_NEAR(slx[j] - sux[j], 0.0, 1e-6) << j;
}

TEST_F(MosekTask, EntriesAndCostsAreReplacedNotAdded)
{
    inputExample();
    // x + 2y <= 4 becomes x + 4y <= 4 twice over: the second write must not add up.
    ASSERT_EQ(MSK_putaij(task, 0, 1, 4.0), MSK_RES_OK);
    const MSKint32t rows[] = {0, 0}, columns[] = {1, 1};
    const double values[] = {3.0, 4.0};
    ASSERT_EQ(MSK_putaijlist(task, 2, rows, columns, values), MSK_RES_OK);
    const MSKint32t costColumns[] = {0, 0};
    const double costs[] = {-5, -1};
    ASSERT_EQ(MSK_putclist(task, 2, costColumns, costs), MSK_RES_OK);
    // min -x - y, x + 4y <= 4, 3x + y <= 6: x = 20/11, y = 6/11.
    expectOptimal(-26.0 / 11.0);
}

TEST_F(MosekTask, ResizeCapacitiesAndRepeatedInputKeepExactlyTheGivenProgramme)
{
    ASSERT_EQ(MSK_resizetask(task, 200, 400, 0, 1000, 0), MSK_RES_OK);
    MSKint32t rows = -1, columns = -1;
    MSK_getnumcon(task, &rows);
    MSK_getnumvar(task, &columns);
    EXPECT_EQ(rows, 0);
    EXPECT_EQ(columns, 0);
    inputExample();
    ASSERT_EQ(MSK_appendvars(task, 3), MSK_RES_OK);
    expectOptimal(-2.8);
    // A second first hand-over replaces what the task held.
    inputExample();
    MSK_getnumvar(task, &columns);
    EXPECT_EQ(columns, 2);
    expectOptimal(-2.8);
}

TEST_F(MosekTask, ChangedRowBoundsAndWarmResolve)
{
    inputExample();
    expectOptimal(-2.8);
    // x <= 1 as a new row, then its bound moved to 0.5.
    ASSERT_EQ(MSK_appendcons(task, 1), MSK_RES_OK);
    ASSERT_EQ(MSK_putaij(task, 2, 0, 1.0), MSK_RES_OK);
    ASSERT_EQ(MSK_putconbound(task, 2, MSK_BK_UP, -1e30, 1.0), MSK_RES_OK);
    expectOptimal(-2.5);
    ASSERT_EQ(MSK_chgconbound(task, 2, 0, 1, 0.5), MSK_RES_OK);
    expectOptimal(-2.25);
    ASSERT_EQ(MSK_putconbound(task, 2, MSK_BK_FR, 0, 0), MSK_RES_OK);
    expectOptimal(-2.8);
    // Growing by columns: z with cost -3 in row 0 (coefficient 1) and bounded by 1.
    ASSERT_EQ(MSK_appendvars(task, 1), MSK_RES_OK);
    ASSERT_EQ(MSK_putaij(task, 0, 2, 1.0), MSK_RES_OK);
    const MSKint32t column = 2;
    const double cost = -3;
    ASSERT_EQ(MSK_putclist(task, 1, &column, &cost), MSK_RES_OK);
    ASSERT_EQ(MSK_putvarbound(task, 2, MSK_BK_RA, 0, 1), MSK_RES_OK);
    // z = 1, x + 2y <= 3, 3x + y <= 6: x = 1.8, y = 0.6, objective -2.4 - 3.
    expectOptimal(-5.4);
}

TEST_F(MosekTask, InfeasibleAndUnboundedGiveCertificates)
{
    const mosek::ClpTask::SolvePlan kept = mosek::ClpTask::solvePlan();
    // Vertices, and interior points (which fall back to the crossover for the certificate).
    for (auto cold : {kept.cold, mosek::ClpTask::ColdMethod::Interior}) {
        mosek::ClpTask::SolvePlan plan = kept;
        plan.cold = cold;
        mosek::ClpTask::setSolvePlan(plan);
        TearDown();
        SetUp();
        // x >= 0, row x <= -1: primal infeasible.
        ASSERT_EQ(MSK_appendvars(task, 1), MSK_RES_OK);
        ASSERT_EQ(MSK_appendcons(task, 1), MSK_RES_OK);
        ASSERT_EQ(MSK_putvarbound(task, 0, MSK_BK_LO, 0, 0), MSK_RES_OK);
        ASSERT_EQ(MSK_putaij(task, 0, 0, 1.0), MSK_RES_OK);
        ASSERT_EQ(MSK_putconbound(task, 0, MSK_BK_UP, 0, -1), MSK_RES_OK);
        ASSERT_EQ(MSK_optimize(task), MSK_RES_OK);
        EXPECT_EQ(status(), MSK_SOL_STA_PRIM_INFEAS_CER);
        EXPECT_EQ(objective(), 0.0);
        // Row freed and cost -1: unbounded.
        ASSERT_EQ(MSK_putconbound(task, 0, MSK_BK_FR, 0, 0), MSK_RES_OK);
        const MSKint32t column = 0;
        const double cost = -1;
        ASSERT_EQ(MSK_putclist(task, 1, &column, &cost), MSK_RES_OK);
        ASSERT_EQ(MSK_optimize(task), MSK_RES_OK);
        EXPECT_EQ(status(), MSK_SOL_STA_DUAL_INFEAS_CER);
        EXPECT_EQ(objective(), 0.0);
    }
    mosek::ClpTask::setSolvePlan(kept);
}

// Rows of large terms on the interior route. The barrier converges relative
// to the size of its point: a programme that is infeasible only by a small
// share of its terms' sizes (1e-10 of values pushed to 1e6) is still never
// called optimal (the check is against the rows as given). A row held at 0
// is met only to the rounding of its terms: 2^40 x - 49 2^40 y = 0 at x = 1
// leaves 2.4e-4 at the barrier's y, 2e-16 of its terms; that point is the
// optimum, taken at the first try, not crossed over to a vertex.
TEST(MosekTaskInterior, RowsOfLargeTermsAreMetToTheirRoundingNotToAShareOfThem)
{
    const mosek::ClpTask::SolvePlan kept = mosek::ClpTask::solvePlan();
    for (bool presolve : {true, false}) {
        SCOPED_TRACE(presolve ? "presolved" : "not presolved");
        mosek::ClpTask::SolvePlan plan = kept;
        plan.cold = mosek::ClpTask::ColdMethod::Interior;
        plan.presolve = presolve;
        mosek::ClpTask::setSolvePlan(plan);
        {
            mosek::ClpTask task;
            // x - y = 0, y - z = 0, x - z = 1e-4, 0 <= x, y, z <= 1e6, min -x.
            ASSERT_EQ(task.appendColumns(3), MSK_RES_OK);
            ASSERT_EQ(task.appendRows(3), MSK_RES_OK);
            const int pairs[3][2] = {{0, 1}, {1, 2}, {0, 2}};
            for (int i = 0; i < 3; ++i) {
                ASSERT_EQ(task.putEntry(i, pairs[i][0], 1.0), MSK_RES_OK);
                ASSERT_EQ(task.putEntry(i, pairs[i][1], -1.0), MSK_RES_OK);
                const double rhs = i == 2 ? 1e-4 : 0.0;
                ASSERT_EQ(task.putRowBound(i, MSK_BK_FX, rhs, rhs), MSK_RES_OK);
            }
            for (int j = 0; j < 3; ++j)
                ASSERT_EQ(task.putColumnBound(j, MSK_BK_RA, 0, 1e6), MSK_RES_OK);
            ASSERT_EQ(task.putCost(0, -1.0), MSK_RES_OK);
            const MSKrescodee result = task.optimize();
            MSKsolstae status = MSK_SOL_STA_UNKNOWN;
            ASSERT_EQ(task.solutionStatus(MSK_SOL_ITR, &status), MSK_RES_OK);
            EXPECT_NE(status, MSK_SOL_STA_OPTIMAL) << result;
        }
        mosek::ClpTask task;
        const double scale = std::ldexp(1.0, 40);
        ASSERT_EQ(task.appendColumns(2), MSK_RES_OK);
        ASSERT_EQ(task.appendRows(1), MSK_RES_OK);
        ASSERT_EQ(task.putEntry(0, 0, scale), MSK_RES_OK);
        ASSERT_EQ(task.putEntry(0, 1, -49.0 * scale), MSK_RES_OK);
        ASSERT_EQ(task.putRowBound(0, MSK_BK_FX, 0.0, 0.0), MSK_RES_OK);
        ASSERT_EQ(task.putColumnBound(0, MSK_BK_FX, 1.0, 1.0), MSK_RES_OK);
        ASSERT_EQ(task.putColumnBound(1, MSK_BK_RA, 0.0, 1.0), MSK_RES_OK);
        ASSERT_EQ(task.putCost(1, 1.0), MSK_RES_OK);
        double info[11];
        optimiseToOptimum(task, info);
        EXPECT_EQ(task.lastRoute(), mosek::ClpTask::Route::Cold);
        EXPECT_NEAR(info[0], 1.0 / 49.0, 1e-15);
        EXPECT_GT(info[1], 1e-6);
    }
    mosek::ClpTask::setSolvePlan(kept);
}

// Programmes whose rows, with their columns' bounds, leave no feasible point
// (found by presolve, or by the column bounds the rows imply) give an
// infeasibility certificate on the interior route, never an optimum.
TEST(MosekTaskInterior, ConflictingImpliedBoundsGiveAnInfeasibilityCertificate)
{
    const mosek::ClpTask::SolvePlan kept = mosek::ClpTask::solvePlan();
    mosek::ClpTask::SolvePlan plan = kept;
    plan.cold = mosek::ClpTask::ColdMethod::Interior;
    mosek::ClpTask::setSolvePlan(plan);
    struct Row {
        std::vector<double> entries;
        double lower, upper;
    };
    const struct {
        const char* what;
        std::vector<Row> rows;
    } cases[] = {
        {"sum of two at most 1 is 3", {{{1, 1, 0, 0}, 3, 3}}},
        {"chained through a free column",
         {{{1, 1, -1, 0}, 0, 0}, {{0, 0, 1, 1}, 0, 0}, {{1, 0, 0, 0}, 0.5, 1e30}, {{0, 1, 0, 0}, 0.7, 1e30}}},
        {"three rows of three", {{{1, 1, 1, 0}, 2.5, 2.5}, {{1, -1, 0, 1}, 0, 0}, {{0, 1, 1, 1}, 3.6, 1e30}}},
    };
    for (const auto& each : cases) {
        SCOPED_TRACE(each.what);
        mosek::ClpTask task;
        ASSERT_EQ(task.appendColumns(4), MSK_RES_OK);
        ASSERT_EQ(task.appendRows(static_cast<MSKint32t>(each.rows.size())), MSK_RES_OK);
        for (int j = 0; j < 4; ++j) {
            // Columns in [0, 1]; the third is free.
            const MSKboundkeye key = j == 2 ? MSK_BK_FR : MSK_BK_RA;
            ASSERT_EQ(task.putColumnBound(j, key, 0, j == 2 ? 0 : 1), MSK_RES_OK);
            ASSERT_EQ(task.putCost(j, 1.0), MSK_RES_OK);
        }
        for (size_t i = 0; i < each.rows.size(); ++i) {
            const Row& row = each.rows[i];
            for (int j = 0; j < 4; ++j) {
                if (row.entries[j] != 0.0) {
                    ASSERT_EQ(task.putEntry(static_cast<MSKint32t>(i), j, row.entries[j]), MSK_RES_OK);
                }
            }
            const MSKboundkeye key = row.upper >= 1e30 ? MSK_BK_LO : row.lower == row.upper ? MSK_BK_FX : MSK_BK_RA;
            ASSERT_EQ(task.putRowBound(static_cast<MSKint32t>(i), key, row.lower, row.upper), MSK_RES_OK);
        }
        ASSERT_EQ(task.optimize(), MSK_RES_OK);
        MSKsolstae status = MSK_SOL_STA_UNKNOWN;
        ASSERT_EQ(task.solutionStatus(MSK_SOL_ITR, &status), MSK_RES_OK);
        EXPECT_EQ(status, MSK_SOL_STA_PRIM_INFEAS_CER);
        // The simplex's certificate stands: no barrier retries, no crossover.
        EXPECT_EQ(task.lastRoute(), mosek::ClpTask::Route::Cold);
    }
    mosek::ClpTask::setSolvePlan(kept);
}

// A transport programme (supplies, demands) that takes Clp some hundred
// iterations, handed over row by row.
void inputTransport(MSKtask_t task, int size)
{
    ASSERT_EQ(MSK_appendcons(task, 2 * size), MSK_RES_OK);
    for (int i = 0; i < size; ++i) {
        ASSERT_EQ(MSK_putconbound(task, i, MSK_BK_UP, 0, 10 + i % 7), MSK_RES_OK);
        ASSERT_EQ(MSK_putconbound(task, size + i, MSK_BK_LO, 5 + i % 5, 0), MSK_RES_OK);
    }
    ASSERT_EQ(MSK_appendvars(task, size * size), MSK_RES_OK);
    for (int i = 0; i < size; ++i)
        for (int j = 0; j < size; ++j) {
            const MSKint32t column = i * size + j;
            const double cost = 1 + (i * 7 + j * 13) % 17;
            ASSERT_EQ(MSK_putvarbound(task, column, MSK_BK_LO, 0, 0), MSK_RES_OK);
            ASSERT_EQ(MSK_putclist(task, 1, &column, &cost), MSK_RES_OK);
            ASSERT_EQ(MSK_putaij(task, i, column, 1.0), MSK_RES_OK);
            ASSERT_EQ(MSK_putaij(task, size + j, column, 1.0), MSK_RES_OK);
        }
}

struct StopCount {
    int asked = 0;
    int stopAt = 0; // stops when asked this often (0: never)
};

MSKint32t countingStop(MSKtask_t, MSKuserhandle_t handle, MSKcallbackcodee, const MSKrealt*, const MSKint32t*,
                       const MSKint64t*)
{
    auto* count = static_cast<StopCount*>(handle);
    ++count->asked;
    return count->stopAt > 0 && count->asked >= count->stopAt ? 1 : 0;
}

// Every way a programme starts (presolved barrier, presolved dual, dual
// without presolve) and the warm rounds after it give the same optimum.
TEST_F(MosekTask, EverySolvePlanGivesTheSameOptimum)
{
    const mosek::ClpTask::SolvePlan kept = mosek::ClpTask::solvePlan();
    const struct {
        const char* what;
        mosek::ClpTask::ColdMethod cold;
        bool presolve;
        double freshShare;
        double tolerance;
    } plans[] = {
        {"presolved barrier", mosek::ClpTask::ColdMethod::Barrier, true, 0.0, 1e-9},
        {"presolved dual", mosek::ClpTask::ColdMethod::Dual, true, 0.0, 1e-9},
        {"dual without presolve", mosek::ClpTask::ColdMethod::Dual, false, 0.0, 1e-9},
        {"presolved barrier, grown rounds afresh", mosek::ClpTask::ColdMethod::Barrier, true, 0.01, 1e-9},
        // An interior point is optimal to the barrier's accuracy.
        {"interior points, every round afresh", mosek::ClpTask::ColdMethod::Interior, true, 0.0, 1e-7},
        {"interior points without presolve", mosek::ClpTask::ColdMethod::Interior, false, 0.0, 1e-7},
    };
    std::vector<double> first;
    for (const auto& plan : plans) {
        SCOPED_TRACE(plan.what);
        mosek::ClpTask::setSolvePlan({plan.cold, plan.presolve, plan.freshShare});
        TearDown();
        SetUp();
        std::vector<double> optima;
        auto optimise = [&] {
            ASSERT_EQ(MSK_optimize(task), MSK_RES_OK);
            ASSERT_EQ(status(), MSK_SOL_STA_OPTIMAL);
            optima.push_back(objective());
        };
        inputTransport(task, 12);
        optimise();
        // A cheaper route for the first supply, then a row that caps it.
        const MSKint32t fresh = 12 * 12;
        const double cost = 0.5;
        ASSERT_EQ(MSK_appendvars(task, 1), MSK_RES_OK);
        ASSERT_EQ(MSK_putvarbound(task, fresh, MSK_BK_LO, 0, 0), MSK_RES_OK);
        ASSERT_EQ(MSK_putclist(task, 1, &fresh, &cost), MSK_RES_OK);
        ASSERT_EQ(MSK_putaij(task, 0, fresh, 1.0), MSK_RES_OK);
        ASSERT_EQ(MSK_putaij(task, 12, fresh, 1.0), MSK_RES_OK);
        optimise();
        ASSERT_EQ(MSK_appendcons(task, 1), MSK_RES_OK);
        ASSERT_EQ(MSK_putaij(task, 24, fresh, 1.0), MSK_RES_OK);
        ASSERT_EQ(MSK_putconbound(task, 24, MSK_BK_UP, 0, 2), MSK_RES_OK);
        optimise();
        ASSERT_EQ(optima.size(), 3u);
        // Each change moves the optimum: the cheap route lowers it, its cap raises it again.
        EXPECT_LT(optima[1], optima[0] - 1.0);
        EXPECT_GT(optima[2], optima[1] + 1.0);
        if (first.empty())
            first = optima;
        for (std::size_t k = 0; k < 3; ++k)
            EXPECT_NEAR(optima[k], first[k], plan.tolerance * first[k]) << k;
    }
    mosek::ClpTask::setSolvePlan(kept);
}

// min x + y with x + 2y >= 2, 2x + y >= 2 and x + y >= 4/3: all three rows hold
// at the optimum (2/3, 2/3), and its duals (t, t, 1 - 3t) for any t in
// [0, 1/3] are optimal. A vertex gives an end (t = 0 or 1/3), an interior
// point one within: the duals the adaptive rounds check potential lines
// against, which large programmes get so that fewer lines read as violated.
TEST(MosekTaskInterior, LargeProgrammesGetCentralDualsAndNoBasis)
{
    const mosek::ClpTask::SolvePlan kept = mosek::ClpTask::solvePlan();
    const struct {
        const char* what;
        int interiorFrom;
        bool central;
    } cases[] = {
        {"below the size", 100, false},
        {"from the size", 2, true},
    };
    for (const auto& each : cases) {
        SCOPED_TRACE(each.what);
        mosek::ClpTask::SolvePlan plan = kept;
        plan.cold = mosek::ClpTask::ColdMethod::Barrier;
        plan.interiorFrom = each.interiorFrom;
        mosek::ClpTask::setSolvePlan(plan);
        mosek::ClpTask task;
        ASSERT_EQ(task.appendColumns(2), MSK_RES_OK);
        ASSERT_EQ(task.appendRows(3), MSK_RES_OK);
        const double rows[3][3] = {{1, 2, 2}, {2, 1, 2}, {1, 1, 4.0 / 3.0}};
        for (int i = 0; i < 3; ++i) {
            ASSERT_EQ(task.putEntry(i, 0, rows[i][0]), MSK_RES_OK);
            ASSERT_EQ(task.putEntry(i, 1, rows[i][1]), MSK_RES_OK);
            ASSERT_EQ(task.putRowBound(i, MSK_BK_LO, rows[i][2], 0), MSK_RES_OK);
        }
        for (int j = 0; j < 2; ++j) {
            ASSERT_EQ(task.putColumnBound(j, MSK_BK_LO, 0, 0), MSK_RES_OK);
            ASSERT_EQ(task.putCost(j, 1.0), MSK_RES_OK);
        }
        for (int round = 0; round < 2; ++round) {
            ASSERT_EQ(task.optimize(), MSK_RES_OK);
            MSKsolstae status = MSK_SOL_STA_UNKNOWN;
            ASSERT_EQ(task.solutionStatus(MSK_SOL_BAS, &status), MSK_RES_OK);
            ASSERT_EQ(status, MSK_SOL_STA_OPTIMAL);
            double p = 0;
            ASSERT_EQ(task.primalObjective(MSK_SOL_BAS, &p), MSK_RES_OK);
            EXPECT_NEAR(p, 4.0 / 3.0, 1e-7);
            double y[3] = {0, 0, 0};
            ASSERT_EQ(task.solutionSlice(MSK_SOL_BAS, MSK_SOL_ITEM_Y, 0, 3, y), MSK_RES_OK);
            EXPECT_NEAR(y[0], y[1], 1e-6);
            EXPECT_NEAR(3 * y[0] + y[2], 1.0, 1e-6);
            if (each.central) {
                EXPECT_GT(y[2], 1e-3);
                EXPECT_LT(y[2], 1 - 1e-3);
                // No basis is kept: the next round is solved afresh too.
                EXPECT_EQ(task.lastRoute(), mosek::ClpTask::Route::Cold);
            } else {
                EXPECT_TRUE(std::fabs(y[2]) < 1e-7 || std::fabs(y[2] - 1) < 1e-7) << y[2];
                // The second round goes on warm from the basis.
                EXPECT_EQ(task.lastRoute() == mosek::ClpTask::Route::Cold, round == 0);
            }
        }
    }
    mosek::ClpTask::setSolvePlan(kept);
}

// The barrier sees each row divided by its largest coefficient; what the task
// reads back (activities, duals, objectives) is in the programme's own rows.
// The same degenerate programme, its first row multiplied by a scale.
TEST(MosekTaskInterior, RowsOfAnyScaleReadBackInTheirOwnUnits)
{
    const mosek::ClpTask::SolvePlan kept = mosek::ClpTask::solvePlan();
    mosek::ClpTask::SolvePlan plan = kept;
    plan.interiorFrom = 2;
    mosek::ClpTask::setSolvePlan(plan);
    for (double scale : {1.0, 40.0, 1e-5, 3.7e5}) {
        SCOPED_TRACE(scale);
        mosek::ClpTask task;
        ASSERT_EQ(task.appendColumns(2), MSK_RES_OK);
        ASSERT_EQ(task.appendRows(3), MSK_RES_OK);
        const double rows[3][3] = {{scale, 2 * scale, 2 * scale}, {2, 1, 2}, {1, 1, 4.0 / 3.0}};
        for (int i = 0; i < 3; ++i) {
            ASSERT_EQ(task.putEntry(i, 0, rows[i][0]), MSK_RES_OK);
            ASSERT_EQ(task.putEntry(i, 1, rows[i][1]), MSK_RES_OK);
            ASSERT_EQ(task.putRowBound(i, MSK_BK_LO, rows[i][2], 0), MSK_RES_OK);
        }
        for (int j = 0; j < 2; ++j) {
            ASSERT_EQ(task.putColumnBound(j, MSK_BK_LO, 0, 0), MSK_RES_OK);
            ASSERT_EQ(task.putCost(j, 1.0), MSK_RES_OK);
        }
        double info[11] = {};
        ASSERT_NO_FATAL_FAILURE(optimiseToOptimum(task, info));
        EXPECT_NEAR(info[0], 4.0 / 3.0, 1e-7);
        EXPECT_NEAR(info[6], 4.0 / 3.0, 1e-7);
        double activity[3] = {}, y[3] = {};
        ASSERT_EQ(task.solutionSlice(MSK_SOL_ITR, MSK_SOL_ITEM_XC, 0, 3, activity), MSK_RES_OK);
        ASSERT_EQ(task.solutionSlice(MSK_SOL_ITR, MSK_SOL_ITEM_Y, 0, 3, y), MSK_RES_OK);
        for (int i = 0; i < 3; ++i)
            EXPECT_NEAR(activity[i] / rows[i][2], 1.0, 1e-7) << i;
        // The first row's multiplier carries the scale: y0 * scale = y1, as unscaled.
        EXPECT_NEAR(y[0] * scale, y[1], 1e-6);
        EXPECT_NEAR(3 * y[1] + y[2], 1.0, 1e-6);
        EXPECT_EQ(task.lastRoute(), mosek::ClpTask::Route::Cold);
    }
    mosek::ClpTask::setSolvePlan(kept);
}

// An interior round is presolved, solved and postsolved by the task itself,
// with no simplex clean-up after it: the point handed back is in the whole
// programme's rows and columns, rows and columns presolve removed included
// (a duplicate row, a free column defined by its own row, a fixed column),
// and it is what the task's own check accepts.
TEST(MosekTaskInterior, PresolvedRoundsReadBackTheWholeProgramme)
{
    const mosek::ClpTask::SolvePlan kept = mosek::ClpTask::solvePlan();
    mosek::ClpTask::SolvePlan plan = kept;
    plan.interiorFrom = 2;
    mosek::ClpTask::setSolvePlan(plan);
    // min x + y + 0 f + 0 z: x + 2y >= 2, 2x + y >= 2, x + y >= 4/3, the
    // first row again, f - x - y = 0 (f free), z fixed at 0.5 in x + y + z >= 1.
    mosek::ClpTask task;
    ASSERT_EQ(task.appendColumns(4), MSK_RES_OK);
    ASSERT_EQ(task.appendRows(6), MSK_RES_OK);
    const double a[6][4] = {{1, 2, 0, 0}, {2, 1, 0, 0}, {1, 1, 0, 0}, {1, 2, 0, 0}, {-1, -1, 1, 0}, {1, 1, 0, 1}};
    const double lower[6] = {2, 2, 4.0 / 3.0, 2, 0, 1};
    for (int i = 0; i < 6; ++i) {
        for (int j = 0; j < 4; ++j) {
            if (a[i][j] != 0) {
                ASSERT_EQ(task.putEntry(i, j, a[i][j]), MSK_RES_OK);
            }
        }
        ASSERT_EQ(task.putRowBound(i, i == 4 ? MSK_BK_FX : MSK_BK_LO, lower[i], lower[i]), MSK_RES_OK);
    }
    ASSERT_EQ(task.putColumnBound(0, MSK_BK_LO, 0, 0), MSK_RES_OK);
    ASSERT_EQ(task.putColumnBound(1, MSK_BK_LO, 0, 0), MSK_RES_OK);
    ASSERT_EQ(task.putColumnBound(2, MSK_BK_FR, 0, 0), MSK_RES_OK);
    ASSERT_EQ(task.putColumnBound(3, MSK_BK_FX, 0.5, 0.5), MSK_RES_OK);
    ASSERT_EQ(task.putCost(0, 1.0), MSK_RES_OK);
    ASSERT_EQ(task.putCost(1, 1.0), MSK_RES_OK);
    double info[11] = {};
    ASSERT_NO_FATAL_FAILURE(optimiseToOptimum(task, info));
    EXPECT_EQ(task.lastRoute(), mosek::ClpTask::Route::Cold);
    EXPECT_NEAR(info[0], 4.0 / 3.0, 1e-7);
    EXPECT_NEAR(info[6], 4.0 / 3.0, 1e-7);
    double x[4] = {}, activity[6] = {}, y[6] = {}, d[4] = {}, dUpper[4] = {};
    ASSERT_EQ(task.solutionSlice(MSK_SOL_ITR, MSK_SOL_ITEM_XX, 0, 4, x), MSK_RES_OK);
    ASSERT_EQ(task.solutionSlice(MSK_SOL_ITR, MSK_SOL_ITEM_XC, 0, 6, activity), MSK_RES_OK);
    ASSERT_EQ(task.solutionSlice(MSK_SOL_ITR, MSK_SOL_ITEM_Y, 0, 6, y), MSK_RES_OK);
    ASSERT_EQ(task.solutionSlice(MSK_SOL_ITR, MSK_SOL_ITEM_SLX, 0, 4, d), MSK_RES_OK);
    ASSERT_EQ(task.solutionSlice(MSK_SOL_ITR, MSK_SOL_ITEM_SUX, 0, 4, dUpper), MSK_RES_OK);
    EXPECT_NEAR(x[2], x[0] + x[1], 1e-7);
    EXPECT_EQ(x[3], 0.5);
    const double cost[4] = {1, 1, 0, 0};
    for (int j = 0; j < 4; ++j) {
        double sum = d[j] - dUpper[j];
        for (int i = 0; i < 6; ++i)
            sum += a[i][j] * y[i];
        EXPECT_NEAR(sum, cost[j], 1e-7) << "column " << j;
    }
    for (int i = 0; i < 6; ++i) {
        double sum = 0;
        for (int j = 0; j < 4; ++j)
            sum += a[i][j] * x[j];
        EXPECT_NEAR(activity[i], sum, 1e-7) << "row " << i;
        EXPECT_GE(activity[i], lower[i] - 1e-7) << "row " << i;
    }
    mosek::ClpTask::setSolvePlan(kept);
}

// The stop check is asked during the (cold, presolved) optimisation; a stop
// ends it with the callback's result and no solution, and the next
// optimisation, unstopped, solves afresh.
TEST_F(MosekTask, StopCheckEndsAnOptimisation)
{
    inputTransport(task, 20);
    StopCount never;
    ASSERT_EQ(MSK_putcallbackfunc(task, countingStop, &never), MSK_RES_OK);
    ASSERT_EQ(MSK_optimize(task), MSK_RES_OK);
    EXPECT_GT(never.asked, 0);
    const double optimum = objective();

    for (auto cold : {mosek::ClpTask::ColdMethod::Barrier, mosek::ClpTask::ColdMethod::Dual,
                      mosek::ClpTask::ColdMethod::Interior}) {
        const mosek::ClpTask::SolvePlan kept = mosek::ClpTask::solvePlan();
        mosek::ClpTask::setSolvePlan({cold, true, 0.0});
        TearDown();
        SetUp();
        inputTransport(task, 20);
        StopCount first{0, 1};
        ASSERT_EQ(MSK_putcallbackfunc(task, countingStop, &first), MSK_RES_OK);
        EXPECT_EQ(MSK_optimize(task), MSK_RES_TRM_USER_CALLBACK);
        EXPECT_EQ(first.asked, 1);
        EXPECT_EQ(status(), MSK_SOL_STA_UNKNOWN);
        double p = 0;
        EXPECT_NE(MSK_getprimalobj(task, MSK_SOL_ITR, &p), MSK_RES_OK);

        ASSERT_EQ(MSK_putcallbackfunc(task, nullptr, nullptr), MSK_RES_OK);
        expectOptimal(optimum);
        mosek::ClpTask::setSolvePlan(kept);
    }
}

struct ThreadStop {
    std::thread::id caller = std::this_thread::get_id();
    int asked = 0;
    int stopAt = 0; // stops when asked this often (0: never)
    bool askedElsewhere = false;
};

MSKint32t threadStop(MSKtask_t, MSKuserhandle_t handle, MSKcallbackcodee, const MSKrealt*, const MSKint32t*,
                     const MSKint64t*)
{
    auto* stop = static_cast<ThreadStop*>(handle);
    if (std::this_thread::get_id() != stop->caller)
        stop->askedElsewhere = true;
    ++stop->asked;
    return stop->stopAt > 0 && stop->asked >= stop->stopAt ? 1 : 0;
}

// A programme solved afresh is solved beside the calling thread, which alone
// asks the stop check (the window's check lets its events in). A stop while
// Clp works is answered at the next ask, Clp's presolve and ordering (which
// ask nothing) or not; the task, optimised again or destroyed, first waits
// for the solve left running.
TEST_F(MosekTask, StopCheckIsAskedOnTheCallingThreadAndAStopLeavesNothingRunning)
{
    for (auto cold : {mosek::ClpTask::ColdMethod::Barrier, mosek::ClpTask::ColdMethod::Interior}) {
        const mosek::ClpTask::SolvePlan kept = mosek::ClpTask::solvePlan();
        mosek::ClpTask::SolvePlan plan = kept;
        plan.cold = cold;
        mosek::ClpTask::setSolvePlan(plan);
        TearDown();
        SetUp();
        inputTransport(task, 150);
        ASSERT_EQ(MSK_optimize(task), MSK_RES_OK);
        ASSERT_EQ(status(), MSK_SOL_STA_OPTIMAL);
        const double optimum = objective();

        // On a fresh task: stopped at the first ask after Clp started.
        auto stoppedFresh = [this](ThreadStop& stop) {
            TearDown();
            SetUp();
            inputTransport(task, 150);
            stop.stopAt = 2;
            EXPECT_EQ(MSK_putcallbackfunc(task, threadStop, &stop), MSK_RES_OK);
            EXPECT_EQ(MSK_optimize(task), MSK_RES_TRM_USER_CALLBACK);
            EXPECT_EQ(stop.asked, 2);
            EXPECT_FALSE(stop.askedElsewhere);
        };
        // Then solved unstopped.
        ThreadStop second;
        stoppedFresh(second);
        EXPECT_EQ(status(), MSK_SOL_STA_UNKNOWN);
        ThreadStop never;
        ASSERT_EQ(MSK_putcallbackfunc(task, threadStop, &never), MSK_RES_OK);
        expectOptimal(optimum);
        EXPECT_GT(never.asked, 0);
        EXPECT_FALSE(never.askedElsewhere);

        // Then destroyed at once.
        ThreadStop last;
        stoppedFresh(last);
        mosek::ClpTask::setSolvePlan(kept);
    }
}

// The programme written as MPS keeps every digit: read back and solved, it
// gives the task's own optimum to rounding.
TEST_F(MosekTask, MpsFileKeepsTheProgrammeToTheLastDigit)
{
    // Entries with seventeen significant digits, a fixed term and free columns.
    const double cost[] = {1.0 / 3.0, std::sqrt(2.0), 0.0};
    const MSKint32t begin[] = {0, 2, 4}, end[] = {2, 4, 6}, rows[] = {0, 1, 0, 1, 0, 1};
    const double values[] = {M_PI, 1e-7 * std::exp(1.0), 2.0 / 7.0, 1.0, 1.0, -1.0};
    const MSKboundkeye rowKeys[] = {MSK_BK_LO, MSK_BK_FX}, columnKeys[] = {MSK_BK_LO, MSK_BK_RA, MSK_BK_FR};
    const double rowLower[] = {1.0 / 9.0, 0.0}, rowUpper[] = {1e30, 0.0};
    const double columnLower[] = {0.0, 0.0, -1e30}, columnUpper[] = {1e30, 0.25, 1e30};
    ASSERT_EQ(MSK_inputdata(task, 2, 3, 2, 3, cost, 0.125, begin, end, rows, values, rowKeys, rowLower, rowUpper,
                            columnKeys, columnLower, columnUpper),
              MSK_RES_OK);
    ASSERT_EQ(MSK_optimize(task), MSK_RES_OK);
    const double optimum = objective();

    // A name of its own: the suite runs tests at once, and another test writes programme.mps there.
    const std::string path = testing::TempDir() + "last-digit-" + std::to_string(::getpid()) + ".mps";
    ASSERT_EQ(MSK_writedata(task, path.c_str()), MSK_RES_OK);
    ClpSimplex read;
    read.messageHandler()->setLogLevel(0);
    ASSERT_EQ(read.readMps(path.c_str(), true), 0);
    read.primal();
    ASSERT_EQ(read.status(), 0);
    EXPECT_NEAR(read.objectiveValue(), optimum, 1e-14 * std::fabs(optimum));
    for (int k = 0; k < 6; ++k)
        EXPECT_EQ(read.matrix()->getElements()[k], values[k]) << k;

    EXPECT_EQ(MSK_writedata(task, (testing::TempDir() + "programme.task").c_str()), MSK_RES_ERR_UNSUPPORTED);
    EXPECT_EQ(MSK_writedata(task, "/nonexistent/folder/programme.mps"), MSK_RES_ERR_FILE);
}

// Each task file, read by a reader of its own format, gives the task's
// optimum: ranged, free, equality and one-sided rows; columns bounded on one
// side, both, neither, fixed, and one without entries; a fixed term.
TEST_F(MosekTask, TaskFilesReadBackToTheTasksOptimum)
{
    const double inf = 1e30;
    const double cost[] = {1, 2, -1, 0, 3, -1};
    const MSKint32t begin[] = {0, 3, 5, 7, 7, 8}, end[] = {3, 5, 7, 7, 8, 10};
    const MSKint32t rows[] = {0, 1, 4, 0, 3, 1, 2, 2, 3, 4};
    const double values[] = {1, 1, 1, 1, 1, -1, 1, 1, -1, 1};
    const MSKboundkeye rowKeys[] = {MSK_BK_RA, MSK_BK_FR, MSK_BK_FX, MSK_BK_LO, MSK_BK_UP};
    const double rowLower[] = {1, -inf, 2, -3, -inf}, rowUpper[] = {4, inf, 2, inf, 10};
    const MSKboundkeye columnKeys[] = {MSK_BK_LO, MSK_BK_RA, MSK_BK_UP, MSK_BK_FX, MSK_BK_FX, MSK_BK_FR};
    const double columnLower[] = {0, -2, -inf, 0, 0.75, -inf}, columnUpper[] = {inf, 5, 1.5, 0, 0.75, inf};
    ASSERT_EQ(MSK_inputdata(task, 5, 6, 5, 6, cost, 0.5, begin, end, rows, values, rowKeys, rowLower, rowUpper,
                            columnKeys, columnLower, columnUpper),
              MSK_RES_OK);
    ASSERT_EQ(MSK_optimize(task), MSK_RES_OK);
    ASSERT_EQ(status(), MSK_SOL_STA_OPTIMAL);
    const double optimum = objective();

    ASSERT_EQ(MSK_putintparam(task, MSK_IPAR_WRITE_PRECISION, 15), MSK_RES_OK);
    const QString folder = QString::fromStdString(testing::TempDir());
    for (const char* name : {"programme.jtask", "programme.cbf", "programme.mps"})
        ASSERT_EQ(MSK_writedata(task, (folder + QLatin1String(name)).toUtf8().constData()), MSK_RES_OK) << name;
    taskfiles::Programme json, cbf;
    ASSERT_TRUE(taskfiles::readJtask(folder + QStringLiteral("programme.jtask"), json));
    ASSERT_TRUE(taskfiles::readCbf(folder + QStringLiteral("programme.cbf"), cbf));
    EXPECT_NEAR(taskfiles::solve(json), optimum, 1e-12);
    EXPECT_NEAR(taskfiles::solve(cbf), optimum, 1e-12);
    EXPECT_NEAR(taskfiles::solveMpsWithClp(folder + QStringLiteral("programme.mps")), optimum, 1e-12);
    if (taskfiles::glpsolProgram().isEmpty())
        GTEST_SKIP() << "glpsol (Debian glpk-utils) is not installed: the MPS file was not given to it";
    EXPECT_NEAR(taskfiles::solveMpsWithGlpsol(folder + QStringLiteral("programme.mps")), optimum, 1e-9);
}

TEST_F(MosekTask, EmptyProgrammesSolve)
{
    ASSERT_EQ(MSK_optimize(task), MSK_RES_OK);
    EXPECT_EQ(status(), MSK_SOL_STA_OPTIMAL);
    EXPECT_EQ(objective(), 0.0);
    // Rows without columns: a free row is satisfied, a row 0 >= 1 is not.
    ASSERT_EQ(MSK_appendcons(task, 1), MSK_RES_OK);
    ASSERT_EQ(MSK_optimize(task), MSK_RES_OK);
    EXPECT_EQ(status(), MSK_SOL_STA_OPTIMAL);
    ASSERT_EQ(MSK_putconbound(task, 0, MSK_BK_LO, 1, 0), MSK_RES_OK);
    ASSERT_EQ(MSK_optimize(task), MSK_RES_OK);
    EXPECT_EQ(status(), MSK_SOL_STA_PRIM_INFEAS_CER);
}

TEST_F(MosekTask, RefusesWhatItCannotServe)
{
    inputExample();
    const double nan = std::numeric_limits<double>::quiet_NaN();
    const double inf = std::numeric_limits<double>::infinity();
    const MSKint32t dimension = 2;
    EXPECT_EQ(MSK_appendbarvars(task, 0, nullptr), MSK_RES_OK);
    EXPECT_EQ(MSK_appendvars(task, 0), MSK_RES_OK);
    EXPECT_EQ(MSK_appendcons(task, 0), MSK_RES_OK);
    EXPECT_NE(MSK_appendbarvars(task, 1, &dimension), MSK_RES_OK);
    EXPECT_NE(MSK_putvartype(task, 0, MSK_VAR_TYPE_INT), MSK_RES_OK);
    EXPECT_NE(MSK_putaij(task, 0, 0, nan), MSK_RES_OK);
    EXPECT_NE(MSK_putaij(task, 0, 0, inf), MSK_RES_OK);
    EXPECT_NE(MSK_putaij(task, 5, 0, 1.0), MSK_RES_OK);
    EXPECT_NE(MSK_putvarbound(task, 0, 17, 0, 1), MSK_RES_OK);
    EXPECT_NE(MSK_putvarbound(task, 0, MSK_BK_RA, nan, 1), MSK_RES_OK);
    EXPECT_NE(MSK_chgconbound(task, 0, 1, 1, nan), MSK_RES_OK);
    const MSKint32t column = 0;
    EXPECT_NE(MSK_putclist(task, 1, &column, &nan), MSK_RES_OK);
    double p = 0;
    EXPECT_NE(MSK_getprimalobj(task, MSK_SOL_ITG, &p), MSK_RES_OK);
    // Nothing was changed by the refused calls.
    expectOptimal(-2.8);
    double v[3];
    EXPECT_NE(MSK_getsolutionslice(task, MSK_SOL_ITR, MSK_SOL_ITEM_XX, 0, 3, v), MSK_RES_OK);
    EXPECT_NE(MSK_optimize(nullptr), MSK_RES_OK);
}

TEST_F(MosekTask, BarrierServesTheSameAnswers)
{
    mosek::ClpTask::setInteriorPointMethod(mosek::ClpTask::InteriorPointMethod::Barrier);
    MSKtask_t barrierTask = nullptr;
    ASSERT_EQ(MSK_maketask(env, 0, 0, &barrierTask), MSK_RES_OK);
    mosek::ClpTask::setInteriorPointMethod(mosek::ClpTask::InteriorPointMethod::Simplex);
    std::swap(task, barrierTask);
    inputExample();
    expectOptimal(-2.8);
    const std::vector<double> slc = slice(MSK_SOL_ITEM_SLC, 2), suc = slice(MSK_SOL_ITEM_SUC, 2);
    EXPECT_NEAR(slc[0] - suc[0], -0.4, 1e-7);
    EXPECT_NEAR(slice(MSK_SOL_ITEM_XX, 2)[1], 1.2, 1e-7);
    std::swap(task, barrierTask);
    MSK_deletetask(&barrierTask);
}

// The barrier may stop an unbounded programme at a point of its own internal
// bounds and call it optimal: our layer never passes that on as optimal.
TEST_F(MosekTask, BarrierNeverCallsAnUnboundedProgrammeOptimal)
{
    mosek::ClpTask::setInteriorPointMethod(mosek::ClpTask::InteriorPointMethod::Barrier);
    struct Case {
        const char* name;
        MSKboundkeye rowKey;
        double rowLower, rowUpper, cost;
        MSKsolstae status;
    };
    // One column x >= 0 in one row.
    const Case cases[] = {
        {"x <= -1", MSK_BK_UP, -1e30, -1, 1, MSK_SOL_STA_PRIM_INFEAS_CER},
        {"x >= 1, min -x", MSK_BK_LO, 1, 1e30, -1, MSK_SOL_STA_DUAL_INFEAS_CER},
        {"free row, min -x", MSK_BK_FR, -1e30, 1e30, -1, MSK_SOL_STA_DUAL_INFEAS_CER},
        {"x >= 1, min x", MSK_BK_LO, 1, 1e30, 1, MSK_SOL_STA_OPTIMAL},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        MSKtask_t t = nullptr;
        ASSERT_EQ(MSK_maketask(env, 0, 0, &t), MSK_RES_OK);
        const MSKint32t begin[] = {0}, end[] = {1}, rows[] = {0};
        const double values[] = {1}, columnLower[] = {0}, columnUpper[] = {1e30};
        const MSKboundkeye columnKeys[] = {MSK_BK_LO};
        ASSERT_EQ(MSK_inputdata(t, 1, 1, 1, 1, &c.cost, 0.0, begin, end, rows, values, &c.rowKey, &c.rowLower,
                                &c.rowUpper, columnKeys, columnLower, columnUpper),
                  MSK_RES_OK);
        ASSERT_EQ(MSK_optimize(t), MSK_RES_OK);
        MSKsolstae s = -1;
        ASSERT_EQ(MSK_getsolsta(t, MSK_SOL_ITR, &s), MSK_RES_OK);
        if (c.status == MSK_SOL_STA_DUAL_INFEAS_CER)
            EXPECT_TRUE(s == MSK_SOL_STA_DUAL_INFEAS_CER || s == MSK_SOL_STA_UNKNOWN) << s;
        else
            EXPECT_EQ(s, c.status);
        MSK_deletetask(&t);
    }
    mosek::ClpTask::setInteriorPointMethod(mosek::ClpTask::InteriorPointMethod::Simplex);
}

TEST_F(MosekTask, NoSolutionBeforeTheFirstOptimisation)
{
    inputExample();
    EXPECT_EQ(status(), MSK_SOL_STA_UNKNOWN);
    double p = 0;
    EXPECT_NE(MSK_getprimalobj(task, MSK_SOL_ITR, &p), MSK_RES_OK);
}

} // namespace

namespace {

// A task stopped after a given number of simplex iterations.
class LimitedTask : public mosek::ClpTask {
public:
    explicit LimitedTask(int limit) { setIterationLimit(limit); }
    void limit(int iterations) { setIterationLimit(iterations); }
};

TEST(MosekTaskLimit, IterationLimitIsAStallOnlyWhenPrimalFeasible)
{
    // min x + y, x + y >= 2, x + 3y >= 3: the slack basis is infeasible and the
    // dual simplex needs two pivots, so one leaves an infeasible iterate.
    LimitedTask task(1);
    const double cost[] = {1, 1};
    const MSKint32t begin[] = {0, 2}, end[] = {2, 4}, rows[] = {0, 1, 0, 1};
    const double values[] = {1, 1, 1, 3};
    const MSKboundkeye rowKeys[] = {MSK_BK_LO, MSK_BK_LO}, columnKeys[] = {MSK_BK_LO, MSK_BK_LO};
    const double rowLower[] = {2, 3}, rowUpper[] = {1e30, 1e30}, columnLower[] = {0, 0}, columnUpper[] = {1e30, 1e30};
    ASSERT_EQ(task.inputData(2, 2, 2, 2, cost, 0.0, begin, end, rows, values, rowKeys, rowLower, rowUpper, columnKeys,
                             columnLower, columnUpper),
              MSK_RES_OK);
    const MSKrescodee result = task.optimize();
    MSKsolstae status = -1;
    ASSERT_EQ(task.solutionStatus(MSK_SOL_ITR, &status), MSK_RES_OK);
    if (result == MSK_RES_TRM_STALL) {
        EXPECT_EQ(status, MSK_SOL_STA_PRIM_FEAS);
        double info[11];
        ASSERT_EQ(task.solutionInfo(MSK_SOL_ITR, info), MSK_RES_OK);
        EXPECT_LE(info[1], 1e-6);
    } else {
        EXPECT_NE(result, MSK_RES_OK);
        EXPECT_EQ(status, MSK_SOL_STA_UNKNOWN);
        double p = 0;
        EXPECT_NE(task.primalObjective(MSK_SOL_ITR, &p), MSK_RES_OK);
    }

    // Unlimited, the same task finds the optimum x = 1.5, y = 0.5.
    LimitedTask unlimited(0);
    ASSERT_EQ(unlimited.inputData(2, 2, 2, 2, cost, 0.0, begin, end, rows, values, rowKeys, rowLower, rowUpper,
                                  columnKeys, columnLower, columnUpper),
              MSK_RES_OK);
    ASSERT_EQ(unlimited.optimize(), MSK_RES_OK);
    double p = 0;
    ASSERT_EQ(unlimited.primalObjective(MSK_SOL_ITR, &p), MSK_RES_OK);
    EXPECT_NEAR(p, 2.0, 1e-9);
}

// min -x0 - 2 (x1 + ... + x10), x0 + xi <= 1, solved first with x0 alone,
// then grown by the ten columns that each improve one row: the growth needs
// ten pivots, each keeping the iterate feasible.
void growTenRowProgramme(mosek::ClpTask& task)
{
    const int rows = 10;
    ASSERT_EQ(task.appendRows(rows), MSK_RES_OK);
    for (int i = 0; i < rows; ++i)
        ASSERT_EQ(task.putRowBound(i, MSK_BK_UP, 0, 1.0), MSK_RES_OK);
    ASSERT_EQ(task.appendColumns(1), MSK_RES_OK);
    ASSERT_EQ(task.putColumnBound(0, MSK_BK_LO, 0, 0), MSK_RES_OK);
    ASSERT_EQ(task.putCost(0, -1.0), MSK_RES_OK);
    for (int i = 0; i < rows; ++i)
        ASSERT_EQ(task.putEntry(i, 0, 1.0), MSK_RES_OK);
    ASSERT_EQ(task.optimize(), MSK_RES_OK);

    ASSERT_EQ(task.appendColumns(rows), MSK_RES_OK);
    for (int i = 0; i < rows; ++i) {
        ASSERT_EQ(task.putColumnBound(1 + i, MSK_BK_LO, 0, 0), MSK_RES_OK);
        ASSERT_EQ(task.putCost(1 + i, -2.0), MSK_RES_OK);
        ASSERT_EQ(task.putEntry(i, 1 + i, 1.0), MSK_RES_OK);
    }
}

TEST(MosekTaskLimit, StoppedGrowthFromAFeasibleBasisIsAStall)
{
    LimitedTask task(0);
    ASSERT_NO_FATAL_FAILURE(growTenRowProgramme(task));
    task.limit(1);
    ASSERT_EQ(task.optimize(), MSK_RES_TRM_STALL);
    MSKsolstae status = -1;
    ASSERT_EQ(task.solutionStatus(MSK_SOL_ITR, &status), MSK_RES_OK);
    EXPECT_EQ(status, MSK_SOL_STA_PRIM_FEAS);
    double info[11];
    ASSERT_EQ(task.solutionInfo(MSK_SOL_ITR, info), MSK_RES_OK);
    EXPECT_LE(info[1] + info[2], 1e-9);
    // Not optimal: the multipliers are not dual feasible and bound nothing.
    EXPECT_GT(info[7] + info[8], 1e-3);
    EXPECT_EQ(info[6], -1e30);
}

// A simplex that runs past the work limit (SolvePlan) has gone far beyond what
// the programme needs: the optimisation fails with no solution, never a stall
// read as slow progress, and the basis goes, so that the next one starts afresh.
TEST(MosekTaskLimit, TheWorkLimitFailsTheOptimisationWithNoSolution)
{
    const mosek::ClpTask::SolvePlan kept = mosek::ClpTask::solvePlan();
    struct Restore {
        mosek::ClpTask::SolvePlan plan;
        ~Restore() { mosek::ClpTask::setSolvePlan(plan); }
    } restore{kept};
    mosek::ClpTask task;
    ASSERT_NO_FATAL_FAILURE(growTenRowProgramme(task));

    mosek::ClpTask::SolvePlan tight = kept;
    tight.simplexIterationsPerRowAndColumn = 0.0;
    tight.leastSimplexIterations = 2;
    mosek::ClpTask::setSolvePlan(tight);
    ASSERT_EQ(task.optimize(), MSK_RES_TRM_MAX_ITERATIONS);
    EXPECT_EQ(task.lastRoute(), mosek::ClpTask::Route::Primal);
    MSKsolstae status = -1;
    ASSERT_EQ(task.solutionStatus(MSK_SOL_ITR, &status), MSK_RES_OK);
    EXPECT_EQ(status, MSK_SOL_STA_UNKNOWN);
    double p = 0;
    EXPECT_EQ(task.primalObjective(MSK_SOL_ITR, &p), MSK_RES_ERR_NO_SOLUTION);

    mosek::ClpTask::setSolvePlan(kept);
    ASSERT_EQ(task.optimize(), MSK_RES_OK);
    EXPECT_EQ(task.lastRoute(), mosek::ClpTask::Route::Cold);
    ASSERT_EQ(task.primalObjective(MSK_SOL_ITR, &p), MSK_RES_OK);
    EXPECT_NEAR(p, -20.0, 1e-9);
}

} // namespace

namespace {

// Which simplex re-solves a grown programme: the primal where the last
// optimum, with the new columns at their bounds, satisfies every new row (the
// rows of an added potential line hold only its own columns), the dual where a
// new row cuts the last optimum off. Both reach the new optimum.
TEST(MosekTaskRoute, PrimalFromAFeasibleStartDualOtherwise)
{
    // Every round warm, however much it adds.
    const mosek::ClpTask::SolvePlan kept = mosek::ClpTask::solvePlan();
    mosek::ClpTask::SolvePlan warm = kept;
    warm.freshShare = 0.0;
    mosek::ClpTask::setSolvePlan(warm);
    mosek::ClpTask task;
    // min -x, x <= 4 (row 0), x >= 0.
    ASSERT_EQ(task.appendRows(1), MSK_RES_OK);
    ASSERT_EQ(task.putRowBound(0, MSK_BK_UP, 0, 4.0), MSK_RES_OK);
    ASSERT_EQ(task.appendColumns(1), MSK_RES_OK);
    ASSERT_EQ(task.putColumnBound(0, MSK_BK_LO, 0, 0), MSK_RES_OK);
    ASSERT_EQ(task.putCost(0, -1.0), MSK_RES_OK);
    ASSERT_EQ(task.putEntry(0, 0, 1.0), MSK_RES_OK);
    ASSERT_EQ(task.optimize(), MSK_RES_OK);
    EXPECT_EQ(task.lastRoute(), mosek::ClpTask::Route::Cold);
    double p = 0;
    ASSERT_EQ(task.primalObjective(MSK_SOL_ITR, &p), MSK_RES_OK);
    EXPECT_NEAR(p, -4.0, 1e-9);

    // A free column y and y >= 0 columns u, v with row y - u + v = 0, and y in
    // row 0: x + y <= 4, costs -2u and 3v. At y = u = v = 0 the old optimum stands.
    ASSERT_EQ(task.appendColumns(3), MSK_RES_OK);
    ASSERT_EQ(task.putColumnBound(1, MSK_BK_FR, 0, 0), MSK_RES_OK);
    ASSERT_EQ(task.putColumnBound(2, MSK_BK_LO, 0, 0), MSK_RES_OK);
    ASSERT_EQ(task.putColumnBound(3, MSK_BK_LO, 0, 0), MSK_RES_OK);
    ASSERT_EQ(task.putCost(2, -2.0), MSK_RES_OK);
    ASSERT_EQ(task.putCost(3, 3.0), MSK_RES_OK);
    ASSERT_EQ(task.appendRows(1), MSK_RES_OK);
    ASSERT_EQ(task.putRowBound(1, MSK_BK_FX, 0, 0), MSK_RES_OK);
    for (auto [row, column, value] : {std::tuple{1, 1, 1.0}, {1, 2, -1.0}, {1, 3, 1.0}, {0, 1, 1.0}})
        ASSERT_EQ(task.putEntry(row, column, value), MSK_RES_OK);
    ASSERT_EQ(task.optimize(), MSK_RES_OK);
    EXPECT_EQ(task.lastRoute(), mosek::ClpTask::Route::Primal);
    ASSERT_EQ(task.primalObjective(MSK_SOL_ITR, &p), MSK_RES_OK);
    EXPECT_NEAR(p, -8.0, 1e-9); // y = u = 4, x = 0

    // A row u <= 1 cuts that optimum off.
    ASSERT_EQ(task.appendRows(1), MSK_RES_OK);
    ASSERT_EQ(task.putEntry(2, 2, 1.0), MSK_RES_OK);
    ASSERT_EQ(task.putRowBound(2, MSK_BK_UP, 0, 1.0), MSK_RES_OK);
    ASSERT_EQ(task.optimize(), MSK_RES_OK);
    EXPECT_EQ(task.lastRoute(), mosek::ClpTask::Route::Dual);
    ASSERT_EQ(task.primalObjective(MSK_SOL_ITR, &p), MSK_RES_OK);
    EXPECT_NEAR(p, -5.0, 1e-9); // u = y = 1, x = 3
    MSKsolstae status = -1;
    ASSERT_EQ(task.solutionStatus(MSK_SOL_ITR, &status), MSK_RES_OK);
    EXPECT_EQ(status, MSK_SOL_STA_OPTIMAL);

    // With a share of a half, the round that doubles the columns starts afresh.
    warm.freshShare = 0.5;
    mosek::ClpTask::setSolvePlan(warm);
    ASSERT_EQ(task.appendColumns(4), MSK_RES_OK);
    ASSERT_EQ(task.optimize(), MSK_RES_OK);
    EXPECT_EQ(task.lastRoute(), mosek::ClpTask::Route::Cold);
    ASSERT_EQ(task.primalObjective(MSK_SOL_ITR, &p), MSK_RES_OK);
    EXPECT_NEAR(p, -5.0, 1e-9);
    mosek::ClpTask::setSolvePlan(kept);
}

} // namespace

namespace {

// A model of the given rows, every column in [-1, 1] at cost 1.
ClpSimplex modelOfRows(const std::vector<std::vector<double>>& rows, const std::vector<double>& lower,
                       const std::vector<double>& upper)
{
    const int columns = static_cast<int>(rows.front().size());
    CoinPackedMatrix matrix(false, 0, 0);
    matrix.setDimensions(0, columns);
    for (const std::vector<double>& row : rows) {
        std::vector<int> index;
        std::vector<double> value;
        for (int j = 0; j < columns; ++j) {
            if (row[j] != 0.0) {
                index.push_back(j);
                value.push_back(row[j]);
            }
        }
        matrix.appendRow(static_cast<int>(index.size()), index.data(), value.data());
    }
    const std::vector<double> columnLower(columns, -1.0), columnUpper(columns, 1.0), cost(columns, 1.0);
    ClpSimplex model;
    model.loadProblem(matrix, columnLower.data(), columnUpper.data(), cost.data(), lower.data(), upper.data());
    return model;
}

std::vector<double> combined(const std::vector<double>& a, double alpha, const std::vector<double>& b, double beta)
{
    std::vector<double> sum(a.size());
    for (std::size_t j = 0; j < a.size(); ++j)
        sum[j] = alpha * a[j] + beta * b[j];
    return sum;
}

} // namespace

// Rows that depend on others only to rounding (a rotation's sines and cosines)
// are what the barrier stalls on; rows with a right-hand side and inequalities
// are never taken out.
TEST(MosekTaskInterior, DependentRowsAreFoundToRounding)
{
    const std::vector<double> r0 = {0.3, -1.2, 0.7, 0.0, 2.1, -0.4};
    const std::vector<double> r1 = {1.1, 0.5, 0.0, -0.9, 0.2, 1.3};
    const std::vector<double> r2 = {0.0, 0.8, -1.7, 0.6, 0.0, 0.9};
    const double angle = 0.7137;
    const std::vector<double> rotated = combined(r0, std::cos(angle), r1, std::sin(angle));
    std::vector<double> tiny = rotated;
    for (double& value : tiny)
        value *= 3e-7;
    const double inf = COIN_DBL_MAX;
    const struct {
        const char* what;
        std::vector<std::vector<double>> rows;
        std::vector<double> lower, upper;
        std::size_t dependent;
    } cases[] = {
        {"independent rows", {r0, r1, r2}, {0, 0, 0}, {0, 0, 0}, 0},
        {"a rotated combination", {r0, r1, r2, rotated}, {0, 0, 0, 0}, {0, 0, 0, 0}, 1},
        {"a rotated combination of a tiny scale", {r0, tiny, r1, r2}, {0, 0, 0, 0}, {0, 0, 0, 0}, 1},
        {"two of them", {rotated, r0, tiny, r1, r2}, {0, 0, 0, 0, 0}, {0, 0, 0, 0, 0}, 2},
        {"a dependent row with a right-hand side", {r0, r1, r2, rotated}, {0, 1, 0, 0}, {0, 1, 0, 0}, 0},
        {"a dependent inequality", {r0, r1, r2, rotated}, {0, 0, 0, -inf}, {0, 0, 0, 0}, 0},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        const ClpSimplex model = modelOfRows(c.rows, c.lower, c.upper);
        const std::vector<int> dependent = mosek::ClpTask::dependentRows(model);
        EXPECT_EQ(dependent.size(), c.dependent);
        EXPECT_TRUE(std::is_sorted(dependent.begin(), dependent.end()));
        for (int row : dependent)
            EXPECT_EQ(c.lower[row], 0.0) << row;
    }
}

// A programme whose presolved rows include one that depends on two others to
// rounding: the interior route solves it without that row and reads back its
// activity and a zero multiplier, so that every row satisfies the checks.
TEST(MosekTaskInterior, RowsTakenOutBeforeTheBarrierReadBackWithTheirActivities)
{
    const int columns = 10;
    std::vector<std::vector<double>> rows;
    for (int i = 0; i < 4; ++i) {
        rows.emplace_back(columns);
        for (int j = 0; j < columns; ++j)
            rows.back()[j] = std::sin(1.7 * i * j + 0.9 * j * j + 0.3 * i + 0.2);
    }
    rows.push_back(combined(rows[0], std::cos(0.41), rows[1], std::sin(0.41)));
    rows.emplace_back(columns, 1.0);
    std::vector<double> cost(columns);
    for (int j = 0; j < columns; ++j)
        cost[j] = std::cos(2.3 * j + 0.1);
    {
        std::vector<double> lower(rows.size(), 0.0), upper(rows.size(), 0.0);
        lower.back() = upper.back() = 1.0;
        ASSERT_EQ(mosek::ClpTask::dependentRows(modelOfRows(rows, lower, upper)).size(), 1u);
    }
    const mosek::ClpTask::SolvePlan kept = mosek::ClpTask::solvePlan();
    std::vector<double> optima;
    for (int interiorFrom : {0, 2}) {
        SCOPED_TRACE(interiorFrom);
        mosek::ClpTask::SolvePlan plan = kept;
        plan.interiorFrom = interiorFrom;
        plan.dropDependentRows = true;
        mosek::ClpTask::setSolvePlan(plan);
        mosek::ClpTask task;
        const int count = static_cast<int>(rows.size());
        ASSERT_EQ(task.appendColumns(columns), MSK_RES_OK);
        ASSERT_EQ(task.appendRows(count), MSK_RES_OK);
        for (int i = 0; i < count; ++i) {
            for (int j = 0; j < columns; ++j)
                ASSERT_EQ(task.putEntry(i, j, rows[i][j]), MSK_RES_OK);
            const double bound = i == count - 1 ? 1.0 : 0.0;
            ASSERT_EQ(task.putRowBound(i, MSK_BK_FX, bound, bound), MSK_RES_OK);
        }
        for (int j = 0; j < columns; ++j) {
            ASSERT_EQ(task.putColumnBound(j, MSK_BK_RA, -1.0, 1.0), MSK_RES_OK);
            ASSERT_EQ(task.putCost(j, cost[j]), MSK_RES_OK);
        }
        double info[11] = {};
        ASSERT_NO_FATAL_FAILURE(optimiseToOptimum(task, info));
        EXPECT_NEAR(info[0], info[6], 1e-7 * (1 + std::fabs(info[0])));
        optima.push_back(info[0]);
        std::vector<double> x(columns), activity(count), y(count), d(columns), dUpper(columns);
        ASSERT_EQ(task.solutionSlice(MSK_SOL_ITR, MSK_SOL_ITEM_XX, 0, columns, x.data()), MSK_RES_OK);
        ASSERT_EQ(task.solutionSlice(MSK_SOL_ITR, MSK_SOL_ITEM_XC, 0, count, activity.data()), MSK_RES_OK);
        ASSERT_EQ(task.solutionSlice(MSK_SOL_ITR, MSK_SOL_ITEM_Y, 0, count, y.data()), MSK_RES_OK);
        ASSERT_EQ(task.solutionSlice(MSK_SOL_ITR, MSK_SOL_ITEM_SLX, 0, columns, d.data()), MSK_RES_OK);
        ASSERT_EQ(task.solutionSlice(MSK_SOL_ITR, MSK_SOL_ITEM_SUX, 0, columns, dUpper.data()), MSK_RES_OK);
        for (int i = 0; i < count; ++i) {
            double sum = 0.0;
            for (int j = 0; j < columns; ++j)
                sum += rows[i][j] * x[j];
            EXPECT_NEAR(activity[i], sum, 1e-7) << "row " << i;
            EXPECT_NEAR(activity[i], i == count - 1 ? 1.0 : 0.0, 1e-7) << "row " << i;
        }
        for (int j = 0; j < columns; ++j) {
            double sum = d[j] - dUpper[j];
            for (int i = 0; i < count; ++i)
                sum += rows[i][j] * y[i];
            EXPECT_NEAR(sum, cost[j], 1e-7) << "column " << j;
        }
    }
    mosek::ClpTask::setSolvePlan(kept);
    ASSERT_EQ(optima.size(), 2u);
    EXPECT_NEAR(optima[1], optima[0], 1e-7 * (1 + std::fabs(optima[0])));
}

namespace {

// Three free rotations, each the difference of its two moment parts, a free
// displacement and a unit load (rows 0-2 define the rotations).
void inputRotations(mosek::ClpTask& task, double load)
{
    const std::vector<std::vector<double>> rows = {
        {1, 0, 0, 0, 1, -1, 0, 0, 0, 0}, {0, 1, 0, 0, 0, 0, 1, -1, 0, 0}, {0, 0, 1, 0, 0, 0, 0, 0, 1, -1},
        {1, 1, 0, -1, 0, 0, 0, 0, 0, 0}, {0, 1, -1, 2, 0, 0, 0, 0, 0, 0}, {0.5, 0, 0, 1, 0, 0, 0, 0, 0, 0},
    };
    const double cost[] = {0, 0, 0.3, 0, 1, 2, 3, 1, 2, 2};
    ASSERT_EQ(task.appendColumns(10), MSK_RES_OK);
    ASSERT_EQ(task.appendRows(6), MSK_RES_OK);
    for (int i = 0; i < 6; ++i) {
        for (int j = 0; j < 10; ++j) {
            if (rows[i][j] != 0.0) {
                ASSERT_EQ(task.putEntry(i, j, rows[i][j]), MSK_RES_OK);
            }
        }
        const double bound = i == 5 ? load : 0.0;
        ASSERT_EQ(task.putRowBound(i, MSK_BK_FX, bound, bound), MSK_RES_OK);
    }
    for (int j = 0; j < 10; ++j) {
        ASSERT_EQ(task.putColumnBound(j, j < 4 ? MSK_BK_FR : MSK_BK_LO, 0, 0), MSK_RES_OK);
        ASSERT_EQ(task.putCost(j, cost[j]), MSK_RES_OK);
    }
}

} // namespace

// Rotations taken out before Clp's solve and put back after it: every way of
// solving gives the optimum of the simplex on the programme as given, a warm
// round after it goes on from the basis put back, and a programme made
// infeasible or unbounded through those rows gets its certificate.
TEST(MosekTaskInterior, RotationsDefinedByTheirPartsAnswerAlikeOnEveryRoute)
{
    const mosek::ClpTask::SolvePlan kept = mosek::ClpTask::solvePlan();
    using Cold = mosek::ClpTask::ColdMethod;
    const struct {
        const char* what;
        Cold cold;
        bool presolve;
    } plans[] = {
        {"dual without presolve", Cold::Dual, false},
        {"presolved dual", Cold::Dual, true},
        {"presolved barrier", Cold::Barrier, true},
        {"interior points", Cold::Interior, true},
    };
    std::vector<double> first;
    for (const auto& each : plans) {
        SCOPED_TRACE(each.what);
        mosek::ClpTask::SolvePlan plan = kept;
        plan.cold = each.cold;
        plan.presolve = each.presolve;
        mosek::ClpTask::setSolvePlan(plan);
        std::vector<double> optima;
        {
            mosek::ClpTask task;
            ASSERT_NO_FATAL_FAILURE(inputRotations(task, 1.0));
            double info[11] = {};
            ASSERT_NO_FATAL_FAILURE(optimiseToOptimum(task, info));
            optima.push_back(info[0]);
            // A cheaper negative part for the first rotation, in a warm round
            // (from scratch for interior points).
            ASSERT_EQ(task.appendColumns(1), MSK_RES_OK);
            ASSERT_EQ(task.putColumnBound(10, MSK_BK_LO, 0, 0), MSK_RES_OK);
            ASSERT_EQ(task.putEntry(0, 10, -1.0), MSK_RES_OK);
            ASSERT_EQ(task.putCost(10, 0.25), MSK_RES_OK);
            ASSERT_NO_FATAL_FAILURE(optimiseToOptimum(task, info));
            optima.push_back(info[0]);
        }
        if (first.empty()) {
            first = optima;
            EXPECT_LT(first[1], first[0] - 0.1);
        }
        for (std::size_t k = 0; k < optima.size(); ++k)
            EXPECT_NEAR(optima[k], first[k], 1e-7 * (1 + first[k])) << k;

        // Infeasible: the rotations' parts capped at 1 cannot carry a load of 100.
        {
            mosek::ClpTask task;
            ASSERT_NO_FATAL_FAILURE(inputRotations(task, 100.0));
            for (int j = 4; j < 10; ++j)
                ASSERT_EQ(task.putColumnBound(j, MSK_BK_RA, 0, 1), MSK_RES_OK);
            ASSERT_EQ(task.optimize(), MSK_RES_OK);
            MSKsolstae status = MSK_SOL_STA_UNKNOWN;
            ASSERT_EQ(task.solutionStatus(MSK_SOL_ITR, &status), MSK_RES_OK);
            EXPECT_EQ(status, MSK_SOL_STA_PRIM_INFEAS_CER);
        }
        // Unbounded: a part that earns more than its rotation's other part costs.
        {
            mosek::ClpTask task;
            ASSERT_NO_FATAL_FAILURE(inputRotations(task, 1.0));
            ASSERT_EQ(task.putCost(5, -3.0), MSK_RES_OK);
            ASSERT_EQ(task.optimize(), MSK_RES_OK);
            MSKsolstae status = MSK_SOL_STA_UNKNOWN;
            ASSERT_EQ(task.solutionStatus(MSK_SOL_ITR, &status), MSK_RES_OK);
            EXPECT_EQ(status, MSK_SOL_STA_DUAL_INFEAS_CER);
        }
    }
    mosek::ClpTask::setSolvePlan(kept);
}

// Memory that runs out anywhere in a solve by the presolved barrier (the late
// rounds' route) ends that optimisation with MSK_RES_ERR_SPACE, or the task
// goes on by another way, and the task solves again once memory is there:
// never a heap freed twice (the barrier freed the arrays of the model lent to
// it as the exception passed, and the model freed them again).
TEST(MosekTaskInterior, MemoryThatRunsOutInTheBarrierEndsTheOptimisationAsOutOfSpace)
{
    if (!ZELK_OWN_OPERATOR_NEW)
        GTEST_SKIP() << "AddressSanitizer keeps its own operator new";
    const mosek::ClpTask::SolvePlan kept = mosek::ClpTask::solvePlan();
    mosek::ClpTask::SolvePlan plan = kept;
    plan.cold = mosek::ClpTask::ColdMethod::Interior;
    mosek::ClpTask::setSolvePlan(plan);
    // x alternating 0, 1 is optimal.
    const int rows = 300;
    const auto input = [rows](mosek::ClpTask& task) { putCoveringProgramme(task, rows); };
    // Arrays of the programme's size, each in turn, until a solve meets none.
    injected::failFrom = rows * sizeof(double);
    int outOfSpace = 0;
    for (long k = 0;; ++k) {
        ASSERT_LT(k, 20000) << "the solve never ended without a failure";
        mosek::ClpTask task;
        ASSERT_NO_FATAL_FAILURE(input(task));
        injected::failed = false;
        injected::countdown = k;
        injected::armed = true;
        const MSKrescodee result = task.optimize();
        injected::armed = false;
        if (result == MSK_RES_ERR_SPACE) {
            ++outOfSpace;
        } else {
            ASSERT_EQ(result, MSK_RES_OK) << k;
            double objective = 0;
            ASSERT_EQ(task.primalObjective(MSK_SOL_ITR, &objective), MSK_RES_OK);
            EXPECT_NEAR(objective, rows / 2.0, 1e-4) << k;
        }
        if (!injected::failed)
            break;
        // Once memory is there again, the same task solves.
        if (k % 25 == 0) {
            double info[11];
            ASSERT_NO_FATAL_FAILURE(optimiseToOptimum(task, info)) << k;
            EXPECT_NEAR(info[0], rows / 2.0, 1e-4) << k;
        }
    }
    EXPECT_GT(outOfSpace, 0);
    mosek::ClpTask::setSolvePlan(kept);
}


// The 5 x 3 m rectangle turned by 30 degrees near (4e6, 2.5e6), its corners
// rounded as files store them, at target 200: the tenth round's programme
// (4349 x 9698) failed its first barriers, and Clp's own presolved barrier
// without crossover went on by its dual simplex from the barrier's flags,
// which ended the process on an assertion of Clp's. Kept as Qt's qCompress of
// the free MPS the round wrote; replayed in a process of its own.
TEST(MosekTaskReplay, TheFarTurnedRectanglesRoundEndsInAnAnswerWithoutASignal)
{
    QFile file(QStringLiteral(MOSEK_TEST_DATA "/far-turned-rectangle-round.mps.qz"));
    ASSERT_TRUE(file.open(QIODevice::ReadOnly)) << file.fileName().toStdString();
    const QByteArray mps = qUncompress(file.readAll());
    ASSERT_FALSE(mps.isEmpty());
    mosek::TaskFileWriter::Programme programme;
    std::istringstream in(mps.toStdString());
    std::string error;
    ASSERT_TRUE(mosek::TaskFileReader::read(in, programme, error)) << error;

    GTEST_FLAG_SET(death_test_style, "threadsafe");
    EXPECT_EXIT(
        {
            mosek::ClpTask task;
            if (mosek::TaskFileReader::input(task, programme) != MSK_RES_OK)
                std::_Exit(2);
            const MSKrescodee result = task.optimize();
            MSKsolstae status = MSK_SOL_STA_UNKNOWN;
            task.solutionStatus(MSK_SOL_ITR, &status);
            std::_Exit(result == MSK_RES_OK && status == MSK_SOL_STA_OPTIMAL ? 0 : 3);
        },
        testing::ExitedWithCode(0), "");
}

// An entry below 1e-12 of its row's largest is rounding (a line's work that
// is 0 for exact corners came out as 2.7e-12 against the work row's 33): the
// optimiser is given the programme without it, and the check judges the
// point found by that programme, not by the entry times a large multiplier.
// min 1e8 x, x + 1e-13 f >= 1, f - u = 0, -1 <= u <= 1, f free: judged with
// the entry, f's dual constraint missed by 1e-5 and the point was refused.
TEST(MosekTaskInterior, AnEntryBelowItsRowsRoundingIsLeftOutAndNotJudged)
{
    const mosek::ClpTask::SolvePlan kept = mosek::ClpTask::solvePlan();
    for (bool presolve : {true, false}) {
        SCOPED_TRACE(presolve ? "presolved" : "not presolved");
        mosek::ClpTask::SolvePlan plan = kept;
        plan.cold = mosek::ClpTask::ColdMethod::Interior;
        plan.presolve = presolve;
        mosek::ClpTask::setSolvePlan(plan);
        mosek::ClpTask task;
        ASSERT_EQ(task.appendColumns(3), MSK_RES_OK); // x, f, u
        ASSERT_EQ(task.appendRows(2), MSK_RES_OK);
        ASSERT_EQ(task.putEntry(0, 0, 1.0), MSK_RES_OK);
        ASSERT_EQ(task.putEntry(0, 1, 1e-13), MSK_RES_OK);
        ASSERT_EQ(task.putRowBound(0, MSK_BK_LO, 1.0, 1e30), MSK_RES_OK);
        ASSERT_EQ(task.putEntry(1, 1, 1.0), MSK_RES_OK);
        ASSERT_EQ(task.putEntry(1, 2, -1.0), MSK_RES_OK);
        ASSERT_EQ(task.putRowBound(1, MSK_BK_FX, 0.0, 0.0), MSK_RES_OK);
        ASSERT_EQ(task.putColumnBound(0, MSK_BK_LO, 0.0, 1e30), MSK_RES_OK);
        ASSERT_EQ(task.putColumnBound(1, MSK_BK_FR, -1e30, 1e30), MSK_RES_OK);
        ASSERT_EQ(task.putColumnBound(2, MSK_BK_RA, -1.0, 1.0), MSK_RES_OK);
        ASSERT_EQ(task.putCost(0, 1e8), MSK_RES_OK);
        double info[11];
        optimiseToOptimum(task, info);
        EXPECT_EQ(task.lastRoute(), mosek::ClpTask::Route::Cold);
        EXPECT_NEAR(info[0], 1e8, 1e-6 * 1e8);
    }
    mosek::ClpTask::setSolvePlan(kept);
}
