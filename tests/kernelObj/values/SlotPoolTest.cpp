// The pool's slots: a freed slot is handed out again to an object of its
// size, a slot is never handed to two live objects however many threads make
// and free them, objects of different sizes never share one, and what does
// not fit the largest slot lives on the heap.
#include "clfbase/SlotPool.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <memory>
#include <set>
#include <thread>
#include <type_traits>
#include <vector>

namespace {

// An object of the pool whose words carry a tag, so that an overwrite by
// another live object shows. Bytes: the pool's slots are chosen by size.
template <std::size_t Words>
class Tagged {
public:
    explicit Tagged(std::uintptr_t tag)
    {
        for (std::uintptr_t& word : words_)
            word = tag;
    }
    virtual ~Tagged() = default;
    static void* operator new(std::size_t size) { return clf::SlotPool::allocate(size); }
    static void operator delete(void* slot, std::size_t size) noexcept { clf::SlotPool::release(slot, size); }

    bool holds(std::uintptr_t tag) const
    {
        for (std::uintptr_t word : words_)
            if (word != tag)
                return false;
        return true;
    }

private:
    std::uintptr_t words_[Words];
};

using Small = Tagged<3>;  // 32 bytes, a potential connection's size
using Column = Tagged<18>; // 152 bytes, a programme column's size

// Deleted through the base, as the model's lists delete their objects.
class Wider : public Column {
public:
    Wider() : Column(7) {}
    double extra[50] = {1, 2};
};

TEST(SlotPool, FreedSlotsAreHandedOutAgain)
{
    if (!clf::SlotPool::pooling)
        GTEST_SKIP() << "the pool is compiled out under AddressSanitizer: every object has its own allocation";
    // More than a thread keeps for itself, so that batches go through the shared store too.
    const int count = 20000;
    std::vector<Small*> made;
    for (int i = 0; i < count; ++i)
        made.push_back(new Small(1));
    const std::set<Small*> first(made.begin(), made.end());
    EXPECT_EQ(first.size(), made.size());
    for (Small* entry : made)
        delete entry;
    made.clear();
    for (int i = 0; i < count; ++i)
        made.push_back(new Small(2));
    int reused = 0;
    for (Small* entry : made)
        reused += first.count(entry) ? 1 : 0;
    EXPECT_EQ(reused, count);
    for (Small* entry : made)
        delete entry;
}

TEST(SlotPool, NoSlotServesTwoLiveObjectsAcrossThreadsAndSizes)
{
    // Workers make objects of two sizes (as the pairing and a programme's
    // columns do), the main thread frees half of them (as a list does),
    // the workers make more: every live object keeps its own tag.
    const int threads = 6;
    const int perThread = 20000;
    struct Made {
        std::vector<Small*> small;
        std::vector<Column*> columns;
    };
    std::vector<Made> made(threads);
    const auto tagOf = [](int round, int thread, int i) {
        return (static_cast<std::uintptr_t>(round) << 40) | (static_cast<std::uintptr_t>(thread) << 24) |
               static_cast<std::uintptr_t>(i);
    };
    const auto makeSome = [&](int round) {
        std::vector<std::thread> workers;
        for (int t = 0; t < threads; ++t)
            workers.emplace_back([&, t, round] {
                for (int i = 0; i < perThread; ++i) {
                    made[t].small.push_back(new Small(tagOf(round, t, i)));
                    made[t].columns.push_back(new Column(~tagOf(round, t, i)));
                }
            });
        for (std::thread& worker : workers)
            worker.join();
    };
    const auto halve = [](auto& own) {
        std::remove_reference_t<decltype(own)> kept;
        for (std::size_t i = 0; i < own.size(); ++i) {
            if (i % 2)
                delete own[i];
            else
                kept.push_back(own[i]);
        }
        own.swap(kept);
    };
    makeSome(1);
    for (Made& own : made) {
        halve(own.small);
        halve(own.columns);
    }
    makeSome(2);
    std::set<const void*> live;
    std::size_t total = 0;
    for (int t = 0; t < threads; ++t) {
        for (std::size_t k = 0; k < made[t].small.size(); ++k) {
            const int round = k < perThread / 2 ? 1 : 2;
            const int i = round == 1 ? static_cast<int>(2 * k) : static_cast<int>(k - perThread / 2);
            EXPECT_TRUE(made[t].small[k]->holds(tagOf(round, t, i)));
            EXPECT_TRUE(made[t].columns[k]->holds(~tagOf(round, t, i)));
            live.insert(made[t].small[k]);
            live.insert(made[t].columns[k]);
            total += 2;
        }
    }
    EXPECT_EQ(live.size(), total);
    EXPECT_EQ(total, static_cast<std::size_t>(threads) * perThread * 3);
    for (Made& own : made) {
        for (Small* entry : own.small)
            delete entry;
        for (Column* entry : own.columns)
            delete entry;
    }
}

TEST(SlotPool, WhatDoesNotFitTheLargestSlotLivesOnTheHeap)
{
    static_assert(sizeof(Wider) > clf::SlotPool::largestSlot, "the case needs a wider object");
    std::vector<std::unique_ptr<Column>> made;
    for (int i = 0; i < 100; ++i) {
        made.emplace_back(new Wider);
        made.emplace_back(new Column(9));
    }
    for (std::size_t k = 0; k < made.size(); k += 2) {
        EXPECT_EQ(static_cast<Wider*>(made[k].get())->extra[1], 2.0);
        EXPECT_TRUE(made[k]->holds(7));
        EXPECT_TRUE(made[k + 1]->holds(9));
    }
}

} // namespace
