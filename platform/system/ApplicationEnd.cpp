#include "platform/system/ApplicationEnd.h"

#include <QCoreApplication>

#include <mutex>
#include <utility>
#include <vector>

namespace platform {

namespace {

std::mutex releasesLock;
std::vector<std::function<void()>> releases;

void RunReleases()
{
    std::vector<std::function<void()>> due;
    {
        const std::lock_guard lock(releasesLock);
        due.swap(releases);
    }
    for (const std::function<void()>& release : due)
        release();
}

}  // namespace

void AtApplicationEnd(std::function<void()> release)
{
    const std::lock_guard lock(releasesLock);
    // Qt empties its list of post routines as it runs them: the routine is added again for
    // the releases asked for after an application went.
    if (releases.empty())
        qAddPostRoutine(RunReleases);
    releases.push_back(std::move(release));
}

}  // namespace platform
