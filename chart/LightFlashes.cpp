/*
 * Draws the blinking dots of light markers over the main chart. UpdateSectorVisibility sets each
 * marker's inSector flag from the bearing to the reference point. UpdateLightFlashes then decides
 * for each stepped marker whether it is on, from inSector, the flashing switch and its rhythm's
 * phase counter. DrawFlashElement paints a dot into ChartWorkBitmap or erases it by copying the
 * square back from ChartBackBitmap. The shown and inSector flags persist between calls, so only
 * changes are drawn and repainted.
 */
#include "chart/LightFlashes.h"

#include "chart/ChartMarker.h"
#include "chart/ChartWindow.h"
#include "chart/OverlayColours.h"
#include "frame/PhaseCounters.h"

#include <QPainter>
#include <QRegion>
#include <QWidget>

#include <cmath>
#include <cstdlib>
#include <numbers>

namespace {

constexpr int32_t NarrowSector = 201;  // tenths of a degree
constexpr int32_t WideSector = 3399;
constexpr int32_t DotPen = 6;

// The inclusive corners make a 16-pixel square that covers the dot and its pen; erasing copies
// exactly this square.
QRect DotSquare(const ChartMarker& m) { return QRect(QPoint(m.x - 7, m.y - 8), QPoint(m.x + 8, m.y + 7)); }

// The markers the flash step draws and erases: those with a rhythm, and, with the flashing or the
// sector layer on, a sector light without one, which is lit steadily while its sector is seen (a
// fixed light stays in the chart picture).
bool Stepped(const ChartMarker& m, bool flashing, bool sectors)
{
    // Markers below NoRhythm have a rhythm and are stepped whatever the layers.
    if (m.periodClass < NoRhythm)
        return true;
    return (flashing || sectors) && HasSector(m) && m.character != FixedLight;
}

}  // namespace

int32_t BearingToReference(const ChartMarker& marker, const ScreenPoint& reference, float rotation)
{
    const double dx = double(reference.x) - marker.x;
    // Screen y grows downward, so up is the marker's y minus the reference's y. atan2(dx, up) then
    // runs clockwise from screen up: a reference straight to the right gives 90, and with rotation
    // 30 the result is 1200.
    const double up = double(marker.y) - reference.y;
    const double degrees = std::atan2(dx, up) * 180.0 / std::numbers::pi + rotation;
    int32_t tenths = static_cast<int32_t>(std::fmod(degrees, 360.0) * 10.0);
    // fmod keeps the sign, so -30 degrees gives -300, which becomes 3300.
    if (tenths < 0)
        tenths += 3600;
    return tenths >= 3600 ? tenths - 3600 : tenths;
}

bool BearingInSector(int32_t bearing, int32_t start, int32_t end)
{
    // For example, with start 3300 and end 300, end becomes 3900. Bearing 100 becomes 3700 and
    // lies inside; bearing 1000 becomes 4600 and lies outside.
    if (end < start) {
        end += 3600;
        if (bearing < start)
            bearing += 3600;
    }
    return start <= bearing && bearing < end;
}

void UpdateSectorVisibility(ChartWindow& window, const ScreenPoint& reference, bool sectorLayer)
{
    for (ChartMarker& m : window.chartMarkers) {
        const bool inside = HasSector(m) &&
                            BearingInSector(BearingToReference(m, reference, window.viewRotation), m.sectorStart, m.sectorEnd);
        // Only markers whose flag changes reach the redraw test.
        if (inside == (m.inSector != 0))
            continue;
        m.inSector = inside ? 1 : 0;
        // The width is the plain difference of the limits, not wrapped through north.
        const int32_t width = std::abs(m.sectorStart - m.sectorEnd);
        if (sectorLayer && m.colour == WhiteLight && (width < NarrowSector || width > WideSector))
            window.chartRedrawRequest = true;
    }
}

QRect DrawFlashElement(ChartWindow& window, QPainter& canvas, bool draw, const QRect& rect, int32_t i)
{
    ChartMarker& m = window.chartMarkers[size_t(i)];
    // A marker outside rect is neither drawn nor erased, and its shown flag stays as it was.
    if (m.x < rect.left() || m.x > rect.right() || m.y < rect.top() || m.y > rect.bottom())
        return {};
    const QRect square = DotSquare(m);
    if (draw) {
        const QColor colour = UserColour(m.colour);
        canvas.setPen(OverlayPen(colour, DotPen));
        canvas.setBrush(colour);
        canvas.drawEllipse(QRect(QPoint(m.x - 4, m.y - 5), QPoint(m.x + 5, m.y + 4)));
    } else {
        canvas.drawImage(square.topLeft(), window.ChartBackBitmap, square);
    }
    m.shown = draw ? 1 : 0;
    return square;
}

void UpdateLightFlashes(ChartWindow& window, bool flashing, bool sectors)
{
    // The erase copies squares from ChartBackBitmap into ChartWorkBitmap, so both must have the
    // same size.
    if (window.chartMarkers.empty() || window.ZoomPaintHold > 0 || window.ChartWorkBitmap.isNull() ||
        window.ChartBackBitmap.size() != window.ChartWorkBitmap.size())
        return;
    const QRect view = window.ChartWorkBitmap.rect();
    QRegion changed;
    {
        QPainter canvas(&window.ChartWorkBitmap);
        // Dots going off first, so a light going on at the same place is not wiped by its neighbour.
        for (const bool drawing : {false, true}) {
            for (size_t i = 0; i < window.chartMarkers.size(); ++i) {
                const ChartMarker& m = window.chartMarkers[i];
                if (!Stepped(m, flashing, sectors))
                    continue;
                // A marker without a sector counts as seen.
                const bool seen = m.inSector || !HasSector(m);
                // With flashing off, every seen marker is on; otherwise a rhythm marker follows
                // RhythmLit at its period class's counter.
                const bool on = seen && (!flashing || m.periodClass >= NoRhythm ||
                                         RhythmLit(m.periodClass, m.rhythmMask, PhaseCounters[m.periodClass]));
                // Only markers whose shown flag differs from on are touched, erased in the first
                // pass and drawn in the second.
                if (on == drawing && on != (m.shown != 0))
                    changed += DrawFlashElement(window, canvas, on, view, int32_t(i));
            }
        }
    }
    if (!changed.isEmpty() && window.controls.CM93)
        window.controls.CM93->update(changed);
    // Set after every step, even when no dot changed.
    window.markerChanged = true;
}
