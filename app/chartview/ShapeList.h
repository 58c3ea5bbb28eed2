#pragma once
// Shapes the dynamic overlay draws by the thousand (the targets' symbols, vectors, tracks and
// labels), taken down in the order they are drawn by the thread that paints the canvas, which
// also finds their pictures; then painted on the canvas in bands on all cores, each band reading
// nothing but the list.

#include "chart/OutlinePictures.h"
#include "chart/OverlayPrimitives.h"

#include <QPen>
#include <QPolygon>

#include <cstdint>
#include <string>
#include <unordered_map>
#include <variant>
#include <vector>

class QPainter;

class ShapeList {
public:
    // The shapes are for canvas, which takes the label font with the first label.
    explicit ShapeList(QPainter& canvas) : canvas_(canvas) {}
    ShapeList(const ShapeList&) = delete;
    ShapeList& operator=(const ShapeList&) = delete;

    // As DrawOutline, DrawLineOutline and DrawCircleOutline draw them.
    void Outline(const QPen& pen, const QPolygon& shape, bool closed, QPoint anchor);
    void LineOutline(const QPen& pen, QPoint from, QPoint to);
    void CircleOutline(const QPen& pen, QPoint centre, int radius);

    // Stroked in place in pen as QPainter draws them, with no fill.
    void Line(const QPen& pen, QPoint from, QPoint to);
    void Polyline(const QPen& pen, const QPolygon& points);
    void Polygon(const QPen& pen, const QPolygon& points);

    // OverlayPen(colour, width, style), made once for the list: thousands of shapes share a few
    // dozen pens, and each pen made is one more to free.
    const QPen& Pen(const QColor& colour, int32_t width, Qt::PenStyle style = Qt::SolidLine);

    // As DrawLabelBox draws it.
    LabelBoxSize LabelBox(int32_t x, const std::string& text, const QColor& colour, int32_t y);

    // Paints the shapes in their order on the canvas, in bands of its image on all cores.
    void Paint() const;

private:
    struct Stroke {
        enum class Kind { Line, Polyline, Polygon } kind;
        QPen pen;
        QPolygon points;  // a line's two ends

        QRect area() const;
        void Draw(const chartengine::PaintBand& band) const;
    };
    struct Item {
        QRect area;
        std::variant<PlacedOutline, Stroke, PlacedLabelBox> shape;
    };

    template <class Shape>
    void Add(Shape&& shape);
    void AddStroke(Stroke::Kind kind, const QPen& pen, const QPolygon& points);

    QPainter& canvas_;
    std::unordered_map<uint64_t, QPen> pens_;  // by colour, width and style
    std::vector<Item> items_;
};
