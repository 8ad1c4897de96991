#include "platform/mosek/PieceThreads.h"

#include <gtest/gtest.h>

#include <atomic>
#include <thread>
#include <vector>

// Every piece of every loop is done once, and done when run() returns, the
// loops one after the other with no pause (a thread late for one loop must
// take no piece of the next), on the caller alone and with threads.
TEST(PieceThreads, EveryPieceOnceBeforeTheLoopEnds)
{
    for (const int threads : {1, 4}) {
        mosek::PieceThreads pieceThreads(threads);
        EXPECT_EQ(pieceThreads.threads(), threads);
        for (int loop = 0; loop < 2000; ++loop) {
            SCOPED_TRACE(testing::Message() << threads << " threads, loop " << loop);
            const int pieces = loop % 5 == 0 ? 0 : loop % 5 == 1 ? 1 : 1 + loop % 97;
            std::vector<std::atomic<int>> done(static_cast<size_t>(pieces));
            for (auto& each : done)
                each = 0;
            pieceThreads.run(pieces, [&](int piece) {
                if (piece % 13 == 0)
                    std::this_thread::yield();
                ++done[piece];
            });
            int wrong = 0;
            for (const auto& each : done)
                wrong += each.load() != 1;
            ASSERT_EQ(wrong, 0);
        }
    }
}
