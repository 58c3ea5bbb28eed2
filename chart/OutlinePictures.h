#pragma once
// Outlines of straight strokes (a closed polygon, an open polyline or a line) or circles in one
// pen. The overlays repeat such shapes by the thousand, a few per target; each shape is stroked
// once into a picture and its pixels copied after, which gives the same pixels as stroking it in
// place whenever the canvas draws plainly: no transform, no clip, no smoothing, full opacity, the
// source laid over the destination, an opaque solid pen, the whole picture on the canvas.
// Otherwise the shape is stroked in place.

#include <QPen>
#include <QPolygon>

class QPainter;

// The shape, in pixels of the canvas, outlined in pen with no fill; the pen stays in force and
// the brush becomes none. Shapes are kept by their form relative to `anchor`, so that the same
// shape elsewhere is copied from the same picture.
void DrawOutline(QPainter& canvas, const QPen& pen, const QPolygon& shape, bool closed, QPoint anchor);

// The circle of radius pixels round centre, as QPainter::drawEllipse(centre, radius, radius)
// outlines it in pen with no fill; the pen stays in force and the brush becomes none.
void DrawCircleOutline(QPainter& canvas, const QPen& pen, QPoint centre, int radius);

// The line from `from` to `to`, both ends included, as QPainter::drawLine draws it in pen; the
// pen stays in force, the brush as it was. Lines are kept by their far end relative to `from`.
void DrawLineOutline(QPainter& canvas, const QPen& pen, QPoint from, QPoint to);
