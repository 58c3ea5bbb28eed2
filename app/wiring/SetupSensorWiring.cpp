/*
 * Fills the sensor set-up dialog's hooks: the tool panel, saving settings, the main window's
 * frame, refreshing the sensor settings on close, and the radar overlay's adjustments and
 * corrections. Every radar hook checks RadarService first and gives an empty, zero or false result
 * without it.
 */
#include "app/wiring/SetupSensorWiring.h"

#include "app/program/MainIni.h"
#include "app/program/SetupLoad.h"
#include "app/window/ControlBehaviour.h"
#include "app/window/TForm1.h"
#include "radarweather/RadarAdjustmentStore.h"
#include "radarweather/RadarManager.h"
#include "sensors/SensorSettings.h"
#include "sensors/SetupSensorHooks.h"
#include "sensors/TSetupSensor.h"

void WireSetupSensor()
{
    SetupSensorHooks& h = SetupSensorHook;
    h.showToolPanel = [] {
        if (Form1)
            Form1->ToolDlg->show();
    };
    // This hook passes the save result back, unlike the port dialog's hook of the same name.
    h.saveSetupParameters = [] { return SaveSetupParameters(false); };
    h.saveMainIni = [] { return SaveMainIni(); };
    h.mainWindowFrame = [] { return Form1 ? Form1->frameGeometry() : QRect(); };
    h.closed = [] { RefreshSensorSettings(); };

    // Only the Ready state counts; any other state reports the radar as not ready.
    h.radarReady = [] { return RadarService && RadarService->state() == RadarManager::Ready; };
    h.radarAdjustments = [] {
        if (!RadarService)
            return RadarAdjustments{};
        const RadarManager& r = *RadarService;
        return RadarAdjustments{r.orientationAdjustment, r.rangeAdjustment, r.dxAdjustment, r.dyAdjustment};
    };
    h.setRadarAdjustments = [](const RadarAdjustments& a) {
        if (!RadarService)
            return;
        RadarService->SetAdjustments(a.orientation, a.range, a.dX, a.dY);
        // The adjustments are applied first, then handed to KeepRadarAdjustments with the manager
        // as it now is.
        KeepRadarAdjustments(*RadarService);
    };
    h.radarScaleCount = [] { return RadarService ? RadarService->scaleCount : 0; };
    h.getADCStrobDelay = [](int32_t level) { return RadarService ? RadarService->GetADCStrobDelay(level) : 0; };
    h.getDistanceCorrection = [](int32_t level) {
        return RadarService ? RadarService->GetDistanceCorrection(level) : 0;
    };
    h.getAzimuthCorrection = [](int32_t level) {
        return RadarService ? RadarService->GetAzimuthCorrection(level) : 0;
    };
    h.setADCStrobDelay = [](int32_t level, int32_t value) {
        // A set succeeds only when the radar call returns 1; any other return, or no radar, gives
        // false.
        return RadarService && RadarService->SetADCStrobDelay(level, value) == 1;
    };
    h.setDistanceCorrection = [](int32_t level, int32_t value) {
        return RadarService && RadarService->SetDistanceCorrection(level, value) == 1;
    };
    h.setAzimuthCorrection = [](int32_t level, int32_t value) {
        return RadarService && RadarService->SetAzimuthCorrection(level, value) == 1;
    };
    h.setRadarScale = [](int32_t level) {
        if (RadarService)
            RadarService->SetScale(level);
    };
    // A running overlay reads the new corrections when it starts again, in the main window it
    // runs in; a stopped one reads them when the radar button starts it.
    h.restartRadarOverlay = [](QWidget&) {
        // The QWidget argument is ignored; the overlay always starts again in Form1.
        if (!RadarService || !RadarService->running || !Form1)
            return;
        RadarService->Stop();
        RadarService->Start(Form1);
    };
}
