// Small programmes, one per behaviour or past fault, each with its expected
// status and value, run through the Clp back-end (code 5) and the MOSEK
// back-end on our optimiser layer (code 2).
#include "Programmes.h"

#include "mpl/ProblemFactors.h"

#include <gtest/gtest.h>

#include <cmath>
#include <functional>
#include <limits>
#include <string>

using namespace mpltest;

namespace {

// The order matters: entry 0 of the collected results is Clp's and entry 1 the MOSEK layer's when
// they are compared.
const int backEnds[] = {mpl::Clp, mpl::Mosek};

// A programme with unique primal and dual optima: the back-ends must agree.
struct UniqueOptimum {
    const char* name;
    // Adds the programme to the matrix and hands back its columns and rows in the order in which
    // values, duals and reducedCosts list them.
    std::function<void(mpl::Matrix&, std::vector<mpl::Variable*>&, std::vector<mpl::Constraint*>&)> build;
    double result;
    std::vector<double> values;
    // The change of the minimum per unit of right-hand side: negative for a binding less-than row,
    // positive for a binding greater-than row, 0 for a slack one.
    std::vector<double> duals;
    std::vector<double> reducedCosts;
};

// The builders run later, on a matrix whose back-end is already chosen, so mpl::infinity is read
// with the right value. In each programme a column's reduced cost is its cost minus the sum of
// coefficient times dual, which is a way to check a case added here.
const std::vector<UniqueOptimum>& uniqueOptima()
{
    static const std::vector<UniqueOptimum> cases = {
        {"two inequality rows",
         [](mpl::Matrix& m, auto& cs, auto& rs) {
             // Both rows bind at x = 1.6, y = 1.2. The duals solve p + 3q = -1 and 2p + q = -1, so
             // p = -0.4, q = -0.2, and 4p + 6q is again -2.8.
             rs = {m.addConstraint('L', 4), m.addConstraint('L', 6)};
             cs = {column(m, 0, mpl::infinity, -1, {{rs[0], 1}, {rs[1], 3}}),
                   column(m, 0, mpl::infinity, -1, {{rs[0], 2}, {rs[1], 1}})};
         },
         -2.8, {1.6, 1.2}, {-0.4, -0.2}, {0.0, 0.0}},
        {"equality row with a column at its upper bound",
         [](mpl::Matrix& m, auto& cs, auto& rs) {
             // The cheaper column stops at its bound of 2 and the dearer one supplies the last
             // unit, so the row's dual is 2 and the first reduced cost 1 - 2 = -1.
             rs = {m.addConstraint('E', 3)};
             cs = {column(m, 0, 2, 1, {{rs[0], 1}}), column(m, 0, mpl::infinity, 2, {{rs[0], 1}})};
         },
         4.0, {2.0, 1.0}, {2.0}, {-1.0, 0.0}},
        {"free load-factor column",
         [](mpl::Matrix& m, auto& cs, auto& rs) {
             // The free column equals the sum of the other two, which both go to their upper
             // bounds: 1 + 2 = 3. Their reduced costs are 0 - (-1)(-1) = -1.
             rs = {m.addConstraint('E', 0)};
             cs = {column(m, -mpl::infinity, mpl::infinity, -1, {{rs[0], 1}}), column(m, 0, 1, 0, {{rs[0], -1}}),
                   column(m, 0, 2, 0, {{rs[0], -1}})};
         },
         -3.0, {3.0, 1.0, 2.0}, {-1.0}, {0.0, -1.0, -1.0}},
        {"greater-than and less-than rows",
         [](mpl::Matrix& m, auto& cs, auto& rs) {
             // Both rows bind: x + y = 4 and x - y = 2 give x = 3, y = 1. The duals solve p + q =
             // 2 and p - q = 3, so p = 2.5 and q = -0.5.
             rs = {m.addConstraint('G', 4), m.addConstraint('L', 2)};
             cs = {column(m, 0, mpl::infinity, 2, {{rs[0], 1}, {rs[1], 1}}),
                   column(m, 0, mpl::infinity, 3, {{rs[0], 1}, {rs[1], -1}})};
         },
         9.0, {3.0, 1.0}, {2.5, -0.5}, {0.0, 0.0}},
        {"negative lower bound",
         [](mpl::Matrix& m, auto& cs, auto& rs) {
             rs = {m.addConstraint('G', -1)};
             cs = {column(m, -5, mpl::infinity, 1, {{rs[0], 1}}), column(m, 0, 1, 0, {{rs[0], 1}})};
         },
         -2.0, {-2.0, 1.0}, {1.0}, {0.0, -1.0}},
        {"binary column relaxed to its unit range",
         [](mpl::Matrix& m, auto& cs, auto& rs) {
             rs = {m.addConstraint('L', 4)};
             cs = {column(m, 5, 9, -1, {{rs[0], 2}})};
             // Making the column binary replaces the range 5 to 9 with 0 to 1. The row would allow
             // 2, so the bound decides, the row's dual is 0 and the reduced cost stays at -1.
             cs[0]->setKind(mpl::Variable::Binary);
         },
         -1.0, {1.0}, {0.0}, {-1.0}},
        {"coefficients summed in one row",
         [](mpl::Matrix& m, auto& cs, auto& rs) {
             rs = {m.addConstraint('L', 6)};
             // Two entries for one row add up: 3x <= 6 gives x = 2 and a dual of -1/3. Keeping
             // just the last entry would give x = 3.
             cs = {column(m, 0, mpl::infinity, -1, {{rs[0], 1}, {rs[0], 2}})};
         },
         -2.0, {2.0}, {-1.0 / 3.0}, {0.0}},
    };
    return cases;
}

TEST(SpecialLp, BackEndsAgreeOnProgrammesWithUniqueOptima)
{
    for (const UniqueOptimum& c : uniqueOptima()) {
        std::vector<double> results;
        std::vector<std::vector<double>> values, duals, reducedCosts;
        for (int code : backEnds) {
            SCOPED_TRACE(std::string(c.name) + " on " + backEndName(code));
            auto m = matrixFor(code);
            std::vector<mpl::Variable*> cs;
            std::vector<mpl::Constraint*> rs;
            c.build(*m, cs, rs);
            const double result = m->solve();
            EXPECT_EQ(m->problemStatus(), mpl::Optimal);
            EXPECT_PRED2(near, result, c.result);
            // The problem stores the objective with the opposite sign to what solve returns.
            EXPECT_PRED2(near, m->firstProblem()->objectiveValue(), -c.result);
            results.push_back(result);
            values.emplace_back();
            duals.emplace_back();
            for (size_t j = 0; j < cs.size(); ++j) {
                EXPECT_PRED2(near, cs[j]->value(), c.values[j]) << "column " << j;
                values.back().push_back(cs[j]->value());
            }
            for (size_t i = 0; i < rs.size(); ++i) {
                EXPECT_PRED2(near, rs[i]->dualValue(), c.duals[i]) << "row " << i;
                duals.back().push_back(rs[i]->dualValue());
            }
            // Reduced costs are c - A'y on both back-ends.
            reducedCosts.emplace_back();
            for (size_t j = 0; j < cs.size(); ++j) {
                EXPECT_PRED2(near, cs[j]->reducedCost(), c.reducedCosts[j]) << "column " << j;
                reducedCosts.back().push_back(cs[j]->reducedCost());
            }
        }
        SCOPED_TRACE(c.name);
        // Two answers may each lie within 1e-7 of the expected one and still be up to twice that
        // apart, so the back-ends are also compared with each other. This has to wait until both
        // have run.
        EXPECT_PRED2(near, results[0], results[1]);
        for (size_t j = 0; j < values[0].size(); ++j)
            EXPECT_PRED2(near, values[0][j], values[1][j]);
        for (size_t i = 0; i < duals[0].size(); ++i)
            EXPECT_PRED2(near, duals[0][i], duals[1][i]);
        for (size_t j = 0; j < reducedCosts[0].size(); ++j)
            EXPECT_PRED2(near, reducedCosts[0][j], reducedCosts[1][j]);
    }
}

TEST(SpecialLp, IncrementalChangesOnOneMatrix)
{
    for (int code : backEnds) {
        SCOPED_TRACE(backEndName(code));
        auto m = matrixFor(code);
        mpl::Constraint* a = m->addConstraint('L', 4);
        mpl::Constraint* b = m->addConstraint('L', 6);
        mpl::Variable* x = column(*m, 0, mpl::infinity, -1, {{a, 1}, {b, 3}});
        mpl::Variable* y = column(*m, 0, mpl::infinity, -1, {{a, 2}, {b, 1}});
        EXPECT_PRED2(near, m->solve(), -2.8);
        EXPECT_PRED2(near, x->reducedCost(), 0.0);

        // The scale factor multiplies what solve returns, 4 * -2.8 = -11.2, and leaves the stored
        // objective and the column values as they were. It is reset below since the later results
        // are unscaled.
        m->firstProblem()->setScaleFactor(4);
        EXPECT_PRED2(near, m->solve(), -11.2);
        EXPECT_PRED2(near, m->firstProblem()->objectiveValue(), 2.8);
        EXPECT_PRED2(near, x->value(), 1.6);
        m->firstProblem()->setScaleFactor(1);

        // With x held at 1 the first row gives y = 1.5, so -2.5; with the limit at 0.5 it gives y
        // = 1.75, so -2.25.
        mpl::Constraint* limit = m->addConstraint('L', 1);
        m->addCoefficient(x, limit, 1);
        EXPECT_PRED2(near, m->solve(), -2.5);
        m->setConstraintRhs(limit, 0.5);
        EXPECT_PRED2(near, m->solve(), -2.25);
        EXPECT_EQ(limit->state(), 0);
        m->removeConstraint(limit);
        EXPECT_PRED2(near, m->solve(), -2.8);
        // A removed row leaves an empty slot and still counts, so the positions of other rows do
        // not move. The removed column below leaves an empty slot too.
        EXPECT_EQ(m->constraints()[2], nullptr);
        EXPECT_EQ(m->constraintCount(), 3);
        m->removeVariable(y);
        EXPECT_PRED2(near, m->solve(), -2.0);
        EXPECT_EQ(m->variables()[1], nullptr);
        EXPECT_PRED2(near, x->value(), 2.0);
        EXPECT_EQ(m->problemStatus(), mpl::Optimal);

        // A column added later keeps the numbering by position.
        mpl::Variable* z = column(*m, 0, 1, -3, {{a, 1}});
        EXPECT_PRED2(near, m->solve(), -5.0);
        EXPECT_PRED2(near, z->value(), 1.0);
        EXPECT_PRED2(near, x->value(), 2.0);
    }
}

// A column handed over in a unit of its own and a row times a factor of its
// own are the same programme: values, duals and reduced costs are read back
// in their own units, through the first hand-over, coefficients added to
// columns already handed over and right-hand sides changed after a solve.
TEST(SpecialLp, HandOverUnitsChangeNoValueDualOrReducedCost)
{
    // Columns over 2^-6 (their costs over it too) stay clear of the
    // optimisers' dual tolerance: at 2^-20 Clp took a cost of -1 for none.
    const std::pair<double, double> units[] = {{0x1p20, 0x1p-20}, {0x1p-6, 0x1p6}, {0x1p10, 0x1p10}};
    // Each pair is a column unit and a row unit. Powers of two change just the exponent, so the
    // scaling itself adds no rounding error.
    for (const auto& unit : units) {
        for (const UniqueOptimum& c : uniqueOptima()) {
            for (int code : backEnds) {
                SCOPED_TRACE(std::string(c.name) + " on " + backEndName(code) + ", column unit "
                             + std::to_string(unit.first));
                auto m = matrixFor(code);
                std::vector<mpl::Variable*> cs;
                std::vector<mpl::Constraint*> rs;
                c.build(*m, cs, rs);
                for (mpl::Variable* column : cs)
                    column->setHandOverUnit(unit.first);
                for (mpl::Constraint* row : rs)
                    row->setHandOverUnit(unit.second);
                EXPECT_PRED2(near, m->solve(), c.result);
                EXPECT_EQ(m->problemStatus(), mpl::Optimal);
                for (size_t j = 0; j < cs.size(); ++j) {
                    EXPECT_PRED2(near, cs[j]->value(), c.values[j]) << "column " << j;
                    EXPECT_PRED2(near, cs[j]->reducedCost(), c.reducedCosts[j]) << "column " << j;
                }
                for (size_t i = 0; i < rs.size(); ++i)
                    EXPECT_PRED2(near, rs[i]->dualValue(), c.duals[i]) << "row " << i;
            }
        }
        for (int code : backEnds) {
            SCOPED_TRACE(std::string(backEndName(code)) + " after a solve, column unit " + std::to_string(unit.first));
            auto m = matrixFor(code);
            mpl::Constraint* a = m->addConstraint('L', 4);
            mpl::Constraint* b = m->addConstraint('L', 6);
            mpl::Variable* x = column(*m, 0, mpl::infinity, -1, {{a, 1}, {b, 3}});
            // The bound of 1.6 does not touch the first two solves, where y is 1.2 and then 1.5,
            // and takes hold when the limit drops to 0.5.
            mpl::Variable* y = column(*m, 0, 1.6, -1, {{a, 2}, {b, 1}});
            for (mpl::Variable* c : {x, y})
                c->setHandOverUnit(unit.first);
            for (mpl::Constraint* r : {a, b})
                r->setHandOverUnit(unit.second);
            EXPECT_PRED2(near, m->solve(), -2.8);
            mpl::Constraint* limit = m->addConstraint('L', 1);
            limit->setHandOverUnit(unit.second);
            m->addCoefficient(x, limit, 1);
            EXPECT_PRED2(near, m->solve(), -2.5);
            m->setConstraintRhs(limit, 0.5);
            // Now y stands at its upper bound and the limit holds x.
            EXPECT_PRED2(near, m->solve(), -2.1);
            EXPECT_PRED2(near, x->value(), 0.5);
            EXPECT_PRED2(near, y->value(), 1.6);
            // At x = 0.5, y = 1.6 rows a and b are slack with 3.7 of 4 and 3.1 of 6, so y's
            // reduced cost is its plain cost and the limit's dual is x's cost.
            EXPECT_PRED2(near, y->reducedCost(), -1.0);
            EXPECT_PRED2(near, limit->dualValue(), -1.0);
            EXPECT_PRED2(near, a->dualValue(), 0.0);
        }
    }
}

// Values changed in place after a solve must reach the back-end that already
// holds the columns (the work row is rescaled between solves).
TEST(SpecialLp, CoefficientsChangedInPlaceReachTheSolverAfterASolve)
{
    for (int code : backEnds) {
        SCOPED_TRACE(backEndName(code));
        auto m = matrixFor(code);
        mpl::Constraint* a = m->addConstraint('L', 4);
        mpl::Constraint* b = m->addConstraint('L', 6);
        mpl::Variable* x = column(*m, 0, mpl::infinity, -1, {{a, 1}, {b, 3}});
        column(*m, 0, mpl::infinity, -1, {{a, 2}, {b, 1}});
        EXPECT_PRED2(near, m->solve(), -2.8);
        // Row a is now 2x + 4y <= 4, where x = 2, y = 0 is best and also meets 3x + y <= 6.
        m->scaleRowCoefficients(a, 2.0);
        EXPECT_PRED2(near, m->solve(), -2.0);
        // Magnitudes become 1 and signs stay, so x still costs -1. The rows are x + 4y <= 4 and x
        // + y <= 6, and x = 4 gives -4.
        mpl::Matrix::setColumnCoefficientMagnitudes(x, 1.0);
        EXPECT_PRED2(near, m->solve(), -4.0);
        // The cost is halved along with the entries: x goes to 8 at -0.5 each, so the result stays
        // at -4 and it is the value of x that shows the change.
        mpl::Matrix::scaleColumnCoefficients(x, 0.5);
        EXPECT_PRED2(near, m->solve(), -4.0);
        EXPECT_PRED2(near, x->value(), 8.0);
        // Here the sign is not kept and the cost becomes +1. x falls to 0, and 4y <= 4 leaves y =
        // 1.
        mpl::Matrix::setColumnCoefficients(x, 1.0);
        EXPECT_PRED2(near, m->solve(), -1.0);
    }
}

// Outcomes that differ between the back-ends by design.
struct Outcome {
    int status;
    double result;
};
struct EdgeCase {
    const char* name;
    std::function<void(mpl::Matrix&)> build;
    Outcome clp;
    Outcome mosek;
};

TEST(SpecialLp, InfeasibleUnboundedAndEmptyProgrammes)
{
    // An unbounded programme returns 1e30 from Clp and 0 from the MOSEK layer. Without columns the
    // Clp back-end reports that nothing was solved, while the MOSEK layer judges the rows
    // themselves: 0 >= 1 cannot hold, so it answers infeasible.
    const EdgeCase cases[] = {
        {"infeasible",
         [](mpl::Matrix& m) { column(m, 0, mpl::infinity, 1, {{m.addConstraint('L', -1), 1}}); },
         {mpl::Infeasible, 0.0}, {mpl::Infeasible, 0.0}},
        {"unbounded",
         [](mpl::Matrix& m) { column(m, 0, mpl::infinity, -1, {{m.addConstraint('G', 1), 1}}); },
         {mpl::Unbounded, 1e30}, {mpl::Unbounded, 0.0}},
        {"empty", [](mpl::Matrix&) {}, {mpl::NotSolved, 0.0}, {mpl::Optimal, 0.0}},
        {"rows only", [](mpl::Matrix& m) { m.addConstraint('G', 1); }, {mpl::NotSolved, 0.0},
         {mpl::Infeasible, 0.0}},
        {"columns only", [](mpl::Matrix& m) { column(m, 1, 2, 1); }, {mpl::Optimal, 1.0}, {mpl::Optimal, 1.0}},
        {"inactive column with one problem: Clp ignores activity, MOSEK applies it",
         [](mpl::Matrix& m) { column(m, 0, 2, -1, {{m.addConstraint('L', 4), 1}})->deactivate(m.firstProblem()); },
         {mpl::Optimal, -2.0}, {mpl::Optimal, 0.0}},
    };
    for (const EdgeCase& c : cases) {
        for (int code : backEnds) {
            SCOPED_TRACE(std::string(c.name) + " on " + backEndName(code));
            auto m = matrixFor(code);
            c.build(*m);
            const Outcome expected = code == mpl::Clp ? c.clp : c.mosek;
            EXPECT_EQ(m->solve(), expected.result);
            EXPECT_EQ(m->problemStatus(), expected.status);
            // The state is 2 after failed and unsolved outcomes as well as after an optimum.
            EXPECT_EQ(m->solveState(), 2);
            // A second solve of the unchanged programme gives the same.
            EXPECT_EQ(m->solve(), expected.result);
            EXPECT_EQ(m->problemStatus(), expected.status);
        }
    }
}

TEST(SpecialLp, SeveralProblemsShareOneMatrix)
{
    for (int code : backEnds) {
        SCOPED_TRACE(backEndName(code));
        auto m = matrixFor(code);
        mpl::Problem* first = m->firstProblem();
        mpl::Problem* second = m->addProblem();
        // These factors multiply the coefficient given with them, so w's entry in the scaled row
        // is 1 in the first problem and 2 in the second.
        mpl::ProblemFactors factors;
        factors.addFactor(first, 1);
        factors.addFactor(second, 2);
        // min -2x - y - w, x + y <= 4, f * w <= 4, y inactive in the second problem.
        mpl::Constraint* sum = m->addConstraint('L', 4);
        mpl::Constraint* scaled = m->addConstraint('L', 4);
        mpl::Variable* x = column(*m, 0, 3, -2, {{sum, 1}});
        mpl::Variable* y = column(*m, 0, 3, -1, {{sum, 1}});
        mpl::Variable* w = column(*m, 0, mpl::infinity, -1);
        m->addCoefficient(w, scaled, 1, &factors);
        // y takes no part in the second problem, which leaves x = 3 and 2w <= 4: -6 - 2 = -8. The
        // first has x = 3, y = 1, w = 4: -6 - 1 - 4 = -11.
        y->deactivate(second);

        EXPECT_PRED2(near, m->solve(), -11.0);
        EXPECT_PRED2(near, y->value(first), 1.0);
        EXPECT_PRED2(near, w->value(first), 4.0);

        m->setCurrentProblem(second);
        EXPECT_PRED2(near, m->solve(), -8.0);
        EXPECT_EQ(y->value(second), 0.0);
        EXPECT_PRED2(near, w->value(second), 2.0);
        EXPECT_PRED2(near, x->value(second), 3.0);
        // The first problem keeps its own solution.
        EXPECT_PRED2(near, w->value(first), 4.0);
        EXPECT_PRED2(near, first->objectiveValue(), 11.0);

        // Going back must restore y's activity and the factor of 1 in the solver, which was last
        // used for the second problem.
        m->setCurrentProblem(first);
        EXPECT_PRED2(near, m->solve(), -11.0);
    }
}

TEST(SpecialLp, FactorThatIsNotFiniteIsRefusedInItsProblemOnly)
{
    // The MOSEK back-end kept the previous problem's entry and called it optimal.
    for (double bad : {std::numeric_limits<double>::quiet_NaN(), std::numeric_limits<double>::infinity()}) {
        for (int code : backEnds) {
            SCOPED_TRACE(std::string(backEndName(code)) + (std::isnan(bad) ? ", NaN" : ", infinity"));
            auto m = matrixFor(code);
            mpl::Problem* first = m->firstProblem();
            mpl::Problem* second = m->addProblem();
            mpl::ProblemFactors factors;
            factors.addFactor(first, 1);
            factors.addFactor(second, bad);
            mpl::Constraint* a = m->addConstraint('L', 4);
            m->addCoefficient(column(*m, 0, mpl::infinity, -1), a, 1, &factors);
            EXPECT_PRED2(near, m->solve(), -4.0);
            m->setCurrentProblem(second);
            // The refusal is printed to standard output. GetCapturedStdout has to end this capture
            // before the next round starts one, as googletest allows a single capture at a time.
            testing::internal::CaptureStdout();
            EXPECT_EQ(m->solve(), 0.0);
            const std::string text = testing::internal::GetCapturedStdout();
            EXPECT_EQ(m->problemStatus(), mpl::SolverError);
            EXPECT_NE(text.find("a factored coefficient of column 0 is not a finite number"), std::string::npos)
                << text;
            // The refusal must leave nothing behind: with the first problem current again its
            // factor is finite and the solve succeeds.
            m->setCurrentProblem(first);
            EXPECT_PRED2(near, m->solve(), -4.0);
            EXPECT_EQ(m->problemStatus(), mpl::Optimal);
        }
    }
}

TEST(SpecialLp, RowInactiveInTheCurrentProblemIsFreeInTheSolveThatHandsItOver)
{
    for (int code : backEnds) {
        SCOPED_TRACE(backEndName(code));
        auto m = matrixFor(code);
        mpl::Problem* first = m->firstProblem();
        mpl::Problem* second = m->addProblem();
        mpl::Variable* x = column(*m, 0, 4, -1);
        // A row that never binds, x <= 10 against a bound of 4. It gives the solver a row, so that
        // the next one is appended and not part of a first hand-over.
        m->addCoefficient(x, m->addConstraint('L', 10), 1);
        EXPECT_PRED2(near, m->solve(), -4.0);

        mpl::Constraint* onlyFirst = m->addConstraint('L', 1, 0, false);
        onlyFirst->activate(first);
        m->addCoefficient(x, onlyFirst, 1);
        // The row reaches the solver while it is inactive, so it must arrive without its bound of
        // 1. The switches afterwards put the bound on, giving -1, and take it off again.
        m->setCurrentProblem(second);
        EXPECT_PRED2(near, m->solve(), -4.0);
        m->setCurrentProblem(first);
        EXPECT_PRED2(near, m->solve(), -1.0);
        m->setCurrentProblem(second);
        EXPECT_PRED2(near, m->solve(), -4.0);
    }
}

TEST(SpecialLp, RowInactiveInTheCurrentProblemIsFreeAtTheFirstHandOver)
{
    for (int code : backEnds) {
        SCOPED_TRACE(backEndName(code));
        auto m = matrixFor(code);
        mpl::Problem* first = m->firstProblem();
        mpl::Problem* second = m->addProblem();
        mpl::Constraint* onlyFirst = m->addConstraint('L', 1, 0, false);
        onlyFirst->activate(first);
        column(*m, 0, 4, -1, {{onlyFirst, 1}});
        // The first solve of this matrix runs with the row inactive, so the whole hand-over itself
        // must leave the row free. Had the bound of 1 gone along, the result would be -1 instead
        // of -4.
        m->setCurrentProblem(second);
        EXPECT_PRED2(near, m->solve(), -4.0);
        m->setCurrentProblem(first);
        EXPECT_PRED2(near, m->solve(), -1.0);
    }
}

TEST(SpecialLp, RightHandSideChangedBeforeItsRowIsHandedOver)
{
    for (int code : backEnds) {
        for (bool appended : {false, true}) {
            SCOPED_TRACE(std::string(backEndName(code)) + (appended ? ", appended row" : ", first hand-over"));
            auto m = matrixFor(code);
            mpl::Variable* x = column(*m, 0, 4, -1);
            mpl::Constraint* limit = nullptr;
            // The solve in this branch puts a row into the solver, so the limit added below is
            // appended. Without it the limit belongs to the first hand-over.
            if (appended) {
                m->addCoefficient(x, m->addConstraint('L', 10), 1);
                EXPECT_PRED2(near, m->solve(), -4.0);
            }
            limit = m->addConstraint('L', 3);
            m->addCoefficient(x, limit, 1);
            // The change meets a row the solver does not know yet. The row must arrive with 2,
            // since 3 would give -3, and no change may stay pending for it afterwards.
            m->setConstraintRhs(limit, 2);
            EXPECT_PRED2(near, m->solve(), -2.0);
            EXPECT_EQ(limit->state(), mpl::Constraint::InStep);
            EXPECT_FALSE(m->rhsChanged());
        }
    }
}

TEST(SpecialLp, WithoutRowsEverySolveIsAFirstHandOver)
{
    for (int code : backEnds) {
        SCOPED_TRACE(backEndName(code));
        auto m = matrixFor(code);
        mpl::Variable* x = column(*m, 0, 2, -1);
        EXPECT_PRED2(near, m->solve(), -2.0);
        // y goes to its upper bound: -2 - 6 = -8. After x is removed -6 is left, and the last
        // column adds -1 at its lower bound.
        mpl::Variable* y = column(*m, 1, 3, -2);
        EXPECT_PRED2(near, m->solve(), -8.0);
        m->removeVariable(x);
        EXPECT_PRED2(near, m->solve(), -6.0);
        column(*m, -1, 1, 1);
        EXPECT_PRED2(near, m->solve(), -7.0);
        EXPECT_PRED2(near, y->value(), 3.0);
        EXPECT_EQ(m->problemStatus(), mpl::Optimal);
    }
}

TEST(SpecialLp, RowsOnlyFirstSolveThenColumns)
{
    for (int code : backEnds) {
        SCOPED_TRACE(backEndName(code));
        auto m = matrixFor(code);
        mpl::Constraint* a = m->addConstraint('L', 4);
        // The answer is not checked, as the back-ends can report a programme without columns
        // differently. What matters is that row a has been through a solve before the columns
        // refer to it.
        m->solve();
        mpl::Constraint* b = m->addConstraint('L', 6);
        column(*m, 0, mpl::infinity, -1, {{a, 1}, {b, 3}});
        column(*m, 0, mpl::infinity, -1, {{a, 2}, {b, 1}});
        EXPECT_PRED2(near, m->solve(), -2.8);
        EXPECT_EQ(m->problemStatus(), mpl::Optimal);
    }
}

TEST(SpecialLp, CoefficientsOfRemovedRowsAreNeverWritten)
{
    for (int code : backEnds) {
        SCOPED_TRACE(backEndName(code));
        auto m = matrixFor(code);
        mpl::Constraint* a = m->addConstraint('L', 4);
        mpl::Constraint* cut = m->addConstraint('L', 1);
        mpl::Variable* x = column(*m, 0, mpl::infinity, -1, {{a, 1}, {cut, 1}});
        EXPECT_PRED2(near, m->solve(), -1.0);
        m->removeConstraint(cut);
        EXPECT_PRED2(near, m->solve(), -4.0);
        // The layer above still holds the row: adding to it changes nothing.
        EXPECT_TRUE(cut->isRemoved());
        // Were the removed row still in force, x and the new column would share a limit of 1 and
        // the result would be -1. Row a alone gives -4, however the 4 units are split.
        m->addCoefficient(x, cut, 3);
        column(*m, 0, 1, -1, {{a, 1}, {cut, 1}});
        EXPECT_PRED2(near, m->solve(), -4.0);
        // A whole new hand-over visits the columns again, removed rows included.
        m->clearSolver();
        m->setSolver(code);
        EXPECT_PRED2(near, m->solve(), -4.0);
    }
}

TEST(SpecialLp, HandOverAfterClearSolverKeepsPositionsOfRemovedRowsAndColumns)
{
    for (int code : backEnds) {
        SCOPED_TRACE(backEndName(code));
        auto m = matrixFor(code);
        mpl::Constraint* a = m->addConstraint('L', 4);
        mpl::Constraint* cut = m->addConstraint('G', 3);
        mpl::Constraint* b = m->addConstraint('L', 6);
        // A free column at no cost meets the greater-than row by itself, so neither of the two
        // affects the -2.8 before or after their removal.
        mpl::Variable* gone = column(*m, -mpl::infinity, mpl::infinity, 0, {{cut, 1}});
        mpl::Variable* x = column(*m, 0, mpl::infinity, -1, {{a, 1}, {b, 3}});
        mpl::Variable* y = column(*m, 0, mpl::infinity, -1, {{a, 2}, {b, 1}});
        EXPECT_PRED2(near, m->solve(), -2.8);
        m->removeConstraint(cut);
        m->removeVariable(gone);
        EXPECT_PRED2(near, m->solve(), -2.8);
        // The removed row sits between a and b, and the removed column before x and y. A hand-over
        // that closed the gaps would shift b, x and y by one.
        m->clearSolver();
        m->setSolver(code);
        EXPECT_PRED2(near, m->solve(), -2.8);
        EXPECT_PRED2(near, x->value(), 1.6);
        EXPECT_PRED2(near, y->value(), 1.2);
        // b stands behind the removed row, so its dual shows whether rows are read back under the
        // right number; a's would be -0.4.
        EXPECT_PRED2(near, b->dualValue(), -0.2);
        // Growth after the new first hand-over still lands on the right numbers.
        mpl::Constraint* limit = m->addConstraint('L', 1);
        m->addCoefficient(x, limit, 1);
        EXPECT_PRED2(near, m->solve(), -2.5);
    }
}

TEST(SpecialLp, ValuesThatAreNotFiniteAreRefusedWithAStatusAndAMessage)
{
    const double nan = std::numeric_limits<double>::quiet_NaN();
    const double inf = std::numeric_limits<double>::infinity();
    struct Case {
        const char* name;
        // Relies on row 0 and column 0 being there, so the sound programme is built first.
        std::function<void(mpl::Matrix&)> spoil;
    };
    const Case cases[] = {
        {"NaN coefficient", [&](mpl::Matrix& m) { column(m, 0, 1, -1, {{m.constraints()[0], nan}}); }},
        {"infinite coefficient", [&](mpl::Matrix& m) { column(m, 0, 1, -1, {{m.constraints()[0], inf}}); }},
        {"NaN cost", [&](mpl::Matrix& m) { column(m, 0, 1, nan); }},
        {"NaN bound", [&](mpl::Matrix& m) { column(m, nan, 1, -1); }},
        // Followed by a sound column, which a half-applied bound list would leave fixed at 0.
        {"lower bound at infinity",
         [&](mpl::Matrix& m) {
             column(m, mpl::infinity, mpl::infinity, 1);
             column(m, 0, 1, -1);
         }},
        // Clp itself crashes on a column fixed at -infinity.
        {"upper bound at -infinity", [&](mpl::Matrix& m) { column(m, -mpl::infinity, -mpl::infinity, 1); }},
        {"NaN right-hand side", [&](mpl::Matrix& m) { m.setConstraintRhs(m.constraints()[0], nan); }},
        // Rows bounded at infinity: Clp itself aborts on them.
        {"greater-than row at infinity",
         [&](mpl::Matrix& m) { m.addCoefficient(m.variables()[0], m.addConstraint('G', mpl::infinity), 1); }},
        {"less-than row at -infinity",
         [&](mpl::Matrix& m) { m.addCoefficient(m.variables()[0], m.addConstraint('L', -mpl::infinity), 1); }},
        {"equality row at infinity", [&](mpl::Matrix& m) { m.setConstraintRhs(m.addConstraint('E', 0), 1e30); }},
    };
    struct Run {
        int code;
        bool whole;  // handed over whole after clearSolver, or incrementally
    };
    const Run runs[] = {{mpl::Clp, false}, {mpl::Clp, true}, {mpl::Mosek, false}, {mpl::Mosek, true}};
    for (const Case& c : cases) {
        for (const Run& run : runs) {
            SCOPED_TRACE(std::string(c.name) + " on " + backEndName(run.code) + (run.whole ? ", whole" : ""));
            auto m = matrixFor(run.code);
            mpl::Constraint* a = m->addConstraint('L', 4);
            column(*m, 0, mpl::infinity, -1, {{a, 1}});
            // The sound solve puts the programme into the solver, so that the spoiled value
            // arrives as an increment unless clearSolver forces a whole hand-over.
            EXPECT_PRED2(near, m->solve(), -4.0);
            c.spoil(*m);
            if (run.whole) {
                m->clearSolver();
                m->setSolver(run.code);
            }
            testing::internal::CaptureStdout();
            // A refused solve answers exactly 0, so the status must be read to tell it from an
            // optimum of 0.
            EXPECT_EQ(m->solve(), 0.0);
            const std::string text = testing::internal::GetCapturedStdout();
            EXPECT_EQ(m->problemStatus(), mpl::SolverError);
            EXPECT_NE(text.find("not a finite number"), std::string::npos) << text;
        }
    }
}

} // namespace
