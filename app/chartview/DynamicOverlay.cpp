/*
 * Draws everything that moves between chart redraws onto ChartWorkBitmap in one pass, after
 * restoring from ChartBackBitmap the rectangle that the previous pass drew. Every drawing step
 * reports what it covered through AddPaintedLine, AddPaintedPoint or AddPaintedArea. PaintedArea
 * then holds the frame's extent, which the next call restores and which ShowFrame unites with the
 * erased rectangle before repainting CM93. The steps run in a fixed order, so later items paint
 * over earlier ones. Only the sampled track segments and depth marks also go into ChartBackBitmap,
 * so that later restores keep them.
 */
#include "app/chartview/DynamicOverlay.h"
#include "app/chartview/WeatherDisplay.h"

#include "app/chartview/BearingLine.h"
#include "app/chartview/LightOverlay.h"
#include "app/chartview/LookAheadSector.h"
#include "app/chartview/ObjectSweep.h"
#include "app/chartview/OverlayArea.h"
#include "app/chartview/OwnShipSymbol.h"
#include "app/chartview/RubberBand.h"
#include "app/chartview/ShapeList.h"
#include "app/chartview/TargetPainting.h"
#include "app/window/ChartCursor.h"
#include "app/window/CursorReadout.h"
#include "app/window/EditingState.h"
#include "app/window/TForm1.h"
#include "app/window/TickState.h"
#include "chart/ChartLayerItems.h"
#include "chart/MapView.h"
#include "chart/OverlayColours.h"
#include "chart/OverlayPrimitives.h"
#include "frame/PaintBounds.h"
#include "frame/SetupParameters.h"
#include "frame/SharedTables.h"
#include "platform/geodesy/GeodesyStatus.h"
#include "platform/geodesy/PositionComputation.h"
#include "radarweather/TWeatherDlg.h"
#include "sensors/OwnShipState.h"
#include "sensors/TargetTable.h"
#include "userdata/TrackSampling.h"
#include "userdata/TrackState.h"

#include <QLabel>
#include <QListWidget>
#include <QPainter>
#include <QRadioButton>
#include <QToolButton>

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <numbers>
#include <optional>
#include <vector>

