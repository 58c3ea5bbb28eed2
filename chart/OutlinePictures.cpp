#include "chart/OutlinePictures.h"

#include "chart/OpaqueRuns.h"

#include <QHash>
#include <QImage>
#include <QPainter>

#include <algorithm>
#include <chrono>
#include <optional>

namespace {

// The overlays run all watch long: the pictures kept are bounded. A chart full of targets draws
// four or five shapes for each of them.
constexpr qsizetype MostOutlines = 16384;

enum class Shape { Polygon, Polyline, Line, Circle };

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

// A stroked outline, kept as its opaque runs, and where its picture's top-left pixel lies from
// the anchor. An outline with partly transparent pixels keeps its picture instead.
struct OutlinePicture {
    std::optional<OpaqueRuns> runs;
    QImage image;
    QPoint offset;
    QSize size;
};

bool DrawsPlainly(const QPainter& canvas, const QPen& pen)
{
    return canvas.combinedTransform().type() == QTransform::TxNone &&
           !canvas.testRenderHint(QPainter::Antialiasing) && canvas.opacity() == 1.0 &&
           canvas.compositionMode() == QPainter::CompositionMode_SourceOver && !canvas.hasClipping() &&
           pen.style() == Qt::SolidLine && pen.brush().style() == Qt::SolidPattern && pen.color().alpha() == 255;
}

// The key's shape with its anchor at origin.
void Stroke(QPainter& canvas, const OutlineKey& key, QPoint origin)
{
    switch (key.shape) {
    case Shape::Circle:
        canvas.drawEllipse(origin, key.radius, key.radius);
        break;
    case Shape::Polygon:
        canvas.drawPolygon(key.form.translated(origin));
        break;
    case Shape::Polyline:
        canvas.drawPolyline(key.form.translated(origin));
        break;
    case Shape::Line:
        canvas.drawLine(origin, origin + key.end);
        break;
    }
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

// The picture of the shape; none while no new picture may be made.
const OutlinePicture* Picture(const OutlineKey& key, const QPen& pen)
{
    static QHash<OutlineKey, OutlinePicture> pictures;
    static PictureBudget budget;
    if (const auto found = pictures.constFind(key); found != pictures.cend())
        return &*found;
    if (!budget.mayMake())
        return nullptr;
    const auto start = std::chrono::steady_clock::now();
    if (pictures.size() >= MostOutlines)
        pictures.clear();
    // Room for the pen's half width and its longest miter on every side.
    const int margin = int(pen.widthF() * std::max<qreal>(pen.miterLimit(), 1.0)) + 2;
    QRect shape;
    if (key.shape == Shape::Circle)
        shape = QRect(-key.radius, -key.radius, 2 * key.radius + 1, 2 * key.radius + 1);
    else if (key.shape == Shape::Line)
        shape = QRect(QPoint(0, 0), key.end).normalized();
    else
        shape = key.form.boundingRect();
    const QRect box = shape.adjusted(-margin, -margin, margin, margin);
    QImage image(box.size(), QImage::Format_ARGB32_Premultiplied);
    image.fill(Qt::transparent);
    QPainter painter(&image);
    painter.setPen(pen);
    painter.setBrush(Qt::NoBrush);
    Stroke(painter, key, -box.topLeft());
    painter.end();
    OutlinePicture picture{OpaqueRuns::Of(image), QImage(), box.topLeft(), box.size()};
    if (!picture.runs)
        picture.image = std::move(image);
    const OutlinePicture* made = &*pictures.insert(key, std::move(picture));
    budget.spend(std::chrono::steady_clock::now() - start);
    return made;
}

}  // namespace

namespace {

void Draw(QPainter& canvas, const QPen& pen, const OutlineKey& key, QPoint anchor)
{
    canvas.setPen(pen);
    if (key.shape != Shape::Line)
        canvas.setBrush(Qt::NoBrush);
    if (!DrawsPlainly(canvas, pen)) {
        Stroke(canvas, key, anchor);
        return;
    }
    const OutlinePicture* picture = Picture(key, pen);
    if (!picture) {
        Stroke(canvas, key, anchor);
        return;
    }
    const QRect placed(anchor + picture->offset, picture->size);
    // A thin pen's line that leaves the canvas is cut at its edge and stepped from there, not
    // always onto the same pixels: such a shape is stroked in place.
    if (!QRect(0, 0, canvas.device()->width(), canvas.device()->height()).contains(placed)) {
        Stroke(canvas, key, anchor);
        return;
    }
    if (picture->runs) {
        if (!picture->runs->CopyOnto(canvas, placed.topLeft()))
            Stroke(canvas, key, anchor);
        return;
    }
    canvas.drawImage(placed.topLeft(), picture->image);
}

OutlineKey KeyOf(const QPen& pen, Shape shape, const QPolygon& form, QPoint end, int radius)
{
    return {shape, form, end, radius, pen.color().rgba(), pen.widthF(), pen.capStyle(), pen.joinStyle(),
            pen.miterLimit(), pen.isCosmetic()};
}

}  // namespace

void DrawOutline(QPainter& canvas, const QPen& pen, const QPolygon& shape, bool closed, QPoint anchor)
{
    Draw(canvas, pen, KeyOf(pen, closed ? Shape::Polygon : Shape::Polyline, shape.translated(-anchor), {}, 0), anchor);
}

void DrawCircleOutline(QPainter& canvas, const QPen& pen, QPoint centre, int radius)
{
    Draw(canvas, pen, KeyOf(pen, Shape::Circle, {}, {}, radius), centre);
}

void DrawLineOutline(QPainter& canvas, const QPen& pen, QPoint from, QPoint to)
{
    Draw(canvas, pen, KeyOf(pen, Shape::Line, {}, to - from, 0), from);
}
