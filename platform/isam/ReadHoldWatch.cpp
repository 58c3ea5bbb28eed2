/*
 * Runs a thread that waits for the deadline set by began, HoldLimit after the call, and then
 * clears it and calls the endHold callback once, holding mutex_. The destructor stops and joins
 * the thread.
 */
#include "platform/isam/ReadHoldWatch.h"

#include <utility>

namespace platform::isam {

ReadHoldWatch::ReadHoldWatch(std::function<void()> endHold)
    : endHold_(std::move(endHold)), thread_([this] { run(); })
{
}

ReadHoldWatch::~ReadHoldWatch()
{
    {
        const std::lock_guard lock(mutex_);
        // Set under the mutex so the waiting loop sees it after the notify wakes it.
        stopping_ = true;
    }
    wake_.notify_one();
    thread_.join();
}

void ReadHoldWatch::began()
{
    deadline_ = std::chrono::steady_clock::now() + HoldLimit;
    wake_.notify_one();
}

void ReadHoldWatch::run()
{
    std::unique_lock lock(mutex_);
    while (!stopping_) {
        if (!deadline_) {
            wake_.wait(lock);
        } else if (std::chrono::steady_clock::now() < *deadline_) {
            // Spurious wakeups and a deadline moved by a new began are handled by the loop
            // checking again.
            wake_.wait_until(lock, *deadline_);
        } else {
            deadline_.reset();
            endHold_();
        }
    }
}

}  // namespace platform::isam
