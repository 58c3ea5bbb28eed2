#include "platform/chartengine/ChartDrawing.h"

#include "platform/chartengine/AllCores.h"
#include "platform/chartengine/ChartCanvas.h"
#include "platform/chartengine/DrawCompanion.h"
#include "platform/chartengine/PaintBands.h"
#include "platform/chartengine/S52ColourTokens.h"
#include "platform/chartengine/S52Lookup.h"
#include "platform/chartengine/S52Procedures.h"
#include "platform/chartengine/S52Text.h"
#include "platform/chartengine/S57Codes.h"

#include <QPainter>

#include <algorithm>
#include <climits>
#include <cmath>
#include <numbers>
#include <numeric>
#include <optional>

namespace chartengine {

namespace {

constexpr double kSectorRadiusMm = 20.0;
constexpr double kSectorLegMm = 25.0;
// How far beyond its position an object's drawing may reach: a light's sector legs.
constexpr double kSymbolReachMm = kSectorLegMm + 5.0;
// How far an instruction's drawing reaches beyond the object's bounds: a line's half width, a
// point symbol's picture turned, a sounding's figures.
constexpr double kLineReachMm = 1.5;
constexpr double kPointSymbolReachMm = 13.0;
constexpr double kSoundingReachMm = 10.0;
constexpr double kSmallTextFactor = 0.8;
constexpr uint8_t kSoundingBodySize = 9;
constexpr uint8_t kSoundingFractionSize = 7;
constexpr uint8_t kContourLabelSize = 8;
// The world base (usage band 0) outlines the land at about 1:100 million; at larger scales than
// this it would put land across water the cells do not cover, so it is left out there.
constexpr int32_t kWorldBaseFinestScale = 1000000;
// Display priority 1 holds the area fills of depth and land; the companion's underlays go over
// them and under everything of a higher priority (contours, soundings, symbols).
constexpr uint8_t kAreaFillPriority = 1;

// The parsed instructions of every look-up row, in row order.
const std::vector<std::vector<S52Instruction>>& ParsedRows(const ChartDictionary& dictionary)
{
    static const std::vector<std::vector<S52Instruction>> rows = [&] {
        std::vector<std::vector<S52Instruction>> parsed;
        parsed.reserve(kS52LookupRows.size());
        for (const S52LookupRow& row : kS52LookupRows)
            parsed.push_back(ParseS52Instructions(row.instruction, dictionary));
        return parsed;
    }();
    return rows;
}

S52LookupTable TableOf(uint8_t kind, const PortrayalSettings& settings)
{
    switch (kind) {
    case kGeometryLine:
        return kTableLines;
    case kGeometryArea:
        return settings.plainBoundaries ? kTablePlain : kTableSymbolized;
    default:
        return settings.simplifiedSymbols ? kTableSimplified : kTablePaper;
    }
}

bool BeyondMinimumScale(const ChartObject& object, int32_t scale)
{
    AttributeValue value;
    if (object.Attribute(s57attribute::SCAMIN, &value) != kOk)
        return false;
    const std::optional<int32_t> minimum = value.integer();
    return minimum && *minimum > 0 && scale > *minimum;
}

// The depth areas of the draw, for the depth under a danger.
class DepthAreas {
public:
    void Add(const ChartObject& object)
    {
        AttributeValue drval1;
        if (object.Attribute(s57attribute::DRVAL1, &drval1) == kOk)
            if (const std::optional<double> depth = drval1.real())
                areas_.push_back({object, *depth});
    }

    std::optional<double> At(const cmgbase::GeoPoint& position) const
    {
        std::optional<double> least;
        for (const Area& area : areas_)
            if (cmgbase::cross__GeoPoint_GeoRect(position, area.object.Bounds()) &&
                (!least || area.depth < *least) && PointInRings(area.object.Geometry(), position))
                least = area.depth;
        return least;
    }

private:
    struct Area {
        ChartObject object;
        double depth;
    };
    std::vector<Area> areas_;
};

// The object lives in the draw's candidates: a copy would count on the cell's shared count, which
// the threads would contend for.
struct DrawItem {
    uint8_t priority;
    const ChartObject* object;
    ObjectPortrayal portrayal;
};

// The pixels an object's bounds take, as left, top, right and bottom; without end for bounds wider
// than a quarter of the earth.
struct PixelBox {
    double left = -INFINITY, top = -INFINITY, right = INFINITY, bottom = INFINITY;

