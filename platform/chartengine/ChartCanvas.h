#pragma once
// The surface the S-52 drawing paints on: the painter (in pixels), the mapping of positions to
// pixels, the 63 colours of the view's palette, and the size of a millimetre of symbology in
// pixels (from the symbolization's resolution). It draws the look-up tables' area colours,
// patterns and lines; symbols and texts build on it.

#include "platform/chartengine/GeometryTests.h"
#include "platform/chartengine/S52Instruction.h"
#include "platform/chartengine/ViewMapping.h"

#include <QColor>
#include <QList>
#include <QPainterPath>
#include <QPolygonF>
#include <QRectF>

#include <array>
#include <cstdint>
#include <string_view>
#include <vector>

class QPainter;

namespace chartengine {

// A line's pen: its style, its width in units of 0.32 mm and its colour token.
struct LinePen {
    S52LineStyle style;
    int width;
    int colour;
};

// What a line instruction draws in place of its lines: the outline a pen wider than a pixel
// fills, or the dashes of a dashed or dotted pen of a pixel. Both are empty for a solid pen of a
// pixel, which draws the lines themselves.
struct LineShape {
    QPainterPath outline;
    std::vector<QPolygonF> dashes;
};

// A complex line of the tables as the styled line nearest to it.
LinePen ComplexLinePen(std::string_view name);

class ChartCanvas {
public:
    ChartCanvas(QPainter& painter, const ViewMapping& mapping, const std::array<QColor, 63>& colours,
                double pixelsPerMm, const QRectF& window);

    QPainter& painter() const { return painter_; }
    const ViewMapping& mapping() const { return mapping_; }
    const QRectF& window() const { return window_; }
    double mm(double millimetres) const { return millimetres * pixelsPerMm_; }
    double pixelsPerMm() const { return pixelsPerMm_; }
    const std::array<QColor, 63>& colours() const { return colours_; }
    // Differs between two sets of colours (a hash of them).
    uint64_t colourKey() const { return colourKey_; }
    // The colour of a token, 0 opaque to 3 (a quarter left) transparency.
    QColor colour(int token, int transparency = 0) const;

    // The pixels of a line or ring (closed), thinned, added to lines: in parts where it crosses the
    // meridian opposite the view centre (OppositeMeridian.h). Safe to call from several threads at
    // once.
    void addPolylines(Ring ring, bool closed, std::vector<QPolygonF>& lines) const;

    void fill(const QPainterPath& area, int colour, int transparency);
    void pattern(const QPainterPath& area, std::string_view name);
    // The shape of lines (or area boundaries, closed) drawn with the pen. Safe to make on several
    // threads at once.
    LineShape lineShape(const std::vector<QPolygonF>& lines, const LinePen& pen, bool closed) const;
    // Draws the lines with the pen; shape: their lineShape(lines, pen, closed).
    void stroke(const std::vector<QPolygonF>& lines, const LinePen& pen, bool closed, const LineShape& shape);

private:
    double linePixels(int width) const;
    QList<qreal> dashPattern(S52LineStyle style, double pixels) const;

    QPainter& painter_;
    ViewMapping mapping_;
    std::array<QColor, 63> colours_;
    double pixelsPerMm_;
    QRectF window_;
    uint64_t colourKey_ = 0;
};

}  // namespace chartengine
