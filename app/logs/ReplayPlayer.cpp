/*
 * Plays a replay file back a minute at a time. OpenReplay reads up to the first record at or after
 * the chosen minute and keeps it in Buffered. Each PlayReplayStep applies every record of
 * Buffered's minute to the own ship, an ARPA target or an AIS target, and leaves the first record
 * of the next minute buffered. ReplayTick plays a step every ticksPerStep ticks. Between steps,
 * with dead reckoning checked, it advances the dialog's clock, and DeadReckonReplayedOwnShip moves
 * the own ship along its course. StartReplayPlayback empties the targets and track, then opens and
 * plays the first step.
 */
#include "app/logs/ReplayPlayer.h"

#include "app/window/OwnShipPositions.h"
#include "app/window/TForm1.h"
#include "app/window/TickState.h"
#include "chart/ChartRedraw.h"
#include "chart/MapView.h"
#include "frame/PortSettings.h"
#include "frame/SharedTables.h"
#include "platform/geodesy/GeodesyStatus.h"
#include "platform/geodesy/NormalisedCoordinates.h"
#include "platform/geodesy/PositionComputation.h"
#include "sensors/ArpaSources.h"
#include "sensors/OwnShipState.h"
#include "sensors/TargetStaticData.h"
#include "sensors/TargetTable.h"
#include "userdata/ReplayFile.h"
#include "userdata/TReplayDlg.h"
#include "userdata/TTrackDlg.h"

#include <QCheckBox>
#include <QDateEdit>
#include <QLabel>
#include <QPushButton>
#include <QTimeEdit>
#include <QToolButton>

#include <cmath>
#include <mutex>
#include <numbers>
#include <span>

// -1 for none; CentreOnce clears it after centring once on the matching record.
int32_t ReplayCentreMmsi = -1;