    bool Meets(const QRectF& pixels) const
    {
        return left <= pixels.right() && right >= pixels.left() && top <= pixels.bottom() && bottom >= pixels.top();
    }
};

PixelBox PixelBoxOf(const ChartObject& object, const ViewMapping& mapping)
{
    const cmgbase::GeoRect b = object.Bounds();
    if (std::abs(int64_t(b.x2) - b.x1) >= (int64_t(1) << 30) || int64_t(b.y2) - b.y1 >= (int64_t(1) << 29))
        return {};
    PixelBox box{INFINITY, INFINITY, -INFINITY, -INFINITY};
    for (const cmgbase::GeoPoint corner : {cmgbase::GeoPoint{b.x1, b.y1}, cmgbase::GeoPoint{b.x2, b.y1},
                                           cmgbase::GeoPoint{b.x1, b.y2}, cmgbase::GeoPoint{b.x2, b.y2}}) {
        const QPointF p = mapping.Map(corner);
        box.left = std::min(box.left, p.x()), box.right = std::max(box.right, p.x());
        box.top = std::min(box.top, p.y()), box.bottom = std::max(box.bottom, p.y());
    }
    return box;
}

// How far the instruction's drawing may reach beyond the object's bounds; texts handed to the
// companion take no room in the chart's bands.
double ReachMm(const S52Instruction& instruction, bool textsHanded)
{
    switch (instruction.kind) {
    case S52InstructionKind::AreaColour:
    case S52InstructionKind::AreaPattern:
    case S52InstructionKind::Conditional:
        return 0.0;
    case S52InstructionKind::SimpleLine:
    case S52InstructionKind::ComplexLine:
        return kLineReachMm;
    case S52InstructionKind::Symbol:
        return kPointSymbolReachMm;
    case S52InstructionKind::Sounding:
        return kSoundingReachMm;
    case S52InstructionKind::Text:
    case S52InstructionKind::ContourLabel:
        return textsHanded ? 0.0 : kSymbolReachMm;
    case S52InstructionKind::LightSector:
        return kSymbolReachMm;
    }
    return kSymbolReachMm;
}

constexpr uint8_t LightDescriptionGroup = 23;

// Whether a text of the S-52 display group is shown.
bool TextShown(uint8_t group, const PortrayalSettings& settings)
{
    if (group < 20)
        return true;
    if (group == 21 || group == 26 || group == 29)
        return settings.names;
    if (group == LightDescriptionGroup)
        return settings.otherTexts && settings.lightDescriptions;
    return settings.otherTexts;
}

// The pen of a simple or complex line instruction.
LinePen PenOf(const S52Instruction& instruction)
{
    if (instruction.kind == S52InstructionKind::ComplexLine)
        return ComplexLinePen(instruction.name);
    return {instruction.lineStyle, instruction.width, instruction.colour};
}

bool IsLine(const S52Instruction& instruction)
{
    return instruction.kind == S52InstructionKind::SimpleLine || instruction.kind == S52InstructionKind::ComplexLine;
}

// A copy of a path with data of its own. Painters and bounds keep what they work out from a path
// in its shared data, which two threads must not build at once.
QPainterPath OwnCopy(const QPainterPath& path)
{
    QPainterPath copy = path;
    if (!copy.isEmpty())
        copy.setElementPositionAt(0, path.elementAt(0).x, path.elementAt(0).y);
    return copy;
}

// The middle of the longest of the lines.
std::optional<QPointF> LineMiddle(const std::vector<QPolygonF>& lines)
{
    const QPolygonF* longest = nullptr;
    double longestLength = -1;
    for (const QPolygonF& part : lines) {
        double length = 0;
        for (int i = 1; i < part.size(); ++i)
            length += QLineF(part[i - 1], part[i]).length();
        if (length > longestLength) {
            longest = &part;
            longestLength = length;
        }
    }
    if (!longest || longest->isEmpty())
        return std::nullopt;
    double remaining = longestLength / 2;
    for (int i = 1; i < longest->size(); ++i) {
        const QLineF segment((*longest)[i - 1], (*longest)[i]);
        if (segment.length() >= remaining && segment.length() > 0)
            return segment.pointAt(remaining / segment.length());
        remaining -= segment.length();
    }
    return longest->front();
}

// A point inside the part of the area within the window.
std::optional<QPointF> InsidePoint(const QPainterPath& area, const QRectF& window)
{
    const QRectF visible = area.boundingRect().intersected(window);
    if (visible.isEmpty())
        return std::nullopt;
    if (area.contains(visible.center()))
        return visible.center();
    constexpr int kSteps = 6;
    for (int row = 1; row < kSteps; ++row)
        for (int column = 1; column < kSteps; ++column) {
            const QPointF candidate(visible.left() + visible.width() * column / kSteps,
                                    visible.top() + visible.height() * row / kSteps);
            if (area.contains(candidate))
                return candidate;
        }
    return std::nullopt;
}

// Where symbols and texts go: each point of a point or point set, the middle of the longest part
// of a line, a point inside the visible part of an area.
std::vector<QPointF> AnchorsOf(const ChartObject& object, const std::vector<QPolygonF>& lines, const QPainterPath& area,
                               const ChartCanvas& canvas)
{
    std::vector<QPointF> anchors;
    std::optional<QPointF> anchor;
    switch (object.Kind()) {
    case kGeometryLine:
        anchor = LineMiddle(lines);
        break;
    case kGeometryArea:
        anchor = InsidePoint(area, canvas.window());
        break;
    default: {
        const RingSet parts = object.Geometry();
        for (size_t i = 0; i < parts.size(); ++i)
            for (const cmgbase::GeoPoint& point : parts[i])
                anchors.push_back(canvas.mapping().Map(point));
        break;
    }
    }
    if (anchor)
        anchors.push_back(*anchor);
    return anchors;
}

bool IsPlacedAtAnchors(const S52Instruction& instruction)
{
    switch (instruction.kind) {
    case S52InstructionKind::Symbol:
    case S52InstructionKind::Text:
    case S52InstructionKind::Sounding:
    case S52InstructionKind::LightSector:
    case S52InstructionKind::ContourLabel:
        return true;
    default:
        return false;
    }
}

// Where an object's texts go: drawn at once, handed over for the draw companion, or left to the
// band that hands them over.
enum class TextsTo { Painter, Companion, Nowhere };

// Draws the instructions of one object from its pixel geometry made beforehand.
class ObjectPainter {
public:
    // lines: the parts of a line or area in pixels; areaPath: the rings of an area filled by the
    // even-odd rule; anchors: the object's AnchorsOf; handed: where the texts handed over go.
    ObjectPainter(ChartCanvas& canvas, TextsTo textsTo, std::vector<TextItem>& handed,
                  const PortrayalSettings& settings, BandCaches& caches, const ChartObject& object,
                  const std::vector<QPolygonF>& lines, const QPainterPath& areaPath,
                  const std::vector<QPointF>& anchors)
        : canvas_(canvas), textsTo_(textsTo), handed_(handed), settings_(settings), texts_(caches.texts),
          symbols_(caches.symbols), object_(object), areaPath_(areaPath), lines_(lines), anchors_(anchors)
    {
    }

