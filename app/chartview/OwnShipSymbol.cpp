/*
 * Places the own ship on the main chart and draws it. PlaceOwnShip turns OwnShip's positions, the
 * ship geometry and the vector settings into one OwnShipPicture of pixels, and the three drawing
 * routines read only that picture, so it must be built first. Geographic points come from a direct
 * geodesic computation (Along) and the main view's projection (Pixel). A point with no pixel falls
 * back to the ship's own pixel rather than dropping the drawing. Each drawing routine adds what it
 * drew to the overlay's painted area.
 */
#include "app/chartview/OwnShipSymbol.h"

#include "app/chartview/OverlayArea.h"
#include "chart/ChartRedraw.h"
#include "chart/ChartWindow.h"
#include "chart/MapView.h"
#include "chart/OverlayColours.h"
#include "chart/OverlayPrimitives.h"
#include "frame/SetupParameters.h"
#include "frame/SharedTables.h"
#include "frame/ShipGeometry.h"
#include "platform/geodesy/GeodesyStatus.h"
#include "platform/geodesy/PositionComputation.h"
#include "sensors/OwnShipState.h"

#include <QPainter>

#include <algorithm>
#include <cmath>
#include <limits>
#include <numbers>

namespace {

// Courses are kept in degrees; the bearings handed to the direct computation are radians.
constexpr double RadiansPerDegree = std::numbers::pi / 180.0;

// The hull is drawn from this length x pixels per nautical mile on, at chart levels below
// HullLevel; below ThickHullProduct its outline is drawn thinner.
constexpr int32_t HullLevel = 10;
constexpr int64_t HullProduct = 50000;
// Example: a 100 m hull at 600 pixels per nm gives 60000, above HullProduct, so the outline is
// drawn 2 px wide; at 1500 pixels per nm it gives 150000 and is drawn 4 px wide.
constexpr int64_t ThickHullProduct = 120000;

constexpr int32_t ShipColour = 1;
constexpr int32_t VectorColour = 3;
constexpr int32_t CrossColour = 6;
constexpr int32_t SymbolRadius = 14;
constexpr int32_t SymbolInnerRadius = 12;
constexpr int32_t CrossOuter = 11;
constexpr int32_t CrossInner = 3;
constexpr int32_t TickHalfLength = 6;
constexpr double TickOffset = 0.0001;  // nm: the first tick lies just beyond a minute's run

// None without a main map view or when the projection gives the position no pixel.
std::optional<ScreenPoint> Pixel(const ChartWindow& window, const cmgbase::GeoPoint& position)
{
    ScreenPoint pixel{};
    if (!MainMapView || !MainMapView->GeoToScreen(window.chartRect, position, pixel))
        return std::nullopt;
    return pixel;
}

// A failed computation returns the start itself, so the point collapses onto it instead of ending
// the drawing.
cmgbase::GeoPoint Along(const cmgbase::GeoPoint& start, double bearing, double distance)
{
    cmgbase::GeoPoint end = start;
    if (cmgbase::DirPosComputation(start, &end, bearing, distance, 0) != cmgbase::kGeoOk)
        return start;
    return end;
}

// Clamped before converting, so a huge or infinite value becomes the int32 limit instead of
// overflowing the conversion.
int32_t Rounded(double value)
{
    return int32_t(std::clamp(std::round(value), double(std::numeric_limits<int32_t>::min()),
                              double(std::numeric_limits<int32_t>::max())));
}

}  // namespace

double CourseVectorLength(int16_t setting, bool minutes, float speed)
{
    // A negative setting counts as 0. Example: setting 30 gives 3.0 nm; with minutes at 12 knots
    // it gives 3.0 x 12 / 6 = 6 nm, the run in 30 minutes.
    const double tenths = std::max<int16_t>(setting, 0) * 0.1;
    return minutes ? tenths * std::max(double(speed), 0.0) / 6.0 : tenths;
}

cmgbase::GeoPoint CourseVectorEnd()
{
    const double length = CourseVectorLength(SetupParameters.BoatVector, SetupParameters.VectorInMinutes != 0,
                                             OwnShip.speedOverGround);
    // The vector follows the course over ground from the reference position, while the hull
    // outline uses the display course from the antenna position.
    return Along(OwnShip.referencePosition, OwnShip.courseOverGround * RadiansPerDegree, length);
}

