/*
 * Draws the drawing tools' temporary overlay each dynamic frame, in order: route rubber band, line
 * rubber band, area preview, then the symbol at the cursor, so later parts lie over earlier ones.
 * The routines read the editing state and LinePoints, compute waypoint turns for the entries near
 * the floating or dragged waypoint, and redraw only the legs that DrawingRubberBandLegs or
 * DraggedWaypointLegs name. Every part drawn is added to the painted area so the next frame erases
 * it. A pending leg check is shown with the check panel and a wait cursor and is cleared once
 * served.
 */
#include "app/chartview/RubberBand.h"

#include "app/chartview/OverlayArea.h"
#include "app/route/GreatCircleLegDrawing.h"
#include "app/route/RouteLegDrawing.h"
#include "app/window/ChartCursor.h"
#include "app/window/EditingState.h"
#include "app/window/TForm1.h"
#include "chart/MapView.h"
#include "chart/OverlayColours.h"
#include "chart/OverlayFont.h"
#include "chart/OverlayPrimitives.h"
#include "frame/SetupParameters.h"
#include "frame/SharedTables.h"
#include "userdata/RouteLegs.h"

#include <QApplication>
#include <QFontMetrics>
#include <QFrame>
#include <QPainter>
#include <QToolBar>

#include <algorithm>
#include <cmath>
#include <string>
#include <vector>

// Filled by the mouse input as the line's points are placed; only the first DrawnPointCount
// entries are drawn.
std::array<ScreenPoint, RouteTableEntries> LinePoints{};

void ResetRubberBand()
{
    PickedPoint = -1;
    LinePoints = {};
    RouteLegCheckRequest = false;
}

