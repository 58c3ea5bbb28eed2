// The 100 ms tick's exchange with the outside programs: the 3D view's shared record (own ship and
// chart centre out, its cursor in), the name base's blinking mark, and the relief picture the 3D
// generator leaves on the clipboard.

#include "app/ticks/OutsideExchange.h"

#include "app/chartview/DynamicOverlay.h"
#include "app/program/ExternalLibraries.h"
#include "app/ticks/TickControls.h"
#include "app/window/CursorReadout.h"
#include "app/window/TForm1.h"
#include "app/window/TickState.h"
#include "chart/ChartLevels.h"
#include "chart/ChartRedraw.h"
#include "chart/ThreeDViewStatus.h"
#include "frame/DepthExportFile.h"
#include "platform/geodesy/NormalisedCoordinates.h"

#include <QClipboard>
#include <QGuiApplication>
#include <QPainter>
#include <QToolButton>

#include <algorithm>
#include <array>
#include <optional>

void ExchangeWithThreeD(TForm1& f)
{
    const ExternalEntries& e = ExternalEntryTable;
    if (!e.threeDBound() || !Down(f.Show3DBtn) || !TickRequest.threeDViewerActive || f.chartLevel > ThreeDLevelLimit ||
        (e.tGetStatC() & StatCHeld) != 0)
        return;
    e.tPutStatC(e.tGetStatC() | StatCWriting);
    e.tGetRec(&ThreeDExchange, int32_t(sizeof ThreeDExchange));
    // Own ship and chart centre as the export's record writer gives them, so that neither undoes
    // what the other wrote; -1 is sent once when the own ship leaves the chart.
    const std::array<int32_t, 4> positions = ThreeDShipAndCentre(f);
    int32_t* words = ThreeDExchange.shipAndCentre;
    if (positions[0] != -1 || words[0] != -1) {
        std::copy(positions.begin(), positions.end(), words);
        e.tPutRec(&ThreeDExchange, 32);
        e.tPutStatA(e.tGetStatA() | 2);
    }
    FastTick.threeDCounter = std::min(FastTick.threeDCounter + 1, 3);
    // The view's cursor converts only with the area of an export: before the first there is none.
    const bool cursorReported = (ThreeDExchange.flags & 8) == 0;
    const std::optional<cmgbase::GeoPoint> cursor =
        ChartPositionOf(ThreeDExportArea, {ThreeDExchange.cursorX, ThreeDExchange.cursorY});
    if (FastTick.threeDCounter == 3 && cursorReported && cursor) {
        TickRequest.threeDCursor = *cursor;
        TickRequest.threeDCursorValid = true;
        UpdateCursorReadout(f, true, TickRequest.threeDCursor);
    } else {
        TickRequest.threeDCursorValid = false;
    }
    e.tPutStatC(e.tGetStatC() & ~StatCWriting);
}

void BlinkNameBaseMark(TForm1& f)
{
    const ExternalEntries& e = ExternalEntryTable;
    if (!e.TGetActive || !e.TGetMark)
        return;
    if (e.TGetActive() == 2) {
        if (++FastTick.nameBaseBlink > 9) {
            FastTick.nameBaseBlink = 0;
            FastTick.nameBaseMarkVisible = true;
            PaintDynamicOverlay(f, false);
        } else if (FastTick.nameBaseBlink == 7) {
            FastTick.nameBaseMarkVisible = false;
            PaintDynamicOverlay(f, false);
        }
    } else {
        FastTick.nameBaseMarkVisible = false;
    }
    int32_t latitude = 0;
    int32_t longitude = 0;
    if (e.TGetMark(&latitude, &longitude) <= 0)
        return;
    const cmgbase::GeoPoint mark{cmgbase::deg2nrm(longitude / 600000.0), cmgbase::deg2nrm(latitude / 600000.0)};
    if (mark.x == FastTick.nameBaseMark.x && mark.y == FastTick.nameBaseMark.y)
        return;
    FastTick.nameBaseMark = mark;
    FastTick.nameBaseBlink = 9;
}

void TakeReliefPicture(TForm1& f)
{
    const ExternalEntries& e = ExternalEntryTable;
    if (!e.tGetStatB || !e.tPutStatB || (e.tGetStatB() & 8) == 0)
        return;
    e.tPutStatB(e.tGetStatB() & ~8);
    if (f.chartLevel > 12)
        return;
    TickRequest.threeDViewerActive = true;
    if (!Down(f.Show2DBtn))
        return;
    const QImage picture = QGuiApplication::clipboard()->image();
    if (picture.isNull())
        return;
    if (f.MainChartBitmap.isNull())
        return;
    QPainter(&f.MainChartBitmap).drawImage(0, 0, picture);  // clipped to the chart bitmap
    f.reliefBackground = true;
    RedrawChart(f, false);
}
