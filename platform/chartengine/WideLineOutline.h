#pragma once
// Lines wider than a pixel as outlines to fill, and dashed lines as their dashes. The painter strokes a wide pen by building such
// outlines with its general stroker, which works out every join by angles; this builds outlines
// of the same shape for flat caps and bevel joins by products of vectors, with fewer corners on
// the inner side of a turn. Filled, they cover the painter's pixels, bar one now and then whose
// centre lies on an inner corner's edge to within a thousandth of a pixel. Each piece (the
// line, or each dash of it) runs out along one side of the line and back along the other; the
// outlines are filled by the winding rule in one go, as the painter fills them. Dashes run on
// along the whole line, through its vertices and through the parts away from the visible
// rectangle (the painter's dasher may lose a fraction of a dash there); dashes that lie wholly
// away from it are left out.

#include <QPainterPath>
#include <QPolygonF>
#include <QRectF>

#include <span>
#include <vector>

namespace chartengine {

// The outline of the line (closed: its last point joins its first) drawn width pixels wide;
// dashes: the lengths in pixels of dash, gap, dash, gap..., empty for a solid line.
void AddWideLineOutline(QPainterPath& outline, const QPolygonF& line, bool closed, double width,
                        std::span<const double> dashes, const QRectF& visible);

// The dashes of the line as polylines to draw solid, cut as the outlines' dashes are: the phase
// runs on through vertices and through parts away from the visible rectangle, so that the dashes
// fall alike wherever a painter's clip cuts the line.
void AddLineDashes(std::vector<QPolygonF>& pieces, const QPolygonF& line, bool closed, std::span<const double> dashes,
                   const QRectF& visible);

}  // namespace chartengine
