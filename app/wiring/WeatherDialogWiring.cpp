/*
 * Points the weather dialog's hooks at the given main window, captured by pointer, so the window
 * must outlive the hooks' use. Nothing is wired when no dialog exists.
 */
#include "app/wiring/WeatherDialogWiring.h"

#include "app/chartview/WeatherDisplay.h"
#include "app/window/TForm1.h"
#include "radarweather/TWeatherDlg.h"

#include <QToolButton>

void WireWeatherDialog(TForm1& form)
{
    if (!WeatherDlg)
        return;
    TForm1* f = &form;
    WeatherDlgHooks& hooks = WeatherDlg->hooks;
    hooks.releaseButton = [f] { f->WeatherBtn->setChecked(false); };
    hooks.repaintChart = [f] { f->CM93Paint(); };
    hooks.fullRepaint = [f] {
        // Differs from repaintChart only in flagging a pending copy before painting.
        f->paintCopyPending = true;
        f->CM93Paint();
    };
    hooks.requestRedraw = [f] { f->chartRedrawRequest = true; };
    hooks.showAtCursor = [f] { ShowWeatherAtCursor(*f); };
    hooks.mainWindowHeight = [f] { return f->height(); };
    hooks.dayNightIndex = [f] { return f->DisplayModeIndex; };
}
