// The one-second tick of the main window: the start-up on the first tick, then on every tick the
// clock, the enabling of the tool buttons, the recentring of both charts on the own ship, the
// deferred redraws, the TCP client, the automatic import, the wind readout, the ageing of the
// targets, the minute and hourly work, the position time-out with its alarm, the position log
// and the replay.

#include "app/logs/AisLogs.h"
#include "app/logs/AutomaticImport.h"
#include "app/logs/GuardZones.h"
#include "app/logs/PositionLog.h"
#include "app/logs/ReplayPlayer.h"
#include "app/logs/ReplayRecorder.h"
#include "app/panels/ChartPage.h"
#include "app/panels/TideButton.h"
#include "app/program/ExternalLibraries.h"
#include "app/program/SetupLoad.h"
#include "app/program/TcpClient.h"
#include "app/program/TfrmSplash.h"
#include "app/route/RouteFollowingTick.h"
#include "app/route/RouteLegGeometry.h"
#include "app/ticks/ChartRecentring.h"
#include "app/ticks/PositionTimeout.h"
#include "app/ticks/TargetAgeingStep.h"
#include "app/ticks/TickControls.h"
#include "app/ticks/ToolEnabling.h"
#include "app/window/EditingState.h"
#include "app/window/ProgramCursors.h"
#include "app/window/TForm1.h"
#include "app/window/TickClock.h"
#include "app/window/TickState.h"
#include "chart/ChartLevels.h"
#include "chart/ChartPresentation.h"
#include "chart/MapView.h"
#include "chart/OverlayFont.h"
#include "chart/ThreeDViewStatus.h"
#include "frame/PortSettings.h"
#include "frame/SetupParameters.h"
#include "frame/SharedTables.h"
#include "sensors/GpsFix.h"
#include "sensors/OwnShipState.h"
#include "sensors/TSetupPort.h"
#include "sensors/TSetupSensor.h"
#include "userdata/RouteStore.h"
#include "userdata/RouteTable.h"
#include "userdata/TWpDlg.h"

#include <QCheckBox>
#include <QCursor>
#include <QLabel>
#include <QPushButton>
#include <QRadioButton>
#include <QToolButton>

#include <filesystem>
#include <utility>

