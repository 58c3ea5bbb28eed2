/*
 * Draws one leg of the route table. PlaceLegs gives the leg's pixels and scale; the turn arc at
 * the leg's start waypoint, the line with its middle arrow, the wheel-over mark and the lane
 * follow, and the paint bounds grow around the leg. While the route is followed and this is the
 * leg ahead, LeaveWheelOverPoint hands the wheel-over point to route following, even when the mark
 * is not drawn. Table distances in 0.01 nm become miles, then pixels through the leg's pixels per
 * mile.
 */
#include "app/route/RouteLegDrawing.h"

#include "app/route/RouteLegLane.h"
#include "app/window/TForm1.h"
#include "chart/MapView.h"
#include "chart/OverlayColours.h"
#include "chart/OverlayPrimitives.h"
#include "chart/RouteLegShape.h"
#include "frame/PaintBounds.h"
#include "frame/PortSettings.h"
#include "frame/SetupParameters.h"
#include "frame/SharedTables.h"
#include "platform/geodesy/PositionComputation.h"
#include "userdata/RouteLegs.h"
#include "userdata/RouteTable.h"
#include "userdata/WheelOverPoint.h"

#include <QFrame>
#include <QPainter>

#include <algorithm>
#include <cmath>
#include <mutex>
#include <numbers>
#include <optional>

namespace {

constexpr int32_t RouteColour = 2;
constexpr double Radian = std::numbers::pi / 180.0;

// The screen direction (unit vector) of a bearing on the chart as it is turned.
QPointF Heading(double bearing)
{
    // Subtracting the chart rotation turns a true bearing into a screen angle; sin and -cos give x
    // right and y down, so bearing 90 on an unturned chart gives (1, 0).
    const double rotation = MainMapView ? MainMapView->rotation : 0.0;
    const double angle = (bearing - rotation) * Radian;
    return {std::sin(angle), -std::cos(angle)};
}

double Hundredths(uint16_t own, int16_t fallback)
{
    // The entry's own value wins, else the setting, not below 0: 150 gives 1.5 nm, and own 0 with
    // a setting of -5 gives 0.
    return (own ? double(own) : std::max(double(fallback), 0.0)) * 0.01;
}

cmgbase::GeoPoint Along(const cmgbase::GeoPoint& from, double bearing, double distance)
{
    cmgbase::GeoPoint end = from;
    cmgbase::DirPosComputation(from, &end, bearing * Radian, distance, 0);
    return end;
}

bool RouteFollowed()
{
    // Entry 0 never counts as the current waypoint of a followed route.
    return RouteEditMode == RouteShown && CurrentWaypoint > 0 && CurrentWaypoint < RouteEntryCount();
}

// The wheel-over mark of the turn ahead, and its point left for route following.
void DrawWheelOver(TForm1& form, QPainter& canvas, int32_t leg, double halfWidth, double pixelsPerMile)
{
    const int32_t count = RouteEntryCount();
    // True when the last waypoint is current and this is the leg into it.
    const bool lastCurrent = leg == count - 2 && CurrentWaypoint == count - 1;
    // The leg before the last needs no leg before it: a route of two waypoints has its point too.
    if (!RouteFollowed() || (leg != CurrentWaypoint && !lastCurrent) || (leg < 1 && !lastCurrent))
        return;
    const WP_typ& entry = RouteTable[size_t(leg)];
    // The setting in 0.01 nm, with negatives taken as 0: 120 gives 1.2 nm back along the approach.
    const double distance = std::max<int32_t>(SetupParameters.WheelOverDistance, 0) * 0.01;
    const double across = 1.5 * halfWidth * pixelsPerMile;
    cmgbase::GeoPoint point;
    QPointF direction;  // along the mark
    double half = across;
    if (lastCurrent) {
        // For the last waypoint the point lies the wheel-over distance back from it along the
        // reversed leg bearing, and the mark runs across the leg.
        point = Along(RouteTable[size_t(leg + 1)].position, entry.legBearing + 180.0, distance);
        LeaveWheelOverPoint(true, point);
        direction = Heading(entry.legBearing + 90.0);
    } else {
        const WP_typ& previous = RouteTable[size_t(leg - 1)];
        // Otherwise the point is measured back from the approach end of this waypoint's turn along
        // the previous leg.
        point = Along(ApproachEnd(entry), previous.legBearing + 180.0, distance);
        const double change = CourseChange(previous.legBearing, entry.legBearing);
        const bool acrossPrevious = WheelOverAcrossPreviousLeg(change, SetupParameters.WheelOverDistance);
        LeaveWheelOverPoint(acrossPrevious, point);
        // When the point falls across the previous leg the mark crosses that leg; else it lies
        // along this leg, with a half length from the turn's size.
        if (acrossPrevious) {
            direction = Heading(previous.legBearing + 90.0);
        } else {
            direction = Heading(entry.legBearing);
            half = WheelOverHalfLength(halfWidth, change, entry.legDistance) * pixelsPerMile;
        }
    }
    // The visibility checks come after LeaveWheelOverPoint, so a hidden mark still leaves its
    // point for route following.
    const std::optional<QPointF> centre = ChartPixel(form, point);
    if (!centre || !form.WpPanel || !form.WpPanel->isVisible() || !SetupParameters.WheelOverShown)
        return;
    canvas.drawLine(*centre - half * direction, *centre + half * direction);
}

}  // namespace

