/*
 * Runs route following once per tick. The own ship's position and course, the arrival radius, the
 * alarm switches and the wheel-over point are copied into an input, and EvaluateRouteFollowing
 * decides. Then the tick raises the waypoint alarm and either asks for an overlay redraw at a
 * switch or refreshes the panel and the cross-track alarm. The cross-track alarm keeps in Alarm
 * which flags it changed itself.
 */
#include "app/route/RouteFollowingTick.h"

#include "app/route/RouteEtaPanel.h"
#include "app/window/TForm1.h"
#include "app/window/TickState.h"
#include "frame/PortSettings.h"
#include "frame/SetupParameters.h"
#include "frame/SharedTables.h"
#include "sensors/ComPortControl.h"
#include "sensors/OwnShipState.h"
#include "userdata/RouteEvaluation.h"
#include "userdata/RouteFollowing.h"
#include "userdata/WheelOverPoint.h"

#include <mutex>

namespace {

void RaiseWaypointAlarm()
{
    Alarm.newWaypoint = true;
    Alarm.acknowledged = false;
    OwnShip.alarmActive = true;
    SetAlarmRelay(true);
}

// Raised already acknowledged: shown in the notice, not sounded.
void RaiseCrossTrackAlarm()
{
    if (Alarm.routeDeviation)
        return;
    // Remembers whether this alarm made the alarm active and cleared its acknowledgement, so
    // ClearCrossTrackAlarm undoes just those.
    Alarm.routeDeviationSetActive = !OwnShip.alarmActive;
    Alarm.routeDeviationSetAcknowledged = !Alarm.acknowledged;
    Alarm.routeDeviation = true;
    OwnShip.alarmActive = true;
    Alarm.acknowledged = true;
}

void ClearCrossTrackAlarm()
{
    if (!Alarm.routeDeviation)
        return;
    Alarm.routeDeviation = false;
    // A waypoint alarm raised meanwhile keeps the alarm active.
    if (Alarm.routeDeviationSetActive && !Alarm.newWaypoint)
        OwnShip.alarmActive = false;
    if (Alarm.routeDeviationSetAcknowledged)
        Alarm.acknowledged = false;
    Alarm.routeDeviationSetActive = Alarm.routeDeviationSetAcknowledged = false;
}

}  // namespace

void UpdateRouteEtaPanel(TForm1& f)
{
    if (!StartupDone || RouteStartRequest || f.OverlayRedrawRequest > 0)
        return;
    RouteEvaluationInput input;
    input.ownPosition = OwnShip.referencePosition;
    input.displayCourse = OwnShip.displayCourse;
    input.arrivalRadius = SetupParameters.WaypointRadius;
    input.waypointAlarmOn = SetupParameters.AlarmWp != 0;
    input.crossTrackAlarmOn = SetupParameters.AlarmXte != 0;
    // The cross-track alarm's own activity is left out, so the evaluation does not see it as
    // another alarm.
    input.alarmActive = OwnShip.alarmActive && !Alarm.routeDeviation;
    {
        // The wheel-over flag and point are read together under ComOutStateLock, so both come from
        // one consistent state.
        const std::lock_guard lock(ComOutStateLock);
        input.wheelOver = WheelOverFlag != 0;
        input.wheelOverPoint = WheelOverPoint;
    }
    const RouteEvaluationResult result = EvaluateRouteFollowing(input);
    if (!result.evaluated)
        return;
    if (result.waypointAlarm)
        RaiseWaypointAlarm();
    if (result.switched) {
        // At a switch the panel is not filled: the redraw comes first, and while it is pending
        // later ticks return at the top.
        f.OverlayRedrawRequest = 1;
        return;
    }
    ShowRouteEtaPanel(f);
    if (result.crossTrackAlarm)
        RaiseCrossTrackAlarm();
    else
        ClearCrossTrackAlarm();
}
