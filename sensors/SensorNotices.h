#pragma once
// Work raised while sentences are parsed that must not run under the output lock: notices (an
// unsuccessful AIS message), records for the user-object files and window work (AIS text
// messages, the target dialog). It is queued and done after the chunk is parsed, with no lock
// held, in the order it was queued, so neither the output thread nor the parser waits for the
// user or a file.

#include "platform/system/MessageBox.h"

#include <functional>

void QueueSensorNotice(platform::MessageBoxRequest request);

// Queues work for after the chunk.
void QueueSensorWork(std::function<void()> work);

// Does the queued work; notices go through SensorHook.showNotice, and when it is unset are posted
// to the message box service, which shows them without waiting: this runs inside the 100 ms tick.
void FlushSensorNotices();

// Queues what the window must show of a sentence (values, sounds, the port monitor's line, the
// seabed tile's file work): a handler runs under ComOutStateLock and reaches nothing above the
// sensor side itself. ParseSensorInput runs it once the chunk is parsed and the lock released,
// before it returns.
void QueueChunkWork(std::function<void()> work);

// Does the work queued by QueueChunkWork, in the order it was queued.
void RunChunkWork();
