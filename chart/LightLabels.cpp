/*
 * Draws the names and characteristics of lights as label boxes over the chart, either for every
 * light or only for the one at a given position. DrawLightLabels uses the chart level, the base
 * button and the two layer items to decide which pass runs, and a filter runs both passes whatever
 * the layers. Names come from the engine's parallel name and position lists, placed through the
 * main map view. Characteristics come from the window's markers, which are already in pixels.
 */
#include "chart/LightLabels.h"

#include "chart/ChartLayerItems.h"
#include "chart/ChartWindow.h"
#include "chart/MapManager.h"
#include "chart/MapView.h"
#include "chart/OverlayColours.h"
#include "chart/OverlayPrimitives.h"
#include "platform/system/TextCodec.h"

#include <QAbstractButton>
#include <QPainter>

namespace {

bool Matches(const std::optional<cmgbase::GeoPoint>& filter, const cmgbase::GeoPoint& position)
{
    // With no filter every position matches; with one, only a position equal in both coordinates
    // does.
    return !filter || (filter->x == position.x && filter->y == position.y);
}

void DrawNames(ChartWindow& window, QPainter& canvas, const std::optional<cmgbase::GeoPoint>& filter)
{
    if (!ChartEngine || !MainMapView)
        return;
    const int height = canvas.fontMetrics().height();
    // The smallest of the stated count (a negative one taken as 0) and both list sizes, so neither
    // list is read past its end.
    const size_t count = std::min<size_t>(size_t(std::max(ChartEngine->lightNameCount, 0)),
                                          std::min(ChartEngine->lightNames.size(), ChartEngine->lightNamePositions.size()));
    for (size_t i = 0; i < count; ++i) {
        const cmgbase::GeoPoint& position = ChartEngine->lightNamePositions[i];
        ScreenPoint pixel;
        if (!Matches(filter, position) || !MainMapView->GeoToScreen(window.chartRect, position, pixel))
            continue;
        // The box starts 8 px right of the light, and its top is raised by one line of the canvas
        // font less a pixel.
        DrawLabelBox(window, canvas, pixel.x + 8, ChartEngine->lightNames[i], WindowColour(), pixel.y - height + 1);
    }
}

void DrawCharacteristics(ChartWindow& window, QPainter& canvas, const std::optional<cmgbase::GeoPoint>& filter)
{
    // Markers are in pixels of the chart area, so the view is that area moved to the origin.
    const QRect view(0, 0, window.chartRect.right - window.chartRect.left, window.chartRect.bottom - window.chartRect.top);
    std::optional<int32_t> lastX;
    for (const ChartMarker& m : window.chartMarkers) {
        const bool inside = view.contains(m.x, m.y);
        // A marker with the same x as the one before it is skipped, even when that one was skipped
        // itself, because lastX moves before the checks.
        const bool repeated = lastX == m.x;
        lastX = m.x;
        if (!inside || repeated || !Matches(filter, m.position))
            continue;
        DrawLabelBox(window, canvas, m.x + 8, LightLabelText(m), WindowColour(), m.y);
    }
}

}  // namespace

void DrawLightLabels(ChartWindow& window, QPainter& canvas, const std::optional<cmgbase::GeoPoint>& filter)
{
    const ChartControls& c = window.controls;
    if (window.chartLevel >= LightLevelLimit || (c.rbBase && c.rbBase->isChecked()))
        return;
    if (ChartLayerTicked(window, LightNamesItem) || filter)
        DrawNames(window, canvas, filter);
    if (ChartLayerTicked(window, LightCharacteristicsItem) || filter)
        DrawCharacteristics(window, canvas, filter);
}

int32_t DrawLightCharacteristic(ChartWindow& window, QPainter& canvas, bool highlighted, int32_t i)
{
    const ChartMarker& m = window.chartMarkers[size_t(i)];
    const std::string text = LightCharacteristicText(m);
    if (highlighted)
        return DrawLabelBox(window, canvas, m.x + 8, text, WindowColour(), m.y).textWidth;
    // Unhighlighted text is written bare in the window-text colour, 15 px right of the marker, and
    // its advance is returned as the width.
    const QString shown = platform::FromCp1252(text);
    canvas.setPen(WindowTextColour());
    const QFontMetrics metrics = canvas.fontMetrics();
    canvas.drawText(QPoint(m.x + 15, m.y - 6 + metrics.ascent()), shown);
    return metrics.horizontalAdvance(shown);
}
