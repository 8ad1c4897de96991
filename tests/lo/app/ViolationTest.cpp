// Violations after a solve: the largest one and the violators of a zone's
// potential connections (checked in parallel, the same outcome for any
// thread count) and connections, errors raised after the loop, the list
// measured once for an adaptive round's checks, the reset.
#include "LoApplication.h"

#include "lo/CViolator.h"
#include "lo/Connection.h"
#include "lo/Material.h"
#include "lo/Node.h"
#include "lo/PCL.h"
#include "lo/PCViolator.h"
#include "lo/PhysicalDefinition.h"
#include "lo/PotentialConnection.h"

#include "clfbase/Exception.h"
#include "shape/Point.h"
#include "shape/Polygon.h"
#include "shape/StraightLine.h"
#include "ult/ChecksOfOneAnswer.h"
#include "ult/Solver.h"
#include "ult/Violator.h"

#include <omp.h>

#include <atomic>
#include <cmath>
#include <stdexcept>

namespace {

using lotest::LoAppTest;

// Its check is a fixed function of the two nodes' positions; start nodes at
// the x of a failing entry throw.
class FunctionDefinition : public lo::PhysicalDefinition {
public:
    FunctionDefinition() : lo::PhysicalDefinition(new lo::Material) {}
    double check(lo::PotentialConnection* potential) override
    {
        const double a = potential->startNode()->x();
        const double b = potential->endNode()->x();
        if (a == throwsBoomAt)
            throw std::runtime_error("boom");
        if (a == throwsOtherAt)
            throw 7;
        ++checks;
        // Repeats values, so that equal violations occur.
        return scale * std::fmod(a * 7.0 + b * 3.0, 11.0) / 10.0;
    }
    std::atomic<int> checks{0};
    double scale = 1.0;
    double throwsBoomAt = -1.0;
    double throwsOtherAt = -1.0;
};

class ValuedConnection : public lo::Connection {
public:
    ValuedConnection(lo::Node* start, lo::Node* end, double value) : lo::Connection(start, end), value_(value) {}
    bool addToProblem() override { return true; }
    bool isActive(bool) const override { return true; }
    void buildResultGeometry() override {}
    void showActive() override {}
    void showInactive() override {}
    double violation() override { return value_; }

private:
    double value_;
};

class ListZone : public lo::Zone {
public:
    using lo::Zone::Zone;
    lo::PotentialConnection* createPotentialConnection(lo::Node* start, lo::Node* end) override
    {
        return new lo::PotentialConnection(start, end);
    }
    int kind() const { return lo::Zone::kind(); }
};

class ViolationTest : public LoAppTest {
protected:
    void SetUp() override
    {
        LoAppTest::SetUp();
        definition = new FunctionDefinition;
        project->addDefaultPhysicalDefinition(definition);
        zone = new ListZone(definition);
        project->parts()->add(zone);
        // A unit square makes it a 2D zone.
        auto* polygon = new clf::Polygon;
        for (const auto& c : {std::make_pair(0.0, 0.0), {1.0, 0.0}, {1.0, 1.0}, {0.0, 1.0}})
            polygon->addVertex(new clf::Point(c.first, c.second, 0.0));
        polygon->close();
        zone->addShape(polygon);
        zone->classifyKind();
        ult::violationThreshold = 0.5;
        clearViolators();
    }
    void TearDown() override
    {
        clearViolators();
        omp_set_num_threads(omp_get_num_procs());
        LoAppTest::TearDown();
    }
    static void clearViolators()
    {
        for (ult::Violator* violator : *ult::violatorList)
            delete violator;
        ult::violatorList->clear();
    }
    // n nodes along x, each joined to the next three.
    void makeList(int n)
    {
        for (int i = 0; i < n; ++i) {
            auto* node = new lo::Node;
            node->setX(i);
            zone->nodes()->add(node);
            zone->ownNode(node);
        }
        for (int i = 0; i < n; ++i)
            for (int j = i + 1; j < std::min(n, i + 4); ++j)
                zone->fullGroundStructure()->add(zone->nodes()->at(i), zone->nodes()->at(j));
    }
    // The violators as (potential connection or connection, value).
    static std::vector<std::pair<const void*, double>> violators()
    {
        std::vector<std::pair<const void*, double>> list;
        for (ult::Violator* violator : *ult::violatorList) {
            if (auto* pc = dynamic_cast<lo::PCViolator*>(violator))
                list.emplace_back(pc->potentialConnection(), pc->value());
            else if (auto* c = dynamic_cast<lo::CViolator*>(violator))
                list.emplace_back(c->connection(), c->value());
        }
        return list;
    }
    struct Outcome {
        double maximum;
        std::vector<std::pair<const void*, double>> violators;
        QString error;
        int code;
    };
    Outcome run(bool collect)
    {
        clearViolators();
        project->setMaxViolation(0.0);
        Outcome outcome{0.0, {}, QString(), 0};
        try {
            if (collect)
                zone->updateViolationList(ult::violationThreshold);
            else
                zone->computeMaxViolation();
        } catch (const clf::Exception& exception) {
            outcome.error = QString::fromUtf8(exception.message());
            outcome.code = exception.code();
        }
        outcome.maximum = project->maxViolation();
        outcome.violators = violators();
        return outcome;
    }

