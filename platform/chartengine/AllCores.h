#pragma once
// Work on independent items spread over the processor's cores, by helper threads that live as long
// as the program: starting threads for each piece of work would cost more than much of the work.

#include <algorithm>
#include <atomic>
#include <cstddef>
#include <exception>
#include <functional>
#include <mutex>

namespace chartengine {

// Runs job on the calling thread and, at the same time, on up to helpers of the helper threads
// (as many as are free; none when called from a job or while another caller has them). Returns
// when every run of job has ended. job must not throw.
void RunOnAllCores(size_t helpers, const std::function<void()>& job);

// The helper threads there are: one fewer than the cores the program may run on, at most seven.
size_t HelperThreadCount();

// Runs work(i) once for each item below count, the calling thread and the helper threads each
// taking the next item in turn. Returns when every item is done; after a work that throws, the
// items not yet begun are left, and the first exception is thrown again on the calling thread.
template <class Work>
void ForEachOnAllCores(size_t count, const Work& work)
{
    // Items are taken a few at a time, so that the threads seldom meet on the counter.
    const size_t chunk = std::clamp<size_t>(count / 512, 1, 16);
    alignas(64) std::atomic<size_t> next{0};
    alignas(64) std::atomic<bool> failed{false};
    std::exception_ptr failure;
    std::mutex failureLock;
    RunOnAllCores((count + chunk - 1) / chunk - (count > 0 ? 1 : 0), [&] {
        for (size_t first = next.fetch_add(chunk); first < count; first = next.fetch_add(chunk)) {
            if (failed.load(std::memory_order_relaxed))
                return;
            for (size_t i = first; i < std::min(count, first + chunk); ++i) {
                try {
                    work(i);
                } catch (...) {
                    const std::lock_guard lock(failureLock);
                    if (!failure)
                        failure = std::current_exception();
                    failed.store(true);
                    return;
                }
            }
        }
    });
    if (failure)
        std::rethrow_exception(failure);
}

}  // namespace chartengine
