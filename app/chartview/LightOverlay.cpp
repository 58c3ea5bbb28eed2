/*
 * Keeps the chart's light markers in the two overlays. The static pass draws the lit lights and
 * the light texts into the chart picture and resets markerChanged. The dynamic pass redraws the
 * shown dots only while markerChanged is set. The hover label highlights the light under the
 * pointer and reports its repaint area. Sector visibility is always tested from the point that
 * SectorReference picks.
 */
#include "app/chartview/LightOverlay.h"

#include "app/chartview/OverlayArea.h"
#include "app/window/ChartCursor.h"
#include "app/window/TForm1.h"
#include "app/window/TickState.h"
#include "chart/ChartLayerItems.h"
#include "chart/LightFlashes.h"
#include "chart/LightLabels.h"
#include "sensors/OwnShipState.h"
#include "userdata/RouteTable.h"

#include <QPainter>

namespace {

// The hover label's repaint area reaches 20 px above and 25 px below the marker, and 15 px beyond
// its text.
constexpr int32_t HoverAbove = 20;   // px of the hover label's repaint area
constexpr int32_t HoverBelow = 25;
constexpr int32_t HoverBeyond = 15;  // px beyond the text

void DropMarkers(TForm1& form)
{
    form.chartMarkers.clear();
    // With the markers gone, no hover index is left pointing into the emptied list.
    HoverMarker = -1;
}

}  // namespace

ScreenPoint SectorReference(const TForm1& form)
{
    // The cursor takes precedence while a route is drawn or edited; a known own-ship position
    // comes second, and the view centre is the last resort.
    if (RouteEditMode == RouteDrawing || RouteEditMode == RouteEditing)
        return CursorPixel;
    if (OwnShip.positionKnown)
        return TickRequest.ownShipPixel;
    return {form.chartCentreX, form.chartCentreY};
}

void PaintChartLights(TForm1& form, QPainter& canvas)
{
    form.markerChanged = false;
    if (!LightLayersTicked(form) || form.chartLevel >= LightLevelLimit) {
        DropMarkers(form);
        return;
    }
    const bool characteristics = ChartLayerTicked(form, LightCharacteristicsItem);
    const bool flashing = ChartLayerTicked(form, FlashingLightsItem);
    const bool sectors = ChartLayerTicked(form, LightSectorsItem);
    UpdateSectorVisibility(form, SectorReference(form), sectors);
    const QRect view = form.MainChartBitmap.rect();
    for (size_t i = 0; i < form.chartMarkers.size(); ++i) {
        const ChartMarker& m = form.chartMarkers[i];
        const bool fixed = m.character == FixedLight;
        // Fixed lights are drawn lit with the flashing or the sector layer. Other lights are drawn
        // lit only when the sector layer is on without flashing and the marker has no sector.
        if (fixed && (flashing || sectors))
            DrawFlashElement(form, canvas, true, view, int32_t(i));
        else if (!flashing && sectors && !HasSector(m))
            DrawFlashElement(form, canvas, true, view, int32_t(i));
        // The text goes in only with flashing on but no characteristic layer, and only for lights
        // that are not fixed and whose period class is NoRhythm or above.
        if (!characteristics && flashing && m.periodClass >= NoRhythm && !fixed)
            DrawLightCharacteristic(form, canvas, false, int32_t(i));
    }
}

void PaintLightFlashes(TForm1& form, QPainter& canvas, bool full)
{
    if (full)
        UpdateSectorVisibility(form, SectorReference(form), ChartLayerTicked(form, LightSectorsItem));
    // Nothing is redrawn unless markerChanged is set; CM93Paint sets it for each newly composed
    // picture.
    if (!form.markerChanged)
        return;
    // The dots stay in ChartWorkBitmap until the flash step erases them; this only puts back
    // those the restore of the last frame took away.
    const QRect view = form.ChartWorkBitmap.rect();
    for (size_t i = 0; i < form.chartMarkers.size(); ++i)
        if (form.chartMarkers[i].shown)
            DrawFlashElement(form, canvas, true, view, int32_t(i));
}

void DrawHoverLightLabel(TForm1& form, QPainter& canvas, int32_t marker)
{
    // An out-of-range index, -1 included, draws nothing.
    if (marker < 0 || size_t(marker) >= form.chartMarkers.size())
        return;
    const int32_t width = DrawLightCharacteristic(form, canvas, true, marker);
    const ChartMarker& m = form.chartMarkers[size_t(marker)];
    // A text width of 60 at (100, 200) gives the area (100, 180) to (183, 225).
    AddPaintedArea(m.x, int64_t(m.y) - HoverAbove, int64_t(m.x) + 8 + width + HoverBeyond, int64_t(m.y) + HoverBelow);
}

void UpdateLightFlashes(TForm1& form)
{
    UpdateLightFlashes(form, ChartLayerTicked(form, FlashingLightsItem), ChartLayerTicked(form, LightSectorsItem));
}
