#include "platform/chartengine/AllCores.h"

#include <QCoreApplication>

#include <sched.h>

#include <condition_variable>
#include <thread>
#include <vector>

namespace chartengine {

namespace {

constexpr size_t kMostHelpers = 7;

// Set on the helper threads and on a caller while its job runs, so that work started from a job
// runs on its own thread instead of waiting for helpers that are busy with that job.
thread_local bool inJob = false;

void StopHelpers();

class HelperThreads {
public:
    ~HelperThreads() { Stop(); }

    // One fewer than the cores the program may run on (a machine's share may be fewer than its
    // cores), at most kMostHelpers.
    static size_t Count()
    {
        static const size_t count = [] {
            size_t cores = std::max(1u, std::thread::hardware_concurrency());
            cpu_set_t allowed;
            if (sched_getaffinity(0, sizeof allowed, &allowed) == 0)
                cores = std::max(1, CPU_COUNT(&allowed));
            return std::min(kMostHelpers, cores - 1);
        }();
        return count;
    }

    void Run(size_t helpers, const std::function<void()>& job)
    {
        std::unique_lock caller(callerLock_, std::try_to_lock);
        if (inJob || !caller.owns_lock() || helpers == 0 || Count() == 0) {
            RunJob(job);
            return;
        }
        if (threads_.empty())
            Start();
        {
            const std::lock_guard lock(lock_);
            job_ = &job;
            offered_ = std::min(helpers, threads_.size());
            taken_ = 0;
        }
        jobOffered_.notify_all();
        RunJob(job);
        // Helpers not yet started are not waited for: the job's items are all taken by now.
        std::unique_lock lock(lock_);
        offered_ = taken_;
        jobEnded_.wait(lock, [&] { return running_ == 0; });
        job_ = nullptr;
    }

    // Ends the helpers; the next run starts them again.
    void Stop()
    {
        const std::lock_guard caller(callerLock_);
        {
            const std::lock_guard lock(lock_);
            stopping_ = true;
        }
        jobOffered_.notify_all();
        for (std::thread& thread : threads_)
            thread.join();
        threads_.clear();
        stopping_ = false;
    }

private:
    void Start()
    {
        for (size_t i = 0; i < Count(); ++i)
            threads_.emplace_back([this] { Serve(); });
        // Helpers that paint keep fonts and glyphs of their own, which Qt frees as each thread
        // ends: they end with the application, while it still exists.
        if (QCoreApplication::instance())
            qAddPostRoutine(StopHelpers);
    }

    static void RunJob(const std::function<void()>& job)
    {
        const bool outer = inJob;
        inJob = true;
        job();
        inJob = outer;
    }

    void Serve()
    {
        inJob = true;
        std::unique_lock lock(lock_);
        for (;;) {
            jobOffered_.wait(lock, [&] { return stopping_ || taken_ < offered_; });
            if (stopping_)
                return;
            ++taken_;
            ++running_;
            const std::function<void()>& job = *job_;
            lock.unlock();
            job();
            lock.lock();
            if (--running_ == 0)
                jobEnded_.notify_all();
        }
    }

    std::mutex callerLock_;  // one caller at a time
    std::mutex lock_;
    std::condition_variable jobOffered_, jobEnded_;
    const std::function<void()>* job_ = nullptr;
    size_t offered_ = 0, taken_ = 0, running_ = 0;
    bool stopping_ = false;
    std::vector<std::thread> threads_;
};

HelperThreads& Helpers()
{
    static HelperThreads helpers;
    return helpers;
}

void StopHelpers() { Helpers().Stop(); }

}  // namespace

void RunOnAllCores(size_t helpers, const std::function<void()>& job) { Helpers().Run(helpers, job); }

size_t HelperThreadCount() { return HelperThreads::Count(); }

}  // namespace chartengine
