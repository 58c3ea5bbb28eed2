/*
 * Draws the stored route on the chart. When turns are shown, every waypoint's turn is computed
 * before any leg is drawn, because the leg drawing works from the route table entries.
 * Great-circle legs fall back to an ordinary route leg when DrawGreatCircleLeg declines. Waypoint
 * numbers come last, so they sit over the legs, and only waypoints inside the chart get one.
 */
#include "app/chartview/RouteWaypoints.h"

#include "app/chartview/ObjectLabelDrawing.h"
#include "app/route/GreatCircleLegDrawing.h"
#include "app/route/RouteLegDrawing.h"
#include "app/window/TForm1.h"
#include "frame/SetupParameters.h"
#include "userdata/ObjectLabel.h"
#include "userdata/RouteLegs.h"
#include "userdata/RouteLoad.h"
#include "userdata/RouteStore.h"
#include "userdata/RouteTable.h"
#include "userdata/TWpDlg.h"

namespace {

constexpr int32_t NumberOffset = 6;

bool InChart(const TForm1& form, const ScreenPoint& point)
{
    // Screen points are relative to the chart rectangle; its right and bottom edges are excluded.
    return point.x >= 0 && point.y >= 0 && point.x < form.chartRect.right - form.chartRect.left &&
           point.y < form.chartRect.bottom - form.chartRect.top;
}

}  // namespace

void PaintRouteWaypoints(TForm1& form, QPainter& canvas)
{
    const int32_t count = RouteEntryCount();
    const bool turnsShown = SetupParameters.RouteLegs != 0;
    if (turnsShown) {
        for (int32_t i = 0; i < count; ++i)
            ComputeWaypointTurn(i);
        if (WpDlg && WpDlg->isVisible())
            RecalcRouteTable(*WpDlg);
    }
    const int32_t width = SetupParameters.ThickRoute ? 2 : 1;
    for (int32_t leg = 0; leg + 1 < count; ++leg) {
        const bool greatCircle = turnsShown && RouteTable[size_t(leg)].legKind == GreatCircleLeg;
        // DrawGreatCircleLeg returning false leaves the leg to be drawn as a rhumb-line route leg
        // below.
        if (greatCircle && DrawGreatCircleLeg(form, canvas, leg, width))
            continue;
        // Leg l ends at entry l + 1, so it is the active leg while that waypoint is the current
        // one.
        const bool active = !turnsShown || leg + 1 == CurrentWaypoint;
        DrawRouteLeg(form, canvas, leg, active, false);
    }
    // A null record, so the label belongs to no stored object.
    const IdRecord none;
    for (int32_t i = 0; i < count; ++i) {
        const ScreenPoint point = RouteTable[size_t(i)].screenPoint;
        if (!InChart(form, point))
            continue;
        // The selected waypoint's number is offset by SelectedWaypointMark so that the label shows
        // it highlighted.
        const int32_t number = WaypointNumber(i) + (i == SelectedWaypoint ? SelectedWaypointMark : 0);
        DrawObjectLabel(form, canvas, none, point.x - NumberOffset, point.y - NumberOffset, number);
    }
}
