// The fix side of the 100 ms tick: every port read in rounds, each new fix shown (GPS panel and
// readouts) and turned into the own-ship positions, the look-ahead check and the anchor watch;
// dead reckoning of the own ship, live and in replay; the seabed tile flush, the depth readout and
// the sounding marks.

#include "app/ticks/FixInput.h"

#include "app/chartview/DynamicOverlay.h"
#include "app/chartview/MiniChartMarkers.h"
#include "app/logs/ReplayPlayer.h"
#include "app/panels/EventMarks.h"
#include "app/route/RouteFollowingTick.h"
#include "app/ticks/LookAheadCheck.h"
#include "app/ticks/OutsideExchange.h"
#include "app/ticks/TargetInput.h"
#include "app/ticks/TickControls.h"
#include "app/window/OwnShipPositions.h"
#include "app/window/TForm1.h"
#include "app/window/TickClock.h"
#include "app/window/TickState.h"
#include "chart/ChartPresentation.h"
#include "chart/MapView.h"
#include "chart/OverlayColours.h"
#include "frame/PortSettings.h"
#include "frame/PositionText.h"
#include "frame/SetupParameters.h"
#include "frame/SharedTables.h"
#include "platform/geodesy/GeodesyStatus.h"
#include "platform/geodesy/NormalisedCoordinates.h"
#include "platform/geodesy/PositionComputation.h"
#include "platform/system/TextCodec.h"
#include "radarweather/RadarManager.h"
#include "sensors/ComOutThread.h"
#include "sensors/ComPortControl.h"
#include "sensors/OwnShipState.h"
#include "sensors/SensorInput.h"
#include "sensors/SensorSettings.h"
#include "userdata/AnchorGuard.h"
#include "userdata/RouteFollowing.h"
#include "userdata/RouteTable.h"
#include "userdata/SeabedTiles.h"
#include "userdata/TSymbDlg.h"

#include <QLabel>
#include <QPalette>
#include <QToolButton>
#include <QWidget>

#include <algorithm>
#include <chrono>
#include <cmath>
#include <limits>
#include <mutex>

