/*
 * Drains the serial ports and the TCP text buffer into ParseSensorInput and turns the result flags
 * into own-ship state. ReadComPort reads up to MaxChunksPerTick chunks from a port per call.
 * AppendTcpInput and ReadTcpInput keep received socket text in one string, which is consumed one
 * chunk per call. Both readers pass each chunk's result to HandleParseResult and then run the
 * queued notices with FlushSensorNotices. The port set as alarmPort is never parsed; its line
 * status only starts an event mark.
 */
#include "sensors/SensorInput.h"

#include "sensors/SensorHooks.h"
#include "sensors/SensorNotices.h"
#include "sensors/SensorSettings.h"
#include "sensors/SentenceParser.h"

#include <algorithm>

std::array<platform::SerialPort, SerialPortCount> ComPorts;
SensorHooks SensorHook;

namespace {

// fixCounter runs from 0 to 31999: it is incremented before the check, so 31999 becomes 32000 and
// is reset to 0.
constexpr int32_t FixCounterLimit = 32000;
constexpr int32_t EventMarkSeconds = 5;
constexpr uint32_t EventMarkErrorBits = 0x1F;

std::string tcpText;
size_t tcpReadOffset = 0;

// Any line error or waiting byte on the alarm port counts as a button press. A mark starts only
// when no countdown is running and the ship makes at least 1 knot. The port is purged on every
// call so the same bytes are not counted again.
void EventMarkPress(int port, const platform::LineStatus& status)
{
    if (((status.errors & EventMarkErrorBits) != 0 || status.waiting > 0) &&
        OwnShip.eventMarkCountdown == 0 && OwnShip.speedOverGround >= 1.0f)
        OwnShip.eventMarkCountdown = EventMarkSeconds;
    ComPorts[size_t(port)].purge();
}

}  // namespace

void HandleParseResult(int32_t result)
{
    if (result & ParseTargets) {
        OwnShip.targetsChanged = true;
        ++OwnShip.sensorRecord.targetSequence;
    }
    if (result & ParseFix) {
        OwnShip.newFix = true;
        OwnShip.fixAlive = true;
        if (SensorHook.hideDeadReckoningPanel)
            SensorHook.hideDeadReckoningPanel();
        ++OwnShip.sensorRecord.fixSequence;
        if (SensorHook.putSensorRecord) {
            if (++OwnShip.fixCounter >= FixCounterLimit)
                OwnShip.fixCounter = 0;
            // Synced just before it is handed over, so the record carries the fix that was just
            // parsed.
            SyncSensorRecord();
            SensorHook.putSensorRecord(OwnShip.fixCounter, &OwnShip.sensorRecord,
                                       int32_t(sizeof(SensorRecord)));
        }
    }
    // A tile change only sets a request here; the tile is stored by whoever acts on
    // seabedFlushRequest.
    if (result & ParseTile)
        OwnShip.seabedFlushRequest = true;
}

void ReadComPort(int port)
{
    if (port < 0 || port >= SerialPortCount)
        return;
    platform::SerialPort& com = ComPorts[size_t(port)];
    if (!com.isOpen())
        return;
    char chunk[InputChunkSize];
    for (int i = 0; i < MaxChunksPerTick; ++i) {
        const platform::LineStatus status = com.clearErrors();
        PortLineErrors[size_t(port)] |= status.errors;
        // The alarm port returns on the first pass, before any read and without flushing notices,
        // so its bytes never reach the parser.
        if (port == SensorSetup.alarmPort) {
            EventMarkPress(port, status);
            return;
        }
        if (status.waiting == 0)
            break;
        // A chunk never exceeds InputChunkSize; the loop stops when nothing is waiting or the read
        // returns nothing.
        const int size = com.read(chunk, std::min(status.waiting, InputChunkSize));
        if (size <= 0)
            break;
        HandleParseResult(ParseSensorInput(port, chunk, size_t(size)));
    }
    FlushSensorNotices();
}

void AppendTcpInput(const char* data, size_t size)
{
    // Text longer than the limit keeps only its last TcpInputLimit bytes.
    if (size >= TcpInputLimit) {
        data += size - TcpInputLimit;
        size = TcpInputLimit;
    }
    // What was read goes first, then the oldest unread text beyond the limit.
    tcpText.erase(0, tcpReadOffset);
    tcpReadOffset = 0;
    // With a limit of 100, 70 unread bytes and 50 new ones, the oldest 20 unread bytes are
    // dropped, leaving 50 + 50.
    if (tcpText.size() > TcpInputLimit - size)
        tcpText.erase(0, tcpText.size() - (TcpInputLimit - size));
    tcpText.append(data, size);
}

bool ReadTcpInput()
{
    // One chunk per call; the return value tells the caller whether to call again.
    if (tcpReadOffset < tcpText.size()) {
        const size_t size = std::min(tcpText.size() - tcpReadOffset, size_t(InputChunkSize));
        // Copied out: a handler may run the event loop, and the socket may append meanwhile.
        char chunk[InputChunkSize];
        std::copy_n(tcpText.data() + tcpReadOffset, size, chunk);
        tcpReadOffset += size;
        HandleParseResult(ParseSensorInput(TcpPort, chunk, size));
    }
    const bool left = tcpReadOffset < tcpText.size();
    if (!left) {
        tcpText.clear();
        tcpReadOffset = 0;
    }
    FlushSensorNotices();
    return left;
}

size_t PendingTcpInput()
{
    return tcpText.size() - tcpReadOffset;
}
