#include "app/chartview/TargetPainting.h"

#include "app/chartview/ShapeList.h"
#include "app/chartview/TargetAgeing.h"
#include "app/chartview/TargetSymbols.h"
#include "app/window/ChartCursor.h"
#include "app/window/TForm1.h"
#include "app/window/TargetTrackPictures.h"
#include "app/window/TickState.h"
#include "chart/ChartRedraw.h"
#include "chart/MapView.h"
#include "chart/OverlayColours.h"
#include "chart/OverlayPrimitives.h"
#include "frame/CpaTcpa.h"
#include "frame/PaintBounds.h"
#include "frame/SetupParameters.h"
#include "frame/SharedTables.h"
#include "platform/chartengine/AllCores.h"
#include "platform/geodesy/GeodesyStatus.h"
#include "platform/geodesy/PositionComputation.h"
#include "sensors/OwnShipState.h"
#include "sensors/TArpaDlg.h"
#include "sensors/TargetTable.h"

#include <QCheckBox>
#include <QPainter>
#include <QPalette>

#include <algorithm>
#include <array>
#include <bit>
#include <cmath>
#include <cstdio>
#include <cstring>
#include <limits>
#include <numbers>
#include <optional>
#include <string>
#include <vector>

namespace {

constexpr int64_t FarthestPixel = 8000;  // a target farther off the screen is not drawn
constexpr int64_t CursorReach = 12;
constexpr double DangerRange = 10.0;  // nautical miles
constexpr int32_t VectorColour = 3;
constexpr int32_t OwnCpaColour = 1;
constexpr int32_t SymbolArea = 16;  // pixels around the target that its symbol covers

// The hull outline replaces the triangle from this length (metres) x pixels per nautical mile.
constexpr double HullOutlineSize = 50000.0;
constexpr int32_t HullOutlineLevels = 10;  // chart levels below this one

constexpr double RadiansPerDegree = std::numbers::pi / 180.0;

bool IsAis(uint8_t kind) { return kind == TargetAisPosition || kind == TargetAisStatic; }

// A speed the record may hold before one is known (-1) or garbage: 0 then.
double Speed(float knots) { return std::isfinite(knots) && knots > 0.0f ? knots : 0.0; }
double Course(float degrees) { return std::isfinite(degrees) ? degrees : 0.0; }

// The symbol colour of each kind of target.
int32_t SymbolColour(uint8_t kind)
{
    switch (kind) {
    case TargetArpa:
        return 2;
    case TargetSonar:
        return 7;
    case TargetSimulated:
        return 6;
    default:
        return 1;
    }
}

uint32_t UserWindowsColour(int32_t index)
{
    return UserColourTable[size_t(std::clamp<int32_t>(index, 0, int32_t(UserColourTable.size()) - 1))];
}

// The end of the geodesic from start along bearing (radians) for miles, none when there is none.
// The tick draws every target ten times a second, while a target's report, age, course and
// speed change far less often: the ends are kept with what they were worked out from, in slots
// chosen by those values, by each thread that works them out.
std::optional<cmgbase::GeoPoint> GeodesicEnd(const cmgbase::GeoPoint& start, double bearing, double miles)
{
    struct Kept {
        cmgbase::GeoPoint start{};
        double bearing = std::numeric_limits<double>::quiet_NaN();  // equal to nothing: empty
        double miles = 0.0;
        std::optional<cmgbase::GeoPoint> end;
    };
    constexpr size_t Slots = 8192;
    thread_local std::vector<Kept> kept(Slots);
    uint64_t hash = (uint64_t(uint32_t(start.x)) << 32 | uint32_t(start.y)) * 0x9E3779B97F4A7C15ull;
    hash ^= std::bit_cast<uint64_t>(bearing) * 0xC2B2AE3D27D4EB4Full;
    hash ^= std::bit_cast<uint64_t>(miles) * 0x165667B19E3779F9ull;
    Kept& slot = kept[size_t(hash >> 51) % Slots];
    if (slot.start == start && slot.bearing == bearing && slot.miles == miles)
        return slot.end;
    cmgbase::GeoPoint end{};
    slot = {start, bearing, miles,
            cmgbase::DirPosComputation(start, &end, bearing, miles, 0) == cmgbase::kGeoOk
                ? std::optional<cmgbase::GeoPoint>(end)
                : std::nullopt};
    return slot.end;
}

// Where a target is shown: its reported position run on along its course at its speed.
cmgbase::GeoPoint ShownPosition(const cmgbase::GeoPoint& reported, double course, double speed, int64_t seconds)
{
    const double miles = speed * double(seconds) / 3600.0;
    return miles > 0.0 ? GeodesicEnd(reported, course * RadiansPerDegree, miles).value_or(reported) : reported;
}

// The main view and its window, as the targets' geometry reads them.
struct View {
    const MapView& map;
    const WindowRect& window;

