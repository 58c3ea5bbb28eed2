/*
 * Copies the chart's current state into the exchange record shared with the 3D view library.
 * Sync3DViewStatus reads the whole record under the library's status word, changes part of it and
 * writes it back. It fills the chart and clip sizes only when the clip changed. It fills the
 * own-ship and map-centre positions, or -1s when they cannot be shown, and the 2D/3D settings on
 * every call.
 */
#include "chart/ThreeDViewStatus.h"

#include "chart/ChartHooks.h"
#include "chart/ChartWindow.h"
#include "chart/MapView.h"
#include "frame/DepthExportFile.h"
#include "frame/SetupParameters.h"
#include "sensors/OwnShipState.h"

#include <QAbstractButton>

#include <algorithm>
#include <limits>

namespace {

constexpr int32_t FlagsAlwaysSet = 0x40 | 0x80;
constexpr int32_t FlagAutoLevel = 0x100;
constexpr int32_t ApparentDepthStep = 150;
constexpr int32_t DisplayModeCount = 5;
// The contour colours 0 black, 1 grey, 2 white, 3 blue, 4 green, 5 brown as the 3D view numbers them.
constexpr std::array<int32_t, 6> ContourColours = {0, 16, 8, 6, 4, 3};

bool Down(const QAbstractButton* button) { return button && button->isChecked(); }

// Saturates rather than wraps: a stored depth of 30,000,000 times -100 gives -3,000,000,000, which
// becomes -2,147,483,648.
int32_t HeldToInt32(int64_t value)
{
    return static_cast<int32_t>(
        std::clamp<int64_t>(value, std::numeric_limits<int32_t>::min(), std::numeric_limits<int32_t>::max()));
}

// The clip size is the far clip corner (x2, y2) in export coordinates relative to the area's
// origin; the chart size is in window pixels.
void WriteSizes(const ChartWindow& window, ThreeDExchangeRecord& record)
{
    const ExportArea& area = ThreeDExportArea;
    const ExportPoint size =
        ExportCoordinates(area.origin(), area.longitudeFactor, {area.clip.x2, area.clip.y2});
    record.chartWidth = window.chartRect.right - window.chartRect.left;
    record.chartHeight = window.chartRect.bottom - window.chartRect.top;
    record.clipWidth = size.x;
    record.clipHeight = size.y;
}

void WriteSettings(const ChartWindow& window, ThreeDExchangeRecord& record)
{
    const SetupParametersRecord& s = SetupParameters;
    // Depths go out negated and times 100, so a stored 25 becomes -2500.
    record.depthFrom = HeldToInt32(int64_t(s.ThreeDDepthFrom) * -100);
    record.depthTo = HeldToInt32(int64_t(s.ThreeDDepthTo) * -100);
    // Each depth-scale step adds 150, so a scale of 2 gives 300.
    record.apparentDepth = s.ThreeDDepthScale * ApparentDepthStep;
    record.contourInterval = s.ThreeDContours ? s.ThreeDContourInterval * 100 : 0;
    // An out-of-range display mode index is clamped, so 7 is sent as 4.
    record.palette = ThreeDPaletteWord(s.ThreeDPalette, std::clamp(window.DisplayModeIndex, 0, DisplayModeCount - 1));
    // A choice outside 0..5 leaves the colour the record already held.
    if (const int32_t choice = s.ThreeDContourChoice; choice >= 0 && choice < int32_t(ContourColours.size()))
        record.contourColour = ContourColours[size_t(choice)];
    record.relief = s.ThreeDRelief ? 1 : 0;
    // Bits other than these keep the values read from the library; a missing Auto button counts as
    // up.
    record.flags |= FlagsAlwaysSet;
    if (Down(window.controls.AutoBtn))
        record.flags |= FlagAutoLevel;
    else
        record.flags &= ~FlagAutoLevel;
}

}  // namespace

// Gives all -1 unless the 3D button is down, the ship's position is known with nonzero GPS quality
// and a map view exists. The ship must also lie inside the chart rectangle, whose right and bottom
// edges are excluded.
std::array<int32_t, 4> ThreeDShipAndCentre(const ChartWindow& window)
{
    constexpr std::array<int32_t, 4> none = {-1, -1, -1, -1};
    ScreenPoint pixel;
    const WindowRect& chart = window.chartRect;
    if (!Down(window.controls.Show3DBtn) || !OwnShip.positionKnown || OwnShip.gpsQuality == 0 || !MainMapView ||
        !MainMapView->GeoToScreen(chart, OwnShip.referencePosition, pixel) || pixel.x < chart.left ||
        pixel.x >= chart.right || pixel.y < chart.top || pixel.y >= chart.bottom)
        return none;
    const ExportArea& area = ThreeDExportArea;
    const ExportPoint ship = ExportCoordinates(area.origin(), area.longitudeFactor, OwnShip.referencePosition);
    const ExportPoint centre = ExportCoordinates(area.origin(), area.longitudeFactor, MainMapView->centre);
    return {ship.x, ship.y, centre.x, centre.y};
}

void Sync3DViewStatus(ChartWindow& window, bool clipChanged, bool reset)
{
    const ThreeDExchangeEntries* e = ChartHook.threeDLibrary;
    // While the held bit is set, nothing is written and the update is skipped, not queued.
    if (!e || !e->threeDBound() || (e->tGetStatC() & StatCHeld) != 0)
        return;
    e->tPutStatC(e->tGetStatC() | StatCWriting);
    ThreeDExchangeRecord record{};
    // Reading first keeps every field this code does not set at the library's values.
    e->tGetRec(&record, int32_t(sizeof record));
    record.updated = 1;
    if (clipChanged)
        WriteSizes(window, record);
    if (reset)
        std::fill(std::begin(record.resetFields), std::end(record.resetFields), 0);
    const std::array<int32_t, 4> positions = ThreeDShipAndCentre(window);
    // Positions are written on every call, so hiding the ship takes effect at once as -1s.
    std::copy(positions.begin(), positions.end(), std::begin(record.shipAndCentre));
    WriteSettings(window, record);
    e->tPutRec(&record, int32_t(sizeof record));
    // The 3D programs' protocol clears every bit from 0x10000 up with the writing bit.
    e->tPutStatC(e->tGetStatC() & StatCRelease);
}
