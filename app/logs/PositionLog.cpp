/*
 * Decides when the position log is due and writes its line. ScheduleNextLogTime stores the next
 * boundary in SecondTick.nextLogTime. LogPositionWhenDue compares the clock against it on each
 * call, writes a line when the ship has moved more than 0.5 NM from SecondTick.lastLoggedPosition,
 * and then schedules again. The line and the file name come from OwnShip and ClockTime. The first
 * write failure of the run is posted once as a message box.
 */
#include "app/logs/PositionLog.h"

#include "app/logs/LogText.h"
#include "app/logs/ReplayPlayer.h"
#include "app/window/TickState.h"
#include "frame/SetupParameters.h"
#include "frame/SharedTables.h"
#include "platform/geodesy/GeodesyStatus.h"
#include "platform/geodesy/PositionComputation.h"
#include "platform/system/DurableAppend.h"
#include "platform/system/MessageBox.h"
#include "sensors/OwnShipState.h"

#include <algorithm>
#include <array>
#include <cerrno>
#include <cmath>
#include <cstring>
#include <ctime>

int32_t LogIntervalSeconds = 1200;

namespace {

// Indexed by the item of the interval list: 20 minutes, 1 hour, 4 hours, then 1, 2, 5 and 10
// minutes.
constexpr std::array<int32_t, 7> IntervalSeconds{1200, 3600, 14400, 60, 120, 300, 600};

// Set by the first failure and never cleared here, so later failures show nothing.
bool FailureReported = false;

std::tm LocalTime(const ClockRecord& clock)
{
    std::tm local{};
    // tm_year counts from 1900, so the clock's year counts from 2000; the month is 0-based in
    // both.
    local.tm_year = clock.year + 100;
    local.tm_mon = clock.month;
    local.tm_mday = clock.dayOfMonth;
    local.tm_hour = clock.hour;
    local.tm_min = clock.minute;
    local.tm_sec = clock.second;
    // A known summer-time flag, not -1, so mktime takes the stated offset.
    local.tm_isdst = clock.summerTime > 0 ? 1 : 0;
    return local;
}

// Whether a moment lies one second past a boundary of the interval on the local clock.
bool OnBoundary(int64_t moment, int32_t intervalSeconds)
{
    const std::time_t seconds = std::time_t(moment);
    std::tm local{};
    localtime_r(&seconds, &local);
    const int32_t sinceMidnight = local.tm_hour * 3600 + local.tm_min * 60 + local.tm_sec;
    // Example: interval 1200 and 10:20:01 give 37201 seconds; 37201 % 1200 is 1, a boundary.
    return sinceMidnight % intervalSeconds == 1;
}

// Whole degrees and minutes in thousandths, rounded once, so 59.9996' carries into the degrees.
struct DegreesMinutes {
    int32_t degrees;
    int32_t thousandths;
};

DegreesMinutes Split(int32_t degrees, double minutes)
{
    // Example: 12° and 59.9996' give 60000 thousandths, written as 13° 00.000'.
    int64_t thousandths = std::llround(std::fabs(minutes) * 1000.0);
    // The sign is dropped; the hemisphere letter carries it.
    int32_t whole = std::abs(degrees);
    if (thousandths >= 60000) {
        whole += int32_t(thousandths / 60000);
        thousandths %= 60000;
    }
    return {whole, int32_t(thousandths)};
}

DegreesMinutes SplitDegrees(double value)
{
    const double whole = std::trunc(std::fabs(value));
    return Split(int32_t(whole), (std::fabs(value) - whole) * 60.0);
}

void ReportFailure(const std::string& file, int reason)
{
    if (FailureReported)
        return;
    FailureReported = true;
    platform::MessageBoxRequest request;
    request.text = "The position log " + file + " cannot be written: " + std::strerror(reason) + ".";
    request.caption = "Varnik V3";
    request.icon = platform::MsgIcon::Exclamation;
    // Raised by the one-second tick.
    platform::PostMessageBox(request);
}

}  // namespace

int32_t LogIntervalOf(int32_t item)
{
    // An item outside the list gives 0, which NextLogTime raises to 60 seconds.
    return item >= 0 && item < int32_t(IntervalSeconds.size()) ? IntervalSeconds[size_t(item)] : 0;
}

