// The 100 ms tick of the main window: panning at the screen edge, the pending redraws, all sensor
// input, the own-ship positions and readouts of every fix, the look-ahead check and the anchor
// watch, dead reckoning, target tracks, the 3D and name-base exchanges, the alarm notice and the
// chart pointer.

#include "app/CursorReadout.h"
#include "app/ChartCursor.h"
#include "app/EditingState.h"
#include "app/EventMarks.h"
#include "app/ExternalLibraries.h"
#include "app/LightOverlay.h"
#include "app/LookAheadCheck.h"
#include "app/OwnShipPositions.h"
#include "app/ProgramCursors.h"
#include "app/ReplayPlayer.h"
#include "app/RouteBar.h"
#include "app/RouteFollowingTick.h"
#include "app/TForm1.h"
#include "app/TickClock.h"
#include "app/TickState.h"
#include "app/TargetPainting.h"
#include "app/TargetTrackPictures.h"
#include "app/ToolBarButtons.h"
#include "app/DynamicOverlay.h"
#include "app/MiniChartMarkers.h"
#include "app/WarningClassNames.h"
#include "chart/ChartLayerItems.h"
#include "chart/ChartLevels.h"
#include "chart/ChartPresentation.h"
#include "chart/ChartRedraw.h"
#include "chart/MapManager.h"
#include "chart/MapView.h"
#include "chart/OverlayPrimitives.h"
#include "chart/ThreeDViewStatus.h"
#include "frame/DepthExportFile.h"
#include "frame/PortSettings.h"
#include "frame/PositionText.h"
#include "frame/SetupParameters.h"
#include "frame/SharedTables.h"
#include "platform/geodesy/GeodesyStatus.h"
#include "platform/geodesy/NormalisedCoordinates.h"
#include "platform/geodesy/PositionComputation.h"
#include "platform/system/SoundPlayer.h"
#include "platform/system/TextCodec.h"
#include "radarweather/RadarManager.h"
#include "radarweather/TWeatherDlg.h"
#include "sensors/ComOutThread.h"
#include "sensors/ComPortControl.h"
#include "sensors/OwnShipState.h"
#include "sensors/SeabedRecorder.h"
#include "sensors/ArpaSources.h"
#include "sensors/SensorInput.h"
#include "sensors/SensorSettings.h"
#include "sensors/TArpaDlg.h"
#include "sensors/TargetTable.h"
#include "userdata/AnchorGuard.h"
#include "userdata/RouteFollowing.h"
#include "userdata/RouteStart.h"
#include "userdata/RouteTable.h"
#include "userdata/SeabedTiles.h"
#include "userdata/TReplayDlg.h"
#include "userdata/TSymbDlg.h"

#include <QApplication>
#include <QGroupBox>
#include <QCheckBox>
#include <QClipboard>
#include <QComboBox>
#include <QCursor>
#include <QGuiApplication>
#include <QLabel>
#include <QListWidget>
#include <QPainter>
#include <QPushButton>
#include <QRadioButton>
#include <QScreen>
#include <QSpinBox>
#include <QToolBar>
#include <QToolButton>

#include <algorithm>
#include <array>
#include <cmath>
#include <cstring>
#include <limits>
#include <mutex>
#include <optional>
#include <span>

