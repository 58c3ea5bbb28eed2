/*
 * Records overlay shapes as a list of items, each holding its bounding area and one of three shape
 * kinds, then paints them through chartengine in bands of the canvas image. The list is built in
 * drawing order, and each band draws the items in that same order. Pen keeps one pen per colour,
 * width and style for the list's lifetime.
 */
#include "app/chartview/ShapeList.h"

#include "chart/OverlayColours.h"
#include "platform/chartengine/PaintBands.h"

#include <QPainter>

#include <algorithm>

template <class Shape>
void ShapeList::Add(Shape&& shape)
{
    // The area is read before the shape is forwarded into the item, because forwarding may move
    // it.
    const QRect area = shape.area();
    items_.push_back({area, std::forward<Shape>(shape)});
}

void ShapeList::Outline(const QPen& pen, const QPolygon& shape, bool closed, QPoint anchor)
{
    Add(PlaceOutline(canvas_, pen, shape, closed, anchor));
}

void ShapeList::LineOutline(const QPen& pen, QPoint from, QPoint to) { Add(PlaceLineOutline(canvas_, pen, from, to)); }

void ShapeList::CircleOutline(const QPen& pen, QPoint centre, int radius)
{
    Add(PlaceCircleOutline(canvas_, pen, centre, radius));
}

void ShapeList::Line(const QPen& pen, QPoint from, QPoint to) { AddStroke(Stroke::Kind::Line, pen, {from, to}); }

void ShapeList::Polyline(const QPen& pen, const QPolygon& points) { AddStroke(Stroke::Kind::Polyline, pen, points); }

void ShapeList::Polygon(const QPen& pen, const QPolygon& points) { AddStroke(Stroke::Kind::Polygon, pen, points); }

void ShapeList::AddStroke(Stroke::Kind kind, const QPen& pen, const QPolygon& points)
{
    // A painter fills a dashed pen's pattern into the pen's shared data when it first strokes
    // with it: filled here, before the threads of the bands may stroke with it at once.
    pen.dashPattern();
    Add(Stroke{kind, pen, points});
}

const QPen& ShapeList::Pen(const QColor& colour, int32_t width, Qt::PenStyle style)
{
    // The key packs the colour's RGBA into bits 32 to 63, the width into bits 16 to 31 and the
    // style into the low bits. For example, width 2 gives 2 << 16.
    const uint64_t key = uint64_t(colour.rgba()) << 32 | uint64_t(uint16_t(width)) << 16 | uint64_t(style);
    const auto found = pens_.find(key);
    if (found != pens_.end())
        return found->second;
    // The returned reference stays valid as more pens are added, because unordered_map rehashing
    // does not move its elements.
    return pens_.emplace(key, OverlayPen(colour, width, style)).first->second;
}

LabelBoxSize ShapeList::LabelBox(int32_t x, const std::string& text, const QColor& colour, int32_t y)
{
    PlacedLabelBox box(canvas_, x, text, colour, y);
    // The size is taken before the box is moved into the list.
    const LabelBoxSize size = box.size();
    Add(std::move(box));
    return size;
}

QRect ShapeList::Stroke::area() const
{
    // This widens the bounds for joins and caps. For example, width 2 with miter limit 2 gives a
    // margin of 2 × 2 + 2 = 6 pixels.
    const int margin = int(pen.widthF() * std::max<qreal>(pen.miterLimit(), 1.0)) + 2;
    return points.boundingRect().adjusted(-margin, -margin, margin, margin);
}

void ShapeList::Stroke::Draw(const chartengine::PaintBand& band) const
{
    chartengine::StrokeOnBand(band, pen, area(), [&](QPainter& canvas) {
        switch (kind) {
        case Kind::Line:
            canvas.drawLine(points[0], points[1]);
            break;
        case Kind::Polyline:
            canvas.drawPolyline(points);
            break;
        case Kind::Polygon:
            // Polygons are outlined only, whatever brush the band's painter carries.
            canvas.setBrush(Qt::NoBrush);
            canvas.drawPolygon(points);
            break;
        }
    });
}

void ShapeList::Paint() const
{
    chartengine::PaintInBands(
        canvas_,
        [&](const chartengine::PaintBand& band) {
            // Each band tests every item's rows against itself, so an item is drawn only in the
            // bands it touches, in list order.
            for (const Item& item : items_)
                if (band.Meets(item.area.top(), item.area.bottom()))
                    std::visit([&](const auto& shape) { shape.Draw(band); }, item.shape);
        },
        chartengine::BandDevice::WholeImage);
}