    // lineShape: for a line instruction, the shape its pen draws (ChartCanvas::lineShape).
    void Draw(const S52Instruction& instruction, const LineShape& lineShape)
    {
        const bool area = object_.Kind() == kGeometryArea;
        switch (instruction.kind) {
        case S52InstructionKind::AreaColour:
            if (area)
                canvas_.fill(AreaPath(), instruction.colour, instruction.transparency);
            break;
        case S52InstructionKind::AreaPattern:
            if (area)
                canvas_.pattern(AreaPath(), instruction.name);
            break;
        case S52InstructionKind::SimpleLine:
        case S52InstructionKind::ComplexLine:
            if (object_.Kind() == kGeometryLine || area)
                canvas_.stroke(Lines(), PenOf(instruction), area, lineShape);
            break;
        case S52InstructionKind::Symbol:
            for (const QPointF& at : anchors_)
                symbols_.Draw(canvas_, instruction.name, at, SymbolAngle(instruction), object_);
            break;
        case S52InstructionKind::Text:
            if (TextShown(instruction.text.group, settings_))
                for (const QPointF& at : anchors_)
                    Text(at, QString::fromLatin1(FormatS52Text(instruction, object_)), instruction.text,
                         instruction.colour);
            break;
        case S52InstructionKind::Sounding:
            for (const QPointF& at : anchors_)
                Sounding(at, instruction.value, instruction.colour);
            break;
        case S52InstructionKind::LightSector:
            for (const QPointF& at : anchors_)
                Sector(at, instruction);
            break;
        case S52InstructionKind::ContourLabel:
            ContourLabel(instruction);
            break;
        case S52InstructionKind::Conditional:
            break;
        }
    }

private:
    const QPainterPath& AreaPath() const { return areaPath_; }

