/*
 * Fills the sensor hooks and the route hooks. WireSensors refreshes the sensor settings and allows
 * the machine clock to be set, points the sensor side at the external library, the dead-reckoning
 * panel, the replay button and the route table, and ends by wiring the AIS, target-table and
 * target-dialog hooks. The route hooks read and set the chart point under the pointer, ask for
 * redraws and draw one edited leg straight onto the chart background.
 */
#include "app/wiring/SensorWiring.h"

#include "app/program/ExternalLibraries.h"
#include "app/route/RouteLegDrawing.h"
#include "app/window/EditingState.h"
#include "app/window/TForm1.h"
#include "app/wiring/AisWiring.h"
#include "app/wiring/TargetDialogWiring.h"
#include "app/wiring/TargetTableWiring.h"
#include "chart/MapView.h"
#include "frame/PortSettings.h"
#include "frame/SetupParameters.h"
#include "platform/system/SystemClock.h"
#include "sensors/OwnShipState.h"
#include "sensors/SensorHooks.h"
#include "sensors/SensorSettings.h"
#include "userdata/RouteHooks.h"
#include "userdata/RouteStore.h"
#include "userdata/RouteTable.h"
#include "userdata/TWpDlg.h"

#include <QApplication>
#include <QFrame>
#include <QPainter>
#include <QPushButton>
#include <QSpinBox>

#include <mutex>

// The hooks reach the main window through Form1, which is null once the window is gone.
void WireSensors(TForm1&)
{
    RefreshSensorSettings();
    platform::AllowMachineClockSetting(true);
    SensorHooks& h = SensorHook;
    // Records go to the external library only while its BLPutRx entry is loaded; otherwise they
    // are not passed on.
    h.putSensorRecord = [](int32_t counter, const void* record, int32_t length) {
        if (ExternalEntryTable.BLPutRx)
            ExternalEntryTable.BLPutRx(counter, record, length);
    };
    h.hideDeadReckoningPanel = [] {
        if (Form1)
            Form1->pnDR->hide();
    };
    h.showDeadReckoningCourse = [](int32_t degrees) {
        if (Form1)
            Form1->csDRcrs->setValue(degrees);
    };
    h.showDeadReckoningSpeed = [](int32_t knots) {
        if (Form1)
            Form1->csDRspd->setValue(knots);
    };
    h.replayPlaying = [] { return Form1 && Form1->btnReplay->isChecked(); };
    // Route editing counts while editing is active or the route mode is RouteDrawing or any mode
    // ordered after it.
    h.routeEditing = [] { return EditingActive || RouteEditMode >= RouteDrawing; };
    h.storeRouteEntry = [](int32_t n, cmgbase::GeoPoint position) { SetRouteEntryPosition(n, position); };
    h.receivedRoute = [](const std::vector<ReceivedWaypoint>& waypoints) {
        // Only the received waypoints' positions are passed on.
        std::vector<cmgbase::GeoPoint> positions;
        positions.reserve(waypoints.size());
        for (const ReceivedWaypoint& received : waypoints)
            positions.push_back(received.position);
        TakeReceivedRoute(positions);
    };
    // Both arguments are ignored, as the platform beep takes no pitch or length.
    h.beep = [](int32_t, int32_t) { QApplication::beep(); };
    WireAisHooks();
    WireTargetTable();
    WireTargetDialog();
}

void WireRouteHooks()
{
    RouteHook.cursorChartPoint = [] { return Form1 ? Form1->cursorChartPoint : cmgbase::GeoPoint{}; };
    RouteHook.setCursorChartPoint = [](const cmgbase::GeoPoint& point) {
        if (Form1)
            Form1->cursorChartPoint = point;
    };
    RouteHook.requestRedraw = [] {
        if (Form1)
            Form1->chartRedrawRequest = true;
    };
    // A leg changed in the route grid goes onto the chart with the static overlay at once, its
    // ends where the edit put them.
    RouteHook.drawRouteLeg = [](int32_t leg) {
        // A leg joins entries leg and leg+1, so both must lie inside the table: with 4 entries
        // only legs 0 to 2 are drawn.
        if (!Form1 || Form1->ChartBackBitmap.isNull() || !MainMapView || leg < 0 || leg + 1 >= RouteTableEntries)
            return;
        for (const int32_t n : {leg, leg + 1}) {
            WP_typ& entry = RouteTable[size_t(n)];
            ScreenPoint pixel{};
            // An entry whose position does not map keeps its previous screen point.
            if (MainMapView->GeoToScreen(Form1->chartRect, entry.position, pixel))
                entry.screenPoint = pixel;
        }
        QPainter canvas(&Form1->ChartBackBitmap);
        DrawRouteLeg(*Form1, canvas, leg, true, false);
    };
    RouteHook.refreshRouteGrid = [] {
        if (WpDlg && WpDlg->isVisible())
            RecalcRouteTable(*WpDlg);
    };
}
