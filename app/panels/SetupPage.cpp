/*
 * Ties the Setup page's controls to the setup record. Each handler writes its field of
 * SetupParameters, then does what the change needs at once: re-laying the chart views, asking for
 * an overlay redraw, switching hints or dropping an alarm. The lambdas capture the form by pointer
 * and read each control when it is clicked. While the cross-track alarm is on, the lane is shown
 * and its box locked.
 */
#include "app/panels/SetupPage.h"

#include "app/panels/ChartEngine.h"
#include "app/window/ApplicationHints.h"
#include "app/window/ControlBehaviour.h"
#include "app/window/SettingsPageParts.h"
#include "app/window/TForm1.h"
#include "app/window/TickState.h"
#include "chart/MapView.h"
#include "frame/SetupParameters.h"
#include "frame/SharedTables.h"

#include <QCheckBox>
#include <QLineEdit>
#include <QSpinBox>

void udMonitorChangingEx(TForm1& form)
{
    SetupParameters.MonitorSize = int16_t(form.udMonitor->value());
    form.edMonitor->setText(QString::number(form.udMonitor->value()));
    // Before start-up is done, the size is only stored and shown and the views are left alone.
    if (!StartupDone)
        return;
    // Either view may not exist yet; only the existing ones are re-laid.
    for (MapView* view : {MainMapView, MiniMapView})
        if (view)
            ApplyMonitorGeometry(*view);
    Countdowns.chartRedraw = 3;
}

void ConnectSetupPage(TForm1& form)
{
    TForm1* f = &form;
    ConnectUpDown(form.udMonitor, [f](UpDownDirection) { udMonitorChangingEx(*f); });
    ConnectClick(form.ckAltNight, [f] {
        SetupParameters.AltNightColours = f->ckAltNight->isChecked();
        f->DaylightChange();
    });
    ConnectClick(form.ckRouteLeg, [f] {
        SetupParameters.RouteLegs = f->ckRouteLeg->isChecked();
        f->OverlayRedrawRequest = 1;
    });
    ConnectClick(form.ckHints, [f] {
        SetupParameters.Hints = f->ckHints->isChecked();
        SetApplicationHints(f->ckHints->isChecked());
    });
    // These boxes get no handler of their own here; StoreCheck gets each box and its field by
    // member pointer.
    StoreCheck(form.ckScreenKeyb, &SetupParametersRecord::ScreenKeyboard);
    StoreCheck(form.ckAlarmGps, &SetupParametersRecord::AlarmGps);
    StoreCheck(form.ckAlarmWp, &SetupParametersRecord::AlarmWp);
    ConnectClick(form.ckAlarmXte, [f] {
        const bool on = f->ckAlarmXte->isChecked();
        SetupParameters.AlarmXte = on;
        // The cross-track alarm needs the lane drawn.
        if (on)
            f->ckShowLane->setChecked(true);
        // Switching the alarm off unlocks the lane box but leaves the lane shown.
        f->ckShowLane->setEnabled(!on);
    });
    ConnectClick(form.ckAlarmSafety, [f] {
        SetupParameters.AlarmSafety = f->ckAlarmSafety->isChecked();
        // A raised depth alarm is dropped whichever way the box turns.
        DropDepthAlarm();
    });
    ConnectClick(form.ckAlarmWarning, [f] {
        SetupParameters.AlarmWarning = f->ckAlarmWarning->isChecked();
        // Only switching warnings on clears a pending area warning; switching them off leaves the
        // flag alone.
        if (f->ckAlarmWarning->isChecked())
            Alarm.areaWarning = false;
    });
}