namespace {

constexpr double RadiansPerDegree = std::numbers::pi / 180.0;

constexpr int32_t ShipArea = 30;            // the full call's area around the own ship
// This is long enough to run off the paint box. A ship more than this far outside the box gets no
// finder line at all.
constexpr int32_t FinderLength = 1600;      // px
// FinderColour, MarkColour and RadarPointColour are indices into UserColourTable, read through
// TableColour.
constexpr int32_t FinderColour = 2;
constexpr int32_t MarkColour = 1;
constexpr int32_t ThreeDMarkReach = 20;
constexpr int32_t NameBaseMarkReach = 10;
constexpr int32_t NameBaseMarkWidth = 4;
constexpr int32_t RadarPointColour = 3;
constexpr int32_t RadarPointReach = 20;
constexpr int32_t RadarPointApart = 16;     // px from the own ship in x or y before it is drawn
constexpr uint8_t FirstAisKind = 4;         // kinds below are ARPA, sonar and simulated targets
// The hover name's label starts 6 px to the right of the cursor and 10 px above it.
constexpr int32_t NameOffsetX = 6;
constexpr int32_t NameOffsetY = -10;

std::optional<ScreenPoint> Pixel(const TForm1& form, const cmgbase::GeoPoint& position)
{
    ScreenPoint pixel{};
    // With no map view, or a position the view cannot place, there is no pixel. Callers then skip
    // the item, except SampleTrack, which falls back to the ship's pixel.
    if (!MainMapView || !MainMapView->GeoToScreen(form.chartRect, position, pixel))
        return std::nullopt;
    return pixel;
}

// A bearing on the turned chart, 0 up to below 360 degrees clockwise.
double ScreenAngle(double degrees)
{
    // fmod keeps the sign of its argument, so a negative result is lifted once: -30 gives 330, and
    // 725 gives 5.
    const double angle = std::fmod(degrees, 360.0);
    return angle < 0.0 ? angle + 360.0 : angle;
}

uint32_t TableColour(int32_t index)
{
    // An index out of range takes the nearest entry: -1 uses entry 0, and anything past the end
    // uses the last entry.
    return UserColourTable[size_t(std::clamp<int32_t>(index, 0, int32_t(UserColourTable.size()) - 1))];
}

// The painted rectangle of the previous frame is copied back from the static picture.
QRect RestorePreviousFrame(TForm1& form)
{
    // The rectangle is also returned, so that ShowFrame repaints what was erased even when nothing
    // is drawn there this time.
    const QRect previous = PaintedArea();
    if (!previous.isEmpty())
        QPainter(&form.ChartWorkBitmap).drawImage(previous, form.ChartBackBitmap, previous);
    return previous;
}

// Samples the own track and draws its new segment into both bitmaps, so that it stays when
// later frames are restored; shows the track length.
void SampleTrack(TForm1& form, QPainter& canvas, const ScreenPoint& ship)
{
    // Both ends start at the ship. Without a known last sample, or with one the view cannot place,
    // the previous sample is taken as the ship's own pixel.
    TrackScreen screen{ship, ship};
    if (TrackLastSample.known)
        screen.lastSample = Pixel(form, TrackLastSample.position).value_or(ship);
    const TrackSamplingResult result = SampleOwnTrack(OwnTrackFix(), screen);
    form.txTrack->setText(QString::fromStdString(TrackLengthText(result.shownLength)));
    const uint32_t colour = TableColour(SetupParameters.TrackColour);
    // The segment also goes into ChartBackBitmap because restores copy from there. A segment drawn
    // only on the work bitmap would be erased by the next frame.
    if (result.segment) {
        const ScreenPoint& from = screen.lastSample;
        DrawLineSegment(form, canvas, colour, from.x, from.y, ship.x, ship.y, TrackLineWidth());
        QPainter back(&form.ChartBackBitmap);
        DrawLineSegment(form, back, colour, from.x, from.y, ship.x, ship.y, TrackLineWidth());
        AddPaintedLine(from, ship, TrackLineWidth());
    }
    // The depth mark goes only into ChartBackBitmap, so it reaches the screen once a later restore
    // copies that region.
    if (result.depthMark) {
        QPainter back(&form.ChartBackBitmap);
        back.setPen(OverlayPen(WindowsColour(colour), 1));
        DrawDepthMark(form, back, OwnShip.depth, ship.x, ship.y);
    }
    // The sampler's request is only passed on as a flag; nothing is redrawn here.
    if (result.redrawRequested)
        form.chartRedrawRequest = true;
}

// Draws the open end of the track, from the last sample to the ship's current pixel. It goes only
// on the work bitmap, so each frame erases it and draws it again to the ship's new position.
void DrawOpenTrackSegment(TForm1& form, QPainter& canvas, const ScreenPoint& ship)
{
    if (!TrackLineReachesShip())
        return;
    const std::optional<ScreenPoint> last = Pixel(form, TrackLastSample.position);
    if (!last)
        return;
    DrawLineSegment(form, canvas, TableColour(SetupParameters.TrackColour), last->x, last->y, ship.x, ship.y,
                    TrackLineWidth());
    AddPaintedLine(*last, ship, TrackLineWidth());
}

bool NearPaintBox(const TForm1& form, const ScreenPoint& point, int32_t reach)
{
    // The test is inclusive, with reach as the margin. For a box starting at x 0 with reach 20, x
    // -20 passes and x -21 fails.
    return point.x >= form.chartRect.left - reach && point.x <= form.chartRect.right + reach &&
           point.y >= form.chartRect.top - reach && point.y <= form.chartRect.bottom + reach;
}

// The direction finder's bearing is true; the chart may be turned.
void DrawFinderBearing(TForm1& form, QPainter& canvas, const ScreenPoint& ship)
{
    if (OwnShip.finderValidity <= 0 || !NearPaintBox(form, ship, FinderLength))
        return;
    // A bearing of 0 points up. A finder bearing of 90 on a chart turned by 30 gives 60, and the
    // end then lies 1386 px right and 800 px up. y is subtracted because screen y grows downward.
    const double angle = ScreenAngle(OwnShip.finderBearing - form.viewRotation) * RadiansPerDegree;
    const ScreenPoint end{int32_t(std::lround(ship.x + FinderLength * std::sin(angle))),
                          int32_t(std::lround(ship.y - FinderLength * std::cos(angle)))};
    DrawLineSegment(form, canvas, TableColour(FinderColour), ship.x, ship.y, end.x, end.y, 2);
    AddPaintedLine(ship, end, 2);
}

void DrawCross(TForm1& form, QPainter& canvas, const ScreenPoint& at, int32_t reach, int32_t colour, int32_t width)
{
    DrawLineSegment(form, canvas, TableColour(colour), at.x - reach, at.y, at.x + reach, at.y, width);
    DrawLineSegment(form, canvas, TableColour(colour), at.x, at.y - reach, at.x, at.y + reach, width);
    // The reported area covers the arms plus the pen width.
    AddPaintedPoint(at, reach + width);
}

void DrawThreeDMark(TForm1& form, QPainter& canvas)
{
    // The mark is drawn only with the 3D button checked and a valid 3D cursor position in
    // TickRequest.
    if (!form.Show3DBtn->isChecked() || !TickRequest.threeDCursorValid)
        return;
    const std::optional<ScreenPoint> mark = Pixel(form, TickRequest.threeDCursor);
    if (mark && NearPaintBox(form, *mark, ThreeDMarkReach))
        DrawCross(form, canvas, *mark, ThreeDMarkReach, MarkColour, 1);
}

void DrawNameBaseMark(TForm1& form, QPainter& canvas)
{
    if (!FastTick.nameBaseMarkVisible)
        return;
    const std::optional<ScreenPoint> mark = Pixel(form, FastTick.nameBaseMark);
    if (!mark || !NearPaintBox(form, *mark, NameBaseMarkReach))
        return;
    const ScreenPoint& m = *mark;
    const int32_t r = NameBaseMarkReach;
    // Two diagonals across the square 10 px around the mark form an X, drawn 4 px wide.
    DrawLineSegment(form, canvas, TableColour(MarkColour), m.x - r, m.y - r, m.x + r, m.y + r, NameBaseMarkWidth);
    DrawLineSegment(form, canvas, TableColour(MarkColour), m.x - r, m.y + r, m.x + r, m.y - r, NameBaseMarkWidth);
    AddPaintedPoint(m, r + NameBaseMarkWidth);
}

void DrawRadarPoint(TForm1& form, QPainter& canvas, const ScreenPoint& ship)
{
    // A marker range of zero means there is no radar point to draw.
    if (OwnShip.markerRange == 0)
        return;
    cmgbase::GeoPoint point = OwnShip.radarAntennaPosition;
    // markerRange is divided by 100 before use, so 250 is passed as 2.5. If the computation fails,
    // nothing is drawn.
    if (cmgbase::DirPosComputation(OwnShip.radarAntennaPosition, &point, OwnShip.markerBearing * RadiansPerDegree,
                                   OwnShip.markerRange / 100.0, 0) != cmgbase::kGeoOk)
        return;
    const std::optional<ScreenPoint> pixel = Pixel(form, point);
    if (!pixel || !NearPaintBox(form, *pixel, RadarPointReach))
        return;
    // The cross is drawn only when it lies at least 16 px from the ship's pixel in x or in y:
    // offsets (10, 20) draw, (10, 15) do not. The differences are taken in 64 bits so that
    // far-apart pixels cannot overflow.
    if (std::abs(int64_t(pixel->x) - ship.x) >= RadarPointApart || std::abs(int64_t(pixel->y) - ship.y) >= RadarPointApart)
        DrawCross(form, canvas, *pixel, RadarPointReach, RadarPointColour, 2);
}

// The targets' shapes are taken down in turn with everything they store, then painted on all
// cores.
void DrawTargets(TForm1& form, QPainter& canvas)
{
    // Either ARPA button shows the targets of kinds below FirstAisKind; the AIS button shows the
    // rest.
    const bool arpa = form.Arpa1Btn->isChecked() || form.Arpa2Btn->isChecked();
    const bool ais = form.AisBtn->isChecked();
    if (!arpa && !ais)
        return;
    std::vector<int32_t> shown;
    for (int32_t i = 0; i < TargetCount; ++i) {
        const TargetRecord& target = TargetTable[size_t(i)];
        if (target.id != -1 && (target.kind < FirstAisKind ? arpa : ais))
            shown.push_back(i);
    }
    ShapeList shapes(canvas);
    PaintTargets(form, shapes, shown);
    shapes.Paint();
}

// The name of the stored object under the cursor while one of its kind is to be picked; the
// object is only found, not picked.
void DrawObjectName(TForm1& form, QPainter& canvas)
{
    // PickMode 1 to 3 is read directly as the ObjectType to look for; any other mode draws no
    // name.
    if (PickMode < 1 || PickMode > 3)
        return;
    const std::optional<IdRecord> found = HoverObject(form, ObjectType(PickMode));
    if (!found)
        return;
    char id[24];
    std::snprintf(id, sizeof id, "id.%d", int(found->id));
    const std::string name = FixedText(found->name);
    // An object without a stored name is labelled by its id, so id 17 shows as "id.17".
    const std::string text = name.empty() ? std::string(id) : name;
    const ScreenPoint at{CursorPixel.x + NameOffsetX, CursorPixel.y + NameOffsetY};
    const LabelBoxSize box = DrawLabelBox(form, canvas, at.x, text, WindowColour(), at.y);
    // The repaint area spans the text width plus 4 px, and the box's height down from the label's
    // corner.
    AddPaintedArea(at.x, at.y, int64_t(at.x) + box.textWidth + 4, int64_t(at.y) + box.height);
}

// Asks CM93 to show the union of the erased and the new frame; the paint event draws it.
void ShowFrame(TForm1& form, const QRect& previous)
{
    // The union also covers what was only erased, so an item that moved away is cleared on screen
    // as well.
    const QRect changed = previous.united(PaintedArea());
    if (!changed.isEmpty())
        form.CM93->update(changed);
}

}  // namespace

