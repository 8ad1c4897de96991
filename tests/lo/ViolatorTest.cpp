// Violators: their values and order, applying the most violated, and what
// each kind puts into the programme; the potential-connection list and the
// connection variable table.
#include "lo/CViolator.h"
#include "lo/Connection.h"
#include "lo/ConnectionVariableTable.h"
#include "lo/Node.h"
#include "lo/PCL.h"
#include "lo/PCViolator.h"
#include "lo/PotentialConnection.h"
#include "lo/Zone.h"

#include "ult/Violator.h"

#include "clfbase/Exception.h"

#include <gtest/gtest.h>

#include <cstddef>
#include <iostream>
#include <memory>
#include <new>
#include <sstream>

namespace {

// Shared by the tests below, which expect it to return to 0, so an entry leaked by one test also
// upsets the counts of those that run after it.
int potentialConnectionsAlive = 0;

class CountedPotentialConnection : public lo::PotentialConnection {
public:
    CountedPotentialConnection(lo::Node* start, lo::Node* end) : lo::PotentialConnection(start, end)
    {
        ++potentialConnectionsAlive;
    }
    // The lists delete entries through a base pointer; the count drops only because the base
    // destructor is virtual.
    ~CountedPotentialConnection() override { --potentialConnectionsAlive; }
};

// Stands in for a real connection: the calls that would change the programme only count themselves
// and report success.
class RecordingConnection : public lo::Connection {
public:
    using lo::Connection::Connection;
    bool addToProblem() override { return ++added > 0; }
    bool updateLP() override { return ++updated > 0; }
    bool isActive(bool) const override { return true; }
    void buildResultGeometry() override {}
    void showActive() override {}
    void showInactive() override {}
    int added = 0;
    int updated = 0;
};

// A zone of a derived kind: counted potential connections, recording
// connections.
class TestZone : public lo::Zone {
public:
    lo::PotentialConnection* createPotentialConnection(lo::Node* start, lo::Node* end) override
    {
        return new CountedPotentialConnection(start, end);
    }
    // Reads the nodes from the potential connection, so that must not be null, though the nodes
    // themselves may be. The new connection is handed to the caller.
    lo::Connection* createConnection(lo::PotentialConnection* potential) override
    {
        return new RecordingConnection(potential->startNode(), potential->endNode());
    }
};

class RecordingViolator : public ult::Violator {
public:
    // Keeps references to the caller's counters, so they must outlive the violator. That lets the
    // test read them after the violator has been deleted.
    RecordingViolator(double measure, int& applied, int& deleted)
        : ult::Violator(measure), applied_(applied), deleted_(deleted)
    {
    }
    ~RecordingViolator() override { ++deleted_; }
    void apply() override { ++applied_; }

private:
    int& applied_;
    int& deleted_;
};

// A list whose store runs out of memory.
class FullList : public lo::PCL {
public:
    using lo::PCL::PCL;

protected:
    // Single adds go through store and parallel fills through extend; both throw, so add and adopt
    // each meet a failed allocation.
    void store(lo::PotentialConnection*) override { throw std::bad_alloc(); }
    void extend(std::size_t) override { throw std::bad_alloc(); }
};

} // namespace

TEST(LoViolator, ValueIsTheMeasureTimesAThousand)
{
    EXPECT_EQ(ult::Violator(1.25).value(), 1250.0);
    EXPECT_TRUE(ult::Violator(1.25).isViolated());
    EXPECT_FALSE(ult::Violator(0.0).isViolated());
    EXPECT_FALSE(ult::Violator().isViolated());
    EXPECT_EQ(ult::violationThreshold, 1.000001);
    // The list exists without any set-up by the test, and the sorting test relies on that.
    ASSERT_NE(ult::violatorList, nullptr);
}

