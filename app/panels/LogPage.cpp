/*
 * Handlers of the Log page and the replay button, with their connections to the form's widgets.
 * Choosing a day sets the file-local LogFilePath, which the view and as-route buttons then read;
 * those buttons are enabled only while that day's file exists. A log route is written into the
 * shared route table under ComOutStateLock and started through RouteStartRequest. Replay is
 * entered and left through btnReplayClick. WireReplay ties the replay panel's hooks back to that
 * button, so hiding the panel also leaves replay mode.
 */
#include "app/panels/LogPage.h"

#include "app/logs/AisLogs.h"
#include "app/logs/LogRoute.h"
#include "app/logs/PositionLog.h"
#include "app/logs/ReplayPlayer.h"
#include "app/panels/TDlgFileEdit.h"
#include "app/panels/TrackButton.h"
#include "app/window/PanelLayout.h"
#include "app/window/TForm1.h"
#include "app/window/TickState.h"
#include "app/window/ToolBarButtons.h"
#include "frame/PortSettings.h"
#include "frame/SetupParameters.h"
#include "frame/SharedTables.h"
#include "platform/system/DesktopOpen.h"
#include "platform/system/FileDialog.h"
#include "sensors/OwnShipState.h"
#include "userdata/RouteFollowing.h"
#include "userdata/RouteTable.h"
#include "userdata/TAisDbDlg.h"
#include "userdata/TReplayDlg.h"

#include <QCheckBox>
#include <QComboBox>
#include <QDateEdit>
#include <QLabel>
#include <QPushButton>
#include <QToolButton>

#include <mutex>
#include <utility>

namespace {

constexpr QSize LogViewerSize(485, 400);
constexpr QSize AisLogViewerSize(915, 600);

// Set only by dtLogDateChange.
std::filesystem::path LogFilePath;

void ShowEditor(const std::filesystem::path& file, QSize size)
{
    // With no editor dialog, nothing happens.
    if (!DlgFileEdit)
        return;
    EditFilePath = file;
    DlgFileEdit->resize(size);
    DlgFileEdit->show();
}

}  // namespace

void ckLogActiveClick(TForm1& form)
{
    SetupParameters.PositionLogOn = form.ckLogActive->isChecked() ? 1 : 0;
}

void cbLogIntervalChange(TForm1& form)
{
    // Until start-up is done, the combo box's index is not taken into the settings.
    if (!StartupDone)
        return;
    const int32_t item = form.cbLogInterval->currentIndex();
    SetupParameters.LogInterval = item;
    // A non-positive interval keeps the previous LogIntervalSeconds, although the stored index
    // changes and the next due time is scheduled again.
    if (const int32_t seconds = LogIntervalOf(item); seconds > 0)
        LogIntervalSeconds = seconds;
    ScheduleNextLogTime();
}

void dtLogDateChange(TForm1& form)
{
    const QDate day = form.dtLogDate->date();
    // The name is the year minus 2000, then the month and day, each zero-padded to two digits; for
    // example month 3, day 7 gives a name ending in 0307.txt.
    LogFilePath = DataPaths[DataPathLog] /
                  QString::asprintf("%02d%02d%02d.txt", day.year() - 2000, day.month(), day.day()).toStdString();
    const bool exists = std::filesystem::exists(LogFilePath);
    form.btnLogLog->setEnabled(exists);
    form.btnLogRoute->setEnabled(exists);
}

void btnLogLogClick(TForm1&)
{
    ShowEditor(LogFilePath, LogViewerSize);
}

bool btnLogRouteClick(TForm1&)
{
    // Any route edit mode, including one that only shows a route, blocks loading.
    if (RouteEditMode != 0)
        return false;
    // Capped at MaxRouteWaypoints, so every index n stays inside the route table.
    const std::vector<LogWaypoint> waypoints = ReadLogRoute(LogFilePath, size_t(MaxRouteWaypoints));
    ClearRouteTable();
    // The lock is held until the return, so the table, WaypointCount, RouteId and
    // RouteStartRequest change together.
    const std::lock_guard lock(ComOutStateLock);
    for (size_t n = 0; n < waypoints.size(); ++n) {
        WP_typ& entry = RouteTable[n];
        entry.position = waypoints[n].position;
        entry.legBearing = waypoints[n].course;
        entry.speed = waypoints[n].speedTenths;
        entry.pointFlag = 1;
        entry.setName(waypoints[n].name);
    }
    WaypointCount = int32_t(waypoints.size());
    // A route needs two points; fewer leave an empty table and nothing to follow.
    if (waypoints.size() < 2)
        return false;
    // RouteNotStored means the route has no database object; the route bar's delete and edit then
    // leave the database alone.
    RouteId = RouteNotStored;
    RouteStartRequest = 1;
    return true;
}

void btnAisDbClick(TForm1& form)
{
    if (AisDbDlg)
        AisDbDlg->setVisible(form.btnAisDb->isChecked());
}

void btnAisLogClick(TForm1& form)
{
    if (!form.btnAisLog->isChecked()) {
        if (DlgFileEdit)
            DlgFileEdit->hide();
        return;
    }
    ShowEditor(DataPaths[DataPathLog] / "ais.log", AisLogViewerSize);
}

