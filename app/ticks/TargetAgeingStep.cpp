// The one-second tick's ageing of the target table: each target aged (held in a stopped replay),
// simulated targets run on, lost ARPA targets kept when so set, and removed targets freed with
// their AIS log line.

#include "app/ticks/TargetAgeingStep.h"

#include "app/chartview/TargetAgeing.h"
#include "app/chartview/TargetPainting.h"
#include "app/logs/AisLogs.h"
#include "app/logs/ReplayPlayer.h"
#include "app/ticks/TickControls.h"
#include "app/window/TForm1.h"
#include "chart/MapView.h"
#include "frame/SharedTables.h"
#include "sensors/TArpaDlg.h"
#include "sensors/TargetTable.h"
#include "userdata/TTrackDlg.h"

#include <QCheckBox>
#include <QComboBox>
#include <QPushButton>
#include <QToolButton>

namespace {

// With no main map view, or when GeoToScreen fails, the target keeps its previous screenX and
// screenY.
void StoreTargetPixel(TForm1& f, TargetRecord& target, const cmgbase::GeoPoint& position)
{
    ScreenPoint pixel{};
    if (MainMapView && MainMapView->GeoToScreen(ChartRect(f), position, pixel)) {
        target.screenX = pixel.x;
        target.screenY = pixel.y;
    }
}

// A nonzero aux first gets the AIS lost line written and is then cleared before the slot is freed.
// The ARPA dialog hides if it was showing this index, and with AIS tracks on and a range item
// other than 7 the chart is asked for a full redraw.
void RemoveTarget(TForm1& f, int32_t index)
{
    TargetRecord& target = TargetTable[size_t(index)];
    if (target.aux != 0) {
        WriteAisEventLog(index, AisLogLost);
        target.aux = 0;
    }
    FreeTarget(target);
    if (ShownTarget == index && ArpaDlg)
        ArpaDlg->hide();
    if (f.ckAisTracks->isChecked() && f.cmbAisRange->currentIndex() != 7) {
        f.chartRedrawRequest = true;
        f.CM93->update();
    }
}

}  // namespace

void AgeTargets(TForm1& f)
{
    // While the replay button is down but the replay is not playing, every count is held at zero,
    // so no target ages out.
    const bool replayHeld = Down(f.btnReplay) && !ReplayPlaying();
    for (int32_t i = 0; i < TargetCount; ++i) {
        TargetRecord& target = TargetTable[size_t(i)];
        if (target.id == -1)
            continue;
        // A negative count is first brought to zero; otherwise the count goes up by one each
        // second, so 4 becomes 5.
        if (target.lostCount < 0)
            target.lostCount = 0;
        target.lostCount = replayHeld ? 0 : target.lostCount + 1;

        // Simulated targets skip the status step. They are freed once their count passes
        // DeadReckonedLifetime; otherwise they are placed where they have run to by ClockSeconds.
        if (target.kind == TargetSimulated) {
            if (target.lostCount > DeadReckonedLifetime)
                FreeTarget(target);
            else
                StoreTargetPixel(f, target, ShownTargetPosition(target, ClockSeconds));
            continue;
        }
        target.status = AgedTargetStatus(target);
        if (target.status != 'X')
            continue;
        // Only status 'X' reaches here. A non-simulated target is kept as 'L' and becomes the
        // shown target when the setting asks for it and either ARPA button is down.
        if (KeepLostArpaTargets() && target.kind < TargetSimulated &&
            (Down(f.Arpa1Btn) || Down(f.Arpa2Btn))) {
            target.status = 'L';
            ShownTarget = i;
            if (ArpaDlg)
                ArpaDlg->UpdateTargetPanel();
            continue;
        }
        RemoveTarget(f, i);
    }
}