namespace {

ReplayReader Reader;
ReplayRecord Buffered{};
// -1 when there is no previous dead-reckoning moment; reset at each step and at close, so the next
// run measures no gap from before.
int64_t LastDeadReckoningMs = -1;
bool PlayingStep = false;  // a minute's records are being applied: they place the ship

void ShowReplayTime(TForm1& f, int32_t minuteOfDay)
{
    // Example: minute 605 shows 10:05; the hour is taken modulo 24 for the time editor.
    const int32_t hour = minuteOfDay / 60;
    const int32_t minute = minuteOfDay % 60;
    if (ReplayDlg) {
        // Blocks the editor's signals, so setting the time does not feed back into the dialog.
        const QSignalBlocker quiet(ReplayDlg->dtTime);
        ReplayDlg->dtTime->setTime(QTime(hour % 24, minute));
    }
    const QDate day = ReplayDlg ? ReplayDlg->dtDate->date() : QDate();
    f.TimeLabel->setText(QString::asprintf("%02d.%02d.%02d  %02d:%02d", day.day(), day.month(), day.year() % 100,
                                           int(hour), int(minute)));
}

void ApplyOwnShip(const ReplayRecord& r)
{
    // Written under ComOutStateLock, as in ForgetReplayedPosition and DeadReckonReplayedOwnShip.
    const std::lock_guard lock(ComOutStateLock);
    OwnShip.gpsLongitude = cmgbase::nrm2deg(r.x);
    OwnShip.gpsLatitude = cmgbase::nrm2deg(r.y);
    // Tenths: 123 becomes 12.3.
    OwnShip.speedOverGround = float(r.speedTenths) / 10.0f;
    OwnShip.courseOverGround = float(r.courseTenths) / 10.0f;
    OwnShip.heading = float(r.heading) / 10.0f;
    // The heading is shown only while its validity is positive; otherwise the course over ground
    // is shown.
    OwnShip.displayCourse = OwnShip.headingValidity > 0 ? OwnShip.heading : OwnShip.courseOverGround;
    OwnShip.positionKnown = true;
    OwnShip.newFix = true;
}

// The radar whose targets are in use; its first port when none was seen yet.
int ArpaPortInUse()
{
    // An ArpaSource of 2 or -2 selects the second radar; a negative port means none seen, giving
    // port 0.
    const int radar = std::abs(ArpaSource) == 2 ? 1 : 0;
    return ArpaPorts[size_t(radar)] >= 0 ? ArpaPorts[size_t(radar)] : 0;
}

void ApplyArpaTarget(const ReplayRecord& r)
{
    SensorRecord& staged = OwnShip.sensorRecord;
    double distance = 0.0;
    double bearing = 0.0;
    // From where the table places radar targets, so the target comes back where it was.
    if (cmgbase::InvPosComputation(OwnShip.radarAntennaPosition, {r.x, r.y}, &distance, &bearing, 0) !=
        cmgbase::kGeoOk)
        return;
    staged.targetId = int32_t(r.id);
    staged.targetDistance = float(distance);
    // Radians to degrees in 0..360. Example: -π/2 gives -90 + 360, which is 270.
    staged.targetBearing = float(std::fmod(bearing * 180.0 / std::numbers::pi + 360.0, 360.0));
    staged.targetBearingReference = 'T';
    staged.targetCourseReference = 'T';
    staged.targetStatus = 'T';
    staged.targetSpeed = float(r.speedTenths) / 10.0f;
    staged.targetCourse = float(r.courseTenths) / 10.0f;
    staged.targetCpa = 0.0f;
    staged.targetTcpa = 0.0f;
    SetStagedTargetName("");
    // The staged record enters the target table through UpdateTargetTable.
    UpdateTargetTable(ArpaPortInUse(), TargetArpa);
    OwnShip.targetsChanged = true;
}

void CentreOnce(TForm1& f, const ReplayRecord& r)
{
    if (int64_t(r.id) != int64_t(ReplayCentreMmsi))
        return;
    ReplayCentreMmsi = -1;
    // Automatic mode is switched off, so the centre just set stays.
    if (f.AutoBtn->isChecked())
        f.AutoBtn->setChecked(false);
    // Redrawn only when SetCentre returns 1.
    if (MainMapView && MainMapView->SetCentre({r.x, r.y}) == 1)
        RedrawChart(f, true);
}

void ApplyAisTarget(TForm1& f, const ReplayRecord& r)
{
    CentreOnce(f, r);
    OwnShip.sensorRecord.targetId = int32_t(r.id);
    OwnShip.sensorRecord.targetStatus = 'T';
    SetStagedTargetName("");
    AisDynamicBlock& d = OwnShip.stagedAis.dynamic;
    d = AisDynamicBlock{};
    d.mmsi = r.id;
    d.positionX = r.x;
    d.positionY = r.y;
    d.sogTenths = r.speedTenths;
    d.cogTenths = r.courseTenths;
    d.trueHeading = r.heading;
    d.rateOfTurn = -128;
    // Port 0 for AIS positions.
    UpdateTargetTable(0, TargetAisPosition);
    RunTargetFileWork();
    OwnShip.targetsChanged = true;
}

void Apply(TForm1& f, const ReplayRecord& r)
{
    // The own-ship id is tested first; then ids below ReplayAisFrom are ARPA targets and all
    // others AIS.
    if (r.id == ReplayOwnShipId)
        ApplyOwnShip(r);
    else if (r.id < ReplayAisFrom)
        ApplyArpaTarget(r);
    else
        ApplyAisTarget(f, r);
}

}  // namespace

void EmptyTargetsAndTrack()
{
    // Only the first TargetCount entries are freed.
    for (TargetRecord& target : std::span(TargetTable).first(TargetCount)) {
        FreeTarget(target);
        target.aux = 0;
    }
    if (TrackDlg)
        TrackDlg->btnDeleteClick(false);
}

bool ReplayModeOn()
{
    return Form1 && Form1->btnReplay->isChecked();
}

bool ReplayPlaying()
{
    return ReplayModeOn() && ReplayDlg && ReplayDlg->playing;
}

bool OpenReplay(const std::filesystem::path& file, int32_t minute)
{
    if (!Reader.open(file))
        return false;
    // Earlier records are skipped; the first at or after the minute stays buffered. When there is
    // none, the reader is closed.
    while (Reader.next(Buffered))
        if (Buffered.minuteOfDay >= uint32_t(minute))
            return true;
    Reader.close();
    return false;
}

bool PlayReplayStep(TForm1& form, const ReplayRecordStep& recordStep)
{
    if (!Reader.isOpen())
        return false;
    // Every record of this minute is applied; the first of a later minute ends the loop and stays
    // buffered.
    const uint16_t minute = Buffered.minuteOfDay;
    ShowReplayTime(form, minute);
    PlayingStep = true;
    bool more = true;
    // A false `more` ends the loop at the end of the file, after its last record was applied.
    while (more && Buffered.minuteOfDay == minute) {
        Apply(form, Buffered);
        more = Reader.next(Buffered);
        // Each record is drawn as it comes, the last of the file too.
        recordStep();
    }
    PlayingStep = false;
    // Dead reckoning must not measure from a moment before the step placed the ship.
    LastDeadReckoningMs = -1;
    TickRequest.positionRefresh = true;
    // False once the file has ended; callers then close the replay.
    return more;
}