namespace {

// Width in pixels of the band inside the primary screen's border where a resting pointer counts as
// being at the edge for panning.
constexpr int EdgeMargin = 5;
// The counter starts at 0 on a new edge spot and pans once it passes this value, so the pan comes
// on the eleventh tick at the same spot, about one second.
constexpr int EdgeDwellTicks = 10;
// Input rounds of one tick: enough for every port to bring fixes and targets many times over;
// what is left waits for the next tick, so the window and the other timers keep running.
constexpr int MaxInputRounds = 32;
// DeadReckonOwnShip clamps each gap to this, so a jump of the clock moves the ship by at most ten
// seconds of travel.
constexpr double MaxDeadReckoningStep = 10.0;  // seconds; a longer gap is a clock step
// One notice cycle is 20 ticks. The text is set on tick 1 and cleared on tick 15, and the cycle
// restarts at 20, so an alarm text blinks with a two-second period.
constexpr int32_t NoticeCycleTicks = 20;

bool Down(const QAbstractButton* button)
{
    return button->isChecked();
}

bool Shown(const QWidget* control)
{
    return !control->isHidden();
}

// The chart rectangle in the main paint box's own coordinates, as GeoToScreen takes it.
WindowRect ChartRect(const TForm1& f)
{
    return {0, 0, f.CM93->width(), f.CM93->height()};
}

// A float to int conversion that cannot overflow: NaN gives 0, the rest is held to int32.
int32_t ClampToInt(double value)
{
    if (std::isnan(value))
        return 0;
    // Clamping in double before the cast keeps the conversion defined; for example 1e10 × 600000
    // becomes 2147483647.
    return int32_t(std::clamp(value, double(std::numeric_limits<int32_t>::min()),
                              double(std::numeric_limits<int32_t>::max())));
}

// Pans the chart after the pointer rests at a screen edge while editing or while the bearing
// button is down. The chart is recentred on the last chart cursor pixel and the pointer is moved
// to the chart's middle.
void EdgePan(TForm1& f)
{
    const QPoint pointer = QCursor::pos();
    const QScreen* screen = QGuiApplication::primaryScreen();
    // With no primary screen the rectangle is null, so it contains no point and the edge branch
    // below runs.
    const QRect area = screen ? screen->geometry() : QRect();
    if (area.adjusted(EdgeMargin, EdgeMargin, -EdgeMargin, -EdgeMargin).contains(pointer)) {
        // -1 means no dwell is running; it stays so until the pointer lands on a new spot at the
        // edge.
        FastTick.edgePanCounter = -1;
        return;
    }
    // The sum x+y serves as a position key. Any change restarts the dwell count at 0, so the
    // pointer must stay put for the whole dwell.
    const int32_t key = pointer.x() + pointer.y();
    if (key != FastTick.lastEdgeKey) {
        FastTick.lastEdgeKey = key;
        FastTick.edgePanCounter = 0;
    }
    // Outside editing and bearing mode, or after a pan until the pointer moves, the counter does
    // not advance.
    if (!(EditingActive || Down(f.BearingBtn)) || FastTick.edgePanCounter < 0)
        return;
    if (++FastTick.edgePanCounter <= EdgeDwellTicks)
        return;
    // Resetting to -1 gives one pan per dwell; the pointer must move to a new spot before the next
    // one.
    FastTick.edgePanCounter = -1;
    // Releasing Auto stops the chart from following the own ship, so the chart keeps the new
    // centre.
    f.AutoBtn->setChecked(false);
    f.CM93->repaint();
    // The last pointer position over the chart: the pointer itself may rest on a side panel or a
    // tool bar at the screen's edge, off the chart.
    if (MainMapView && MainMapView->CentreAtScreenPoint(ChartRect(f), CursorPixel))
        RedrawChart(f, true);
    // Moves the pointer to the chart's centre pixel, rounded up for odd sizes (an 801-pixel width
    // gives x 401), which takes it out of the edge zone.
    QCursor::setPos(f.CM93->mapToGlobal(QPoint((f.CM93->width() + 1) / 2, (f.CM93->height() + 1) / 2)));
}

// Serves requests set elsewhere: a full redraw (radar changes only while the radar button is
// down), a counted-down overlay recomposition, a counted-down dynamic overlay repaint and a
// pending mini chart layout.
void ServeRedrawRequests(TForm1& f)
{
    if (f.chartRedrawRequest || (TickRequest.radarRedraw && Down(f.RadarBtn))) {
        RedrawChart(f, true);
        f.chartRedrawRequest = false;
        TickRequest.radarRedraw = false;
    }
    // A value of n repaints on the n-th tick from now: 1 repaints on this tick, 3 on the third.
    // paintCopyPending makes CM93Paint take MainChartBitmap as its base again.
    if (f.OverlayRedrawRequest > 0 && --f.OverlayRedrawRequest == 0) {
        f.paintCopyPending = true;
        f.CM93Paint();
    }
    // Uses the same countdown rule as OverlayRedrawRequest: 0 means nothing is pending.
    if (FastTick.dynamicOverlayCountdown > 0 && --FastTick.dynamicOverlayCountdown == 0)
        PaintDynamicOverlay(f, false);
    if (f.miniLayoutPending)
        RedrawMiniChart(f);
}

// Acts on a route start request unless an editing session runs. In pick mode 2 the picked route is
// deleted. Otherwise route following starts and the waypoint panel comes up.
void StartRequestedRoute(TForm1& f)
{
    if (EditingActive || !RouteStartRequest)
        return;
    if (PickMode == 2) {
        // The route was picked for deletion, not to be followed.
        {
            // The request flag is cleared under ComOutStateLock before the deletion runs.
            const std::lock_guard lock(ComOutStateLock);
            RouteStartRequest = 0;
        }
        RtDelExecute(f);
        f.OverlayRedrawRequest = 1;
        return;
    }
    // Without a known position the start gets no own position and returns one in
    // start.ownPosition, which is used below.
    const RouteStartResult start = StartRouteFollowing(
        OwnShip.positionKnown ? std::optional(OwnShip.referencePosition) : std::nullopt);
    if (start.started) {
        f.WpPanel->show();
        // Puts the tool dialog directly above the waypoint panel.
        f.ToolDlg->move(f.ToolDlg->x(), f.WpPanel->y() - f.ToolDlg->height());
        ApplyPresentation(f, 0, 1, 2);
        // The waypoint alarm of an earlier route ends; another alarm stays raised.
        if (Alarm.newWaypoint) {
            Alarm.newWaypoint = false;
            if (!Alarm.routeDeviation && !Alarm.depthAlarmRaised && OwnShip.alarmKind == AlarmNone) {
                OwnShip.alarmActive = false;
                SetAlarmRelay(false);
            }
        }
        // With no fix yet, the own ship is placed at the returned start position with course and
        // speed 0, and the main panel is shown and unhidden.
        if (!OwnShip.positionKnown) {
            OwnShip.referencePosition = start.ownPosition;
            OwnShip.courseOverGround = 0.0f;
            OwnShip.speedOverGround = 0.0f;
            f.MainPanel->show();
            f.ckHide2->setChecked(false);
            f.ckHide2Click(false);
        }
    }
    // Set after this tick's ServeRedrawRequests has run, so the overlay is recomposed on the next
    // tick.
    f.OverlayRedrawRequest = 1;
}

void SetTextColour(QLabel* label, const QColor& colour)
{
    QPalette palette = label->palette();
    palette.setColor(QPalette::WindowText, colour);
    label->setPalette(palette);
}

// Rewrites the GPS panel only when the sum of satellites, quality, fix flag and port differs from
// the last one shown.
void ShowGpsPanel(TForm1& f)
{
    const bool replay = ReplayPlaying();
    const int32_t key = OwnShip.satellites + OwnShip.gpsQuality + int32_t(OwnShip.fixAlive) + OwnShip.gpsPort;
    if (key == FastTick.gpsPanelKey)
        return;
    FastTick.gpsPanelKey = key;
    // During replay the panel shows a valid fix whatever the fix state is.
    if ((OwnShip.fixAlive && OwnShip.gpsQuality > 0) || replay) {
        // The panel's own text colour, which follows the display mode.
        f.txGPS->setPalette(QPalette());
        f.txSats->setPalette(QPalette());
        // A negative GPS port shows "slave". Otherwise the panel shows the satellite count, or
        // "OK" when the count is 0.
        f.txSats->setText(OwnShip.gpsPort < 0    ? QStringLiteral("slave")
                          : OwnShip.satellites > 0 ? QString::number(OwnShip.satellites) + QStringLiteral(" sats")
                                                   : QStringLiteral("OK"));
    } else {
        SetTextColour(f.txGPS, Qt::red);
        SetTextColour(f.txSats, Qt::red);
        f.txSats->setText(OwnShip.fixAlive ? QStringLiteral("error") : QStringLiteral("missing"));
    }
    // Quality 2 is labelled DGPS and every other quality GPS, in both branches.
    f.txGPS->setText(OwnShip.gpsQuality == 2 ? QStringLiteral("DGPS") : QStringLiteral("GPS"));
}

// Reads each serial port once, then reads TCP input until ReadTcpInput returns false.
void ReadAllInput()
{
    for (int port = 0; port < SerialPortCount; ++port)
        ReadComPort(port);
    while (ReadTcpInput()) {
    }
}

QString Degrees(const char* format, float value)
{
    // Appends the degree sign to every angle readout.
    return QString::asprintf(format, double(value)) + QChar(0xB0);
}

void ShowFixReadouts(TForm1& f)
{
    // Degrees × 600000 gives ten-thousandths of a minute for FormatLatLon; for example 52.5° gives
    // 31500000. The result is CP1252 text and is converted here.
    f.txLat->setText(platform::FromCp1252(FormatLatLon(ClampToInt(OwnShip.gpsLatitude * 600000.0), false)));
    f.txLon->setText(platform::FromCp1252(FormatLatLon(ClampToInt(OwnShip.gpsLongitude * 600000.0), true)));
    // -1 marks an unknown course or speed and shows dashes. Courses are zero-padded to one
    // decimal, so 7.4 shows as 007.4°.
    f.txCOG->setText(OwnShip.courseOverGround == -1.0f ? QStringLiteral("--- ")
                                                       : Degrees("%05.1f ", OwnShip.courseOverGround));
    f.txSOG->setText(OwnShip.speedOverGround == -1.0f
                         ? QStringLiteral("---")
                         : QString::asprintf("%.1f", double(OwnShip.speedOverGround)));
    // Heading and speed through water are shown only while their validity counters are above zero.
    f.txHDT->setText(OwnShip.headingValidity > 0 ? Degrees("%05.1f ", OwnShip.heading) : QStringLiteral("--- "));
    f.txSTW->setText(OwnShip.waterSpeedValidity > 0 ? QString::asprintf("%.1f", double(OwnShip.speedThroughWater))
                                                    : QStringLiteral("---"));
}

// Stores the own ship's pixel on the main chart and on the mini chart for the overlays drawn after
// a fix.
void StoreOwnShipPixels(TForm1& f)
{
    if (MainMapView)
        MainMapView->GeoToScreen(ChartRect(f), OwnShip.referencePosition, TickRequest.ownShipPixel);
    if (MiniMapView)
        MiniMapView->GeoToScreen({0, 0, f.CM93mini->width(), f.CM93mini->height()}, OwnShip.referencePosition,
                                 TickRequest.ownShipMiniPixel);
}

// Raises the anchor alarm while the own ship is farther from the zone centre than its radius, and
// clears it when the ship is back inside; zone id 0 means no watch.
void AnchorWatch()
{
    if (AnchorGuard.zoneId == 0)
        return;
    float distance = 0.0f;
    // When the distance cannot be computed, the alarm state is left as it is.
    if (cmgbase::InvPosComputation_f(OwnShip.referencePosition, AnchorGuard.centre, &distance, nullptr, 0) !=
        cmgbase::kGeoOk)
        return;
    if (distance > AnchorGuard.radius) {
        OwnShip.alarmActive = true;
        // alarmActive is set on every tick outside the zone. The relay and the acknowledgement
        // change only when the anchor alarm newly takes over and no AlarmHold runs.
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

// The displayed targets run on from their last report at their speed.
void MoveTargets(TForm1& f)
{
    if (!(Down(f.AisBtn) || Down(f.Arpa1Btn) || Down(f.Arpa2Btn)) || !MainMapView)
        return;
    for (TargetRecord& target : std::span(TargetTable).first(TargetCount)) {
        if (target.id == -1)
            continue;
        ScreenPoint pixel{};
        if (MainMapView->GeoToScreen(ChartRect(f), ShownTargetPosition(target, ClockSeconds), pixel)) {
            target.screenX = pixel.x;
            target.screenY = pixel.y;
        }
    }
}

// Own ship runs on along its course while no fix comes: as far as it travels in the time since
// the last step, whatever the rate of the steps.
void DeadReckonOwnShip(TForm1& f)
{
    // Runs only while the dead-reckoning panel is shown and no replay plays. Leaving that state
    // sets the last time to -1, so the first step afterwards only records the time.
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
    // For example, a 2.5 s gap at speed 6 gives a distance of 6 × 2.5 / 3600 ≈ 0.0042. A 40 s jump
    // counts as only 10 s, and a backward jump counts as 0.
    const double seconds = std::clamp(double(now - last) / 1000.0, 0.0, MaxDeadReckoningStep);
    const cmgbase::GeoPoint start{cmgbase::deg2nrm(OwnShip.gpsLongitude), cmgbase::deg2nrm(OwnShip.gpsLatitude)};
    const cmgbase::GeoPoint end =
        MoveAlong(start, OwnShip.courseOverGround, double(OwnShip.speedOverGround) * seconds / 3600.0);
    // The fix fields are written under ComOutStateLock, the same lock that ProcessFix holds around
    // DeriveOwnShipPositions.
    const std::lock_guard lock(ComOutStateLock);
    OwnShip.gpsLongitude = cmgbase::nrm2deg(end.x);
    OwnShip.gpsLatitude = cmgbase::nrm2deg(end.y);
}

// Between recorded minutes the replayed own ship runs on; the input loop then shows it there.
void DeadReckonReplay()
{
    const int64_t now =
        std::chrono::duration_cast<std::chrono::milliseconds>(TickNow().time_since_epoch()).count();
    // The positionRefresh flag makes InputLoop process the replayed position as it would a new
    // fix.
    if (DeadReckonReplayedOwnShip(now))
        TickRequest.positionRefresh = true;
}

// Exchanges data with the external 3D view after each processed fix. It is skipped unless the
// library is bound, the 3D button is down, the viewer is active, the level is within
// ThreeDLevelLimit and status C lacks StatCHeld.
void ExchangeWithThreeD(TForm1& f)
{
    const ExternalEntries& e = ExternalEntryTable;
    if (!e.threeDBound() || !Down(f.Show3DBtn) || !TickRequest.threeDViewerActive || f.chartLevel > ThreeDLevelLimit ||
        (e.tGetStatC() & StatCHeld) != 0)
        return;
    // StatCWriting is set for the whole exchange and cleared at its end.
    e.tPutStatC(e.tGetStatC() | StatCWriting);
    // The record is read back first, so the cursor and flags the view wrote are current before the
    // ship and centre words are overwritten.
    e.tGetRec(&ThreeDExchange, int32_t(sizeof ThreeDExchange));
    // Own ship and chart centre as the export's record writer gives them, so that neither undoes
    // what the other wrote; -1 is sent once when the own ship leaves the chart.
    const std::array<int32_t, 4> positions = ThreeDShipAndCentre(f);
    int32_t* words = ThreeDExchange.shipAndCentre;
    if (positions[0] != -1 || words[0] != -1) {
        std::copy(positions.begin(), positions.end(), words);
        // Only the first 32 bytes go back, and value 2 is ORed into status A after each write.
        e.tPutRec(&ThreeDExchange, 32);
        e.tPutStatA(e.tGetStatA() | 2);
    }
    // The counter stops at 3, so the view's cursor is used only from the third exchange on.
    FastTick.threeDCounter = std::min(FastTick.threeDCounter + 1, 3);
    // The view's cursor converts only with the area of an export: before the first there is none.
    const bool cursorReported = (ThreeDExchange.flags & 8) == 0;
    const std::optional<cmgbase::GeoPoint> cursor =
        ChartPositionOf(ThreeDExportArea, {ThreeDExchange.cursorX, ThreeDExchange.cursorY});
    if (FastTick.threeDCounter == 3 && cursorReported && cursor) {
        TickRequest.threeDCursor = *cursor;
        TickRequest.threeDCursorValid = true;
        UpdateCursorReadout(f, true, TickRequest.threeDCursor);
    } else {
        TickRequest.threeDCursorValid = false;
    }
    e.tPutStatC(e.tGetStatC() & ~StatCWriting);
}

// Handles one new fix or refresh. It clears the request flags and the position timeout, enables
// Auto, and updates the readouts. It then derives the positions under the lock and runs, in this
// order, every step that depends on the new position, ending with the 3D exchange.
void ProcessFix(TForm1& f)
{
    OwnShip.newFix = false;
    TickRequest.positionRefresh = false;
    SecondTick.positionTimeoutCounter = 0;
    // The target blink flips once per processed fix.
    FastTick.targetBlink = !FastTick.targetBlink;
    FastTick.positionChanged = true;
    f.AutoBtn->setEnabled(true);
    f.btnMiniAuto->setEnabled(true);
    // The readouts are re-enabled only while the dead-reckoning panel is hidden.
    if (!Shown(f.pnDR))
        for (QLabel* readout : {f.txLat, f.txLon, f.txCOG, f.txSOG})
            readout->setEnabled(true);
    ShowFixReadouts(f);
    {
        const std::lock_guard lock(ComOutStateLock);
        DeriveOwnShipPositions(OwnShip.fixUnchanged ? 1.5 : 0.5);
    }
    // The pixels are stored after the derivation, so they match the reference position just
    // computed.
    StoreOwnShipPixels(f);
    if (RadarAvailable && RadarService && RadarService->running)
        RadarService->SetPos(cmgbase::nrm2deg(OwnShip.radarAntennaPosition.y),
                             cmgbase::nrm2deg(OwnShip.radarAntennaPosition.x), OwnShip.displayCourse);
    // The distance is LookAheadTime × speed / 60; for example, 6 and 10 knots give 1.0.
    TickRequest.lookAheadDistance = float(SetupParameters.LookAheadTime) * OwnShip.speedOverGround / 60.0f;
    RunLookAheadCheck(f);
    AnchorWatch();
    PaintDynamicOverlay(f, true);
    MoveTargets(f);
    // Dead reckoning steps only from here, once per processed fix or refresh; its own clock
    // measures the gap since the previous step.
    DeadReckonOwnShip(f);
    // The mini chart markers are skipped while the mini chart is 10 pixels high or less.
    if (f.CM93mini->height() > 10)
        PaintMiniChartMarkers(f);
    if (StartupDone)
        SignalComOutThread();
    // A processed fix ends the no-GPS alarm unless the dead-reckoning panel is shown.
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

// The newest piece of a target's track, drawn into the static picture so that it stays there
// until the next redraw redraws the whole track, and shown at once.
void DrawTargetTrackSegment(TForm1& f, const ScreenPoint& from, const ScreenPoint& to, uint8_t colour)
{
    if (f.ChartBackBitmap.isNull())
        return;
    // Colour indices past the table's end take its last entry.
    const uint32_t windowsColour = UserColourTable[std::min<size_t>(colour, UserColourTable.size() - 1)];
    // Drawing into both bitmaps shows the segment at once and keeps it in the base that CM93Paint
    // copies into the work bitmap.
    for (QImage* bitmap : {&f.ChartBackBitmap, &f.ChartWorkBitmap}) {
        QPainter canvas(bitmap);
        DrawLineSegment(f, canvas, windowsColour, from.x, from.y, to.x, to.y, 1);
    }
    // Repaints only the segment's bounding box, widened by one pixel on each side.
    f.CM93->update(QRect(QPoint(std::min(from.x, to.x), std::min(from.y, to.y)),
                         QPoint(std::max(from.x, to.x), std::max(from.y, to.y)))
                       .adjusted(-1, -1, 1, 1));
}

// Adds a track sample when the track is empty or its newest sample is older than AisTrackInterval
// minutes. A full track drops its oldest sample by shifting every history array one place down.
void SampleTargetTrack(TForm1& f, TargetRecord& target)
{
    // count is clamped to 0..TrackPoints before it indexes the arrays.
    const int32_t count = std::clamp<int32_t>(target.count, 0, TargetRecord::TrackPoints);
    const int64_t interval = int64_t(SetupParameters.AisTrackInterval) * 60;
    // For example, an interval of 2 gives 120 s, so a sample at second 1000 blocks new ones until
    // ClockSeconds reaches 1121.
    if (count > 0 && ClockSeconds - int64_t(target.timeHistory[count - 1]) <= interval)
        return;
    const cmgbase::GeoPoint position{target.positionX, target.positionY};
    // Kinds above 3 follow the AIS button and the AisTracks setting; lower kinds follow either
    // ARPA button.
    const bool shown = target.kind > 3 ? Down(f.AisBtn) && SetupParameters.AisTracks
                                       : Down(f.Arpa1Btn) || Down(f.Arpa2Btn);
    // The picture entry shares the target's index in TargetTable.
    TargetTrackPicture& picture = TargetTrackPictures[size_t(&target - TargetTable.data())];
    ScreenPoint pixel{target.screenX, target.screenY};
    // A segment joins the previous sample's pixel to this one, so the first sample draws nothing.
    if (count > 0 && shown)
        DrawTargetTrackSegment(f, picture.points[size_t(count - 1)], pixel, target.colour);
    int32_t slot = count;
    // When all TrackPoints slots are used, everything moves down one slot and the new sample takes
    // the last one.
    if (slot == TargetRecord::TrackPoints) {
        std::move(picture.points.begin() + 1, picture.points.end(), picture.points.begin());
        std::memmove(target.track, target.track + 1, sizeof target.track - sizeof target.track[0]);
        std::move(&target.cogHistory[1], &target.cogHistory[slot], &target.cogHistory[0]);
        std::move(&target.sogHistory[1], &target.sogHistory[slot], &target.sogHistory[0]);
        std::move(&target.timeHistory[1], &target.timeHistory[slot], &target.timeHistory[0]);
        --slot;
    }
    picture.points[size_t(slot)] = pixel;
    target.track[slot][0] = position.x;
    target.track[slot][1] = position.y;
    // Course and speed are stored in tenths, held to the uint16 range; for example 123.4 becomes
    // 1234 and negative values become 0.
    target.cogHistory[slot] = uint16_t(std::clamp(target.course * 10.0f, 0.0f, 65535.0f));
    target.sogHistory[slot] = uint16_t(std::clamp(target.speed * 10.0f, 0.0f, 65535.0f));
    target.timeHistory[slot] = uint32_t(ClockSeconds);
    target.count = int16_t(slot + 1);
    // sampledSince counts the samples taken, up to TrackPoints.
    picture.sampledSince = std::min(picture.sampledSince + 1, int32_t{TargetRecord::TrackPoints});
}

// The target side of the input loop: a new ARPA radar gets its button; every target updated since
// the last time gets its pixel, its track sample and, when the target dialog shows it, a refresh.
// False when there was nothing to do.
bool TakeTargetUpdate(TForm1& f)
{
    if (TakeNewArpaSource()) {
        // The first new source takes the first ARPA button while it is hidden. A later source
        // takes the second button only when a second ARPA port is known.
        QToolButton* button = f.Arpa1Btn->isHidden() ? f.Arpa1Btn : SecondArpaPortKnown() ? f.Arpa2Btn : nullptr;
        if (button && button->isHidden())
            ShowToolBarButton(f, button);
    }
    if (!OwnShip.targetsChanged)
        return false;
    OwnShip.targetsChanged = false;
    // Targets whose id became -1 since the update are skipped.
    for (const int32_t index : TakeUpdatedTargets()) {
        TargetRecord& target = TargetTable[size_t(index)];
        if (target.id == -1)
            continue;
        ScreenPoint pixel{};
        if (MainMapView && MainMapView->GeoToScreen(ChartRect(f), {target.positionX, target.positionY}, pixel)) {
            target.screenX = pixel.x;
            target.screenY = pixel.y;
        }
        SampleTargetTrack(f, target);
        if (ShownTarget == index && ArpaDlg && ArpaDlg->isVisible())
            ArpaDlg->ShowTargetInfo();
    }
    return true;
}

bool UsableLatitude(double latitude)
{
    // NaN, infinity and latitudes of ±90 or beyond are not accepted as a fix.
    return std::isfinite(latitude) && std::abs(latitude) < 90.0;
}

// Repeats until a round brings neither a usable fix nor a target update, for at most
// MaxInputRounds rounds. A round with a fix goes straight to the next round without checking
// targets.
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
            // An unusable fix is dropped by clearing both flags, so no later round processes it;
            // the round goes on to the target check.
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

// Rewrites the depth readout only when the depth or its liveness changes. shownDepth -2 means the
// panel has not appeared yet. The first live depth shows it and moves the wind panel 32 pixels
// down.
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
        ApplyPresentation(f, 0, 1, 2);
    } else if (FastTick.shownDepth == -2.0f) {
        return;
    }
    FastTick.shownDepth = OwnShip.depth;
    FastTick.shownDepthAlive = alive;
    const float factor = SetupParameters.DepthFactor;
    // The unit follows DepthFactor: below 1 gives fath, above 1 gives ft., and exactly 1 gives
    // mtr.
    f.DepthLabel->setText(factor < 1.0f ? QStringLiteral("fath") : factor > 1.0f ? QStringLiteral("ft.")
                                                                                 : QStringLiteral("mtr."));
    const double shown = double(OwnShip.depth) * factor;
    // Depths under 100 in the chosen unit keep one decimal: 12.34 shows 12.3 and 123.4 shows 123.
    f.txDpt->setText(!alive ? QStringLiteral("---") : QString::asprintf(shown < 100.0 ? "%.1f" : "%.0f", shown));
}

// Drops a depth mark once distance × 10 reaches the mark interval; for example, an interval of 5
// needs a distance of 0.5 from the last mark.
void DropSoundingMark(TForm1& f)
{
    const int32_t interval = SoundingMarkInterval();
    // No marks are dropped while the interval is 0 or less or the depth is 1 or less.
    if (interval <= 0 || OwnShip.depth <= 1.0f)
        return;
    double distance = 0.0;
    if (cmgbase::InvPosComputation(FastTick.lastSoundingMark, OwnShip.referencePosition, &distance, nullptr, 0) !=
            cmgbase::kGeoOk ||
        distance * 10.0 < interval)
        return;
    DropDepthMark(f);
}

// Clears the waypoint and route deviation alarms once no route is followed, that is, when the
// route id is 0 or the edit mode is beyond RouteShown.
void DropRouteAlarms()
{
    if ((RouteId != 0 && RouteEditMode <= RouteShown) || !(Alarm.newWaypoint || Alarm.routeDeviation))
        return;
    OwnShip.alarmActive = false;
    SetAlarmRelay(false);
    Alarm.newWaypoint = false;
    Alarm.routeDeviation = false;
    Alarm.routeDeviationSetActive = Alarm.routeDeviationSetAcknowledged = false;
}

void SetNoticeLook(QLabel* notice, const QColor& background, const QColor& text, int pointSize)
{
    QPalette palette = notice->palette();
    palette.setColor(QPalette::Window, background);
    palette.setColor(QPalette::WindowText, text);
    // The label must fill its background for the Window colour to show.
    notice->setAutoFillBackground(true);
    notice->setPalette(palette);
    QFont font = notice->font();
    font.setPointSize(pointSize);
    notice->setFont(font);
}

// An own-ship alarm kind takes precedence. Then come the waypoint, route deviation and depth
// alarms, and last the area warning with its class name and number.
QString AlarmText()
{
    switch (OwnShip.alarmKind) {
    case AlarmNoGps: return QStringLiteral(" No GPS");
    case AlarmHeadingLost: return QStringLiteral(" No HDT");
    case AlarmWaterSpeedLost: return QStringLiteral(" No STW");
    case AlarmDepthLost: return QStringLiteral(" No DPT");
    case AlarmRadarLost: return QStringLiteral(" Radar");
    case AlarmDatum: return QStringLiteral(" Datum");
    case AlarmNotClearable: return QStringLiteral("ANCHOR");
    default: break;
    }
    if (Alarm.newWaypoint)
        return QStringLiteral(" New WP");
    if (Alarm.routeDeviation)
        return QStringLiteral(" TRACK");
    if (Alarm.depthAlarmRaised)
        return platform::FromCp1252(MessageTexts[30]);
    return platform::FromCp1252(MessageTexts[31] + ' ' + WarningClassName(Alarm.areaWarningClass)) +
           QString::asprintf(" (%d)", Alarm.areaWarningClass);
}

// Drives the notice label. An alarm or error gives the red look with yellow 24 pt text and a
// warning gives the yellow 12 pt look. When everything is clear the label goes back to button face
// at 8 pt.
void ShowNotice(TForm1& f)
{
    const bool replay = ReplayPlaying();
    // While a replay plays, alarmActive is raised on every tick, so the notice shows the replay
    // dialog's title.
    if (replay)
        OwnShip.alarmActive = true;
    const bool alarm = OwnShip.alarmActive;
    if (!(alarm || Alarm.areaWarning || Alarm.error)) {
        if (FastTick.noticeAlarmLook || FastTick.noticeCycle != 0) {
            SetNoticeLook(f.Notice, f.palette().color(QPalette::Button), Qt::black, 8);
            FastTick.noticeAlarmLook = false;
            FastTick.noticeCycle = 0;
            // Resetting shownPointerMode makes ChoosePointer, which runs after this, write its
            // hint into the cleared notice on the same tick.
            FastTick.shownPointerMode = -1;
        }
        return;
    }
    FastTick.shownPointerMode = -1;
    if (f.ckHide2->isChecked())
        f.MainPanel->show();
    if (!FastTick.noticeAlarmLook) {
        FastTick.noticeAlarmLook = true;
        if (alarm || Alarm.error) {
            SetNoticeLook(f.Notice, Qt::red, Qt::yellow, 24);
            // The cycle restarts so the alarm text appears on this tick; a warning keeps its
            // running cycle.
            FastTick.noticeCycle = 0;
        } else {
            SetNoticeLook(f.Notice, Qt::yellow, Qt::black, 12);
        }
    }
    ++FastTick.noticeCycle;
    if (FastTick.noticeCycle == 1) {
        if (Alarm.error) {
            f.Notice->setText(QStringLiteral(" ERROR!"));
        } else if (replay) {
            f.Notice->setText(ReplayDlg ? ReplayDlg->windowTitle() : QString());
        } else {
            // The sound plays once per cycle, every two seconds, until the alarm is acknowledged.
            if (alarm && !Alarm.acknowledged)
                platform::PlaySoundFile(QString::fromStdString((ProgramFolder / "alarm.wav").string()));
            f.Notice->setText(AlarmText());
        }
    } else if (FastTick.noticeCycle == 15) {
        f.Notice->clear();
    } else if (FastTick.noticeCycle >= NoticeCycleTicks) {
        FastTick.noticeCycle = 0;
    }
}

// A choice with this cursor leaves the chart cursor unchanged; bearing mode uses it.
constexpr int32_t UnchangedCursor = -1;

struct PointerChoice {
    int32_t mode;
    int32_t cursor;
};

// Program cursors are numbered from ProgramCursorBase up, so one int carries either a Qt shape or
// a program cursor, and ChoosePointer tells them apart by that base.
constexpr int32_t Own(ProgramCursorNumber number)
{
    return ProgramCursorBase + number;
}

// Item 2 ("delete") of the data tab's function group is chosen.
bool DeletingDataArea(const TForm1& f)
{
    const QList<QRadioButton*> items = f.rgDataData->findChildren<QRadioButton*>();
    // Fewer than three buttons count as not deleting.
    return items.size() > 2 && items[2]->isChecked();
}

// The first state that matches, in this order, decides the choice. The order is data-area
// selection, query, pick modes, cut, symbol placing and moving, line-edit phases, bearing, the
// drawing and editing buttons, and the weather dialog; otherwise the choice is mode 19 with the
// standard program cursor.
PointerChoice ChoosePointerMode(const TForm1& f)
{
    if (DataAreaSelection)
        return {15, DeletingDataArea(f) ? Own(CursorDeleteArea) : Qt::ClosedHandCursor};
    if (Down(f.QueryBtn))
        return {2, Qt::WhatsThisCursor};
    if (PickMode == 1 || PickMode == 3)
        return {9, Own(CursorDelete)};
    if (PickMode == 2)
        return {14, Own(CursorHook)};
    if (PickMode == 5)
        return {4, Own(CursorDelete)};
    if (CutMode)
        return {10, Own(CursorCut)};
    if (SymbolPlaceMode)
        return {3, Qt::ArrowCursor};
    if (SymbolMoveMode)
        return {5, PickedSymbolId != 0 ? Qt::ClosedHandCursor : Qt::ArrowCursor};
    if (LineEditPhase == 1 || LineEditPhase == 3)
        return {7, Own(CursorHook)};
    if (LineEditPhase == 2 && Down(f.btnPickRt))
        return {11, Own(CursorHook)};
    if (LineEditPhase == 2 && Down(f.btnAddRt))
        return {12, Own(CursorHook)};
    if (Down(f.BearingBtn))
        return {BearingOriginSet ? 13 : 1, UnchangedCursor};
    if (Down(f.btnDrawRt))
        return {6, Qt::ArrowCursor};
    if (Down(f.btnChangeRt) || Down(f.btnLiEdit))
        return {8, Qt::ArrowCursor};
    if (Down(f.btnLiDraw))
        return {6, Qt::ArrowCursor};
    if (WeatherDlg && WeatherDlg->isVisible())
        return {16, Qt::CrossCursor};
    return {19, Own(CursorEcs)};
}

void ChoosePointer(TForm1& f)
{
    const PointerChoice choice = ChoosePointerMode(f);
    FastTick.pointerMode = choice.mode;
    // setCursor runs only when the cursor differs from the last one set.
    if (choice.cursor != UnchangedCursor && choice.cursor != FastTick.chartCursor) {
        FastTick.chartCursor = choice.cursor;
        f.CM93->setCursor(choice.cursor >= ProgramCursorBase ? ProgramCursor(choice.cursor - ProgramCursorBase)
                                                             : QCursor(Qt::CursorShape(choice.cursor)));
    }
    // The hint is written once per mode change and never over an alarm, an area warning or an
    // error.
    if (choice.mode == FastTick.shownPointerMode || OwnShip.alarmActive || Alarm.areaWarning || Alarm.error)
        return;
    // The text is message mode − 1 followed by message 32 for mode 13, or message 19 for any other
    // mode.
    const std::string& hint = MessageTexts[size_t(choice.mode == 13 ? 32 : 19)];
    f.Notice->setText(platform::FromCp1252(' ' + MessageTexts[size_t(choice.mode - 1)] + hint));
    FastTick.shownPointerMode = choice.mode;
}

// While TGetActive returns 2 the mark blinks on a ten-tick cycle. It is hidden at count 7 and
// shown again once the count passes 9, which resets it to 0, so it is visible for seven ticks and
// hidden for three.
void BlinkNameBaseMark(TForm1& f)
{
    const ExternalEntries& e = ExternalEntryTable;
    if (!e.TGetActive || !e.TGetMark)
        return;
    if (e.TGetActive() == 2) {
        if (++FastTick.nameBaseBlink > 9) {
            FastTick.nameBaseBlink = 0;
            FastTick.nameBaseMarkVisible = true;
            PaintDynamicOverlay(f, false);
        } else if (FastTick.nameBaseBlink == 7) {
            FastTick.nameBaseMarkVisible = false;
            PaintDynamicOverlay(f, false);
        }
    } else {
        FastTick.nameBaseMarkVisible = false;
    }
    int32_t latitude = 0;
    int32_t longitude = 0;
    // A result of 0 or less means there is no mark, and a mark at the same place changes nothing.
    if (e.TGetMark(&latitude, &longitude) <= 0)
        return;
    // Dividing by 600000 gives degrees. A moved mark sets the count to 9, so the next tick shows
    // it.
    const cmgbase::GeoPoint mark{cmgbase::deg2nrm(longitude / 600000.0), cmgbase::deg2nrm(latitude / 600000.0)};
    if (mark.x == FastTick.nameBaseMark.x && mark.y == FastTick.nameBaseMark.y)
        return;
    FastTick.nameBaseMark = mark;
    FastTick.nameBaseBlink = 9;
}

void TakeReliefPicture(TForm1& f)
{
    const ExternalEntries& e = ExternalEntryTable;
    // The 8 bit of status B announces a relief picture. It is cleared first, so each announcement
    // is taken once, even when the picture is not used.
    if (!e.tGetStatB || !e.tPutStatB || (e.tGetStatB() & 8) == 0)
        return;
    e.tPutStatB(e.tGetStatB() & ~8);
    if (f.chartLevel > 12)
        return;
    // Above level 12 the announcement is ignored. Otherwise the 3D viewer counts as active, which
    // ExchangeWithThreeD requires.
    TickRequest.threeDViewerActive = true;
    if (!Down(f.Show2DBtn))
        return;
    const QImage picture = QGuiApplication::clipboard()->image();
    if (picture.isNull())
        return;
    if (f.MainChartBitmap.isNull())
        return;
    // The clipboard picture becomes part of the chart bitmap, and reliefBackground is set before
    // RedrawChart runs without its first flag.
    QPainter(&f.MainChartBitmap).drawImage(0, 0, picture);  // clipped to the chart bitmap
    f.reliefBackground = true;
    RedrawChart(f, false);
}

void FlashLights(TForm1& f)
{
    // The toggle halves the rate, so light flashes update every second tick, 200 ms. They update
    // only below LightLevelLimit, outside base display and with a flashing-light or sector layer
    // ticked.
    FastTick.lightFlashToggle = !FastTick.lightFlashToggle;
    if (!FastTick.lightFlashToggle || f.chartLevel >= LightLevelLimit || f.rbBase->isChecked())
        return;
    if (ChartLayerTicked(f, FlashingLightsItem) || ChartLayerTicked(f, LightSectorsItem))
        UpdateLightFlashes(f);
}

void KeepDisplayModes(TForm1& f)
{
    // Refills the Daylight list with its five modes when it holds another count. This happens only
    // while the last chart pointer pixel lies in the top-left 200 × 10 area, and the chosen index
    // is kept, at most 4.
    if (CursorPixel.x >= 200 || CursorPixel.y >= 10 || f.Daylight->count() == 5)
        return;
    const int mode = std::max(f.Daylight->currentIndex(), 0);
    f.Daylight->clear();
    f.Daylight->addItems({QStringLiteral("Day"), QStringLiteral("Twi"), QStringLiteral("Black"),
                          QStringLiteral("Dusk"), QStringLiteral("Night")});
    f.Daylight->setCurrentIndex(std::min(mode, 4));
}

}  // namespace

void TForm1::Timer1Timer()
{
    // Nothing runs while the chart engine restarts. A radar display change becomes a redraw
    // request before ServeRedrawRequests, so it is served on the same tick. Input is read before
    // the depth, notice and pointer steps, which show what it delivered. ShowNotice runs before
    // ChoosePointer, whose hint is written only while the notice is free.
    if (ChartRestartInProgress)
        return;
    EdgePan(*this);
    if (OwnShip.radarDisplayChanged) {
        OwnShip.radarDisplayChanged = false;
        TickRequest.radarRedraw = true;
    }
    ServeRedrawRequests(*this);
    StartRequestedRoute(*this);
    DeadReckonReplay();
    InputLoop(*this);
    FlushSeabed();
    ShowDepth(*this);
    DropSoundingMark(*this);
    DropRouteAlarms();
    ShowNotice(*this);
    ChoosePointer(*this);
    BlinkNameBaseMark(*this);
    TakeReliefPicture(*this);
    FlashLights(*this);
    KeepDisplayModes(*this);
}