std::optional<OwnShipPicture> PlaceOwnShip(const ChartWindow& window)
{
    const std::optional<ScreenPoint> ship = Pixel(window, OwnShip.referencePosition);
    if (!ship)
        return std::nullopt;
    OwnShipPicture picture;
    picture.ship = *ship;
    // Bow plus stern metres times pixels per nautical mile, compared against HullProduct and
    // ThickHullProduct.
    picture.lengthProduct =
        int64_t(double(ShipGeometry.bowMetres + ShipGeometry.sternMetres) * double(PixelsPerMile));
    picture.hull = window.chartLevel < HullLevel && picture.lengthProduct > HullProduct;
    picture.vectorStart = picture.ship;
    if (picture.hull) {
        const double course = OwnShip.displayCourse * RadiansPerDegree;
        for (size_t i = 0; i < picture.outline.size(); ++i) {
            // Each corner lies at its own bearing, relative to the display course, and its own
            // distance from the antenna position.
            const cmgbase::GeoPoint corner = Along(OwnShip.antennaPosition, course + ShipGeometry.outlineBearing[i],
                                                   ShipGeometry.outlineDistance[i]);
            picture.outline[i] = Pixel(window, corner).value_or(picture.ship);
        }
        // With the hull drawn, the course vector and heading line start at the bow corner rather
        // than the centre.
        picture.vectorStart = picture.outline[ShipGeometryRecord::Bow];
    }
    picture.vectorLength = CourseVectorLength(SetupParameters.BoatVector, SetupParameters.VectorInMinutes != 0,
                                              OwnShip.speedOverGround);
    picture.vectorEndGeo = CourseVectorEnd();
    picture.vectorEnd = Pixel(window, picture.vectorEndGeo).value_or(picture.ship);
    return picture;
}

std::optional<ScreenPoint> HeadingLineEnd(const ScreenPoint& start, double screenAngle, int32_t width,
                                          int32_t height)
{
    // The ray from start, clipped to the box 0..width x 0..height: it ends where it leaves.
    const double dx = std::sin(screenAngle * RadiansPerDegree);
    // Screen y grows downward, so angle 0 gives direction (0, -1), straight up.
    const double dy = -std::cos(screenAngle * RadiansPerDegree);
    double enter = 0.0;
    double leave = std::numeric_limits<double>::infinity();
    const auto clip = [&](double p, double q) {
        // A ray parallel to an edge never crosses it. It is rejected only when the start lies
        // outside that edge.
        if (p == 0.0)
            return q >= 0.0;
        const double t = q / p;
        // Edges the ray enters through raise enter; edges it leaves through lower leave. Example:
        // start (100, 50) in a 200 x 100 box at angle 0 gives leave = 50 and an end at (100, 0).
        if (p < 0.0)
            enter = std::max(enter, t);
        else
            leave = std::min(leave, t);
        return true;
    };
    const double x = start.x;
    const double y = start.y;
    if (!clip(-dx, x) || !clip(dx, width - x) || !clip(-dy, y) || !clip(dy, height - y) || enter > leave ||
        !std::isfinite(leave))
        return std::nullopt;
    // Rounding can step a pixel past the border; the clamp keeps the end on the box.
    return ScreenPoint{std::clamp(Rounded(x + leave * dx), 0, width), std::clamp(Rounded(y + leave * dy), 0, height)};
}