TrackFix OwnTrackFix()
{
    return {OwnShip.gpsLongitude,      OwnShip.gpsLatitude,     OwnShip.referencePosition,
            OwnShip.courseOverGround, OwnShip.speedOverGround, OwnShip.depth,
            OwnShip.waterTemperature};
}

std::optional<BearingLineEnds> FeedRangeBearing(TForm1& form)
{
    if (form.BearingBtn->isChecked()) {
        const BearingLineEnds ends = PlaceBearingLine(form);
        UpdateRangeBearingReadout(form, ends.from, ends.to);
        return ends;
    }
    // The readout measures from the own ship when nothing has been placed yet, or while a line of
    // kind 0 or 1 is being drawn. Otherwise it measures from AnchorGeo.
    const bool fromShip = DrawnPointCount == 0 || (LineEditPhase == LineDrawing && SetupParameters.LineKind < 2);
    UpdateRangeBearingReadout(form, fromShip ? OwnShip.referencePosition : AnchorGeo, form.cursorChartPoint);
    return std::nullopt;
}

void PaintDynamicOverlay(TForm1& form, bool full)
{
    // The restore copies equal rectangles between the two bitmaps, so nothing is done unless both
    // have the same size.
    if (!StartupDone || ChartRestartInProgress || !MainMapView || form.ChartWorkBitmap.isNull() ||
        form.ChartBackBitmap.size() != form.ChartWorkBitmap.size())
        return;
    SetOverlayPaintBox(form.ChartWorkBitmap.rect());
    const QRect previous = RestorePreviousFrame(form);
    // While a zoom holds, the old frame is erased but the area is not reset and nothing is shown.
    // The next call therefore restores the same rectangle again.
    if (form.ZoomPaintHold > 0)
        return;
    OverlayDirtyRect.holdsArea = 0;

    QPainter canvas(&form.ChartWorkBitmap);
    // The own ship's pixel in TickRequest is updated only when the ship could be placed.
    const std::optional<OwnShipPicture> ship = PlaceOwnShip(form);
    if (ship)
        TickRequest.ownShipPixel = ship->ship;
    // Only the full call claims the 30 px area around the ship and samples the track; a redraw
    // call leaves both alone.
    if (full && ship) {
        AddPaintedPoint(ship->ship, ShipArea);
        SampleTrack(form, canvas, ship->ship);
    }
    // The readout is fed on every call, but only the bearing tool returns ends to draw.
    const std::optional<BearingLineEnds> bearingLine = FeedRangeBearing(form);
    if (bearingLine)
        DrawBearingLine(form, canvas, *bearingLine);
    if (ship)
        DrawFinderBearing(form, canvas, ship->ship);
    DrawRubberBand(form, canvas);
    DrawThreeDMark(form, canvas);
    DrawNameBaseMark(form, canvas);
    if (ship && OwnShip.positionKnown) {
        DrawOpenTrackSegment(form, canvas, ship->ship);
        DrawCourseVector(form, canvas, *ship, OwnShip.speedOverGround);
        // The heading line needs both a full call and a valid heading, and it is turned by the
        // chart's rotation like the finder bearing.
        if (full && OwnShip.headingValidity > 0)
            DrawHeadingLine(form, canvas, *ship, ScreenAngle(OwnShip.heading - form.viewRotation));
    }
    if (ship && LookAheadSectorShown(form))
        DrawLookAheadSector(canvas, *MainMapView, form.chartRect, ship->ship, true);
    if (ship)
        DrawOwnShipSymbol(form, canvas, *ship);
    if (ship)
        DrawRadarPoint(form, canvas, ship->ship);
    // Lights are drawn only below LightLevelLimit, with a light layer ticked and rbBase unchecked.
    if (form.chartLevel < LightLevelLimit && LightLayersTicked(form) && !form.rbBase->isChecked())
        PaintLightFlashes(form, canvas, full);
    DrawTargets(form, canvas);
    if (HoverMarker >= 0)
        DrawHoverLightLabel(form, canvas, HoverMarker);
    if (full)
        DrawObjectName(form, canvas);
    if (WeatherDlg && WeatherDlg->isVisible())
        PaintWeatherReadout(form, canvas);
    // Painting ends before the update request, so the bitmap is complete when CM93 repaints.
    canvas.end();
    ShowFrame(form, previous);
}
