/*
 * Opens a painter in the overlay font on the static overlay's bitmap, and maps chart positions to
 * main-view pixels, one at a time or as a batch spread over all cores.
 */
#include "app/chartview/BackCanvas.h"

#include "chart/ChartWindow.h"
#include "chart/MapView.h"
#include "platform/chartengine/AllCores.h"

BackCanvas::BackCanvas(ChartWindow& window) : QPainter(&window.ChartBackBitmap)
{
    setFont(window.overlayFont);
}

std::optional<ScreenPoint> MainViewPixel(const ChartWindow& window, const cmgbase::GeoPoint& position)
{
    ScreenPoint pixel{};
    if (!MainMapView || !MainMapView->GeoToScreen(window.chartRect, position, pixel))
        return std::nullopt;
    return pixel;
}

std::vector<std::optional<ScreenPoint>> MainViewPixels(const ChartWindow& window,
                                                       std::span<const cmgbase::GeoPoint> positions)
{
    std::vector<std::optional<ScreenPoint>> pixels(positions.size());
    // Each index writes only its own slot of the presized vector, so the parallel calls touch no
    // shared element; positions the view cannot place stay empty.
    chartengine::ForEachOnAllCores(positions.size(), [&](size_t i) { pixels[i] = MainViewPixel(window, positions[i]); });
    return pixels;
}
