/*
 * Has ecCodes call Stop when one of its checks fails; Stop prints ecCodes' text, or a fixed line
 * when there is none, and aborts.
 */
#include "platform/chartengine/GribCheckFailure.h"

#include <eccodes.h>

#include <cstdio>
#include <cstdlib>

namespace chartengine {

namespace {

void Stop(const char* message)
{
    std::fprintf(stderr, "%s\n", message ? message : "ecCodes failed one of its own checks");
    std::abort();
}

}  // namespace

void StopOnGribCheckFailure()
{
    codes_set_codes_assertion_failed_proc(Stop);
}

}  // namespace chartengine