int64_t NextLogTime(const ClockRecord& clock, int32_t intervalSeconds)
{
    // At least a minute, so the divisions below never divide by zero.
    const int32_t interval = std::max(intervalSeconds, 60);
    std::tm base = LocalTime(clock);
    base.tm_sec = 1;
    if (interval < 3600) {
        const int32_t minutes = interval / 60;
        // Example: 600 seconds at 10:27:45 gives minutes 10, base 10:20:01, due 10:30:01.
        base.tm_min = clock.minute / minutes * minutes;
    } else {
        base.tm_min = 0;
        const int32_t hours = interval / 3600;
        // Example: 14400 seconds at 10:27 gives hours 4, base 08:00:01, due 12:00:01.
        base.tm_hour = clock.hour / hours * hours;
    }
    // Elapsed time from the boundary keeps to the local boundaries through a change of the
    // clock by an hour for intervals of an hour and less; a 4-hour step that a change moved off
    // the local boundary is taken on the local clock instead.
    std::tm start = base;
    // mktime fills `start` and gives the base moment; the interval is added in elapsed seconds.
    const int64_t elapsed = int64_t(std::mktime(&start)) + interval;
    if (OnBoundary(elapsed, interval))
        return elapsed;
    std::tm next = base;
    // -1 lets mktime decide summer time for the moved fields itself.
    next.tm_isdst = -1;
    next.tm_hour += interval / 3600;  // fields in range: mktime then reads them as the local clock
    const int64_t local = std::mktime(&next);
    // The local-clock result is used only when it lies after the base moment; otherwise the
    // elapsed result stands.
    return local > int64_t(std::mktime(&base)) ? local : elapsed;
}

void ScheduleNextLogTime()
{
    // Nothing before the first tick or while no clock record exists.
    if (ClockSeconds == 0 || !ClockTime)
        return;
    SecondTick.nextLogTime = NextLogTime(*ClockTime, LogIntervalSeconds);
}

std::string PositionLogName()
{
    const ClockRecord& c = *ClockTime;
    return Printed("%02d%02d%02d.txt", c.year % 100, c.month + 1, c.dayOfMonth);
}

std::string PositionLogLine()
{
    const ClockRecord& c = *ClockTime;
    DegreesMinutes latitude{};
    DegreesMinutes longitude{};
    char latitudeLetter = ' ';
    char longitudeLetter = ' ';
    if (OwnShip.positionKnown) {
        latitude = SplitDegrees(OwnShip.gpsLatitude);
        longitude = SplitDegrees(OwnShip.gpsLongitude);
        // A value of exactly 0.0 gets S or W.
        latitudeLetter = OwnShip.gpsLatitude > 0.0 ? 'N' : 'S';
        longitudeLetter = OwnShip.gpsLongitude > 0.0 ? 'E' : 'W';
    } else {
        latitude = Split(OwnShip.latitudeDegrees, OwnShip.latitudeMinutes);
        longitude = Split(OwnShip.longitudeDegrees, OwnShip.longitudeMinutes);
        latitudeLetter = OwnShip.latitudeHemisphere;
        longitudeLetter = OwnShip.longitudeHemisphere;
    }
    // The widths put the degree signs at columns 15 and 28, the minute marks at 22 and 35 and the
    // letters at 23 and 36, the columns ParseLogLine reads; changing them breaks reading the log
    // as a route.
    return Printed("%02d%02d%02d %02d%02d  %02d\xB0%02d.%03d'%c %03d\xB0%02d.%03d'%c  %4.1f kt  %05.1f\xB0\r\n",
                   c.year % 100, c.month + 1, c.dayOfMonth, c.hour, c.minute, latitude.degrees,
                   latitude.thousandths / 1000, latitude.thousandths % 1000, latitudeLetter, longitude.degrees,
                   longitude.thousandths / 1000, longitude.thousandths % 1000, longitudeLetter,
                   double(OwnShip.speedOverGround), double(OwnShip.displayCourse));
}

bool WritePositionLog()
{
    const std::string name = PositionLogName();
    if (platform::AppendDurably(LogFolderFile(name), PositionLogLine(), {}))
        return true;
    ReportFailure(LogFolderFile(name).string(), errno);
    return false;
}

void LogPositionWhenDue()
{
    // Not due while the clock is short of the scheduled moment, and nothing before start-up is
    // done.
    if (!SetupParameters.PositionLogOn || ClockSeconds < SecondTick.nextLogTime || !StartupDone)
        return;
    // A replayed or held position is not where the vessel is now: its due time passes unwritten.
    if (ReplayModeOn()) {
        // Scheduling again keeps a passed due time from matching on every later tick.
        ScheduleNextLogTime();
        return;
    }
    double distance = 0.0;
    const cmgbase::GeoPoint reference = OwnShip.referencePosition;
    // A reference with y of 0 or a negative speed is not logged. The last logged position moves
    // only when the write succeeds, so a failed write is measured again from the old position at
    // the next boundary.
    if (cmgbase::InvPosComputation(SecondTick.lastLoggedPosition, reference, &distance, nullptr, 0) ==
            cmgbase::kGeoOk &&
        distance > 0.5 && OwnShip.speedOverGround >= 0.0f && reference.y != 0 && WritePositionLog())
        SecondTick.lastLoggedPosition = reference;
    // Scheduled again whether or not a line was written.
    ScheduleNextLogTime();
}
