// ALR (AIS alarm), ABK (AIS acknowledgement) and DTM (datum).

#include "sensors/FieldScanner.h"
#include "sensors/OwnShipState.h"
#include "sensors/SensorNotices.h"
#include "sensors/SensorSettings.h"
#include "sensors/SentenceHandlers.h"

#include <cstdio>
#include <cstring>

namespace {

// Ports are numbered from 0, so only ports 0 to 9 pass; COM11, COM12 and the TCP connection (port
// 12) never raise an AIS alarm.
constexpr int AlarmPortLimit = 10;  // AIS alarms come from COM1..COM10

// A received text field for display: without the checksum, blanks back in place.
std::string DisplayText(char* text)
{
    // Edits the caller's buffer in place: everything from the first '*' is cut off and every '_'
    // becomes a blank, so "ENGINE_FAULT*hh" shows as "ENGINE FAULT".
    if (char* star = std::strchr(text, '*'))
        *star = '\0';
    for (char* c = text; *c != '\0'; ++c)
        if (*c == '_')
            *c = ' ';
    // Returns a std::string copy, so the result can outlive the local buffer it was made from.
    return text;
}

}  // namespace

int32_t HandleAlr(const SentenceContext& s)
{
    // Unlike ABK, ALR is also filtered by port, and both checks come before any parsing.
    if (s.port >= AlarmPortLimit || !SensorSetup.aisWarnings)
        return 0;
    int32_t hour = 0, minute = 0, number = 0;
    float seconds = 0.0f;
    char condition[4] = {};
    char acknowledged[4] = {};
    char text[120] = {};
    FieldScanner in(s.line);
    in.skip(6);
    in.integer(hour, 2);
    in.integer(minute, 2);
    in.real(seconds);
    in.integer(number);
    in.word(condition, sizeof condition);
    in.word(acknowledged, sizeof acknowledged);
    in.word(text, sizeof text);
    // Only an alarm that is active ('A') and not yet acknowledged ('V') is taken, and only while
    // no earlier alarm number is pending; any further ALR is dropped while pendingAisAlarm holds a
    // number.
    if (condition[0] != 'A' || acknowledged[0] != 'V' || OwnShip.pendingAisAlarm != -1)
        return 0;
    QueueChunkWork([] {
        if (SensorHook.beep)
            SensorHook.beep(880, 50);
    });
    // The number is stored before the display is queued, so an ALR arriving before the queued work
    // runs is already rejected by the check above.
    OwnShip.pendingAisAlarm = number;
    // DisplayText runs now, on the local buffer; the lambda keeps the resulting string because
    // text ends with this handler.
    QueueSensorWork([shown = DisplayText(text)] {
        if (SensorHook.showAisAlarm)
            SensorHook.showAisAlarm(shown);
    });
    return 0;
}

int32_t HandleAbk(const SentenceContext& s)
{
    if (!SensorSetup.aisWarnings)
        return 0;
    int32_t mmsi = 0;
    int32_t type = 0;
    FieldScanner in(s.line);
    in.skip(6);
    // After the MMSI, three fields are skipped before the acknowledgement type is read.
    in.integer(mmsi);
    in.skip();
    in.skip();
    in.skip();
    in.integer(type);
    // 1: the addressed station did not answer, 2: the broadcast failed; 0, 3 and 4 are successes.
    if (type != 1 && type != 2)
        return 0;
    char text[48];
    // The longest possible result, "to MMSI -2147483648 unsuccessful", is 32 characters and fits
    // the 48-byte buffer.
    std::snprintf(text, sizeof text, "to MMSI %d unsuccessful", mmsi);
    platform::MessageBoxRequest notice;
    notice.text = text;
    notice.caption = "Send AIS message";
    notice.icon = platform::MsgIcon::Exclamation;
    notice.topMost = true;
    notice.taskModal = true;
    QueueSensorNotice(std::move(notice));
    return 0;
}

int32_t HandleDtm(const SentenceContext& s)
{
    char datum[8] = {};
    FieldScanner in(s.line);
    in.skip(6);
    in.word(datum, sizeof datum);
    // The datum may be the last field read, so a trailing checksum is cut off before the
    // comparison.
    if (char* star = std::strchr(datum, '*'))
        *star = '\0';
    // Only the WGS 84 code "W84" clears the datum alarm, and only when the datum alarm is the one
    // being shown.
    if (std::strcmp(datum, "W84") == 0) {
        ClearAlarmKind(AlarmDatum);
        return 0;
    }
    // Any other datum, an empty field included, replaces whatever alarm kind is current.
    OwnShip.alarmKind = AlarmDatum;
    OwnShip.alarmActive = true;
    return 0;
}