// Largest first; equal values keep the order they were collected in.
TEST(LoViolator, ListSortsLargestFirstAndAppliesTheFirstOnes)
{
    int applied[4] = {0, 0, 0, 0};
    int deleted = 0;
    std::vector<ult::Violator*>& list = *ult::violatorList;
    list.push_back(new RecordingViolator(3.0, applied[0], deleted));
    list.push_back(new RecordingViolator(1.1, applied[1], deleted));
    list.push_back(new RecordingViolator(5.0, applied[2], deleted));
    list.push_back(new RecordingViolator(3.0, applied[3], deleted));
    // Two violators share the value 3.0, so only their addresses, copied before sorting, can show
    // that they kept their order.
    const std::vector<ult::Violator*> collected = list;
    ult::Violator::sortList(list);
    // The measures 3.0, 1.1, 5.0, 3.0 become 5.0, 3.0, 3.0, 1.1, which are the collected positions
    // 2, 0, 3, 1.
    EXPECT_EQ(list, (std::vector<ult::Violator*>{collected[2], collected[0], collected[3], collected[1]}));
    for (int i = 0; i < 2; ++i)
        list[static_cast<size_t>(i)]->apply();
    // The list holds plain pointers and does not delete them. It is shared, so it must also be
    // cleared, or later users would find pointers to deleted violators.
    for (ult::Violator* violator : list)
        delete violator;
    list.clear();
    EXPECT_EQ(applied[2], 1);
    EXPECT_EQ(applied[0], 1);
    EXPECT_EQ(applied[3], 0);
    EXPECT_EQ(applied[1], 0);
    EXPECT_EQ(deleted, 4);
}

TEST(LoViolator, PotentialConnectionBecomesAConnectionOfItsStartNodesZone)
{
    TestZone zone;
    auto* start = new lo::Node;
    auto* end = new lo::Node;
    // Only the start node gets a parent: applying the violator finds the zone through it, and the
    // end node needs none.
    start->setParent(&zone);
    lo::PCL list(&zone);
    lo::PotentialConnection* potential = list.add(start, end);
    ASSERT_NE(potential, nullptr);

    lo::PCViolator violator(potential, 2.0);
    // Applying asks the zone to create the connection, enters it in the zone's connections with
    // the zone as parent, and adds it to the programme once.
    violator.apply();
    ASSERT_EQ(zone.connections()->count(), 1);
    // The cast succeeds only if the connection came from the zone's own createConnection.
    auto* made = dynamic_cast<RecordingConnection*>(zone.connections()->at(0));
    ASSERT_NE(made, nullptr);
    EXPECT_EQ(made->parent(), &zone);
    EXPECT_EQ(made->added, 1);
    EXPECT_EQ(made->startNode(), start);
    // The potential connection stays in its list after a real one has been made from it.
    EXPECT_EQ(list.size(), 1);

    // A connection's violator updates its terms.
    lo::CViolator update(made, 1.5);
    update.apply();
    EXPECT_EQ(made->updated, 1);

    // Without a start node nothing is made.
    lo::PotentialConnection loose(nullptr, end);
    lo::PCViolator nothing(&loose, 3.0);
    nothing.apply();
    EXPECT_EQ(nothing.made(), nullptr);
    EXPECT_EQ(zone.connections()->count(), 1);
    delete start;
    delete end;
}

TEST(LoPCL, ClearDeletesEveryEntry)
{
    TestZone zone;
    lo::PCL list(&zone);
    // Clearing a list that never held anything must be harmless.
    list.clear();
    // Null nodes are accepted, and identical pairs are not merged: four adds give four entries.
    for (int i = 0; i < 4; ++i)
        list.add(nullptr, nullptr);
    EXPECT_EQ(potentialConnectionsAlive, 4);
    list.clear();
    EXPECT_EQ(list.size(), 0);
    EXPECT_EQ(potentialConnectionsAlive, 0);
    {
        // The inner scope ends the list's life without a clear, so the destructor has to delete
        // the entry itself.
        lo::PCL going(&zone);
        going.add(nullptr, nullptr);
    }
    EXPECT_EQ(potentialConnectionsAlive, 0);
}

