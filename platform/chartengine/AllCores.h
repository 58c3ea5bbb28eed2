#pragma once
// Work on independent items spread over the processor's cores: helper threads prepare them while
// the calling thread uses them one after another.

#include <algorithm>
#include <atomic>
#include <cstddef>
#include <exception>
#include <future>
#include <mutex>
#include <thread>
#include <vector>

namespace chartengine {

// Up to four helpers (at least one, even on a single core) prepare the items, each taking the
// next in turn, while the calling thread uses each item, in order, as soon as it is prepared.
// A preparation that throws stops the use at its item: the helpers finish and the first
// exception is thrown again on the calling thread, which never waits for an item that will not
// come.
template <class Prepare, class Use>
void PrepareAheadOnAllCores(size_t count, const Prepare& prepare, const Use& use)
{
    constexpr unsigned kMostHelpers = 4;
    std::vector<std::atomic<bool>> prepared(count);
    std::atomic<size_t> next{0};
    std::atomic<bool> failed{false};
    std::exception_ptr failure;
    std::mutex failureLock;
    const auto run = [&] {
        for (size_t i = next++; i < count; i = next++) {
            try {
                if (!failed.load(std::memory_order_relaxed))
                    prepare(i);
            } catch (...) {
                const std::lock_guard lock(failureLock);
                if (!failure)
                    failure = std::current_exception();
                failed.store(true);
            }
            prepared[i].store(true, std::memory_order_release);
            prepared[i].notify_one();
        }
    };
    const unsigned cores = std::max(2u, std::thread::hardware_concurrency());
    std::vector<std::future<void>> helpers;
    for (unsigned i = 0; i < std::min(kMostHelpers, cores - 1); ++i)
        helpers.push_back(std::async(std::launch::async, run));
    for (size_t i = 0; i < count && !failed.load(); ++i) {
        prepared[i].wait(false, std::memory_order_acquire);
        if (failed.load())
            break;
        use(i);
    }
    for (std::future<void>& helper : helpers)
        helper.get();
    if (failure)
        std::rethrow_exception(failure);
}

}  // namespace chartengine