    FunctionDefinition* definition = nullptr;
    ListZone* zone = nullptr;
};

TEST_F(ViolationTest, EqualOutcomeForAnyThreadCountAlsoWhenEntriesThrow)
{
    // About 6000 entries: long enough for the check to go parallel, the failing
    // entries of the "both" cases in chunks far apart.
    makeList(2000);
    ASSERT_EQ(zone->kind(), 3);
    const struct {
        const char* what;
        double boomAt, otherAt;
        const char* computeError;
        const char* updateError;
    } cases[] = {
        {"clean", -1, -1, "", ""},
        {"boom", 1200, -1, "boom", "boom"},
        {"other", -1, 40, "Find max violation error!", "Update violation error!"},
        // The error of the highest failing entry is the one raised.
        {"both", 1500, 40, "boom", "boom"},
        {"both, other later", 40, 1500, "Find max violation error!", "Update violation error!"},
    };
    for (const auto& c : cases) {
        definition->throwsBoomAt = c.boomAt;
        definition->throwsOtherAt = c.otherAt;
        for (bool collect : {false, true}) {
            omp_set_num_threads(1);
            const Outcome one = run(collect);
            omp_set_num_threads(8);
            const Outcome eight = run(collect);
            const QString expected = QLatin1String(collect ? c.updateError : c.computeError);
            EXPECT_EQ(one.error, expected) << c.what << collect;
            EXPECT_EQ(eight.error, expected) << c.what << collect;
            if (!expected.isEmpty()) {
                EXPECT_EQ(one.code, -1) << c.what;
            }
            EXPECT_EQ(one.maximum, eight.maximum) << c.what << collect;
            EXPECT_EQ(one.maximum, 1.0) << c.what << collect;
            EXPECT_EQ(one.violators, eight.violators) << c.what << collect;
            if (collect) {
                // The other entries' violators are kept, in list order.
                EXPECT_GT(one.violators.size(), 100u) << c.what;
                std::vector<const void*> order;
                for (auto* entry : *zone->fullGroundStructure())
                    order.push_back(entry);
                auto position = order.begin();
                for (const auto& v : one.violators) {
                    position = std::find(position, order.end(), v.first);
                    ASSERT_NE(position, order.end()) << c.what;
                }
            } else {
                EXPECT_TRUE(one.violators.empty());
            }
        }
    }
}

TEST_F(ViolationTest, ARoundsChecksOfOneAnswerMeasureTheListOnce)
{
    makeList(2000);
    const int entries = zone->fullGroundStructure()->size();
    // Violations 0 to 2 in steps of 0.2, as a solve's lie around 1.
    definition->scale = 2.0;
    // Each outside a round: the largest violation, then the violators at a
    // threshold and at a lower one, as a round asks them.
    const auto check = [&](double threshold) {
        ult::violationThreshold = threshold;
        return run(true);
    };
    definition->checks = 0;
    const Outcome largest = run(false);
    const Outcome above = check(1.5);
    const Outcome lower = check(1.000001);
    EXPECT_EQ(definition->checks, 3 * entries);
    ASSERT_FALSE(lower.violators.empty());
    EXPECT_LT(above.violators.size(), lower.violators.size());

    definition->checks = 0;
    {
        const ult::ChecksOfOneAnswer oneAnswer;
        EXPECT_EQ(run(false).maximum, largest.maximum);
        const Outcome aboveOnce = check(1.5);
        EXPECT_EQ(aboveOnce.violators, above.violators);
        EXPECT_EQ(aboveOnce.maximum, above.maximum);
        EXPECT_EQ(check(1.000001).violators, lower.violators);
        EXPECT_EQ(definition->checks, entries) << "one measure of the list for the round";
        // A threshold below the entries kept measures the list again.
        EXPECT_EQ(check(0.5).violators.size(), check(0.5).violators.size());
        EXPECT_EQ(definition->checks, 2 * entries);
    }
    // Outside a round every check measures afresh: a changed entry is seen.
    (*zone->fullGroundStructure()->begin())->clearNodes();
    definition->checks = 0;
    ult::violationThreshold = -1.0;
    EXPECT_EQ(run(true).violators.front().second, 0.0);
    EXPECT_EQ(definition->checks, entries - 1);
}

TEST_F(ViolationTest, ThresholdConnectionsAndListsByKind)
{
    makeList(2);
    lo::Node* a = zone->nodes()->at(0);
    lo::Node* b = zone->nodes()->at(1);
    // Entry (0, 1): 0.3. A connection at the threshold, one above.
    auto* atThreshold = new ValuedConnection(a, b, 0.5);
    auto* above = new ValuedConnection(a, b, 0.75);
    zone->connections()->add(atThreshold);
    zone->connections()->add(above);
    ult::violationThreshold = 0.25;
    Outcome outcome = run(true);
    ASSERT_EQ(outcome.violators.size(), 3u);
    EXPECT_EQ(outcome.violators[0].first, *zone->fullGroundStructure()->begin());
    EXPECT_DOUBLE_EQ(outcome.violators[0].second, 300.0);
    EXPECT_EQ(outcome.violators[2].first, above);
    EXPECT_DOUBLE_EQ(outcome.violators[2].second, 750.0);
    ult::violationThreshold = 0.5;
    outcome = run(true);
    ASSERT_EQ(outcome.violators.size(), 1u);
    EXPECT_EQ(outcome.violators[0].first, above);
    EXPECT_EQ(outcome.maximum, 0.75);

    // A used potential connection reads 0.
    (*zone->fullGroundStructure()->begin())->clearNodes();
    ult::violationThreshold = -1.0;
    outcome = run(true);
    EXPECT_EQ(outcome.violators.front().second, 0.0);
}

TEST_F(ViolationTest, BoundaryListIsCheckedOnlyWhenCollecting)
{
    makeList(3);
    zone->connections()->add(new ValuedConnection(zone->nodes()->at(0), zone->nodes()->at(1), 0.2));
    // The same zone as a boundary: its list is not measured for the maximum.
    auto* lineDefinition = new FunctionDefinition;
    project->addDefaultPhysicalDefinition(lineDefinition);
    auto* line = new ListZone(lineDefinition);
    project->parts()->add(line);
    line->addShape(new clf::StraightLine(new clf::Point(0, 0, 0), new clf::Point(1, 0, 0)));
    line->classifyKind();
    for (int i = 0; i < 3; ++i)
        line->nodes()->add(zone->nodes()->at(i));
    line->fullGroundStructure()->add(zone->nodes()->at(0), zone->nodes()->at(2));  // 0.6
    std::swap(zone, line);
    EXPECT_EQ(run(false).maximum, 0.0);
    EXPECT_EQ(run(true).maximum, 0.6);
    std::swap(zone, line);

    // An empty list: the connections only.
    zone->fullGroundStructure()->clear();
    EXPECT_EQ(run(true).maximum, 0.2);

    zone->fullGroundStructure()->add(zone->nodes()->at(0), zone->nodes()->at(1));
    zone->reset();
    EXPECT_EQ(zone->numberOfConnections(), 0);
    EXPECT_EQ(zone->numberOfPotentialConnections(), 1);
}

} // namespace
