/*
 * Builds the shapes that mark one target around its screen point and adds each to a ShapeList.
 * Each drawing function also grows the overlay's painted area by what it drew, through
 * ExtendPaintBounds. Pixel shapes are placed with AtAngle or Around, and the margin comes from the
 * pen's width. The AIS hull is the one shape placed in geographic terms: AisHullCorners turns the
 * vessel's dimensions into five positions, maps each onto the view, and DrawAisHull then draws
 * those corners.
 */
#include "app/chartview/TargetSymbols.h"

#include "app/chartview/ShapeList.h"

#include "chart/MapView.h"
#include "chart/OverlayColours.h"
#include "frame/PaintBounds.h"
#include "platform/geodesy/GeodesyStatus.h"
#include "platform/geodesy/PositionComputation.h"

#include <algorithm>
#include <cmath>
#include <initializer_list>
#include <numbers>

namespace {

// Index into the user colour table, shared by the heading line, the strike and the selection
// brackets.
constexpr int32_t MarkColour = 6;  // heading line, strike and brackets
constexpr double NauticalMilesPerMetre = 0.00054;
constexpr double RadiansPerDegree = std::numbers::pi / 180.0;

// Pixel distances from the centre: the triangle's tip and base corners, the two ends of the
// heading line, and the turn flag's end.
constexpr double TriangleTip = 14.0;
constexpr double TriangleBase = 7.0;
constexpr double HeadingLineEnd = 45.0;
constexpr double TurnFlagEnd = 45.5;
constexpr double TurnFlagAngle = 10.0;  // degrees off the heading, to the side of the turn
// The rate-of-turn value meaning none is known; turns with a magnitude of 8 or less get no flag.
constexpr int8_t RateOfTurnUnknown = -128;
constexpr int32_t FastestSteadyTurn = 8;

// The pixel radius px from centre at degrees clockwise from the screen's x axis.
QPoint AtAngle(ScreenPoint centre, double radius, double degrees)
{
    // Because screen y grows downward, adding the angle turns the point clockwise. For example,
    // angle -90 at radius 14 gives (cx, cy-14), which is straight up.
    const double radians = degrees * RadiansPerDegree;
    return QPoint(int(std::lround(centre.x + radius * std::cos(radians))),
                  int(std::lround(centre.y + radius * std::sin(radians))));
}

// Points given relative to centre.
QPolygon Around(ScreenPoint centre, std::initializer_list<QPoint> offsets)
{
    QPolygon shape;
    for (const QPoint& offset : offsets)
        shape << QPoint(centre.x, centre.y) + offset;
    return shape;
}

// Half the pen's width plus one pixel, so a thick stroke's outer edge stays inside the bounds. A
// width-3 pen gives 2.
int32_t Margin(const QPen& pen) { return pen.width() / 2 + 1; }

}  // namespace

void ExtendPaintBoundsAround(const QPolygon& shape, int32_t margin)
{
    const QRect box = shape.boundingRect();
    ExtendPaintBounds(box.left() - margin, box.top() - margin, box.right() + margin, box.bottom() + margin);
}

// With screenHeading 0 the tip lands at -90 degrees, at (cx, cy-14). The base corners land at 45
// and 135 degrees, about (cx+5, cy+5) and (cx-5, cy+5).
void DrawAisTriangle(ShapeList& shapes, const QPen& pen, ScreenPoint centre, double screenHeading)
{
    const QPolygon triangle{AtAngle(centre, TriangleTip, screenHeading - 90.0),
                            AtAngle(centre, TriangleBase, screenHeading + 45.0),
                            AtAngle(centre, TriangleBase, screenHeading + 135.0)};
    shapes.Outline(pen, triangle, true, QPoint(centre.x, centre.y));
    ExtendPaintBoundsAround(triangle, Margin(pen));
}

std::optional<std::array<ScreenPoint, 5>> AisHullCorners(const MapView& view, const WindowRect& window,
                                                          const cmgbase::GeoPoint& position, double heading,
                                                          const AisStaticBlock& dimensions)
{
    const double bow = dimensions.dimensionA;
    const double stern = dimensions.dimensionB;
    const double port = dimensions.dimensionC;
    const double starboard = dimensions.dimensionD;
    // The shoulders sit one beam (C+D) aft of the bow but are clamped at the stern. With A=100,
    // B=20, C=D=10 they sit at 80 m ahead. With A=5, B=5 they sit at -5, the stern line.
    const double shoulders = std::max(bow - (port + starboard), -stern);
    struct Offset {
        double ahead;
        double starboard;
    };
    // The bow point is shifted sideways by (D-C)/2 so that it lies midway between the port and
    // starboard sides.
    const std::array<Offset, 5> offsets{{{bow, (starboard - port) / 2},
                                         {shoulders, starboard},
                                         {-stern, starboard},
                                         {-stern, -port},
                                         {shoulders, -port}}};
    std::array<ScreenPoint, 5> corners{};
    for (size_t i = 0; i < offsets.size(); ++i) {
        const Offset& o = offsets[i];
        // The bearing is the heading plus the corner's angle off the bow, both in radians. Its
        // distance is in metres, converted to nautical miles.
        const double bearing = heading * RadiansPerDegree + std::atan2(o.starboard, o.ahead);
        cmgbase::GeoPoint corner{};
        // If any single corner fails to compute or to map onto the view, no outline is returned at
        // all.
        if (cmgbase::DirPosComputation(position, &corner, bearing,
                                       std::hypot(o.ahead, o.starboard) * NauticalMilesPerMetre,
                                       0) != cmgbase::kGeoOk ||
            !view.GeoToScreen(window, corner, corners[i]))
            return std::nullopt;
    }
    return corners;
}

