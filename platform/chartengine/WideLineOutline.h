#pragma once
// Lines wider than a pixel as outlines to fill. The painter strokes a wide pen by building such
// outlines with its general stroker, which works out every join by angles; this builds the same
// outlines with the same geometry, for flat caps and bevel joins, by products of vectors. Each
// piece (the line, or each dash of it) runs out along one side of the line and back along the
// other; the outlines are filled by the winding rule in one go, as the painter fills them.
// Dashes run on along the whole line, through its vertices, as the painter's dasher runs them,
// and dashes that lie wholly away from the visible rectangle are left out.

#include <QPainterPath>
#include <QPolygonF>
#include <QRectF>

#include <span>

namespace chartengine {

// The outline of the line (closed: its last point joins its first) drawn width pixels wide;
// dashes: the lengths in pixels of dash, gap, dash, gap..., empty for a solid line.
void AddWideLineOutline(QPainterPath& outline, const QPolygonF& line, bool closed, double width,
                        std::span<const double> dashes, const QRectF& visible);

}  // namespace chartengine
