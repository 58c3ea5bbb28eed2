#pragma once
// Work on independent items spread over the processor's cores: helper threads prepare them while
// the calling thread uses them one after another.

#include <algorithm>
#include <atomic>
#include <cstddef>
#include <future>
#include <thread>
#include <vector>

namespace chartengine {

// Up to four helpers (at least one, even on a single core) prepare the items, each taking the
// next in turn, while the calling thread uses each item, in order, as soon as it is prepared.
template <class Prepare, class Use>
void PrepareAheadOnAllCores(size_t count, const Prepare& prepare, const Use& use)
{
    constexpr unsigned kMostHelpers = 4;
    std::vector<std::atomic<bool>> prepared(count);
    std::atomic<size_t> next{0};
    const auto run = [&] {
        for (size_t i = next++; i < count; i = next++) {
            prepare(i);
            prepared[i].store(true, std::memory_order_release);
            prepared[i].notify_one();
        }
    };
    const unsigned cores = std::max(2u, std::thread::hardware_concurrency());
    std::vector<std::future<void>> helpers;
    for (unsigned i = 0; i < std::min(kMostHelpers, cores - 1); ++i)
        helpers.push_back(std::async(std::launch::async, run));
    for (size_t i = 0; i < count; ++i) {
        prepared[i].wait(false, std::memory_order_acquire);
        use(i);
    }
    for (std::future<void>& helper : helpers)
        helper.get();
}

}  // namespace chartengine
