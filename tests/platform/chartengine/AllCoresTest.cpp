// Items prepared on helper threads and used on the calling thread: each is prepared once and
// used once, in order, only after it was prepared, and the helpers are not the calling thread; a
// preparation that throws ends the use there and its exception reaches the caller.

#include "platform/chartengine/AllCores.h"

#include <gtest/gtest.h>

#include <chrono>
#include <stdexcept>
#include <thread>
#include <vector>

using namespace chartengine;

TEST(AllCores, EachItemIsUsedInOrderAfterItWasPrepared)
{
    for (const size_t count : {size_t(0), size_t(1), size_t(7), size_t(500)}) {
        std::vector<int> prepared(count, 0);
        std::vector<std::thread::id> preparers(count);
        std::vector<size_t> used;
        bool usedUnprepared = false;
        PrepareAheadOnAllCores(
            count,
            [&](size_t i) {
                // Some items take long, so that later ones are ready before them.
                if (i % 5 == 0)
                    std::this_thread::sleep_for(std::chrono::microseconds(200));
                ++prepared[i];
                preparers[i] = std::this_thread::get_id();
            },
            [&](size_t i) {
                usedUnprepared = usedUnprepared || prepared[i] != 1;
                used.push_back(i);
            });
        EXPECT_FALSE(usedUnprepared) << count;
        ASSERT_EQ(used.size(), count);
        for (size_t i = 0; i < count; ++i) {
            EXPECT_EQ(used[i], i);
            EXPECT_EQ(prepared[i], 1);
            EXPECT_NE(preparers[i], std::this_thread::get_id());
        }
    }
}

TEST(AllCores, AFailedPreparationReachesTheCallerAndNoLaterItemIsUsed)
{
    constexpr size_t kCount = 200;
    constexpr size_t kFailing = 57;
    std::vector<size_t> used;
    EXPECT_THROW(PrepareAheadOnAllCores(
                     kCount,
                     [&](size_t i) {
                         if (i == kFailing)
                             throw std::runtime_error("no memory for the outline");
                     },
                     [&](size_t i) { used.push_back(i); }),
                 std::runtime_error);
    ASSERT_LE(used.size(), kFailing);
    for (size_t i = 0; i < used.size(); ++i)
        EXPECT_EQ(used[i], i);
}
