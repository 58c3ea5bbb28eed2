#include "chart/OutlinePictures.h"

#include "chart/OpaqueRuns.h"
#include "platform/chartengine/PaintBands.h"
#include "platform/system/ApplicationEnd.h"

#include <QHash>
#include <QImage>
#include <QPainter>

#include <algorithm>
#include <chrono>
#include <optional>

// A stroked outline, kept as its opaque runs. An outline with partly transparent pixels keeps
// its picture instead. Its top-left pixel lies where its box (Box) does.
struct OutlinePicture {
    std::optional<OpaqueRuns> runs;
    QImage image;
};

namespace {

// The overlays run all watch long: the pictures kept are bounded. A chart full of targets draws
// four or five shapes for each of them.
constexpr qsizetype MostOutlines = 16384;

using Shape = PlacedOutline::Shape;

struct OutlineKey {
    Shape shape = Shape::Polygon;
    QPolygon form;   // the points relative to the anchor
    QPoint end;      // of a line, relative to its start, the anchor
    int radius = 0;  // of a circle round the anchor
    QRgb colour = 0;
    qreal width = 0;
    Qt::PenCapStyle cap = Qt::SquareCap;
    Qt::PenJoinStyle join = Qt::BevelJoin;
    qreal miterLimit = 0;
    bool cosmetic = false;

    bool operator==(const OutlineKey&) const = default;
};

size_t qHash(const OutlineKey& key, size_t seed)
{
    size_t points = seed;
    for (const QPoint& p : key.form)
        points = qHashMulti(points, p.x(), p.y());
    return qHashMulti(points, int(key.shape), key.end.x(), key.end.y(), key.radius, key.colour, key.width,
                      int(key.cap), int(key.join), key.miterLimit, key.cosmetic);
}

bool DrawsPlainly(const QPainter& canvas, const QPen& pen)
{
    return canvas.combinedTransform().type() == QTransform::TxNone &&
           !canvas.testRenderHint(QPainter::Antialiasing) && canvas.opacity() == 1.0 &&
           canvas.compositionMode() == QPainter::CompositionMode_SourceOver && !canvas.hasClipping() &&
           pen.style() == Qt::SolidLine && pen.brush().style() == Qt::SolidPattern && pen.color().alpha() == 255;
}

// The shape with its anchor at origin.
void Stroke(QPainter& canvas, Shape shape, const QPolygon& form, QPoint end, int radius, QPoint origin)
{
    switch (shape) {
    case Shape::Circle:
        canvas.drawEllipse(origin, radius, radius);
        break;
    case Shape::Polygon:
        canvas.drawPolygon(form.translated(origin));
        break;
    case Shape::Polyline:
        canvas.drawPolyline(form.translated(origin));
        break;
    case Shape::Line:
        canvas.drawLine(origin, origin + end);
        break;
    }
}

// The pixels round the anchor that the key's shape may cover: room for the pen's half width and
// its longest miter on every side.
QRect Box(const OutlineKey& key, const QPen& pen)
{
    const int margin = int(pen.widthF() * std::max<qreal>(pen.miterLimit(), 1.0)) + 2;
    QRect shape;
    if (key.shape == Shape::Circle)
        shape = QRect(-key.radius, -key.radius, 2 * key.radius + 1, 2 * key.radius + 1);
    else if (key.shape == Shape::Line)
        shape = QRect(QPoint(0, 0), key.end).normalized();
    else
        shape = key.form.boundingRect();
    return shape.adjusted(-margin, -margin, margin, margin);
}

// The time spent making new pictures is held within a share of every spell. The first frame
// after a change of scale meets thousands of new shapes: making all their pictures at once would
// hold that frame up, so past the share the shapes are stroked in place, which looks the same,
// and their pictures are made over the next frames.
class PictureBudget {
public:
    bool mayMake()
    {
        const auto now = std::chrono::steady_clock::now();
        if (now - spellStart_ >= Spell) {
            spellStart_ = now;
            spent_ = {};
        }
        return spent_ < Share;
    }
    void spend(std::chrono::steady_clock::duration time) { spent_ += time; }

private:
    static constexpr std::chrono::steady_clock::duration Spell = std::chrono::milliseconds(100);
    static constexpr std::chrono::steady_clock::duration Share = std::chrono::milliseconds(4);
    std::chrono::steady_clock::time_point spellStart_;
    std::chrono::steady_clock::duration spent_{};
};

// The picture of the shape; none while no new picture may be made. Pictures are shared with
// the outlines placed from them, which keep them while the store lets them go.
std::shared_ptr<const OutlinePicture> Picture(const OutlineKey& key, const QPen& pen)
{
    static platform::UntilApplicationEnd<QHash<OutlineKey, std::shared_ptr<const OutlinePicture>>> cache;
    static PictureBudget budget;
    auto& pictures = *cache;
    if (const auto found = pictures.constFind(key); found != pictures.cend())
        return *found;
    if (!budget.mayMake())
        return nullptr;
    const auto start = std::chrono::steady_clock::now();
    if (pictures.size() >= MostOutlines)
        pictures.clear();
    const QRect box = Box(key, pen);
    QImage image(box.size(), QImage::Format_ARGB32_Premultiplied);
    image.fill(Qt::transparent);
    QPainter painter(&image);
    painter.setPen(pen);
    painter.setBrush(Qt::NoBrush);
    Stroke(painter, key.shape, key.form, key.end, key.radius, -box.topLeft());
    painter.end();
    auto picture = std::make_shared<OutlinePicture>(OutlinePicture{OpaqueRuns::Of(image), QImage()});
    if (!picture->runs)
        picture->image = std::move(image);
    pictures.insert(key, picture);
    budget.spend(std::chrono::steady_clock::now() - start);
    return picture;
}

}  // namespace