    const std::vector<QPolygonF>& Lines() const { return lines_; }

    double SymbolAngle(const S52Instruction& instruction) const
    {
        if (instruction.rotationAttribute == 0)
            return instruction.rotation;
        AttributeValue value;
        if (object_.Attribute(instruction.rotationAttribute, &value) != kOk)
            return 0.0;
        return canvas_.mapping().ScreenAngle(value.real().value_or(0.0));
    }

    double TextPixelsPerMm() const { return canvas_.pixelsPerMm() * (settings_.smallText ? kSmallTextFactor : 1.0); }

    void Text(QPointF at, const QString& text, const S52TextStyle& style, int colour, bool underline = false)
    {
        if (text.isEmpty())
            return;
        TextItem item{at, text, style, canvas_.colour(colour), TextPixelsPerMm(), underline};
        if (textsTo_ == TextsTo::Companion)
            handed_.push_back(std::move(item));
        else if (textsTo_ == TextsTo::Painter)
            texts_.Draw(canvas_.painter(), item);
    }

    void Sounding(QPointF at, double depth, int colour)
    {
        const SoundingFigures figures = SoundingText(depth, settings_.depthUnit);
        S52TextStyle style;
        style.vjust = 2;
        style.bodySize = kSoundingBodySize;
        TextItem item{at, QString::fromStdString(figures.whole), style, canvas_.colour(colour), TextPixelsPerMm(),
                      figures.drying};
        if (figures.fraction.empty()) {
            texts_.Draw(canvas_.painter(), item);
            return;
        }
        const double gap = canvas_.mm(0.3);
        item.style.hjust = 2;
        item.pivot = at + QPointF(gap, 0);
        texts_.Draw(canvas_.painter(), item);
        item.style.hjust = 3;
        item.style.bodySize = kSoundingFractionSize;
        item.pivot = at + QPointF(gap, canvas_.mm(0.9));
        item.text = QString::fromStdString(figures.fraction);
        item.underline = false;
        texts_.Draw(canvas_.painter(), item);
    }