namespace {

// Counts down; true when it has just reached 0.
bool CountedOut(int32_t& countdown)
{
    // Zero or negative counts stay idle and never fire. A count of 3 fires on the third call and
    // stays at 0 after that.
    return countdown > 0 && --countdown == 0;
}

void RunCountdowns(TForm1& f)
{
    if (CountedOut(Countdowns.chartRedraw)) {
        f.overlayFont = ChartOverlayFont(SetupParameters.Resolution);
        // presentationRebuild is not cleared here, so it triggers rbFullClick each time this
        // countdown fires until it is cleared elsewhere.
        if (TickRequest.presentationRebuild)
            rbFullClick(f);
        if (TickRequest.safetyContourChange) {
            TickRequest.safetyContourChange = false;
            ApplyMiniPresentation(f);
            UpdateRouteLegGeometry(f);
        }
        ApplyPresentation(f, 1, 0, 10);
    }
    if (CountedOut(Countdowns.chartLevelChange)) {
        if (Down(f.AutoBtn)) {
            // With Auto down, the chart is not recentred on the level-change point. Instead the
            // paint hold is set, and the next tick's Timer2Timer ends it after the recentring.
            f.ZoomPaintHold = 2;
        } else if (MainMapView) {
            MainMapView->CentreAtScreenPoint(ChartRect(f), TickRequest.levelChangePoint);
            // The level-change point now lies at the chart's centre, so the pointer is moved
            // there.
            QCursor::setPos(f.CM93->mapToGlobal(f.CM93->rect().center()));
        }
        SetChartLevel(f);
    }
    if (CountedOut(Countdowns.threeDRefresh) && (Down(f.Show2DBtn) || Down(f.Show3DBtn))) {
        Sync3DViewStatus(f, false, false);
        // Both entries are required. The status word is read, then written back with bit 4 added.
        if (ExternalEntryTable.tGetStatA && ExternalEntryTable.tPutStatA)
            ExternalEntryTable.tPutStatA(ExternalEntryTable.tGetStatA() | 4);
    }
    if (CountedOut(Countdowns.chartFilterChange))
        f.chartRedrawRequest = true;
    if (CountedOut(Countdowns.routeGridChange)) {
        if (DialogVisible(WpDlg))
            RecalcRouteTable(*WpDlg);
        f.chartRedrawRequest = true;
    }
}

// The event mark is dropped on the tick the countdown reads 5. A countdown set to 8 marks on the
// fourth tick from now. One set to 5 marks on this tick. One set below 5 only counts down.
void DropAlarmPortMark(TForm1& f)
{
    if (OwnShip.eventMarkCountdown == 5)
        f.EventMarkExecute(nullptr);
    if (OwnShip.eventMarkCountdown > 0)
        --OwnShip.eventMarkCountdown;
}

void TenSecondStep(TForm1& f)
{
    // The counter is raised before this step, so this runs on every tenth tick. It closes the
    // splash once a position is known and turns Auto on.
    if (SecondTick.tenSecondCounter <= 9)
        return;
    SecondTick.tenSecondCounter = 0;
    if (frmSplash && OwnShip.positionKnown) {
        frmSplash->closeByItself();
        f.repaint();
        f.AutoBtn->setChecked(true);
        f.AutoExecute();
    }
    if (Down(f.AutoBtn))
        UpdateChartLevelButtons(f, OwnShip.referencePosition);
}

void KeepTcpClient(TForm1& f)
{
    const bool tcpActive = ReadPortSettings().active[TcpPort] != 0;
    // After the reset, the counter reaches 31 again, so a reconnect is tried every 31 seconds.
    if (SecondTick.thirtySecondCounter > 30) {
        SecondTick.thirtySecondCounter = 0;
        if (tcpActive && !f.SocketConnected)
            OpenClientSocket(f);
    }
    // The count grows every second the socket stays connected and closes it at 61. In this
    // function it is reset only when the port is inactive or the socket is disconnected.
    if (tcpActive && f.SocketConnected) {
        if (++SecondTick.socketSilentSeconds > 60)
            CloseClientSocket(f);
    } else {
        SecondTick.socketSilentSeconds = 0;
    }
}

void AutomaticImport(TForm1& f)
{
    if (!f.ckDbA->isChecked())
        return;
    const std::filesystem::path list = AutomaticImportList();
    if (!std::filesystem::exists(list))
        return;
    // Symbol and Track are turned on before the import, whatever its result.
    f.SymbolBtn->setChecked(true);
    f.TrackBtn->setChecked(true);
    if (RunAutomaticImport(list, ImportAutomaticList) == AutomaticImportResult::Imported) {
        f.chartRedrawRequest = true;
        f.CM93->update();
    }
}

void ShowWind(TForm1& f)
{
    // Exact float comparison: the readout changes only when the wind speed value itself differs.
    if (OwnShip.windSpeed == SecondTick.shownWindSpeed)
        return;
    SecondTick.shownWindSpeed = OwnShip.windSpeed;
    if (f.WindPanel->isHidden()) {
        // When the depth panel is hidden, the wind panel and its bevel move up 32 pixels into its
        // place.
        if (f.DepthPanel->isHidden())
            for (QWidget* w : {static_cast<QWidget*>(f.WindPanel), static_cast<QWidget*>(f.WindBevel)})
                w->move(w->x(), w->y() - 32);
        f.WindPanel->show();
        f.WindBevel->show();
        ApplyPresentation(f, 0, 1, 2);
    }
    f.txWndSpd->setText(QString::asprintf("%.1f", double(OwnShip.windSpeed)));
    // "%03.0f" pads to three digits, so 7.4 shows as 007. 0xB0 is the degree sign.
    f.txWndDir->setText(QString::asprintf("%03.0f ", double(OwnShip.windDirection)) + QChar(0xB0));
}

// Once an hour: the tide at the nearest tide port for the depth readout and the depth
// recording, and the save of the settings.
void HourlyStep(TForm1& f)
{
    ShowNearestTide(f);
    if (!DialogVisible(SetupSensor))
        ClearClockCheckMark();
    f.ForceRecentre = true;
    SaveSetupParameters(false);
}

void MinuteStep(TForm1& f)
{
    const ClockRecord& clock = *ClockTime;
    // No clock update during replay. The label changes once a minute. The month is printed plus
    // one, so clock.month counts from 0.
    if (clock.minute == SecondTick.lastMinute || Down(f.btnReplay))
        return;
    SecondTick.lastMinute = clock.minute;
    f.TimeLabel->setText(QString::asprintf("%02d.%02d.%02d  %02d:%02d", clock.dayOfMonth, clock.month + 1,
                                           clock.year, clock.hour, clock.minute));
    if (RouteEditMode == RouteShown && DialogVisible(WpDlg) && Countdowns.routeGridChange == 0)
        RecalcRouteTable(*WpDlg);
    if (f.ckAisLog->isChecked())
        CheckGuardZones(WriteAisEventLog);
    // The hour is taken once, also when the clock is set back into an hour already done.
    const int64_t hourStart = ClockSeconds - clock.minute * 60 - clock.second;
    // The step runs only on a tick in minute 0. If no tick falls in that minute, the hour is not
    // taken.
    if (clock.minute == 0 && hourStart != SecondTick.lastHourlyStep) {
        SecondTick.lastHourlyStep = hourStart;
        HourlyStep(f);
    }
}

void Replay(TForm1& f)
{
    // During replay the player is given the 100 ms tick to run as it steps. Recording happens only
    // with a known position and when this instance is not a replay slave.
    if (Down(f.btnReplay))
        ReplayTick(f, [&f] { f.Timer1Timer(); });
    else if (OwnShip.positionKnown && !ReplaySlave)
        RecordReplayFrame();
}

}  // namespace

