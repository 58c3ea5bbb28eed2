#include "chart/OutlinePictures.h"

#include <QHash>
#include <QImage>
#include <QPainter>

#include <algorithm>

namespace {

// The overlays run all watch long: the pictures kept are bounded.
constexpr qsizetype MostOutlines = 4096;

struct OutlineKey {
    QPolygon form;  // the points relative to the anchor
    int radius = 0;  // of a circle round the anchor, when there are no points
    QRgb colour = 0;
    qreal width = 0;
    Qt::PenCapStyle cap = Qt::SquareCap;
    Qt::PenJoinStyle join = Qt::BevelJoin;
    qreal miterLimit = 0;
    bool cosmetic = false;
    bool closed = false;

    bool operator==(const OutlineKey&) const = default;
};

size_t qHash(const OutlineKey& key, size_t seed)
{
    size_t points = seed;
    for (const QPoint& p : key.form)
        points = qHashMulti(points, p.x(), p.y());
    return qHashMulti(points, key.radius, key.colour, key.width, int(key.cap), int(key.join), key.miterLimit, key.cosmetic,
                      key.closed);
}

// A stroked outline and where its picture's top-left pixel lies from the anchor.
struct OutlinePicture {
    QImage image;
    QPoint offset;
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
    if (key.form.isEmpty())
        canvas.drawEllipse(origin, key.radius, key.radius);
    else if (key.closed)
        canvas.drawPolygon(key.form.translated(origin));
    else
        canvas.drawPolyline(key.form.translated(origin));
}

const OutlinePicture& Picture(const OutlineKey& key, const QPen& pen)
{
    static QHash<OutlineKey, OutlinePicture> pictures;
    if (const auto found = pictures.constFind(key); found != pictures.cend())
        return *found;
    if (pictures.size() >= MostOutlines)
        pictures.clear();
    // Room for the pen's half width and its longest miter on every side.
    const int margin = int(pen.widthF() * std::max<qreal>(pen.miterLimit(), 1.0)) + 2;
    const QRect shape = key.form.isEmpty() ? QRect(-key.radius, -key.radius, 2 * key.radius + 1, 2 * key.radius + 1)
                                           : key.form.boundingRect();
    const QRect box = shape.adjusted(-margin, -margin, margin, margin);
    OutlinePicture picture{QImage(box.size(), QImage::Format_ARGB32_Premultiplied), box.topLeft()};
    picture.image.fill(Qt::transparent);
    QPainter painter(&picture.image);
    painter.setPen(pen);
    painter.setBrush(Qt::NoBrush);
    Stroke(painter, key, -box.topLeft());
    painter.end();
    return *pictures.insert(key, std::move(picture));
}

}  // namespace

namespace {

void Draw(QPainter& canvas, const QPen& pen, const OutlineKey& key, QPoint anchor)
{
    canvas.setPen(pen);
    canvas.setBrush(Qt::NoBrush);
    if (!DrawsPlainly(canvas, pen)) {
        Stroke(canvas, key, anchor);
        return;
    }
    const OutlinePicture& picture = Picture(key, pen);
    const QRect placed(anchor + picture.offset, picture.image.size());
    // A thin pen's line that leaves the canvas is cut at its edge and stepped from there, not
    // always onto the same pixels: such a shape is stroked in place.
    if (!QRect(0, 0, canvas.device()->width(), canvas.device()->height()).contains(placed)) {
        Stroke(canvas, key, anchor);
        return;
    }
    canvas.drawImage(placed.topLeft(), picture.image);
}

OutlineKey KeyOf(const QPen& pen, const QPolygon& form, int radius, bool closed)
{
    return {form, radius, pen.color().rgba(), pen.widthF(), pen.capStyle(), pen.joinStyle(), pen.miterLimit(),
            pen.isCosmetic(), closed};
}

}  // namespace

void DrawOutline(QPainter& canvas, const QPen& pen, const QPolygon& shape, bool closed, QPoint anchor)
{
    Draw(canvas, pen, KeyOf(pen, shape.translated(-anchor), 0, closed), anchor);
}

void DrawCircleOutline(QPainter& canvas, const QPen& pen, QPoint centre, int radius)
{
    Draw(canvas, pen, KeyOf(pen, {}, radius, true), centre);
}