namespace {

// Input rounds of one tick: enough for every port to bring fixes and targets many times over;
// what is left waits for the next tick, so the window and the other timers keep running.
constexpr int MaxInputRounds = 32;
constexpr double MaxDeadReckoningStep = 10.0;  // seconds; a longer gap is a clock step

// A float to int conversion that cannot overflow: NaN gives 0, the rest is held to int32.
int32_t ClampToInt(double value)
{
    if (std::isnan(value))
        return 0;
    return int32_t(std::clamp(value, double(std::numeric_limits<int32_t>::min()),
                              double(std::numeric_limits<int32_t>::max())));
}

void SetTextColour(QLabel* label, const QColor& colour)
{
    QPalette palette = label->palette();
    palette.setColor(QPalette::WindowText, colour);
    label->setPalette(palette);
}

void ShowGpsPanel(TForm1& f)
{
    const bool replay = ReplayPlaying();
    const int32_t key = OwnShip.satellites + OwnShip.gpsQuality + int32_t(OwnShip.fixAlive) + OwnShip.gpsPort;
    if (key == FastTick.gpsPanelKey)
        return;
    FastTick.gpsPanelKey = key;
    if ((OwnShip.fixAlive && OwnShip.gpsQuality > 0) || replay) {
        // The panel's own text colour, which follows the display mode.
        f.txGPS->setPalette(QPalette());
        f.txSats->setPalette(QPalette());
        f.txSats->setText(OwnShip.gpsPort < 0    ? QStringLiteral("slave")
                          : OwnShip.satellites > 0 ? QString::number(OwnShip.satellites) + QStringLiteral(" sats")
                                                   : QStringLiteral("OK"));
    } else {
        // The display mode's red: full by day, dimmed at night.
        SetTextColour(f.txGPS, UserColour(1));
        SetTextColour(f.txSats, UserColour(1));
        f.txSats->setText(OwnShip.fixAlive ? QStringLiteral("error") : QStringLiteral("missing"));
    }
    f.txGPS->setText(OwnShip.gpsQuality == 2 ? QStringLiteral("DGPS") : QStringLiteral("GPS"));
}

void ReadAllInput()
{
    for (int port = 0; port < SerialPortCount; ++port)
        ReadComPort(port);
    while (ReadTcpInput()) {
    }
}

QString Degrees(const char* format, float value)
{
    return QString::asprintf(format, double(value)) + QChar(0xB0);
}

void ShowFixReadouts(TForm1& f)
{
    f.txLat->setText(platform::FromCp1252(FormatLatLon(ClampToInt(OwnShip.gpsLatitude * 600000.0), false)));
    f.txLon->setText(platform::FromCp1252(FormatLatLon(ClampToInt(OwnShip.gpsLongitude * 600000.0), true)));
    f.txCOG->setText(OwnShip.courseOverGround == -1.0f ? QStringLiteral("--- ")
                                                       : Degrees("%05.1f ", OwnShip.courseOverGround));
    f.txSOG->setText(OwnShip.speedOverGround == -1.0f
                         ? QStringLiteral("---")
                         : QString::asprintf("%.1f", double(OwnShip.speedOverGround)));
    f.txHDT->setText(OwnShip.headingValidity > 0 ? Degrees("%05.1f ", OwnShip.heading) : QStringLiteral("--- "));
    f.txSTW->setText(OwnShip.waterSpeedValidity > 0 ? QString::asprintf("%.1f", double(OwnShip.speedThroughWater))
                                                    : QStringLiteral("---"));
}

void StoreOwnShipPixels(TForm1& f)
{
    if (MainMapView)
        MainMapView->GeoToScreen(ChartRect(f), OwnShip.referencePosition, TickRequest.ownShipPixel);
    if (MiniMapView)
        MiniMapView->GeoToScreen({0, 0, f.CM93mini->width(), f.CM93mini->height()}, OwnShip.referencePosition,
                                 TickRequest.ownShipMiniPixel);
}

void AnchorWatch()
{
    if (AnchorGuard.zoneId == 0)
        return;
    float distance = 0.0f;
    if (cmgbase::InvPosComputation_f(OwnShip.referencePosition, AnchorGuard.centre, &distance, nullptr, 0) !=
        cmgbase::kGeoOk)
        return;
    if (distance > AnchorGuard.radius) {
        OwnShip.alarmActive = true;
        if (OwnShip.alarmKind != AlarmNotClearable && AlarmHold == 0) {
            OwnShip.alarmKind = AlarmNotClearable;
            SetAlarmRelay(true);
            Alarm.acknowledged = false;
        }
    } else if (OwnShip.alarmKind == AlarmNotClearable) {
        OwnShip.alarmKind = AlarmNone;
        OwnShip.alarmActive = false;
    }
}

// Own ship runs on along its course while no fix comes: as far as it travels in the time since
// the last step, whatever the rate of the steps.
void DeadReckonOwnShip(TForm1& f)
{
    const int64_t now =
        std::chrono::duration_cast<std::chrono::milliseconds>(TickNow().time_since_epoch()).count();
    if (!Shown(f.pnDR) || ReplayPlaying()) {
        FastTick.lastDeadReckoningMs = -1;
        return;
    }
    const int64_t last = FastTick.lastDeadReckoningMs;
    FastTick.lastDeadReckoningMs = now;
    if (last < 0)
        return;
    const double seconds = std::clamp(double(now - last) / 1000.0, 0.0, MaxDeadReckoningStep);
    const cmgbase::GeoPoint start{cmgbase::deg2nrm(OwnShip.gpsLongitude), cmgbase::deg2nrm(OwnShip.gpsLatitude)};
    const cmgbase::GeoPoint end =
        MoveAlong(start, OwnShip.courseOverGround, double(OwnShip.speedOverGround) * seconds / 3600.0);
    const std::lock_guard lock(ComOutStateLock);
    OwnShip.gpsLongitude = cmgbase::nrm2deg(end.x);
    OwnShip.gpsLatitude = cmgbase::nrm2deg(end.y);
}

void ProcessFix(TForm1& f)
{
    OwnShip.newFix = false;
    TickRequest.positionRefresh = false;
    SecondTick.positionTimeoutCounter = 0;
    FastTick.targetBlink = !FastTick.targetBlink;
    FastTick.positionChanged = true;
    f.AutoBtn->setEnabled(true);
    f.btnMiniAuto->setEnabled(true);
    if (!Shown(f.pnDR))
        for (QLabel* readout : {f.txLat, f.txLon, f.txCOG, f.txSOG})
            readout->setEnabled(true);
    ShowFixReadouts(f);
    {
        const std::lock_guard lock(ComOutStateLock);
        DeriveOwnShipPositions(OwnShip.fixUnchanged ? 1.5 : 0.5);
    }
    StoreOwnShipPixels(f);
    if (RadarAvailable && RadarService && RadarService->running)
        RadarService->SetPos(cmgbase::nrm2deg(OwnShip.radarAntennaPosition.y),
                             cmgbase::nrm2deg(OwnShip.radarAntennaPosition.x), OwnShip.displayCourse);
    TickRequest.lookAheadDistance = float(SetupParameters.LookAheadTime) * OwnShip.speedOverGround / 60.0f;
    RunLookAheadCheck(f);
    AnchorWatch();
    PaintDynamicOverlay(f, true);
    MoveTargets(f);
    DeadReckonOwnShip(f);
    if (f.CM93mini->height() > 10)
        PaintMiniChartMarkers(f);
    if (StartupDone)
        SignalComOutThread();
    if (OwnShip.alarmKind == AlarmNoGps && !Shown(f.pnDR)) {
        OwnShip.alarmKind = AlarmNone;
        OwnShip.alarmActive = false;
        SetAlarmRelay(false);
    }
    if (RouteId != 0 && RouteEditMode == RouteShown)
        UpdateRouteEtaPanel(f);
    f.EventMarkBtn->setEnabled(OwnShip.speedOverGround > 1.0f);
    ExchangeWithThreeD(f);
}

bool UsableLatitude(double latitude)
{
    return std::isfinite(latitude) && std::abs(latitude) < 90.0;
}

}  // namespace