    std::optional<ScreenPoint> On(const cmgbase::GeoPoint& position) const
    {
        ScreenPoint pixel{};
        if (!map.GeoToScreen(window, position, pixel))
            return std::nullopt;
        return pixel;
    }

    // The point miles along courseDegrees from start.
    std::optional<ScreenPoint> Ahead(const cmgbase::GeoPoint& start, double courseDegrees, double miles) const
    {
        const std::optional<cmgbase::GeoPoint> end = GeodesicEnd(start, courseDegrees * RadiansPerDegree, miles);
        if (!end)
            return std::nullopt;
        return On(*end);
    }
};

// What the geometry of the targets reads of the own ship and the settings, taken once a frame.
struct OwnMotion {
    cmgbase::GeoPoint position;
    double course;
    double speed;
    float cpaLimit;   // nautical miles
    float tcpaLimit;  // minutes
    double vectorMiles;
    bool vectorInMinutes;
};

// What the geometry of one target reads of its record, taken on the main thread, so that the
// threads working it out read nothing that another thread may write.
struct TargetMotion {
    cmgbase::GeoPoint reported;
    double course;
    double speed;
    int64_t secondsSinceReport;
    bool arpa;        // keeps the CPA and TCPA its radar sends
    float cpa, tcpa;  // as the record holds them
    bool marksCpa;    // its CPA marks may be shown even when it is not dangerous
};

// Where a target is shown in this frame and the ends of its lines, its CPA and TCPA and whether
// it is dangerous.
struct TargetFix {
    cmgbase::GeoPoint position;
    std::optional<ScreenPoint> pixel;
    float cpa, tcpa;
    bool dangerous;
    std::optional<ScreenPoint> vectorEnd;
    std::optional<ScreenPoint> ownCpa, targetCpa;  // while it is dangerous or marksCpa
};

OwnMotion OwnMotionNow()
{
    return {OwnShip.referencePosition,
            Course(OwnShip.courseOverGround),
            Speed(OwnShip.speedOverGround),
            SetupParameters.CpaDistance * 0.1f,
            float(SetupParameters.CpaTime),
            std::max(int32_t{SetupParameters.BoatVector}, 0) * 0.1,
            SetupParameters.VectorInMinutes != 0};
}

TargetMotion MotionOf(const TargetRecord& target, bool marksCpa)
{
    return {{target.positionX, target.positionY},
            Course(target.course),
            Speed(target.speed),
            SecondsSinceReport(target, ClockSeconds),
            target.kind == TargetArpa,
            target.cpa,
            target.tcpa,
            marksCpa};
}

// Closer than the CPA setting, within the TCPA setting ahead, and less than 10 miles away.
bool Dangerous(const OwnMotion& own, const TargetFix& fix)
{
    if (!(fix.cpa <= own.cpaLimit && fix.tcpa > 0.0f && fix.tcpa <= own.tcpaLimit))
        return false;
    double distance = 0.0;
    return cmgbase::InvPosComputation(own.position, fix.position, &distance, nullptr, 0) == cmgbase::kGeoOk &&
           distance < DangerRange;
}

TargetFix FixTarget(const View& view, const OwnMotion& own, const TargetMotion& target)
{
    TargetFix fix{};
    fix.position = ShownPosition(target.reported, target.course, target.speed, target.secondsSinceReport);
    fix.pixel = view.On(fix.position);
    fix.cpa = target.cpa;
    fix.tcpa = target.tcpa;
    if (!target.arpa)
        ComputeCpaTcpa(own.position, float(own.course), float(own.speed), fix.position, float(target.course),
                       float(target.speed), fix.tcpa, fix.cpa);
    fix.dangerous = Dangerous(own, fix);
    const double vectorMiles = own.vectorInMinutes ? own.vectorMiles * target.speed / 6.0 : own.vectorMiles;
    fix.vectorEnd = view.Ahead(fix.position, target.course, vectorMiles);
    // The CPA points: the own ship's, speed / 60 x TCPA along its course (back along it for a
    // TCPA in the past); the target's likewise along its course.
    if ((fix.dangerous || target.marksCpa) && std::isfinite(fix.tcpa)) {
        fix.ownCpa = view.Ahead(own.position, own.course, own.speed / 60.0 * fix.tcpa);
        fix.targetCpa = view.Ahead(fix.position, target.course, target.speed / 60.0 * fix.tcpa);
    }
    return fix;
}

// What the steps of one target share.
struct TargetScene {
    TForm1& form;
    ShapeList& shapes;
    TargetRecord& target;
    int32_t index;
    const TargetFix& fix;
    ScreenPoint pixel;
    std::optional<ScreenPoint> ownPixel;
    bool hovered;   // under the cursor
    bool selected;  // shown in the visible target dialog
    bool ais;
};

void ExtendAroundLine(ScreenPoint from, ScreenPoint to, int32_t margin)
{
    ExtendPaintBounds(std::min(from.x, to.x) - margin, std::min(from.y, to.y) - margin,
                      std::max(from.x, to.x) + margin, std::max(from.y, to.y) + margin);
}

// A line of a user colour and width as DrawLineSegment draws it, copied from its picture: each
// target draws its lines again on every frame, most of them the same shape.
void DrawTargetLine(ShapeList& shapes, int32_t colour, ScreenPoint from, ScreenPoint to, int32_t width)
{
    if (from.x == to.x && from.y == to.y)
        return;
    shapes.LineOutline(shapes.Pen(WindowsColour(UserWindowsColour(colour)), width), QPoint(from.x, from.y),
                       QPoint(to.x, to.y));
}

// The rest of the track: the static picture holds the part the static overlay drew, so here the
// points sampled since are drawn at the track's width, joined to the newest drawn one; the whole
// history for the target under the cursor and for the dialog's target whose track the static
// picture does not hold; then the piece from the newest point to the target.
void PaintTrackHistory(const TargetScene& s)
{
    const TargetRecord& target = s.target;
    const TargetTrackPicture& picture = TargetTrackPictures[size_t(s.index)];
    const int32_t count = std::clamp<int32_t>(target.count, 0, TargetRecord::TrackPoints);
    const int32_t drawn = std::clamp<int32_t>(picture.drawnCount, 0, count);
    const bool trackOn = target.trackMode != 0;
    if (drawn == 0 && !((s.hovered || s.selected) && trackOn))
        return;
    if (count == 0)
        return;
    const int32_t width = std::max<int32_t>(target.trackMode, 1);
    const int32_t sampled = std::clamp<int32_t>(picture.sampledSince, 0, count);
    const bool whole = s.hovered || drawn == 0;
    const int32_t oldest = whole ? 0 : std::max(count - 1 - sampled, 0);
    if (whole || oldest < count - 1) {
        QPolygon history;
        for (int32_t slot = count - 1; slot >= oldest; --slot)
            history << QPoint(picture.points[size_t(slot)].x, picture.points[size_t(slot)].y);
        s.shapes.Polyline(s.shapes.Pen(UserColour(target.colour), width), history);
        ExtendPaintBoundsAround(history, 2);
    }
    const ScreenPoint newest = picture.points[size_t(count - 1)];
    DrawTargetLine(s.shapes, target.colour, s.pixel, newest, width);
    ExtendAroundLine(s.pixel, newest, 2);
}

void PaintVector(const TargetScene& s)
{
    if (s.ais && s.target.trackMode == 0 && !s.selected)
        return;
    const std::optional<ScreenPoint>& end = s.fix.vectorEnd;
    if (!end)
        return;
    DrawTargetLine(s.shapes, VectorColour, s.pixel, *end, 2);
    ExtendAroundLine(s.pixel, *end, 2);
}

void PaintAisSymbol(const TargetScene& s, const QPen& pen)
{
    const TargetRecord& target = s.target;
    const double heading = target.dynamic.trueHeading < 360 ? double(target.dynamic.trueHeading)
                                                            : Course(target.course);
    const double screenHeading = heading - s.form.viewRotation;
    const bool trackOn = target.trackMode != 0;
    const AisStaticBlock& ship = target.staticData;
    std::optional<std::array<ScreenPoint, 5>> hull;
    if (trackOn && s.form.chartLevel < HullOutlineLevels &&
        (double(ship.dimensionA) + ship.dimensionB) * PixelsPerMile > HullOutlineSize)
        hull = AisHullCorners(*MainMapView, s.form.chartRect, s.fix.position, heading, ship);
    if (hull)
        DrawAisHull(s.shapes, pen, *hull);
    else
        DrawAisTriangle(s.shapes, pen, s.pixel, screenHeading);
    if (target.status != 'T')
        DrawAisStrike(s.shapes, pen, s.pixel);
    else if (trackOn || s.selected)
        DrawAisHeadingLine(s.shapes, s.pixel, screenHeading, target.dynamic.rateOfTurn);
}

// The CPA points (FixTarget): the own ship's ringed in red, the target's marked by a cross.
void PaintCpaPoints(const TargetScene& s, const QColor& colour)
{
    const QPen& dotted = s.shapes.Pen(colour, 1, Qt::DotLine);
    const std::optional<ScreenPoint>& own = s.ownPixel;
    const std::optional<ScreenPoint>& ownCpa = s.fix.ownCpa;
    if (own && ownCpa) {
        s.shapes.Line(dotted, QPoint(own->x, own->y), QPoint(ownCpa->x, ownCpa->y));
        s.shapes.CircleOutline(s.shapes.Pen(UserColour(OwnCpaColour), 2), QPoint(ownCpa->x, ownCpa->y), 5);
        ExtendAroundLine(*own, *ownCpa, 7);
    }
    const std::optional<ScreenPoint>& targetCpa = s.fix.targetCpa;
    if (targetCpa) {
        s.shapes.Line(dotted, QPoint(s.pixel.x, s.pixel.y), QPoint(targetCpa->x, targetCpa->y));
        const QPen& cross = s.shapes.Pen(colour, 2);
        const QPoint mark(targetCpa->x, targetCpa->y);
        s.shapes.Line(cross, mark + QPoint(-4, -4), mark + QPoint(4, 4));
        s.shapes.Line(cross, mark + QPoint(-4, 4), mark + QPoint(4, -4));
        ExtendAroundLine(s.pixel, *targetCpa, 6);
    }
}

// The name as the record holds it (Windows-1252), blanks trimmed; the id when it has none.
std::string LabelText(const TargetRecord& target)
{
    std::string name(target.label, strnlen(target.label, sizeof target.label));
    const size_t first = name.find_first_not_of(' ');
    if (first == std::string::npos)
        return TargetIdText(target);
    return name.substr(first, name.find_last_not_of(' ') - first + 1);
}

void PaintLabel(const TargetScene& s)
{
    ExtendPaintBounds(s.pixel.x - SymbolArea, s.pixel.y - SymbolArea, s.pixel.x + SymbolArea,
                      s.pixel.y + SymbolArea);
    const bool named = SetupParameters.AisNames != 0 && !(s.ais && s.target.trackMode == 0);
    if (!named && !s.hovered)
        return;
    const int32_t x = s.pixel.x + 6;
    const int32_t y = s.pixel.y + 6;
    const QColor window = WindowColour();
    const LabelBoxSize box = s.shapes.LabelBox(x, LabelText(s.target), window, y);
    ExtendPaintBounds(x, y, x + box.textWidth + 4, y + box.height);
}

}  // namespace

