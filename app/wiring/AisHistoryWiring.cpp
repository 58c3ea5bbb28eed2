/*
 * Ties the AIS history dialog to the main window and the replay: the dialog is placed beside the
 * main panel, btnAisDb is released when it hides, the shown ship's MMSI is kept for replay
 * centring, and a record's minute is replayed. No hook is set without AisDbDlg.
 */
#include "app/wiring/AisHistoryWiring.h"

#include "app/logs/ReplayPlayer.h"
#include "app/panels/LogPage.h"
#include "app/window/PanelLayout.h"
#include "app/window/TForm1.h"
#include "userdata/TAisDbDlg.h"
#include "userdata/TReplayDlg.h"

#include <QDateEdit>
#include <QPushButton>
#include <QTimeEdit>

void ReplayRecordedMinute(TForm1& form, const QDateTime& time)
{
    // Pressing a button already down would run replay mode's entry (and its AIS log line) again.
    if (!form.btnReplay->isChecked()) {
        form.btnReplay->setChecked(true);
        btnReplayClick(form);
    }
    if (!ReplayDlg)
        return;
    ReplayDlg->dtDate->setDate(time.date());
    // Seconds are dropped, so a record at 14:37:52 opens the replay at 14:37.
    ReplayDlg->dtTime->setTime(QTime(time.time().hour(), time.time().minute()));
    ReplayDlg->btnStartClick();
}

void WireAisHistory(TForm1& form)
{
    if (!AisDbDlg)
        return;
    TForm1* f = &form;
    AisDbDlg->hooks.shown = [f] { PlaceBesideMainPanel(*f, *AisDbDlg); };
    AisDbDlg->hooks.hidden = [f] { f->btnAisDb->setChecked(false); };
    AisDbDlg->hooks.shownShip = [](uint32_t mmsi) { ReplayCentreMmsi = int32_t(mmsi); };
    AisDbDlg->hooks.replay = [f](const QDateTime& time) { ReplayRecordedMinute(*f, time); };
}
