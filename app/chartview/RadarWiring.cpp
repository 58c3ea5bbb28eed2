/*
 * Connects the radar to the main window: the overlay lies over CM93, the panel targets this form,
 * and chart hooks reapply the range and repaint.
 */
#include "app/chartview/RadarWiring.h"

#include "app/window/TForm1.h"
#include "chart/ChartHooks.h"
#include "radarweather/RadarManager.h"
#include "radarweather/RadarOverlayPainting.h"
#include "radarweather/TRadar.h"
#include "radarweather/TRadarCtrl.h"

void ConnectRadar(TForm1& form)
{
    if (Radar)
        Radar->LayOver(form.CM93);
    if (RadarCtrl)
        RadarCtrl->chart = &form;
    ChartHook.reapplyRadarRange = [] {
        if (RadarCtrl)
            ApplyRadarRange(*RadarCtrl);
    };
    // After every new chart picture the running radar is painted over it again.
    ChartHook.paintChart = [&form] {
        // The chart is painted first so the running radar's overlay lands on top. The hook keeps a
        // reference to the form.
        form.CM93Paint();
        if (RadarService && RadarService->running != 0)
            PaintRadarOverlay(form);
    };
}