    void Sector(QPointF at, const S52Instruction& sector)
    {
        QPainter& p = canvas_.painter();
        const ViewMapping& mapping = canvas_.mapping();
        // The sector limits are bearings towards the light; from the light they point the other way.
        const double from = mapping.ScreenAngle(sector.value + 180.0);
        const double to = mapping.ScreenAngle(sector.value2 + 180.0);
        const double span = std::fmod(to - from + 720.0, 360.0);
        const auto legEnd = [&](double screenAngle) {
            const double radians = screenAngle * std::numbers::pi / 180;
            return at + QPointF(std::sin(radians), -std::cos(radians)) * canvas_.mm(kSectorLegMm);
        };
        p.save();
        p.setRenderHint(QPainter::Antialiasing, true);
        QPen leg(canvas_.colour(kCHBLK), std::max(1.0, canvas_.mm(0.32)), Qt::DashLine);
        p.setPen(leg);
        p.drawLine(at, legEnd(from));
        p.drawLine(at, legEnd(to));
        const double r = canvas_.mm(kSectorRadiusMm);
        const QRectF circle(at.x() - r, at.y() - r, 2 * r, 2 * r);
        const int start = int(std::lround((90.0 - from) * 16)), length = -int(std::lround(span * 16));
        p.setPen(QPen(canvas_.colour(kCHBLK), canvas_.mm(4 * 0.32), Qt::SolidLine, Qt::FlatCap));
        p.drawArc(circle, start, length);
        p.setPen(QPen(canvas_.colour(sector.colour), canvas_.mm(2 * 0.32), Qt::SolidLine, Qt::FlatCap));
        p.drawArc(circle, start, length);
        p.restore();
    }

    void ContourLabel(const S52Instruction& label)
    {
        if (object_.Kind() != kGeometryLine || anchors_.empty())
            return;
        const SoundingFigures figures = SoundingText(label.value, settings_.depthUnit);
        S52TextStyle style;
        style.vjust = 2;
        style.bodySize = kContourLabelSize;
        const std::string text = figures.whole + (figures.fraction.empty() ? "" : "." + figures.fraction);
        Text(anchors_.front(), QString::fromStdString(text), style, label.colour);
    }

