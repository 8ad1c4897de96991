// The potential connections' slots: a freed slot is handed out again, a slot
// is never handed to two live objects however many threads make and free
// them, and what does not fit a slot lives on the heap.
#include "lo/PotentialConnection.h"
#include "lo/PotentialConnectionPool.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <memory>
#include <set>
#include <thread>
#include <vector>

namespace {

using lo::PotentialConnection;
using lo::PotentialConnectionPool;

lo::Node* fakeNode(std::uintptr_t value)
{
    return reinterpret_cast<lo::Node*>(value);
}

TEST(PotentialConnectionPool, FreedSlotsAreHandedOutAgain)
{
    // More than a thread keeps for itself, so that batches go through the shared store too.
    const int count = 20000;
    std::vector<PotentialConnection*> made;
    for (int i = 0; i < count; ++i)
        made.push_back(new PotentialConnection(nullptr, nullptr));
    const std::set<PotentialConnection*> first(made.begin(), made.end());
    EXPECT_EQ(first.size(), made.size());
    for (PotentialConnection* entry : made)
        delete static_cast<eng::PotentialConnection*>(entry); // as the lists delete them, through the base
    made.clear();
    for (int i = 0; i < count; ++i)
        made.push_back(new PotentialConnection(nullptr, nullptr));
    int reused = 0;
    for (PotentialConnection* entry : made)
        reused += first.count(entry) ? 1 : 0;
    EXPECT_EQ(reused, count);
    for (PotentialConnection* entry : made)
        delete entry;
}

TEST(PotentialConnectionPool, NoSlotServesTwoLiveObjectsAcrossThreads)
{
    // Workers make entries (as the pairing does), the main thread frees
    // half of them (as a list does), the workers make more: every live
    // entry keeps its own nodes.
    const int threads = 6;
    const int perThread = 30000;
    std::vector<std::vector<PotentialConnection*>> made(threads);
    const auto makeSome = [&](int round) {
        std::vector<std::thread> workers;
        for (int t = 0; t < threads; ++t)
            workers.emplace_back([&, t, round] {
                for (int i = 0; i < perThread; ++i) {
                    const std::uintptr_t tag = (static_cast<std::uintptr_t>(round) << 40) |
                                               (static_cast<std::uintptr_t>(t) << 24) | static_cast<std::uintptr_t>(i);
                    made[t].push_back(new PotentialConnection(fakeNode(tag), fakeNode(~tag)));
                }
            });
        for (std::thread& worker : workers)
            worker.join();
    };
    makeSome(1);
    for (std::vector<PotentialConnection*>& own : made) {
        std::vector<PotentialConnection*> kept;
        for (std::size_t i = 0; i < own.size(); ++i) {
            if (i % 2)
                delete own[i];
            else
                kept.push_back(own[i]);
        }
        own.swap(kept);
    }
    makeSome(2);
    std::set<PotentialConnection*> live;
    std::size_t total = 0;
    for (const std::vector<PotentialConnection*>& own : made)
        for (PotentialConnection* entry : own) {
            live.insert(entry);
            ++total;
            EXPECT_EQ(reinterpret_cast<std::uintptr_t>(entry->endNode()),
                      ~reinterpret_cast<std::uintptr_t>(entry->startNode()));
        }
    EXPECT_EQ(live.size(), total);
    EXPECT_EQ(total, static_cast<std::size_t>(threads) * perThread * 3 / 2);
    for (const std::vector<PotentialConnection*>& own : made)
        for (PotentialConnection* entry : own)
            delete entry;
}

// A subclass with members of its own does not fit a slot.
class WiderConnection : public PotentialConnection {
public:
    WiderConnection() : PotentialConnection(nullptr, nullptr) {}
    double extra[8] = {1, 2, 3, 4, 5, 6, 7, 8};
};

TEST(PotentialConnectionPool, WhatDoesNotFitASlotLivesOnTheHeap)
{
    static_assert(sizeof(WiderConnection) > PotentialConnectionPool::slotSize, "the case needs a wider object");
    std::vector<std::unique_ptr<PotentialConnection>> made;
    for (int i = 0; i < 100; ++i)
        made.emplace_back(new WiderConnection);
    for (const auto& entry : made)
        EXPECT_EQ(static_cast<WiderConnection*>(entry.get())->extra[7], 8.0);
    EXPECT_LE(sizeof(PotentialConnection), PotentialConnectionPool::slotSize);
}

} // namespace
