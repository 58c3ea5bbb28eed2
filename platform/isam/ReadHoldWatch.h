#pragma once
// The time limit on a shared opener's held read transaction.
//
// A shared opener keeps the read transaction of its first read open over the reads after it, so
// that a walk or a run of keyed reads takes the files' locks and checks them for other programs'
// changes once, not at every read. While the transaction is held no other program can commit a
// change: the rollback journal lets a writer into the files only when no reader holds them. So
// every read still sees each change committed before it began. The watch's thread ends the
// transaction HoldLimit after it began, whether the opener reads on or has gone idle, so that a
// writer waits about that long at most.
//
// The opener's operations and the watch's ending run under the watch's mutex.

#include <chrono>
#include <condition_variable>
#include <functional>
#include <mutex>
#include <optional>
#include <thread>

namespace platform::isam {

class ReadHoldWatch {
public:
    static constexpr std::chrono::milliseconds HoldLimit{2};

    // endHold ends the held transaction; the watch's thread calls it under the mutex.
    explicit ReadHoldWatch(std::function<void()> endHold);
    ~ReadHoldWatch();
    ReadHoldWatch(const ReadHoldWatch&) = delete;
    ReadHoldWatch& operator=(const ReadHoldWatch&) = delete;

    std::mutex& mutex() { return mutex_; }
    // Under the mutex: a held transaction began now, or the opener ended it itself.
    void began();
    void ended() { deadline_.reset(); }

private:
    void run();

    std::function<void()> endHold_;
    std::mutex mutex_;
    std::condition_variable wake_;
    std::optional<std::chrono::steady_clock::time_point> deadline_;
    bool stopping_ = false;
    std::thread thread_;
};

}  // namespace platform::isam