// Between recorded minutes the replayed own ship runs on; the input loop then shows it there.
void DeadReckonReplay()
{
    const int64_t now =
        std::chrono::duration_cast<std::chrono::milliseconds>(TickNow().time_since_epoch()).count();
    if (DeadReckonReplayedOwnShip(now))
        TickRequest.positionRefresh = true;
}

void InputLoop(TForm1& f)
{
    for (int round = 0; round < MaxInputRounds; ++round) {
        ShowGpsPanel(f);
        ReadAllInput();
        if (OwnShip.newFix || TickRequest.positionRefresh) {
            if (UsableLatitude(OwnShip.gpsLatitude)) {
                ProcessFix(f);
                continue;
            }
            OwnShip.newFix = false;
            TickRequest.positionRefresh = false;
        }
        if (!TakeTargetUpdate(f))
            return;
    }
}

// The tile a tile change left goes into the seabed file; with depth recording off, the tile being
// recorded as well, since no tile change will store it.
void FlushSeabed()
{
    if (!OwnShip.seabedFlushRequest)
        return;
    FlushSeabedTile(SeabedFlushTile, false, true, 0, 0);
    if (SensorSetup.depthRecordingMode == 0)
        FlushSeabedTile(CurrentSeabedTile, false, true, 0, 0);
    OwnShip.seabedFlushRequest = false;
}

void ShowDepth(TForm1& f)
{
    const bool alive = OwnShip.depthValidity > 0;
    if (OwnShip.depth == FastTick.shownDepth && alive == FastTick.shownDepthAlive)
        return;
    if (FastTick.shownDepth == -2.0f && alive) {
        f.DepthPanel->show();
        f.DepthBevel->show();
        for (QWidget* w : {static_cast<QWidget*>(f.WindPanel), static_cast<QWidget*>(f.WindBevel)})
            w->move(w->x(), w->y() + 32);
        if (SymbDlg)
            SymbDlg->ShowSoundingPanel();
        ApplyPresentation(f, 0, 1, 2);
    } else if (FastTick.shownDepth == -2.0f) {
        return;
    }
    FastTick.shownDepth = OwnShip.depth;
    FastTick.shownDepthAlive = alive;
    const float factor = SetupParameters.DepthFactor;
    f.DepthLabel->setText(factor < 1.0f ? QStringLiteral("fath") : factor > 1.0f ? QStringLiteral("ft.")
                                                                                 : QStringLiteral("mtr."));
    const double shown = double(OwnShip.depth) * factor;
    f.txDpt->setText(!alive ? QStringLiteral("---") : QString::asprintf(shown < 100.0 ? "%.1f" : "%.0f", shown));
}

void DropSoundingMark(TForm1& f)
{
    const int32_t interval = SoundingMarkInterval();
    if (interval <= 0 || OwnShip.depth <= 1.0f)
        return;
    double distance = 0.0;
    if (cmgbase::InvPosComputation(FastTick.lastSoundingMark, OwnShip.referencePosition, &distance, nullptr, 0) !=
            cmgbase::kGeoOk ||
        distance * 10.0 < interval)
        return;
    DropDepthMark(f);
}