void CloseReplay()
{
    Reader.close();
    LastDeadReckoningMs = -1;
    if (ReplayDlg)
        ReplayDlg->ReplayClosed();
}

void ForgetReplayedPosition()
{
    {
        const std::lock_guard lock(ComOutStateLock);
        OwnShip.positionKnown = false;
    }
    // The position log then measures movement from here.
    SecondTick.lastLoggedPosition = OwnShip.referencePosition;
}

void StartReplayPlayback(TForm1& form, const ReplayRecordStep& recordStep)
{
    if (!ReplayDlg)
        return;
    EmptyTargetsAndTrack();
    const QDate day = ReplayDlg->dtDate->date();
    const QTime time = ReplayDlg->dtTime->time();
    const std::filesystem::path file =
        DataPaths[DataPathReplay] / ReplayFileName(day.year(), day.month(), day.day());
    TickRequest.positionRefresh = true;
    // The time becomes a minute of the day, hour × 60 + minute.
    if (!OpenReplay(file, time.hour() * 60 + time.minute())) {
        CloseReplay();
        return;
    }
    ReplayDlg->btnSpd->setChecked(false);
    ReplayDlg->btnSpdClick();
    ReplayDlg->btnSpd->setEnabled(true);
    // Zeroed, so the next step waits a full ticksPerStep ticks.
    SecondTick.replayTickCounter = 0;
    if (!PlayReplayStep(form, recordStep))
        CloseReplay();
}

void ReplayTick(TForm1& form, const ReplayRecordStep& recordStep)
{
    if (!ReplayDlg)
        return;
    ++SecondTick.replayTickCounter;
    // Example: with ticksPerStep 3, ticks 1 and 2 only advance the clock and tick 3 plays a step.
    if (ReplayDlg->ticksPerStep <= SecondTick.replayTickCounter) {
        SecondTick.replayTickCounter = 0;
        LastDeadReckoningMs = -1;
        if (ReplayDlg->playing && !PlayReplayStep(form, recordStep))
            CloseReplay();
    } else if (ReplayDlg->playing && ReplayDlg->ckDR->isChecked()) {
        const QSignalBlocker quiet(ReplayDlg->dtTime);
        // The dialog's clock advances by speedFactor seconds per tick.
        ReplayDlg->dtTime->setTime(ReplayDlg->dtTime->time().addSecs(ReplayDlg->speedFactor));
    }
}

int32_t TargetAgeFactor()
{
    if (!ReplayModeOn())
        return 1;
    // 1 outside replay mode. In replay mode it is speedFactor while dead reckoning plays, and 0
    // otherwise.
    return ReplayPlaying() && ReplayDlg->ckDR->isChecked() ? ReplayDlg->speedFactor : 0;
}

bool DeadReckonReplayedOwnShip(int64_t nowMs)
{
    // Off while a step is being applied and from the tick before a step on.
    const bool running = !PlayingStep && ReplayPlaying() && ReplayDlg->ckDR->isChecked() && Reader.isOpen() &&
                         SecondTick.replayTickCounter < ReplayDlg->ticksPerStep - 1;
    const int64_t last = LastDeadReckoningMs;
    // Only a running call stores its moment, so a pause starts a new run.
    LastDeadReckoningMs = running ? nowMs : -1;
    // The first running call only records its moment.
    if (!running || last < 0 || nowMs <= last)
        return false;
    // A longer gap is a stalled tick or a clock step, not sailing time.
    const double seconds = std::min(double(nowMs - last) / 1000.0, 10.0);
    const cmgbase::GeoPoint start{cmgbase::deg2nrm(OwnShip.gpsLongitude), cmgbase::deg2nrm(OwnShip.gpsLatitude)};
    const cmgbase::GeoPoint end = MoveAlong(
        start, OwnShip.courseOverGround, double(OwnShip.speedOverGround) * ReplayDlg->speedFactor * seconds / 3600.0);
    const std::lock_guard lock(ComOutStateLock);
    OwnShip.gpsLongitude = cmgbase::nrm2deg(end.x);
    OwnShip.gpsLatitude = cmgbase::nrm2deg(end.y);
    return true;
}