cmgbase::GeoPoint ShownTargetPosition(const TargetRecord& target, int64_t now)
{
    return ShownPosition({target.positionX, target.positionY}, Course(target.course), Speed(target.speed),
                         SecondsSinceReport(target, now));
}

void PaintTargets(TForm1& form, ShapeList& shapes, const std::vector<int32_t>& indices)
{
    if (!MainMapView)
        return;
    const View view{*MainMapView, form.chartRect};
    const OwnMotion own = OwnMotionNow();
    const int32_t selected = ArpaDlg && ArpaDlg->isVisible() ? ShownTarget : -1;
    std::vector<int32_t> drawn;
    std::vector<TargetMotion> motions;
    for (const int32_t index : indices) {
        if (index < 0 || index >= TargetCount || TargetTable[size_t(index)].id == -1)
            continue;
        drawn.push_back(index);
        motions.push_back(MotionOf(TargetTable[size_t(index)], index == selected));
    }
    // The geodesics and the view's projection are most of a target's work: they are worked out
    // for all targets at once on all cores.
    std::vector<TargetFix> fixes(drawn.size());
    chartengine::ForEachOnAllCores(drawn.size(), [&](size_t i) { fixes[i] = FixTarget(view, own, motions[i]); });

    const std::optional<ScreenPoint> ownPixel = view.On(own.position);
    const bool cpaShown = form.ckCpaShow->isChecked();
    const bool selectedCpaShown = selected >= 0 && ArpaDlg->CpaShown();
    for (size_t i = 0; i < drawn.size(); ++i) {
        const int32_t index = drawn[i];
        const TargetFix& fix = fixes[i];
        TargetRecord& target = TargetTable[size_t(index)];
        if (!fix.pixel)
            continue;
        const ScreenPoint pixel = *fix.pixel;
        target.screenX = pixel.x;
        target.screenY = pixel.y;
        if (std::abs(int64_t(pixel.x)) > FarthestPixel || std::abs(int64_t(pixel.y)) > FarthestPixel)
            continue;

        const TargetScene scene{
            form,
            shapes,
            target,
            index,
            fix,
            pixel,
            ownPixel,
            std::abs(int64_t(pixel.x) - CursorPixel.x) < CursorReach &&
                std::abs(int64_t(pixel.y) - CursorPixel.y) < CursorReach,
            index == selected,
            IsAis(target.kind),
        };
        PaintTrackHistory(scene);
        PaintVector(scene);

        const QColor colour = UserColour(SymbolColour(target.kind));
        if (!motions[i].arpa) {
            target.cpa = fix.cpa;
            target.tcpa = fix.tcpa;
        }
        int32_t width = scene.ais ? (target.trackMode != 0 ? 3 : 1) : 4;
        // A dangerous target pulses: one pixel wider and narrower on alternate fixes.
        if (fix.dangerous)
            width = std::max(width + (FastTick.targetBlink ? -1 : 1), 1);
        const QPen& pen = shapes.Pen(colour, width);
        if (scene.ais)
            PaintAisSymbol(scene, pen);
        else
            DrawArpaSymbol(shapes, pen, pixel, target.status == 'T');

        if (scene.selected)
            DrawSelectionBrackets(shapes, pixel);
        if ((cpaShown && fix.dangerous) || (scene.selected && selectedCpaShown))
            PaintCpaPoints(scene, colour);
        PaintLabel(scene);
    }
}
