/*
 * Builds the antigrounding sector ahead of the own ship, hands it to the chart engine as the check
 * polygon and checks it for dangers and watched areas. The result raises or drops the depth alarm
 * and sets the area warning. Each check is timed: a slow one makes the following ticks skip
 * checks, counted down in FastTick.lookAheadSkip. The sector is also stored in TickRequest whether
 * or not a chart engine exists.
 */
#include "app/ticks/LookAheadCheck.h"

#include "app/chartview/LookAheadSector.h"
#include "app/window/OwnShipPositions.h"
#include "app/window/TForm1.h"
#include "app/window/TickState.h"
#include "chart/AreaCheckSettings.h"
#include "chart/MapManager.h"
#include "frame/SetupParameters.h"
#include "sensors/ComPortControl.h"
#include "sensors/OwnShipState.h"
#include "userdata/RouteFollowing.h"

#include <QElapsedTimer>
#include <QToolButton>

#include <array>

namespace {

// A check slower than this leaves as many ticks without a check as it took seconds, plus one.
constexpr double SlowCheckSeconds = 0.8;
// Watched, but never worth a warning: the ship is meant to be in them.
constexpr int32_t RecommendedRouteClass = 108;
constexpr int32_t RecommendedTrackClass = 109;

// alarmActive is set on every danger. The relay, the Auto action and the reset of acknowledged
// happen only on the first raise, and not while AlarmHold is nonzero.
void RaiseDepthAlarm(TForm1& f)
{
    OwnShip.alarmActive = true;
    if (Alarm.depthAlarmRaised || AlarmHold != 0)
        return;
    Alarm.depthAlarmRaised = true;
    Alarm.acknowledged = false;
    SetAlarmRelay(true);
    if (Alarm.areaWarning)
        FastTick.noticeAlarmLook = false;
    f.AutoBtn->setChecked(true);
    f.AutoExecute();
}

std::array<cmgbase::GeoPoint, 7> SectorAhead()
{
    return LookAheadSector(OwnShip.referencePosition, OwnShip.courseOverGround, SetupParameters.LookAheadSector,
                           TickRequest.lookAheadDistance);
}

}  // namespace

// Each point is at the same reach along its own bearing. For example, course 90 with half 30 gives
// bearings 60, 75, 90, 105 and 120. The reference position at both ends closes the polygon.
std::array<cmgbase::GeoPoint, 7> LookAheadSector(const cmgbase::GeoPoint& reference, double course, double half,
                                                 double reach)
{
    return {
        reference,
        MoveAlong(reference, course - half, reach),
        MoveAlong(reference, course - half / 2, reach),
        MoveAlong(reference, course, reach),
        MoveAlong(reference, course + half / 2, reach),
        MoveAlong(reference, course + half, reach),
        reference,
    };
}

void RunLookAheadCheck(TForm1& f)
{
    // The skip count runs down only on ticks that arrive here. When the sector is not shown, the
    // count still runs down and no check runs.
    if (!LookAheadSectorShown(f) || FastTick.lookAheadSkip != 0) {
        if (FastTick.lookAheadSkip > 0)
            --FastTick.lookAheadSkip;
        return;
    }
    TickRequest.lookAheadSector = SectorAhead();
    if (!ChartEngine)
        return;
    const auto& sector = TickRequest.lookAheadSector;
    ChartEngine->SetCheckPolygon(sector.data(), int32_t(sector.size()));
    int32_t dangers = 0;
    int32_t entered = 0;
    QElapsedTimer watch;
    watch.start();
    const int ran = ChartEngine->CheckPolygon(AreaCheckSafetyDepth(), AreaCheckVesselHeight(), &dangers, &entered, 0);
    const double seconds = double(watch.elapsed()) / 1000.0;
    // A check taking 0.5 s skips nothing. One taking 2.3 s skips int(3.3) = 3 ticks.
    FastTick.lookAheadSkip = seconds > SlowCheckSeconds ? int32_t(seconds + 1.0) : 0;
    // A check that did not run tells nothing about the water ahead: a sounding alarm stays.
    if (ran == 0) {
        Alarm.areaWarning = false;
        return;
    }
    // With AlarmSafety at 0, dangers never raise the alarm, and any raised depth alarm is dropped.
    if (dangers > 0 && SetupParameters.AlarmSafety != 0)
        RaiseDepthAlarm(f);
    else
        DropDepthAlarm();
    // In this function the area warning is only ever set here. It is cleared only when the check
    // did not run.
    if (entered != 0 && SetupParameters.AlarmWarning != 0 && entered != RecommendedRouteClass &&
        entered != RecommendedTrackClass) {
        Alarm.areaWarningClass = entered;
        Alarm.areaWarning = true;
    }
}