void DrawCourseVector(ChartWindow& window, QPainter& canvas, const OwnShipPicture& ship, float speed)
{
    const ScreenPoint& start = ship.vectorStart;
    const ScreenPoint& end = ship.vectorEnd;
    // The vector is drawn 2 px wide from vectorStart, the bow when the hull is shown.
    DrawLineSegment(window, canvas, UserColourTable[VectorColour], start.x, start.y, end.x, end.y, 2);
    AddPaintedLine(start, end, 2);

    // A tick for every minute's run, measured from the ship along the vector.
    if (speed < 1.0f || !(ship.vectorLength > 0.0))
        return;
    const double vx = double(end.x) - ship.ship.x;
    // Ticks are placed along the line from the ship's reference pixel to the vector end, not from
    // vectorStart.
    const double vy = double(end.y) - ship.ship.y;
    const double pixels = std::hypot(vx, vy);
    const double minute = speed / 60.0;
    // This also catches a zero-length vector on screen, which keeps the division by pixels below
    // from being zero. Example: at 12 knots a 6 nm vector drawn 300 px long gives 10 px between
    // ticks.
    if (pixels * minute / ship.vectorLength < 1.0)
        return;  // closer than a pixel: they would only smear the vector
    const double acrossX = -vy / pixels * TickHalfLength;
    // A unit perpendicular to the vector scaled to 6 px, so each tick is 12 px long and centred on
    // the vector.
    const double acrossY = vx / pixels * TickHalfLength;
    int32_t tick = 1;
    // The small offset keeps a tick off the vector's tip when the length is a whole number of
    // minutes. In the 6 nm at 12 knots example, ticks run at minutes 1 to 29.
    for (double run = minute + TickOffset; run < ship.vectorLength; run += minute, ++tick) {
        const double share = run / ship.vectorLength;
        const double px = ship.ship.x + vx * share;
        const double py = ship.ship.y + vy * share;
        const ScreenPoint from{Rounded(px - acrossX), Rounded(py - acrossY)};
        const ScreenPoint to{Rounded(px + acrossX), Rounded(py + acrossY)};
        DrawLineSegment(window, canvas, UserColourTable[VectorColour], from.x, from.y, to.x, to.y,
                        tick % 6 == 0 ? 2 : 1);
        AddPaintedLine(from, to, 2);
    }
}

void DrawHeadingLine(ChartWindow& window, QPainter& canvas, const OwnShipPicture& ship, double screenAngle)
{
    const int32_t width = window.chartRect.right - window.chartRect.left;
    const int32_t height = window.chartRect.bottom - window.chartRect.top;
    // The box is the chart rectangle's size with its origin at 0, 0, and the line starts at the
    // bow when the hull is shown.
    const std::optional<ScreenPoint> end = HeadingLineEnd(ship.vectorStart, screenAngle, width, height);
    if (!end)
        return;
    DrawLineSegment(window, canvas, UserColourTable[VectorColour], ship.vectorStart.x, ship.vectorStart.y, end->x,
                    end->y, 1);
    AddPaintedLine(ship.vectorStart, *end, 1);
}

void DrawOwnShipSymbol(ChartWindow& window, QPainter& canvas, const OwnShipPicture& ship)
{
    const ScreenPoint& c = ship.ship;
    const WindowRect& box = window.chartRect;
    const int32_t reach = SymbolRadius + 3;
    // True when the centre lies within 17 px of the chart rectangle, so a circle partly inside
    // still shows.
    const bool centreNear =
        c.x >= box.left - reach && c.x <= box.right + reach && c.y >= box.top - reach && c.y <= box.bottom + reach;
    // Only a hull outline below ThickHullProduct is thinner; the circle is always 4 px.
    const int32_t hullWidth = ship.hull && ship.lengthProduct < ThickHullProduct ? 2 : 4;
    canvas.setBrush(Qt::NoBrush);
    canvas.setPen(OverlayPen(UserColour(ShipColour), hullWidth));
    if (ship.hull) {
        QPoint corners[5];
        for (size_t i = 0; i < ship.outline.size(); ++i) {
            corners[i] = QPoint(ship.outline[i].x, ship.outline[i].y);
            // Each outline edge is added as it is drawn. AddPaintedArea clamps whatever lies off
            // the paint box.
            AddPaintedLine(ship.outline[i], ship.outline[(i + 1) % ship.outline.size()], hullWidth);
        }
        canvas.drawPolygon(corners, 5);
    } else if (centreNear) {
        canvas.drawEllipse(QPoint(c.x, c.y), SymbolRadius, SymbolRadius);
    }
    // A hull far off screen still has its outline drawn above, but never the cross.
    if (!centreNear)
        return;
    canvas.setPen(OverlayPen(UserColour(CrossColour), 1));
    if (!ship.hull)
        canvas.drawEllipse(QPoint(c.x, c.y), SymbolInnerRadius, SymbolInnerRadius);
    // Four arms from 3 to 11 px out, leaving the centre open.
    canvas.drawLine(c.x - CrossOuter, c.y, c.x - CrossInner, c.y);
    canvas.drawLine(c.x + CrossInner, c.y, c.x + CrossOuter, c.y);
    canvas.drawLine(c.x, c.y - CrossOuter, c.x, c.y - CrossInner);
    canvas.drawLine(c.x, c.y + CrossInner, c.x, c.y + CrossOuter);
    // 17 px covers the 14 px circle and half of its 4 px pen.
    AddPaintedPoint(c, reach);
}