void TForm1::Timer2Timer()
{
    if (!AppRunning || ChartRestartInProgress)
        return;
    if (!StartupDone) {
        // The start-up is retried on each tick until StartupDone holds. Nothing else runs before
        // then.
        FirstTickWork();
        if (!StartupDone)
            return;
    } else {
        KeepMaximised(*this);
    }

    UpdateClockRecord();
    // Reads and clears the request in one step.
    if (std::exchange(TickRequest.nearestTide, false))
        ShowNearestTide(*this);
    ++SecondTick.tenSecondCounter;
    ++SecondTick.thirtySecondCounter;
    if (!OwnShip.fixAlive && RouteId != 0 && RouteEditMode == RouteShown)
        UpdateRouteEtaPanel(*this);
    EnableZoomButtons(*this);
    EnableQueryButton(*this);
    // Cut mode ends as soon as the chart cursor is no longer the cut cursor.
    if (CutMode && FastTick.chartCursor != ProgramCursorBase + CursorCut)
        CutMode = false;
    EnableRouteBar(*this);
    EnableDrawingBars(*this);
    KeepRouteDialog();
    KeepRadarWindow(*this);
    RecentreMainChart(*this);
    // Cleared after the main chart's recentring only. A ForceRecentre set later in this tick, as
    // HourlyStep does, is taken on the next tick.
    ForceRecentre = false;
    RecentreMiniChart(*this);
    // The automatic zoom's redraw has come, or with the recentring done none will come (neither
    // level nor centre changed): the hold ends, so that the own ship and the targets are drawn.
    if (ZoomPaintHold > 0) {
        ZoomPaintHold = 0;
        CM93Paint();
    }
    RunCountdowns(*this);
    DropAlarmPortMark(*this);
    TenSecondStep(*this);
    KeepTcpClient(*this);
    AutomaticImport(*this);
    ShowWind(*this);
    AgeTargets(*this);
    MinuteStep(*this);
    PositionTimeout(*this);
    LogPositionWhenDue();
    Replay(*this);
    // The dialog is shown once per request.
    if (PortDialogRequested && SetupPort) {
        PortDialogRequested = false;
        SetupPort->show();
    }
}
