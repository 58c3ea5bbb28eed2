// Items shared out among the calling thread and the helper threads: each item is done once, by
// several threads when there is enough to do; a work that throws reaches the caller; work started
// from within a work, or by two callers at once, still gets done.

#include "platform/chartengine/AllCores.h"

#include <gtest/gtest.h>

#include <atomic>
#include <chrono>
#include <mutex>
#include <set>
#include <stdexcept>
#include <thread>
#include <vector>

using namespace chartengine;

namespace {

// Runs ForEachOnAllCores over count items and checks that each was done exactly once.
void ExpectEachDoneOnce(size_t count, std::set<std::thread::id>* threads = nullptr)
{
    std::vector<std::atomic<int>> done(count);
    std::mutex lock;
    ForEachOnAllCores(count, [&](size_t i) {
        // Some items take long, so that the others are shared out meanwhile.
        if (i % 50 == 0)
            std::this_thread::sleep_for(std::chrono::microseconds(200));
        ++done[i];
        if (threads) {
            const std::lock_guard guard(lock);
            threads->insert(std::this_thread::get_id());
        }
    });
    for (size_t i = 0; i < count; ++i)
        ASSERT_EQ(done[i], 1) << "item " << i << " of " << count;
}

}  // namespace

TEST(AllCores, EachItemIsDoneOnceAndTheHelpersShareThem)
{
    for (const size_t count : {size_t(0), size_t(1), size_t(7), size_t(5000)})
        ExpectEachDoneOnce(count);
    std::set<std::thread::id> threads;
    ExpectEachDoneOnce(5000, &threads);
    if (HelperThreadCount() > 0) {
        EXPECT_GT(threads.size(), 1u);
    }
}

TEST(AllCores, AFailedWorkReachesTheCallerAndTheRestIsLeft)
{
    constexpr size_t kCount = 20000;
    std::atomic<size_t> done{0};
    EXPECT_THROW(ForEachOnAllCores(kCount,
                                   [&](size_t i) {
                                       if (i == 57)
                                           throw std::runtime_error("no memory for the outline");
                                       ++done;
                                   }),
                 std::runtime_error);
    EXPECT_LT(done.load(), kCount - 1);
    // The helpers are free again for the next caller.
    ExpectEachDoneOnce(500);
}

TEST(AllCores, WorkStartedFromWorkAndByTwoCallersAtOnceIsDone)
{
    std::vector<std::atomic<int>> inner(64 * 64);
    ForEachOnAllCores(64, [&](size_t i) { ForEachOnAllCores(64, [&](size_t j) { ++inner[i * 64 + j]; }); });
    for (const std::atomic<int>& count : inner)
        ASSERT_EQ(count, 1);

    std::thread other([] { ExpectEachDoneOnce(3000); });
    ExpectEachDoneOnce(3000);
    other.join();
}