void DrawAisHull(ShapeList& shapes, const QPen& pen, const std::array<ScreenPoint, 5>& corners)
{
    QPolygon hull;
    for (const ScreenPoint& corner : corners)
        hull << QPoint(corner.x, corner.y);
    shapes.Polygon(pen, hull);
    ExtendPaintBoundsAround(hull, Margin(pen));
}

void DrawAisHeadingLine(ShapeList& shapes, ScreenPoint centre, double screenHeading, int8_t rateOfTurn)
{
    const double ahead = screenHeading - 90.0;
    const QPoint end = AtAngle(centre, HeadingLineEnd, ahead);
    // The line runs from the triangle's tip to 45 px. The flag's end is appended later so the
    // bounds cover it; the polygon itself is never drawn.
    QPolygon line{AtAngle(centre, TriangleTip, ahead), end};
    const QPen& pen = shapes.Pen(UserColour(MarkColour), 1);
    shapes.LineOutline(pen, line[0], line[1]);
    // The flag points to port for a turn to port (a negative rate), else to starboard.
    if (rateOfTurn != RateOfTurnUnknown && std::abs(int32_t(rateOfTurn)) > FastestSteadyTurn) {
        // A negative rate turns the flag 10 degrees anticlockwise on screen, and a positive rate
        // turns it clockwise.
        const QPoint flag = AtAngle(centre, TurnFlagEnd, ahead + (rateOfTurn <= 0 ? -TurnFlagAngle : TurnFlagAngle));
        shapes.LineOutline(pen, end, flag);
        line << flag;
    }
    // The margin is 1 because every stroke here uses a 1-px pen.
    ExtendPaintBoundsAround(line, 1);
}

void DrawAisStrike(ShapeList& shapes, const QPen& pen, ScreenPoint centre)
{
    const QPolygon stroke = Around(centre, {{10, -10}, {-10, 10}});
    // The strike uses the mark colour at the target pen's width.
    const QPen& strike = shapes.Pen(UserColour(MarkColour), pen.width());
    shapes.Line(strike, stroke[0], stroke[1]);
    ExtendPaintBoundsAround(stroke, Margin(strike));
}

void DrawArpaSymbol(ShapeList& shapes, const QPen& pen, ScreenPoint centre, bool tracked)
{
    const QPoint anchor(centre.x, centre.y);
    if (tracked) {
        // A 10 px square that sits one pixel below and to the right of the centre.
        const QPolygon square = Around(centre, {{-4, -4}, {6, -4}, {6, 6}, {-4, 6}});
        shapes.Outline(pen, square, true, anchor);
        ExtendPaintBoundsAround(square, Margin(pen));
        return;
    }
    shapes.Outline(pen, Around(centre, {{-5, 0}, {0, 8}, {5, 0}, {0, -8}, {-5, 0}}), false, anchor);
    const QPolygon outer = Around(centre, {{-5, 0}, {0, 10}, {7, 0}, {0, -10}, {-7, 0}});
    // The outer diamond uses a 1-px pen in the target's colour. Only this diamond, with the target
    // pen's margin, grows the bounds.
    shapes.Outline(shapes.Pen(pen.color(), 1), outer, false, anchor);
    ExtendPaintBoundsAround(outer, Margin(pen));
}

void DrawSelectionBrackets(ShapeList& shapes, ScreenPoint centre)
{
    const QPen& pen = shapes.Pen(UserColour(MarkColour), 1);
    for (const int x : {-1, 1})
        for (const int y : {-1, 1})
            shapes.Polyline(pen, Around(centre, {{20 * x, 5 * y}, {20 * x, 15 * y}, {10 * x, 15 * y}}));
    // The brackets reach 20 px sideways and 15 px up and down. A 2 px margin gives ±22 and ±17.
    ExtendPaintBounds(centre.x - 22, centre.y - 17, centre.x + 22, centre.y + 17);
}