void DrawRouteLeg(TForm1& form, QPainter& canvas, int32_t leg, bool lanes, bool check)
{
    const PlacedLegs placed = PlaceLegs(form, leg);
    if (!placed.leg)
        return;
    const LegPixels& pixels = *placed.leg;
    const WP_typ& entry = RouteTable[size_t(leg)];
    const ScreenPoint here = entry.screenPoint;
    const ScreenPoint there = RouteTable[size_t(leg + 1)].screenPoint;
    // While drawing, the last leg ends at the cursor entry.
    if (RouteEditMode == RouteDrawing && leg + 1 == RouteEntryCount()) {
        // The leg after the cursor, not placed yet, runs on: no turn at the cursor.
        const std::lock_guard lock(ComOutStateLock);
        RouteTable[size_t(leg + 1)].legBearing = entry.legBearing;
    }
    const int32_t width = SetupParameters.ThickRoute ? 2 : 1;
    const QPen routePen = OverlayPen(UserColour(RouteColour), width);
    canvas.setPen(routePen);
    canvas.setBrush(Qt::NoBrush);
    const double pixelsPerMile = pixels.pixelsPerMile;
    const double halfWidth = LaneHalfWidth(entry);

    // A turn exists only after the first waypoint; a turn marked misfit is not drawn.
    if (leg > 0 && !entry.turnMisfit && TurnShown(entry)) {
        const WP_typ& previous = RouteTable[size_t(leg - 1)];
        const std::optional<QPointF> waypoint = ChartPixel(form, entry.position);
        const std::optional<QPointF> turnStart =
            placed.previous ? placed.previous->to : ChartPixel(form, entry.turnStart);
        const std::optional<QPointF> centre = ChartPixel(form, entry.turnCentre);
        if (waypoint && turnStart && centre) {
            const TurnPixels turn{*waypoint, *turnStart, pixels.from, *centre,
                                  Hundredths(entry.turnRadius, SetupParameters.DefaultTurnRadius) * pixelsPerMile};
            DrawTurn(canvas, turn, previous.legBearing, entry.legBearing);
        }
    }

    DrawLineSegment(form, canvas, UserColourTable[RouteColour], int32_t(std::lround(pixels.from.x())),
                    int32_t(std::lround(pixels.from.y())), int32_t(std::lround(pixels.to.x())),
                    int32_t(std::lround(pixels.to.y())), 2);
    const QPointF middle = (pixels.from + pixels.to) / 2.0;
    const QPointF heading = Heading(entry.legBearing);
    DrawArrowHead(canvas, std::atan2(heading.y(), heading.x()), int32_t(std::lround(middle.x())),
                  int32_t(std::lround(middle.y())));

    // Set again so the wheel-over mark uses the route pen whatever the calls above left on the
    // canvas.
    canvas.setPen(routePen);
    DrawWheelOver(form, canvas, leg, halfWidth, pixelsPerMile);

    const bool laneShown = lanes && SetupParameters.ShowLane;
    DrawLegLane(form, canvas, leg, placed, laneShown, check);
    // With a lane shown, the margin is its half width in pixels plus 20: 0.5 nm at 40 px/nm gives
    // 40. Otherwise it is 1 pixel.
    const int32_t margin = laneShown ? 20 + int32_t(std::ceil(halfWidth * pixelsPerMile)) : 1;
    ExtendPaintBounds(std::min(here.x, there.x) - margin, std::min(here.y, there.y) - margin,
                      std::max(here.x, there.x) + margin, std::max(here.y, there.y) + margin);
}
