#pragma once
// Outlines of straight strokes (a closed polygon, an open polyline or a line) or circles in one
// pen. The overlays repeat such shapes by the thousand, a few per target; each shape is stroked
// once into a picture and its pixels copied after, which gives the same pixels as stroking it in
// place whenever the canvas draws plainly: no transform, no clip, no smoothing, full opacity, the
// source laid over the destination, an opaque solid pen, the whole picture on the canvas.
// Otherwise the shape is stroked in place.

#include <QPen>
#include <QPolygon>
#include <QRect>

#include <memory>

class QPainter;
struct OutlinePicture;
namespace chartengine {
struct PaintBand;
}

// An outline placed on a canvas. Its picture is found (or made) by the thread that paints the
// canvas, as it is placed; it is then drawn on that canvas, or on a band of it (PaintBands) by
// any thread.
class PlacedOutline {
public:
    enum class Shape { Polygon, Polyline, Line, Circle };

    PlacedOutline(const QPainter& canvas, const QPen& pen, Shape shape, const QPolygon& form, QPoint end, int radius,
                  QPoint anchor);

    // The pixels of the canvas it may cover.
    QRect area() const { return area_; }

    // The outline in its pen with no fill; the pen stays in force and, but for a line, the brush
    // becomes none. On a band of the canvas that paints the whole image (BandDevice::WholeImage),
    // the band's rows of it.
    void Draw(QPainter& canvas) const;
    void Draw(const chartengine::PaintBand& band) const;

private:
    void TakePen(QPainter& canvas) const;
    // Copies the picture, onto the band's rows of the canvas when there is a band; false when
    // the outline is to be stroked.
    bool Copy(QPainter& canvas, const chartengine::PaintBand* band) const;

    Shape shape_;
    QPolygon form_;  // the points relative to the anchor
    QPoint end_;     // of a line, relative to its start, the anchor
    int radius_;     // of a circle round the anchor
    QPen pen_;
    QPoint anchor_;
    QRect area_;
    std::shared_ptr<const OutlinePicture> picture_;  // none: stroked in place
};

// The shape, in pixels of the canvas, outlined in pen with no fill. Shapes are kept by their
// form relative to `anchor`, so that the same shape elsewhere is copied from the same picture.
PlacedOutline PlaceOutline(const QPainter& canvas, const QPen& pen, const QPolygon& shape, bool closed, QPoint anchor);

// The circle of radius pixels round centre, as QPainter::drawEllipse(centre, radius, radius)
// outlines it in pen with no fill.
PlacedOutline PlaceCircleOutline(const QPainter& canvas, const QPen& pen, QPoint centre, int radius);

// The line from `from` to `to`, both ends included, as QPainter::drawLine draws it in pen. Lines
// are kept by their far end relative to `from`.
PlacedOutline PlaceLineOutline(const QPainter& canvas, const QPen& pen, QPoint from, QPoint to);

// The shapes above placed and drawn at once.
void DrawOutline(QPainter& canvas, const QPen& pen, const QPolygon& shape, bool closed, QPoint anchor);
void DrawCircleOutline(QPainter& canvas, const QPen& pen, QPoint centre, int radius);
void DrawLineOutline(QPainter& canvas, const QPen& pen, QPoint from, QPoint to);