namespace {

constexpr int32_t NumberColour = 1;
constexpr int32_t DataAreaColour = 6;
constexpr int32_t LabelOffset = 6;
constexpr int32_t RubberBandWidth = 2;
constexpr int32_t GreatCircleWidth = 2;
constexpr int32_t FirstAreaShape = 2;  // line shapes 2 and 3 are circle and rectangle areas
constexpr int32_t AreaKindOffset = 4;  // an area of line shape s is a user line of kind s + 4
constexpr int32_t FieldKind = 7;
constexpr int32_t SymbolReach = 9;

ScreenPoint EntryPixel(int32_t entry)
{
    return RouteTable[size_t(entry)].screenPoint;
}

// A number in a label box whose lower right corner lies LabelOffset px left of and above point.
void DrawPointNumber(TForm1& form, QPainter& canvas, const ScreenPoint& point, int32_t number)
{
    // Positions are held in int64 so a point far off screen cannot overflow the label box's
    // corner.
    const std::string text = std::to_string(number);
    const QFontMetrics metrics(ChartOverlayFont(SetupParameters.Resolution));
    const int32_t width = metrics.horizontalAdvance(QString::fromStdString(text)) + 4;
    const int32_t height = metrics.height();
    const int64_t left = int64_t(point.x) - LabelOffset - width;
    const int64_t top = int64_t(point.y) - LabelOffset - height;
    // Skipped when the box lies wholly left of or above the chart, or begins past its right or
    // bottom edge.
    if (left < -width || top < -height || left > form.chartRect.right || top > form.chartRect.bottom)
        return;
    DrawLabelBox(form, canvas, int32_t(left), text, UserColour(NumberColour), int32_t(top));
    AddPaintedArea(left, top, left + width, top + height);
}

void DrawLegs(TForm1& form, QPainter& canvas, const RouteLegRange& legs)
{
    for (int32_t leg = legs.first; leg <= legs.last; ++leg) {
        if (RouteTable[size_t(leg)].legKind == GreatCircleLeg &&
            DrawGreatCircleLeg(form, canvas, leg, GreatCircleWidth))
            continue;
        // Each leg is drawn as active, with the pending check request passed through.
        DrawRouteLeg(form, canvas, leg, true, RouteLegCheckRequest);
    }
}

// The legs from the last placed waypoint to the cursor, and the next waypoint's number.
void DrawRouteDrawing(TForm1& form, QPainter& canvas)
{
    // The floating waypoint is entry placed, after the last placed one at placed - 1, so placed is
    // capped to keep it inside the table.
    const int32_t placed = std::min(RouteEntryCount(), MaxRouteWaypoints);
    if (placed < 1)
        return;
    AddPaintedLine(EntryPixel(placed - 1), CursorPixel, 2);
    const int32_t last = placed - 1;
    const bool greatCircle = RouteTable[size_t(last)].legKind == GreatCircleLeg &&
                             DrawGreatCircleLeg(form, canvas, last, GreatCircleWidth);
    if (!greatCircle) {
        // The floating waypoint's turn, and the one before it whose turn depends on the new leg.
        ComputeWaypointTurn(placed);
        if (placed > 1)
            ComputeWaypointTurn(placed - 1);
        DrawLegs(form, canvas, DrawingRubberBandLegs(placed));
    }
    // The number the floating waypoint will get, shown at the cursor.
    DrawPointNumber(form, canvas, CursorPixel, placed + 1);
}

// The legs around the dragged waypoint, and its number.
void DrawDraggedWaypoint(TForm1& form, QPainter& canvas)
{
    const int32_t count = RouteEntryCount();
    const int32_t waypoint = PickedPoint;
    // Waypoints are numbered from 1; the dragged one is entry waypoint - 1.
    if (waypoint < 1 || waypoint > count)
        return;
    // The turns of the dragged entry and its neighbours on each side, held to the table.
    for (int32_t entry = std::max(waypoint - 2, 0); entry <= std::min(waypoint, count - 1); ++entry)
        ComputeWaypointTurn(entry);
    DrawLegs(form, canvas, DraggedWaypointLegs(waypoint, count));
    DrawPointNumber(form, canvas, EntryPixel(waypoint - 1), waypoint);
}

void DrawRouteRubberBand(TForm1& form, QPainter& canvas)
{
    const bool drawing = RouteEditMode == RouteDrawing;
    const bool dragging = RouteEditMode == RouteEditing && PickedPoint > 0;
    if (!drawing && !dragging)
        return;
    const bool check = RouteLegCheckRequest;
    if (check) {
        // The panel and the wait cursor stay up only while the legs are checked. The request is
        // cleared afterwards, so each request runs the check once.
        form.CheckPanel->show();
        QApplication::setOverrideCursor(Qt::WaitCursor);
    }
    if (drawing)
        DrawRouteDrawing(form, canvas);
    else
        DrawDraggedWaypoint(form, canvas);
    if (check) {
        form.CheckPanel->hide();
        QApplication::restoreOverrideCursor();
        RouteLegCheckRequest = false;
    }
}

// The line being drawn: its placed points and the stretch from the last one to the cursor.
void DrawLineRubberBand(TForm1& form, QPainter& canvas)
{
    const int32_t placed = std::min(DrawnPointCount, MaxRouteWaypoints);
    if (LineEditPhase != LineDrawing || placed < 1)
        return;
    // The colour setting is held to the last entry of the colour table.
    const uint32_t colour = UserColourTable[std::min<size_t>(SetupParameters.LineColour, UserColourTable.size() - 1)];
    std::vector<QPoint> points;
    for (int32_t i = 0; i < placed; ++i) {
        points.emplace_back(LinePoints[size_t(i)].x, LinePoints[size_t(i)].y);
        if (i > 0)
            AddPaintedLine(LinePoints[size_t(i - 1)], LinePoints[size_t(i)], RubberBandWidth);
    }
    canvas.setPen(OverlayPen(WindowsColour(colour), RubberBandWidth));
    canvas.drawPolyline(points.data(), int(points.size()));
    const ScreenPoint& last = LinePoints[size_t(placed - 1)];
    DrawLineSegment(form, canvas, colour, CursorPixel.x, CursorPixel.y, last.x, last.y, RubberBandWidth);
    AddPaintedLine(last, CursorPixel, RubberBandWidth);
}

// A circle or rectangle area, or the data area, between its first click and the cursor.
void DrawAreaPreview(TForm1& form, QPainter& canvas)
{
    // Only after exactly one click: the preview spans that anchor and the cursor.
    if (DrawnPointCount != 1 || !MainMapView)
        return;
    const int32_t shape = SetupParameters.LineKind;
    int32_t kind = 0;
    int32_t colour = 0;
    // The data area takes precedence; otherwise the line bar must be showing with an area shape
    // chosen.
    if (DataAreaSelection) {
        kind = FieldKind;
        colour = DataAreaColour;
    } else if (!form.LineBar->isHidden() && shape >= FirstAreaShape) {
        kind = shape + AreaKindOffset;
        colour = SetupParameters.LineColour;
    } else {
        return;
    }
    ScreenPoint anchor{};
    // Without a pixel for the anchor, nothing is drawn.
    if (!MainMapView->GeoToScreen(form.chartRect, AnchorGeo, anchor))
        return;
    DrawUserLineSegment(form, canvas, AnchorGeo, colour, kind, form.cursorChartPoint);
    // Kind 7 (the data area, and line shape 3) spans anchor to cursor, so the box between them is
    // added.
    if (kind == FieldKind) {
        AddPaintedLine(anchor, CursorPixel, 2);
        return;
    }
    const int64_t radius =
        int64_t(std::ceil(std::hypot(double(CursorPixel.x) - anchor.x, double(CursorPixel.y) - anchor.y))) + 2;
    AddPaintedArea(anchor.x - radius, anchor.y - radius, anchor.x + radius, anchor.y + radius);
}

void DrawSymbolUnderCursor(TForm1& form, QPainter& canvas)
{
    if (!SymbolPlaceMode)
        return;
    DrawMaskedIcon(form, canvas, SetupParameters.CurrentSymbol, SetupParameters.SymbolColour, CursorPixel.x,
                   CursorPixel.y);
    // 9 px around the cursor covers the icon drawn there.
    AddPaintedPoint(CursorPixel, SymbolReach);
}

}  // namespace

RouteLegRange DrawingRubberBandLegs(int32_t placed)
{
    const int32_t n = std::min(placed, MaxRouteWaypoints);
    if (n < 1)
        return {};
    // Example: with 5 placed, legs 2 to 4 are named, leg 4 ending at the floating entry 5; with 1
    // placed, only leg 0.
    return {std::max(n - 3, 0), n - 1};
}

RouteLegRange DraggedWaypointLegs(int32_t waypoint, int32_t count)
{
    // The last leg joins the last two entries, with count held to the table's size.
    const int32_t lastLeg = std::min(count, MaxRouteEntries) - 2;
    if (waypoint < 1 || waypoint > count || lastLeg < 0)
        return {};
    // Example: waypoint 4 of 6 gives legs 1 to 4, around entry 3.
    return {std::max(waypoint - 3, 0), std::min(waypoint, lastLeg)};
}

void DrawRubberBand(TForm1& form, QPainter& canvas)
{
    DrawRouteRubberBand(form, canvas);
    DrawLineRubberBand(form, canvas);
    DrawAreaPreview(form, canvas);
    DrawSymbolUnderCursor(form, canvas);
}