PlacedOutline::PlacedOutline(const QPainter& canvas, const QPen& pen, Shape shape, const QPolygon& form, QPoint end,
                             int radius, QPoint anchor)
    : shape_(shape), form_(form), end_(end), radius_(radius), pen_(pen), anchor_(anchor)
{
    const OutlineKey key{shape,        form,           end,             radius,           pen.color().rgba(),
                         pen.widthF(), pen.capStyle(), pen.joinStyle(), pen.miterLimit(), pen.isCosmetic()};
    area_ = Box(key, pen).translated(anchor);
    // A painter fills a dashed pen's pattern into the pen's shared data when it first strokes
    // with it: filled here, before the threads of the bands may stroke with it at once.
    pen_.dashPattern();
    if (!DrawsPlainly(canvas, pen))
        return;
    picture_ = Picture(key, pen);
    // A thin pen's line that leaves the canvas is cut at its edge and stepped from there, not
    // always onto the same pixels: such a shape is stroked in place.
    if (!QRect(0, 0, canvas.device()->width(), canvas.device()->height()).contains(area_))
        picture_ = nullptr;
}

void PlacedOutline::Draw(QPainter& canvas) const
{
    TakePen(canvas);
    if (!Copy(canvas, nullptr))
        Stroke(canvas, shape_, form_, end_, radius_, anchor_);
}

// The bands share the pens of the outlines, and a painter that takes a pen counts it: a band's
// painter takes it only to stroke.
void PlacedOutline::Draw(const chartengine::PaintBand& band) const
{
    if (Copy(band.painter, &band))
        return;
    chartengine::StrokeOnBand(band, pen_, area_, [&](QPainter& painter) {
        TakePen(painter);
        Stroke(painter, shape_, form_, end_, radius_, anchor_);
    });
}

void PlacedOutline::TakePen(QPainter& canvas) const
{
    canvas.setPen(pen_);
    if (shape_ != Shape::Line)
        canvas.setBrush(Qt::NoBrush);
}

bool PlacedOutline::Copy(QPainter& canvas, const chartengine::PaintBand* band) const
{
    if (!picture_)
        return false;
    if (!picture_->runs) {
        canvas.drawImage(area_.topLeft(), picture_->image);
        return true;
    }
    return band ? picture_->runs->CopyOnto(canvas, area_.topLeft(), band->top, band->bottom)
                : picture_->runs->CopyOnto(canvas, area_.topLeft());
}

PlacedOutline PlaceOutline(const QPainter& canvas, const QPen& pen, const QPolygon& shape, bool closed, QPoint anchor)
{
    return {canvas, pen, closed ? Shape::Polygon : Shape::Polyline, shape.translated(-anchor), {}, 0, anchor};
}

PlacedOutline PlaceCircleOutline(const QPainter& canvas, const QPen& pen, QPoint centre, int radius)
{
    return {canvas, pen, Shape::Circle, {}, {}, radius, centre};
}

PlacedOutline PlaceLineOutline(const QPainter& canvas, const QPen& pen, QPoint from, QPoint to)
{
    return {canvas, pen, Shape::Line, {}, to - from, 0, from};
}

void DrawOutline(QPainter& canvas, const QPen& pen, const QPolygon& shape, bool closed, QPoint anchor)
{
    PlaceOutline(canvas, pen, shape, closed, anchor).Draw(canvas);
}

void DrawCircleOutline(QPainter& canvas, const QPen& pen, QPoint centre, int radius)
{
    PlaceCircleOutline(canvas, pen, centre, radius).Draw(canvas);
}

void DrawLineOutline(QPainter& canvas, const QPen& pen, QPoint from, QPoint to)
{
    PlaceLineOutline(canvas, pen, from, to).Draw(canvas);
}
