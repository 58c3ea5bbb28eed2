#pragma once
// Work on independent items spread over the processor's cores: the calling thread and up to
// three helpers take the next item in turn until none is left.

#include <algorithm>
#include <atomic>
#include <cstddef>
#include <future>
#include <thread>
#include <vector>

namespace chartengine {

template <class Work>
void ForEachOnAllCores(size_t count, const Work& work)
{
    constexpr unsigned kMostHelpers = 3;
    std::atomic<size_t> next{0};
    const auto run = [&] {
        for (size_t i = next++; i < count; i = next++)
            work(i);
    };
    const unsigned cores = std::max(1u, std::thread::hardware_concurrency());
    std::vector<std::future<void>> helpers;
    for (unsigned i = 0; i < std::min(kMostHelpers, cores - 1); ++i)
        helpers.push_back(std::async(std::launch::async, run));
    run();
    for (std::future<void>& helper : helpers)
        helper.get();
}

}  // namespace chartengine