    ChartCanvas& canvas_;
    TextsTo textsTo_;
    std::vector<TextItem>& handed_;
    const PortrayalSettings& settings_;
    TextPainter& texts_;
    SymbolPainter& symbols_;
    const ChartObject& object_;
    const QPainterPath& areaPath_;
    const std::vector<QPolygonF>& lines_;
    const std::vector<QPointF>& anchors_;
};

}  // namespace

ChartDrawing::ChartDrawing(const DrawBlock& block, const ParameterList& parameters,
                           const std::array<QColor, 63>& colours, double pixelsPerMm, DrawingCaches& caches)
    : block_(block), parameters_(parameters), colours_(colours), pixelsPerMm_(pixelsPerMm), caches_(caches)
{
}

HResult ChartDrawing::Draw(ObjectEnumerator& objects)
{
    if (!block_.painter || !block_.projection)
        return kInvalidArgument;
    const ChartDictionary* dictionary = ChartDictionary::Shared();
    if (!dictionary)
        return kFail;
    const std::vector<std::vector<S52Instruction>>& rows = ParsedRows(*dictionary);
    const PortrayalSettings settings = PortrayalSettings::From(parameters_);
    ProjectionBlock projection;
    block_.projection->GetBlock(&projection);

    // The objects to portray, their rows, and what the safety contour and the dangers need.
    std::vector<std::pair<ChartObject, int>> candidates;
    std::optional<double> safetyContour;
    DepthAreas depthAreas;
    ChartObject object;
    objects.Reset();
    while (objects.Next(&object) == kOk) {
        if (BeyondMinimumScale(object, projection.scale) ||
            (object.UsageBand() == 0 && projection.scale < kWorldBaseFinestScale))
            continue;
        if (object.ClassCode() == s57class::M_QUAL && !settings.dataQuality)
            continue;
        const int row = FindS52LookupRow(object, TableOf(object.Kind(), settings));
        if (row < 0)
            continue;
        if (const std::optional<double> contour = ContourDepthOf(object);
            contour && *contour >= settings.safetyContour && (!safetyContour || *contour < *safetyContour))
            safetyContour = contour;
        if (object.ClassCode() == s57class::DEPARE && object.Kind() == kGeometryArea)
            depthAreas.Add(object);
        candidates.emplace_back(object, row);
    }

    const ProcedureContext context{settings, safetyContour,
                                   [&](const cmgbase::GeoPoint& p) { return depthAreas.At(p); }};
    std::vector<std::optional<DrawItem>> portrayed(candidates.size());
    ForEachOnAllCores(candidates.size(), [&](size_t i) {
        const auto& [candidate, row] = candidates[i];
        ObjectPortrayal portrayal;
        portrayal.category = kS52LookupRows[row].category;
        portrayal.priority = kS52LookupRows[row].priority;
        for (const S52Instruction& instruction : rows[row]) {
            if (instruction.kind == S52InstructionKind::Conditional)
                RunS52Procedure(instruction.name, candidate, context, portrayal);
            else
                portrayal.instructions.push_back(instruction);
        }
        if (portrayal.category <= settings.widestCategory && !portrayal.instructions.empty())
            portrayed[i] = DrawItem{portrayal.priority, &candidate, std::move(portrayal)};
    });
    std::vector<DrawItem> items;
    items.reserve(candidates.size());
    for (std::optional<DrawItem>& item : portrayed)
        if (item)
            items.push_back(std::move(*item));
    std::stable_sort(items.begin(), items.end(),
                     [](const DrawItem& a, const DrawItem& b) { return a.priority < b.priority; });

    QPainter& painter = *block_.painter;
    const QTransform deviceToPixel = painter.combinedTransform();
    const QRectF window = deviceToPixel.mapRect(QRectF(QPointF(block_.window.left, block_.window.top),
                                                       QPointF(block_.window.right, block_.window.bottom)))
                              .normalized();
    painter.save();
    painter.resetTransform();
    // Areas tile without seams and lines stay fast when drawn unsmoothed; symbols and texts come
    // smoothed from their images.
    painter.setRenderHint(QPainter::Antialiasing, false);
    const ViewMapping mapping(*block_.projection, deviceToPixel);
    const ChartCanvas canvas(painter, mapping, colours_, pixelsPerMm_, window);
    const double reach = canvas.mm(kSymbolReachMm);
    const QRectF visible = window.adjusted(-reach, -reach, reach, reach);

    // Which objects may show, the pixels of the lines and areas among them, the shapes of their
    // lines and where their symbols and texts go: the largest parts of a draw that need no painter.
    struct Prepared {
        bool mayShow = false;
        // The rows the object's drawing may take; the band of the first hands over its texts.
        double firstRow = 0, lastRow = 0;
        std::vector<TextItem> texts;  // handed over for the companion
        std::vector<QPolygonF> lines;
        QPainterPath area;  // the rings of an area
        std::vector<LineShape> lineShapes;  // by instruction; empty but for lines
        std::vector<QPointF> anchors;  // for objects drawn at their AnchorsOf
    };
    const auto prepareLines = [&](const ChartObject& object, const std::vector<S52Instruction>& instructions,
                                  Prepared& made) {
        const RingSet parts = object.Geometry();
        for (size_t part = 0; part < parts.size(); ++part)
            canvas.addPolylines(parts[part], object.Kind() == kGeometryArea, made.lines);
        if (object.Kind() == kGeometryArea) {
            // The rings are the boundary lines: they are put to pixels once for both.
            made.area.setFillRule(Qt::OddEvenFill);
            for (const QPolygonF& ring : made.lines)
                made.area.addPolygon(ring);
            // Kept in the path for the bands, which only read them.
            made.area.boundingRect();
            made.area.controlPointRect();
        }
        for (size_t j = 0; j < instructions.size(); ++j)
            if (IsLine(instructions[j]))
                made.lineShapes[j] =
                    canvas.lineShape(made.lines, PenOf(instructions[j]), object.Kind() == kGeometryArea);
    };
    std::vector<Prepared> prepared(items.size());
    ForEachOnAllCores(items.size(), [&](size_t i) {
        const ChartObject& object = *items[i].object;
        Prepared& made = prepared[i];
        const PixelBox box = PixelBoxOf(object, mapping);
        made.mayShow = box.Meets(visible);
        const std::vector<S52Instruction>& instructions = items[i].portrayal.instructions;
        double reachMm = 0;
        for (const S52Instruction& instruction : instructions)
            reachMm = std::max(reachMm, ReachMm(instruction, block_.companion != nullptr));
        const double objectReach = canvas.mm(reachMm);
        made.firstRow = std::clamp(box.top - objectReach, double(INT_MIN), double(INT_MAX - 1));
        made.lastRow = std::clamp(box.bottom + objectReach, double(INT_MIN), double(INT_MAX - 1));
        if (!made.mayShow)
            return;
        made.lineShapes.resize(instructions.size());
        if (object.Kind() == kGeometryLine || object.Kind() == kGeometryArea)
            prepareLines(object, instructions, made);
        if (std::any_of(instructions.begin(), instructions.end(), IsPlacedAtAnchors))
            made.anchors = AnchorsOf(object, made.lines, made.area, canvas);
    });

    // A band draws the objects that may reach its rows, with paths of its own but in the first band:
    // a painter keeps the form it makes of a path in the path's shared data, which two threads must
    // not build at once. (The bounds kept there too were worked out beforehand.)
    const int pictureRows = std::clamp(int(std::ceil(window.bottom())), 0, 1 << 16);
    const auto paint = [&](size_t begin, size_t end) {
        // The work of a row: the objects that may reach it.
        std::vector<double> rowWork(size_t(pictureRows) + 1);
        for (size_t i = begin; i < end; ++i)
            if (prepared[i].mayShow) {
                rowWork[size_t(std::clamp(prepared[i].firstRow, 0.0, double(pictureRows)))] += 1;
                rowWork[size_t(std::clamp(prepared[i].lastRow + 1, 0.0, double(pictureRows)))] -= 1;
            }
        std::partial_sum(rowWork.begin(), rowWork.end(), rowWork.begin());
        PaintInBands(painter, [&](const PaintBand& band) {
            ChartCanvas bandCanvas(band.painter, mapping, colours_, pixelsPerMm_, window);
            BandCaches& bandCaches = caches_[size_t(band.index)];
            const auto own = [&](const QPainterPath& path) { return band.index == 0 ? path : OwnCopy(path); };
            for (size_t i = begin; i < end; ++i) {
                Prepared& made = prepared[i];
                if (!made.mayShow || !band.Meets(made.firstRow, made.lastRow))
                    continue;
                const TextsTo textsTo = !block_.companion            ? TextsTo::Painter
                                        : band.Holds(made.firstRow) ? TextsTo::Companion
                                                                    : TextsTo::Nowhere;
                const QPainterPath area = own(made.area);
                ObjectPainter objectPainter(bandCanvas, textsTo, made.texts, settings, bandCaches, *items[i].object,
                                            made.lines, area, made.anchors);
                const std::vector<S52Instruction>& instructions = items[i].portrayal.instructions;
                for (size_t j = 0; j < instructions.size(); ++j) {
                    const LineShape& shape = made.lineShapes[j];
                    if (band.index == 0 || shape.outline.isEmpty())
                        objectPainter.Draw(instructions[j], shape);
                    else
                        objectPainter.Draw(instructions[j], LineShape{OwnCopy(shape.outline), {}});
                }
            }
        }, BandDevice::Rows, rowWork);
    };
    const size_t fills = size_t(std::partition_point(items.begin(), items.end(), [](const DrawItem& item) {
                                    return item.priority <= kAreaFillPriority;
                                }) - items.begin());
    paint(0, fills);
    if (block_.companion) {
        painter.save();
        painter.setTransform(deviceToPixel);
        block_.companion->DrawUnderlays(painter, block_);
        painter.restore();
    }
    paint(fills, items.size());
    painter.restore();
    if (block_.companion)
        for (Prepared& made : prepared)
            for (TextItem& text : made.texts)
                block_.companion->Defer(std::move(text));
    return kOk;
}

}  // namespace chartengine
