/*
 * Checks the history a solve builds up: a solution collects iterations, each tagged with a
 * scenario number and holding figures, times and a status record that are read back through it.
 * The tests append iterations to a fresh solution and compare the pointers returned with what the
 * lookups find later. A solver appears just to show that preparing leaves its solution as it was,
 * and the meta-object test covers what Qt sees of both classes. The last test feeds loads to a set
 * that refuses some repeats and compares its answers and its final list.
 */
#include "EngFixture.h"

#include "eng/Iteration.h"
#include "eng/PointLoad.h"
#include "eng/PressureLoad.h"
#include "eng/PressureLoadInfo.h"
#include "eng/SelfWeightLoad.h"
#include "eng/Solution.h"
#include "eng/Solver.h"
#include "eng/UniqueLoads.h"
#include "eng/Zone.h"

#include <QMetaMethod>

namespace {

TEST(SolutionHistory, ANewIterationHoldsItsInitialValues)
{
    eng::Solution solution;
    // The argument comes back as the scenario number, so a caller chooses it; it is not a running
    // count kept by the solution.
    eng::Iteration* iteration = solution.appendIteration(3);
    EXPECT_EQ(solution.currentIteration(), iteration);
    EXPECT_EQ(iteration->scenarioNumber(), 3);
    EXPECT_EQ(iteration->strengthFactor(), 1.0);
    EXPECT_EQ(iteration->solveStatus(), 0);
    for (double value : {iteration->totalVolume(), iteration->upperBound(), iteration->extraValueA(),
                         iteration->extraValueB(), iteration->addedConnections(), iteration->constraints(),
                         iteration->variables(), iteration->beta()})
        EXPECT_EQ(value, 0.0);
    EXPECT_EQ(iteration->sortTime() + iteration->solveTime() + iteration->displayTime(), 0);
    EXPECT_EQ(iteration->statusRecord(), eng::StrengthStatus());
    EXPECT_TRUE(iteration->statusRecord().message.isEmpty());
    // The start time is already set when the iteration is handed out, while the end time stays
    // null until markEnd() is called. A null end time is thus how an unfinished iteration is told
    // apart.
    EXPECT_FALSE(iteration->startTime().isNull());
    EXPECT_TRUE(iteration->endTime().isNull());
    iteration->markEnd();
    EXPECT_FALSE(iteration->endTime().isNull());
    // Zero is allowed because both times can fall within the same clock tick.
    EXPECT_GE(iteration->elapsed(), 0);
}

TEST(SolutionHistory, TheStatusRecordIsKeptWhole)
{
    eng::StrengthStatus record;
    record.continues = true;
    record.usable = true;
    record.factor = 0.8;
    record.estimate = 0.85;
    record.status = 7;
    record.searching = true;
    record.message = QStringLiteral("<b>Factor on strength</b> 0.85");
    eng::Iteration iteration;
    iteration.setStatusRecord(record);
    EXPECT_EQ(iteration.statusRecord(), record);
    // The message is compared by itself too, so a lost text shows up whatever the record's
    // equality looks at.
    EXPECT_EQ(iteration.statusRecord().message, record.message);
    // A copy: changing it leaves the iteration's.
    eng::StrengthStatus copy = iteration.statusRecord();
    copy.message.clear();
    EXPECT_EQ(iteration.statusRecord(), record);
}

TEST(SolutionHistory, ANewSolutionHasAnUnknownResultAndPreparingAddsNothing)
{
    eng::Solution solution;
    // A solution without a result reports -1e30, a value to test for before using the number.
    // Exact comparison is right here, since the value is stored and not computed.
    EXPECT_EQ(solution.resultValue(), -1e30);
    solution.setResultValue(1.5);
    EXPECT_EQ(solution.resultValue(), 1.5);

    eng::Solver solver;
    // The pointer is taken before onPrepare() so that a replaced solution would be noticed, not
    // just an emptied one.
    eng::Solution* before = solver.solution();
    solver.onPrepare();
    EXPECT_EQ(solver.solution(), before);
    EXPECT_EQ(solver.status(), eng::Solver::initialStatus);
    EXPECT_EQ(before->numberOfIterations(), 0);
}

TEST(SolutionHistory, IterationsAreFoundByTheirNumber)
{
    eng::Solution empty;
    EXPECT_EQ(empty.iteration(1), nullptr);
    eng::Solution solution;
    eng::Iteration* first = solution.appendIteration(1);
    eng::Iteration* second = solution.appendIteration(2);
    eng::Iteration* third = solution.appendIteration(3);
    const struct {
        int number;
        // Zero, a negative number and one past the highest all give null rather than the nearest
        // iteration.
        eng::Iteration* found;
    } cases[] = {{0, nullptr}, {-1, nullptr}, {1, first}, {2, second}, {3, third}, {4, nullptr}};
    for (const auto& c : cases)
        EXPECT_EQ(solution.iteration(c.number), c.found) << c.number;
    EXPECT_EQ(solution.currentIteration(), third);

    // Several records under one number: the last of them.
    eng::Solution repeated;
    repeated.appendIteration(1);
    eng::Iteration* last = repeated.appendIteration(1);
    repeated.appendIteration(3);
    EXPECT_EQ(repeated.iteration(1), last);
    // Three records exist here, numbered 1, 1 and 3, yet asking for 2 gives null: the lookup
    // compares stored numbers and does not count positions.
    EXPECT_EQ(repeated.iteration(2), nullptr);
}

TEST(SolutionHistory, CastsByNameAndOwnMetaMethods)
{
    eng::Solution solution;
    // The base is registered under the plain name "Stage", without a namespace. The inner cast to
    // eng::Stage matters because a base part may lie at another address than the whole object, and
    // void pointers compare by raw address.
    EXPECT_EQ(solution.qt_metacast("Stage"), static_cast<void*>(static_cast<eng::Stage*>(&solution)));
    EXPECT_EQ(solution.qt_metacast("eng::Solution"), static_cast<void*>(&solution));
    EXPECT_EQ(solution.qt_metacast("eng::Solver"), nullptr);

    const struct {
        const QMetaObject* meta;
        const char* className;
        const char* signature;
        QMetaMethod::MethodType type;
    } cases[] = {
        {&eng::Solver::staticMetaObject, "eng::Solver", "started()", QMetaMethod::Signal},
        {&eng::Solution::staticMetaObject, "eng::Solution", "updateOutput()", QMetaMethod::Slot},
    };
    for (const auto& c : cases) {
        EXPECT_STREQ(c.meta->className(), c.className);
        // methodCount() includes the inherited methods and methodOffset() is the index of the
        // first own one, so the difference is the number a class adds. It must be exactly one
        // before the method at that offset can stand for the whole class.
        ASSERT_EQ(c.meta->methodCount() - c.meta->methodOffset(), 1) << c.className;
        const QMetaMethod method = c.meta->method(c.meta->methodOffset());
        EXPECT_EQ(method.methodSignature(), QByteArray(c.signature)) << c.className;
        EXPECT_EQ(method.methodType(), c.type) << c.className;
        EXPECT_EQ(method.access(), QMetaMethod::Public) << c.className;
    }
    EXPECT_STREQ(eng::Solver::staticMetaObject.superClass()->className(), "QThread");
    EXPECT_STREQ(eng::Solution::staticMetaObject.superClass()->className(), "QObject");
}

TEST_F(EngTest, UniqueLoadsRefuseOnlyEqualPressureAndSelfWeightLoads)
{
    eng::Zone first;
    eng::Zone second;
    eng::PressureLoad pressure(nullptr, &first);
    eng::PressureLoad samePressure(nullptr, &first);
    eng::PointLoad point(nullptr, geometry::Point(1.0, 1.0, 0.0));
    eng::SelfWeightLoad weight(nullptr, &first);
    eng::SelfWeightLoad sameWeight(nullptr, &first);
    eng::SelfWeightLoad otherZone(nullptr, &second);
    // Built without a zone, to show that a missing zone differs from a given one and is not taken
    // as a match.
    eng::SelfWeightLoad noZone;
    eng::PressureLoad pressureOnSecond(nullptr, &second);

    // Loads are offered from left to right, and taken holds the expected answer for each. Two
    // separate pressure loads on one zone count as equal, so the second is refused, while the very
    // same point load is accepted twice. Kind and zone both matter for the others: changing either
    // one makes the load new. A null load is refused and does not stop the next from being added.
    const struct {
        const char* what;
        std::vector<eng::Load*> loads;
        std::vector<bool> taken;
    } cases[] = {
        {"one pressure load twice", {&pressure, &pressure}, {true, false}},
        {"equal pressure loads", {&pressure, &samePressure}, {true, false}},
        {"one point load twice", {&point, &point}, {true, true}},
        {"self weight on two zones", {&weight, &otherZone}, {true, true}},
        {"self weight twice on one zone", {&weight, &sameWeight}, {true, false}},
        {"self weight with and without a zone", {&weight, &noZone}, {true, true}},
        {"pressure and self weight on one zone", {&pressure, &weight}, {true, true}},
        {"pressure on two zones", {&pressure, &pressureOnSecond}, {true, true}},
        {"none", {nullptr, &pressure}, {false, true}},
    };
    for (const auto& c : cases) {
        // A new set for each case, since a load accepted earlier would change the later answers.
        eng::UniqueLoads unique;
        std::vector<eng::Load*> listed;
        for (std::size_t i = 0; i < c.loads.size(); ++i) {
            const bool taken = unique.add(c.loads[i]);
            EXPECT_EQ(taken, c.taken[i]) << c.what << " " << i;
            if (taken)
                listed.push_back(c.loads[i]);
        }
        // Comparing as vectors checks the order too: accepted loads are listed in the order they
        // were added. For two equal pressure loads the list holds just the first.
        EXPECT_EQ(std::vector<eng::Load*>(unique.loads().begin(), unique.loads().end()), listed) << c.what;
    }
}

} // namespace
