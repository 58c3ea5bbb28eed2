/*
 * Keeps two queues of deferred work: pending, run by FlushSensorNotices, and chunkWork, run by
 * RunChunkWork, each in queue order. RunAll swaps a queue out before running it, so work queued
 * meanwhile waits for the next run.
 */
#include "sensors/SensorNotices.h"

#include "sensors/SensorHooks.h"

#include <utility>
#include <vector>

namespace {

std::vector<std::function<void()>> pending;
std::vector<std::function<void()>> chunkWork;

void RunAll(std::vector<std::function<void()>>& queue)
{
    // Taken out first: the work may run the event loop and parse more input.
    std::vector<std::function<void()>> work;
    work.swap(queue);
    for (const std::function<void()>& item : work)
        item();
}

}  // namespace

void QueueSensorNotice(platform::MessageBoxRequest request)
{
    // Notices share the pending queue, so they keep their order relative to other queued work.
    QueueSensorWork([notice = std::move(request)] {
        if (SensorHook.showNotice)
            SensorHook.showNotice(notice);
        else
            platform::PostMessageBox(notice);
    });
}

void QueueSensorWork(std::function<void()> work)
{
    pending.push_back(std::move(work));
}

void FlushSensorNotices()
{
    RunAll(pending);
}

void QueueChunkWork(std::function<void()> work)
{
    chunkWork.push_back(std::move(work));
}

void RunChunkWork()
{
    RunAll(chunkWork);
}