// symlink_status does not follow links, so a link to a .jpg is refused; on an error the status is
// not a regular file, which also gives nullopt.
std::optional<std::filesystem::path> ScreenshotToOpen(const std::filesystem::path& file)
{
    std::error_code error;
    if (!std::filesystem::is_regular_file(std::filesystem::symlink_status(file, error)))
        return std::nullopt;
    // ".JPG" passes, but ".jpeg" does not.
    const QString extension = QString::fromStdString(file.extension().string());
    if (extension.compare(QStringLiteral(".jpg"), Qt::CaseInsensitive) != 0)
        return std::nullopt;
    return file;
}

void btnScreenshotsClick(TForm1& form)
{
    platform::FileDialogRequest request;
    request.owner = &form;
    request.folder = DataPaths[DataPathScreens];
    request.filter = "Screenshots|*.jpg";
    const platform::FileDialogAnswer chosen = platform::ShowFileDialog(request);
    // A cancelled dialog gives an empty answer, and nothing opens.
    if (!chosen)
        return;
    if (const auto file = ScreenshotToOpen(*chosen))
        platform::OpenWithDesktop(*file);
}

namespace {

// btnAisDb and btnAisLog are one group that may be all up: the one pressed down raises the
// other, and the other's window goes with it.
void RaisePartner(TForm1& form, const QAbstractButton* pressed, QAbstractButton* partner, void (*partnerClick)(TForm1&))
{
    // Acts only when both buttons are down after the click: the partner is raised and its handler
    // is run, which hides its window.
    if (!pressed->isChecked() || !partner->isChecked())
        return;
    partner->setChecked(false);
    partnerClick(form);
}

void ReplayPanelShown(TForm1& f)
{
    // setChecked does not emit clicked, so the ARPA and AIS buttons change state here without
    // running their click handlers.
    PlaceBesideMainPanel(f, *ReplayDlg);
    if (f.Arpa1Btn->isHidden())
        ShowToolBarButton(f, f.Arpa1Btn);
    f.Arpa1Btn->setChecked(true);
    f.AisBtn->setChecked(true);
    OwnShip.headingValidity = 0;
}

}  // namespace

void ConnectLogPage(TForm1& form)
{
    TForm1* f = &form;
    QObject::connect(form.ckLogActive, &QCheckBox::clicked, &form, [f] { ckLogActiveClick(*f); });
    QObject::connect(form.cbLogInterval, &QComboBox::activated, &form, [f] { cbLogIntervalChange(*f); });
    QObject::connect(form.dtLogDate, &QDateEdit::dateChanged, &form, [f] { dtLogDateChange(*f); });
    QObject::connect(form.btnLogLog, &QPushButton::clicked, &form, [f] { btnLogLogClick(*f); });
    QObject::connect(form.btnLogRoute, &QPushButton::clicked, &form, [f] { btnLogRouteClick(*f); });
    QObject::connect(form.btnAisDb, &QPushButton::clicked, &form, [f] {
        // The partner is raised before this button's own window is shown.
        RaisePartner(*f, f->btnAisDb, f->btnAisLog, btnAisLogClick);
        btnAisDbClick(*f);
    });
    QObject::connect(form.btnAisLog, &QPushButton::clicked, &form, [f] {
        RaisePartner(*f, f->btnAisLog, f->btnAisDb, btnAisDbClick);
        btnAisLogClick(*f);
    });
    QObject::connect(form.btnScreenshots, &QPushButton::clicked, &form, [f] { btnScreenshotsClick(*f); });
}

void btnReplayClick(TForm1& form)
{
    const bool entering = form.btnReplay->isChecked();
    // Only on entering replay, an AIS event with AisLogAllLost is written to the log.
    if (entering)
        WriteAisEventLog(0, AisLogAllLost);
    // Targets and track are emptied whether replay is entered or left.
    EmptyTargetsAndTrack();
    if (ReplayDlg)
        ReplayDlg->setVisible(entering);
    form.txHDT->setText(QStringLiteral("---    "));
    Alarm.sound = false;
    if (!entering) {
        CloseReplay();
        ReplayCentreMmsi = -1;
        ForgetReplayedPosition();
    }
    // When tracking is on, btnTrackClick runs again after the targets were emptied.
    if (form.btnTrack->isChecked())
        btnTrackClick(form);
}

void WireReplay(TForm1& form, ReplayRecordStep recordStep)
{
    QObject::connect(form.btnReplay, &QPushButton::clicked, &form, [&form] { btnReplayClick(form); });
    // Without the replay dialog, only the button is wired.
    if (!ReplayDlg)
        return;
    TForm1* f = &form;
    ReplayDlg->hooks.shown = [f] { ReplayPanelShown(*f); };
    ReplayDlg->hooks.hidden = [f] {
        // The guard stops the loop: btnReplayClick hides the dialog again, but the button is
        // already up by then.
        if (!f->btnReplay->isChecked())
            return;
        f->btnReplay->setChecked(false);
        btnReplayClick(*f);
    };
    ReplayDlg->hooks.start = [f, recordStep = std::move(recordStep)] { StartReplayPlayback(*f, recordStep); };
    ReplayDlg->hooks.ticksPerStepChanged = [](int32_t from, int32_t to) {
        // Keeps the same share of a step elapsed. For example, counter 6 with 10 ticks per step
        // changed to 5 gives 6 * 5 / 10 = 3. A previous rate of 0 resets the counter instead of
        // dividing by zero.
        SecondTick.replayTickCounter = from > 0 ? SecondTick.replayTickCounter * to / from : 0;
    };
}