// The base zone makes none; a full list releases what it made and lets the
// failed allocation go on, so the solve ends (with its one out-of-memory
// line) rather than reporting a bound too high.
TEST(LoPCL, RefusedOrUnstoredCandidatesAreReported)
{
    lo::Zone base;
    lo::PCL list(&base);
    std::ostringstream captured;
    // Messages go to std::cout, so its buffer is swapped for the duration of the call. The saved
    // one must be put back before captured is destroyed, or std::cout would write into a dead
    // buffer.
    std::streambuf* saved = std::cout.rdbuf(captured.rdbuf());
    EXPECT_EQ(list.add(nullptr, nullptr), nullptr);
    std::cout.rdbuf(saved);
    EXPECT_NE(captured.str().find("You have constructed an lo::Zone object - use a derived Zone class instead!"),
              std::string::npos);

    TestZone zone;
    FullList full(&zone);
    captured.str("");
    saved = std::cout.rdbuf(captured.rdbuf());
    // The zone makes the entry first and only then does storing it fail. The count of 0 below
    // shows that add deleted the entry before letting the exception out.
    EXPECT_THROW(full.add(nullptr, nullptr), std::bad_alloc);
    std::cout.rdbuf(saved);
    EXPECT_EQ(captured.str(), "");
    EXPECT_EQ(potentialConnectionsAlive, 0);
    EXPECT_EQ(full.size(), 0);

    // Entries made by a parallel fill: none stored, every one released.
    std::vector<std::vector<lo::PotentialConnection*>> groups = {
        {zone.createPotentialConnection(nullptr, nullptr)},
        {},
        {zone.createPotentialConnection(nullptr, nullptr), zone.createPotentialConnection(nullptr, nullptr)}};
    captured.str("");
    saved = std::cout.rdbuf(captured.rdbuf());
    // adopt takes over the entries even when it fails: all three, spread over groups of 1, 0 and
    // 2, are deleted. The pointers left in groups must not be used or deleted again.
    EXPECT_THROW(full.adopt(groups), std::bad_alloc);
    std::cout.rdbuf(saved);
    EXPECT_EQ(captured.str(), "");
    EXPECT_EQ(potentialConnectionsAlive, 0);
    EXPECT_EQ(full.size(), 0);
}

// The index of a present flag is the number of present flags below it; absent flags give -1. For
// mask 1 + 4, flag 1 gets 0 and flag 4 gets 1, since 2 is missing and leaves no gap.
TEST(LoConnectionVariableTable, NumbersThePresentFlagsInOrder)
{
    const struct {
        int mask;
        int indexes[6]; // of 1, 2, 4, 8, 16, 32
        int size;
    } cases[] = {
        {8 + 16 + 32, {-1, -1, -1, 0, 1, 2}, 3},
        {1 + 4, {0, -1, 1, -1, -1, -1}, 2},
        {0, {-1, -1, -1, -1, -1, -1}, 0},
        {63, {0, 1, 2, 3, 4, 5}, 6},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.mask);
        lo::ConnectionVariableTable table;
        table.build(c.mask);
        for (int i = 0; i < 6; ++i)
            EXPECT_EQ(table.index(1 << i), c.indexes[i]) << (1 << i);
        EXPECT_EQ(table.size(), c.size);
        // None of these is a single flag from 1 to 32: 0 has no bit, 3 has two, and the rest lie
        // outside the range.
        for (int other : {0, 3, 64, -1, 1000})
            EXPECT_EQ(table.index(other), -1);
    }
    // A table that was never built answers like one built from mask 0.
    EXPECT_EQ(lo::ConnectionVariableTable().size(), 0);
    EXPECT_EQ(lo::ConnectionVariableTable().index(4), -1);
}
