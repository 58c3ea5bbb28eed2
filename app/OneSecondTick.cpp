// The one-second tick of the main window: the start-up on the first tick, then on every tick the
// clock, the enabling of the tool buttons, the recentring of both charts on the own ship, the
// deferred redraws, the TCP client, the automatic import, the wind readout, the ageing of the
// targets, the minute and hourly work, the position time-out with its alarm, the position log
// and the replay.

#include "app/AisLogs.h"
#include "app/AutomaticImport.h"
#include "app/ChartPage.h"
#include "app/ControlFactory.h"
#include "app/EditingState.h"
#include "app/ExternalLibraries.h"
#include "app/GuardZones.h"
#include "app/PositionLog.h"
#include "app/ProgramCursors.h"
#include "app/ReplayPlayer.h"
#include "app/ReplayRecorder.h"
#include "app/RouteBar.h"
#include "app/RouteLegGeometry.h"
#include "app/RouteFollowingTick.h"
#include "app/SetupLoad.h"
#include "app/TForm1.h"
#include "app/TcpClient.h"
#include "app/TideButton.h"
#include "app/TargetAgeing.h"
#include "app/TargetPainting.h"
#include "app/TfrmSplash.h"
#include "app/TickClock.h"
#include "app/TickState.h"
#include "chart/ChartLevels.h"
#include "chart/ChartRedraw.h"
#include "chart/ChartPresentation.h"
#include "chart/TCM93Inspector.h"
#include "chart/ThreeDViewStatus.h"
#include "chart/MapManager.h"
#include "chart/MapView.h"
#include "chart/OverlayColours.h"
#include "chart/OverlayFont.h"
#include "frame/PortSettings.h"
#include "frame/SetupParameters.h"
#include "frame/SharedTables.h"
#include "platform/geodesy/GeodesyStatus.h"
#include "platform/geodesy/PositionComputation.h"
#include "platform/system/TextCodec.h"
#include "radarweather/TRadar.h"
#include "sensors/ComPortControl.h"
#include "sensors/GpsFix.h"
#include "sensors/OwnShipState.h"
#include "sensors/TArpaDlg.h"
#include "sensors/TSetupPort.h"
#include "sensors/TSetupSensor.h"
#include "sensors/TargetTable.h"
#include "userdata/RouteStore.h"
#include "userdata/RouteTable.h"
#include "userdata/TReplayDlg.h"
#include "userdata/TSymbDlg.h"
#include "userdata/TTrackDlg.h"
#include "userdata/TWpDlg.h"

#include <QCheckBox>
#include <QComboBox>
#include <QCursor>
#include <QGuiApplication>
#include <QLabel>
#include <QPalette>
#include <QPushButton>
#include <QRadioButton>
#include <QScreen>
#include <QSlider>
#include <QSpinBox>
#include <QToolBar>
#include <QToolButton>

#include <cmath>
#include <mutex>
#include <numbers>

namespace {

constexpr double RadiansPerDegree = std::numbers::pi / 180.0;
// The counter has to exceed this, so the position times out on the tick that brings it to 7.
constexpr int32_t PositionTimeoutSeconds = 6;

bool Down(const QAbstractButton* button)
{
    return button->isChecked();
}

// Visible within the main window, whether or not the window itself is on screen.
bool Shown(const QWidget* control)
{
    return !control->isHidden();
}

bool DialogVisible(const QWidget* dialog)
{
    return dialog && dialog->isVisible();
}

// The rectangle is in the chart widget's own coordinates. Because it starts at 0,0, its right and
// bottom are the width and height, and RecentreMainChart reads them that way.
WindowRect ChartRect(const TForm1& f)
{
    return {0, 0, f.CM93->width(), f.CM93->height()};
}

WindowRect MiniRect(const TForm1& f)
{
    return {0, 0, f.CM93mini->width(), f.CM93mini->height()};
}

// Runs on every tick after start-up. It returns at once while the window is maximised. Otherwise
// it restores the window, raises the main panel and tool bar over the other children, re-places
// the tool panel and reapplies the mini-chart presentation.
void KeepMaximised(TForm1& f)
{
    if (f.isMaximized())
        return;
    // Without a window manager the window covers the screen by its geometry alone.
    if (const QScreen* screen = QGuiApplication::primaryScreen())
        f.setGeometry(screen->geometry());
    f.showMaximized();
    f.MainPanel->raise();
    f.ToolBar1->raise();
    f.PlaceToolPanel();
    if (MiniMapView)
        ApplyPresentation(f, 0, 1, 2);
}

void EnableZoomButtons(TForm1& f)
{
    // Zooming out is allowed up to a factor of 2.0. Zooming in needs a factor above 0.3 and a main
    // scale still larger than the first entry of the level table.
    f.ZoomOutBtn->setEnabled(f.zoomFactor <= 2.0);
    f.ZoomInBtn->setEnabled(f.zoomFactor > 0.3 && f.mainScale > int32_t(ChartLevelTable[0]));
}

void EnableQueryButton(TForm1& f)
{
    f.QueryBtn->setEnabled(!EditingActive);
    // While editing, a pressed query tool is released, its inspector hidden and the pick kind
    // cleared, so no object pick stays armed behind the disabled button.
    if (EditingActive && Down(f.QueryBtn)) {
        f.QueryBtn->setChecked(false);
        if (CM93Inspector)
            CM93Inspector->hide();
        ObjectPickKind = 0;
    }
}

void EnableRouteBar(TForm1& f)
{
    if (!Shown(f.RouteBar))
        return;
    // The auto-store countdown is held at 60 while editing or while the waypoint dialog is open.
    // Otherwise it drops by one each tick, so the route is stored 60 ticks after both end. It
    // fires only when it lands exactly on 0, and a countdown already at 0 goes on below it.
    if (EditingActive || DialogVisible(WpDlg))
        SecondTick.routeAutoStoreCountdown = 60;
    else if (--SecondTick.routeAutoStoreCountdown == 0)
        RtOkExecute(f);

    const bool stored = RouteId != 0;
    // Edit modes are ordered. Modes below RouteDrawing allow printing, copying, adding, picking
    // and deleting, while listing needs drawing mode or above.
    const bool belowDrawing = RouteEditMode < RouteDrawing;
    for (QToolButton* button : {f.btnPrintRt, f.btnCopyRt, f.btnAddRt})
        button->setEnabled(stored && belowDrawing);
    f.btnListRt->setEnabled(RouteEditMode >= RouteDrawing);
    f.btnCalcRt->setEnabled(stored || RouteEditMode == RouteDrawing);
    f.btnPickRt->setEnabled(belowDrawing && PickMode != 2);
    f.btnDelRt->setEnabled(!ObjectLoaded && !RouteChanged && belowDrawing);
    f.btnChangeRt->setEnabled(RouteEditMode == RouteShown && !ObjectLoaded);
    // Drawing and search-and-rescue share one rule: not while an object pick (PickMode 2) or an
    // unsaved route change is pending, and, for a stored route, not while editing.
    const bool mayDraw = (!stored || !EditingActive) && PickMode != 2 && !RouteChanged;
    f.btnDrawRt->setEnabled(mayDraw);
    f.btnSar->setEnabled(mayDraw);
}

void EnableDrawingBars(TForm1& f)
{
    if (Shown(f.SymbBar))
        for (QToolButton* button : {f.btnSyDel, f.btnSyDraw, f.btnSyEdit})
            button->setEnabled(!EditingActive);
    if (Shown(f.LineBar)) {
        for (QToolButton* button : {f.btnLiDel, f.btnLiDraw, f.btnLine, f.btnPoly, f.btnCircle, f.btnRect})
            button->setEnabled(!EditingActive);
        // Listing needs at least two drawn points. Editing needs the line or polygon shape to be
        // selected.
        f.btnLiList->setEnabled(DrawnPointCount > 1);
        f.btnLiEdit->setEnabled(!EditingActive && (Down(f.btnLine) || Down(f.btnPoly)));
    }
}

void KeepRouteDialog()
{
    if (!DialogVisible(WpDlg))
        return;
    // The keep-changes choice is offered while an object is loaded or a shown route has its grid
    // selected. With no stored route and edit mode 0, the dialog is closed.
    WpDlg->KeepChangesChoice(ObjectLoaded || (RouteEditMode == RouteShown && RouteGridSelected));
    if (RouteId == 0 && RouteEditMode == 0)
        WpDlg->hide();
}

// The overlay lies in the chart paint box: shown by its own flag.
void KeepRadarWindow(TForm1& f)
{
    if (!Radar || !Shown(Radar))
        return;
    Radar->setGeometry(f.CM93->rect());
    Radar->CMOlay->setGeometry(Radar->rect());
    // pnMask lies over the drawing bar that is open (one at a time) at the chart's left edge.
    const QWidget* openBar = nullptr;
    for (const QWidget* bar : {f.SymbBar, f.LineBar, f.RouteBar})
        if (Shown(bar))
            openBar = bar;
    Radar->pnMask->setVisible(openBar != nullptr);
    if (openBar)
        Radar->pnMask->setGeometry(QRect(f.CM93->mapFrom(&f, openBar->mapTo(&f, QPoint(0, 0))), openBar->size()));
    // The other two masks cover the tool bar and the main panel only while their hide boxes are
    // checked and those panels are visible.
    Radar->pnMask2->setVisible(f.ckHide->isChecked() && Shown(f.ToolBar1));
    Radar->pnMask3->setVisible(f.ckHide2->isChecked() && Shown(f.MainPanel));
}

// The mouse stays on the chart point it was on while the chart moves under it.
void MouseFollowsChartPoint(TForm1& f)
{
    const QPoint mouse = f.CM93->mapFromGlobal(QCursor::pos());
    // A cursor to the right of or above the chart is left alone. Otherwise the remembered chart
    // point is projected again after the move, and the cursor is placed there only if that pixel
    // still lies inside the chart.
    if (mouse.x() >= f.CM93->width() || mouse.y() < 0 || !MainMapView)
        return;
    ScreenPoint pixel{};
    if (!MainMapView->GeoToScreen(ChartRect(f), f.cursorChartPoint, pixel))
        return;
    if (pixel.x >= 0 && pixel.x < f.CM93->width() && pixel.y >= 0 && pixel.y < f.CM93->height())
        QCursor::setPos(f.CM93->mapToGlobal(QPoint(pixel.x, pixel.y)));
}

// True when the own ship has moved past the recentre margin from the chart centre in the
// direction it is heading.
bool IsOwnShipOffCentreAt(const ScreenPoint& own, const ScreenPoint& centre, float course, float rotation,
                          int32_t margin)
{
    // Course and rotation are taken to lie in 0 to 360, so a single addition brings the relative
    // heading a into the same range. Screen y grows downwards.
    float a = course - rotation;
    if (a < 0.0f)
        a += 360.0f;
    const int32_t dx = own.x - centre.x;
    const int32_t dy = own.y - centre.y;
    // Within 10 degrees of a screen axis the test is a plain horizontal or vertical line. This
    // also keeps tan away from its poles at 90 and 270.
    if (a > 350.0f || a < 10.0f)
        return dy < margin;
    if (a > 170.0f && a < 190.0f)
        return dy > -margin;
    if (a > 80.0f && a < 100.0f)
        return dx > -margin;
    if (a > 260.0f && a < 280.0f)
        return dx < margin;
    // Otherwise the boundary is the line dy = dx·tan(a) + margin/cos(a). For a = 30 and margin 20,
    // c = 23.1, so a ship straight above or below the centre (dx 0) counts as off-centre once dy <
    // 23.1.
    const float k = a * float(RadiansPerDegree);
    const float t = std::tan(k);
    const float c = float(margin) / std::cos(k);
    // Between 90 and 270 the heading points down the screen and cos(a) is negative, so both c and
    // the side of the line flip.
    if (a > 90.0f && a < 270.0f)
        return float(dy) > float(dx) * t + c;
    return float(dy) < float(dx) * t + c;
}

void RecentreMainChart(TForm1& f)
{
    if (!Down(f.AutoBtn) || !MainMapView)
        return;
    const float speed = OwnShip.speedOverGround;
    const float course = OwnShip.courseOverGround;
    const ScreenPoint own = TickRequest.ownShipPixel;
    const WindowRect rect = ChartRect(f);
    const ScreenPoint centre = WindowCentre(rect);
    const int32_t width = rect.right;
    const int32_t height = rect.bottom;
    const int32_t offset = f.tbBoatOff->value();
    // Hysteresis: the moving mode starts at speed 1.2 and ends at 0.8 or below, and it is always
    // off at chart level 13 and above. Between 0.8 and 1.2 it keeps its last state.
    if (speed >= 1.2f && f.chartLevel < 13)
        SecondTick.movingRecentre = true;
    if (speed <= 0.8f || f.chartLevel >= 13)
        SecondTick.movingRecentre = false;
    const float rotation = f.viewRotation;

    if (SecondTick.movingRecentre) {
        // The margin grows with sensitivity, height and offset. Sensitivity 5, height 600 and
        // offset 4 give 5·600·4·0.004 = 48 pixels. It is never below 1.
        SecondTick.recentreMargin =
            std::max(1, int32_t(f.tbBoatSens->value() * height * offset * 0.004));
        // A recentre is also made when forced, or when the ship is more than 45% of the width or
        // height away from the centre.
        const bool recentre = IsOwnShipOffCentreAt(own, centre, course, rotation, SecondTick.recentreMargin) ||
                              f.ForceRecentre || std::abs(own.x - centre.x) > int32_t(0.45 * width) ||
                              std::abs(own.y - centre.y) > int32_t(0.45 * height);
        if (recentre) {
            const double a = (course - rotation) * RadiansPerDegree;
            // The new centre lies ahead of the ship along its screen heading. Offset 4 on a
            // 600-pixel height gives 120 pixels, so the ship lands that far behind the centre. In
            // display modes other than index 0, the across distance equals this; otherwise it is
            // 4% of the width.
            const int32_t dy = int32_t((offset + 1) * height * 0.04);
            const int32_t dx = f.DispMode->currentIndex() != 0 ? dy : int32_t((offset + 1) * width * 0.04);
            // Screen y grows downwards, hence the minus on the cosine part.
            const ScreenPoint target{own.x + int32_t(std::sin(a) * dx), own.y - int32_t(std::cos(a) * dy)};
            if (MainMapView->CentreAtScreenPoint(rect, target))
                RedrawChart(f, true);
        }
        MouseFollowsChartPoint(f);
        return;
    }
    // When not moving, the ship is centred outright once it strays past (11 − sensitivity)·2% of
    // the width or height. Sensitivity 6 on an 800-pixel width allows 80 pixels.
    const int32_t s = f.tbBoatSens->value();
    if (f.ForceRecentre || std::abs(own.x - centre.x) > int32_t(width * 0.02 * (11 - s)) ||
        std::abs(own.y - centre.y) > int32_t(height * 0.02 * (11 - s))) {
        if (MainMapView->SetCentre(OwnShip.referencePosition))
            RedrawChart(f, true);
    }
    // The cursor is not moved while the symbol or track dialog is open.
    if (!DialogVisible(SymbDlg) && !DialogVisible(TrackDlg))
        MouseFollowsChartPoint(f);
}

void RecentreMiniChart(TForm1& f)
{
    const int32_t height = f.CM93mini->height();
    // Skipped while the window shows the wait cursor, or while the mini chart is 10 pixels tall or
    // less.
    if (!Down(f.btnMiniAuto) || !MiniMapView || height <= 10 || f.cursor().shape() == Qt::WaitCursor)
        return;
    const float course = OwnShip.courseOverGround;
    const float rotation = f.miniViewRotation;
    // d is the smaller angle between course and rotation. Rotation 350 and course 10 give 340,
    // which is folded to 20.
    float d = std::abs(rotation - course);
    if (d > 180.0f)
        d = 360.0f - d;
    // For a height of 230, r is 100, and recentring leaves the ship r behind the centre. A
    // recentre happens when a moving ship rises above y 130, leaves the x range 50 to 105, drops
    // off the bottom, or turns more than 15 degrees from the rotation.
    const int32_t r = height * 10 / 23;
    const ScreenPoint own = TickRequest.ownShipMiniPixel;
    const bool recentre = (own.y < height - r && OwnShip.speedOverGround > 1.0f) || own.x < 50 || own.x > 105 ||
                          d > 15.0f || own.y > height;
    if (!recentre)
        return;
    const double a = (course - rotation) * RadiansPerDegree;
    const ScreenPoint target{own.x + int32_t(std::sin(a) * r), own.y - int32_t(std::cos(a) * r)};
    if (MiniMapView->CentreAtScreenPoint(MiniRect(f), target))
        RedrawMiniChart(f);
}

// Counts down; true when it has just reached 0.
bool CountedOut(int32_t& countdown)
{
    // A countdown at 0 or below is idle. Setting it to n runs the job on the nth call after that,
    // and setting it again before then only delays the job.
    return countdown > 0 && --countdown == 0;
}

void RunCountdowns(TForm1& f)
{
    if (CountedOut(Countdowns.chartRedraw)) {
        f.overlayFont = ChartOverlayFont(SetupParameters.Resolution);
        if (TickRequest.presentationRebuild)
            rbFullClick(f);
        if (TickRequest.safetyContourChange) {
            TickRequest.safetyContourChange = false;
            ApplyMiniPresentation(f);
            UpdateRouteLegGeometry(f);
        }
        // The presentation is applied on every redraw countdown, after the optional full rebuild
        // and the safety-contour work.
        ApplyPresentation(f, 1, 0, 10);
    }
    if (CountedOut(Countdowns.chartLevelChange)) {
        // Under automatic centring, the level change holds the chart paint instead of moving the
        // centre. Because this runs after the hold check in Timer2Timer, the hold lasts until the
        // next tick.
        if (Down(f.AutoBtn)) {
            f.ZoomPaintHold = 2;
        } else if (MainMapView) {
            MainMapView->CentreAtScreenPoint(ChartRect(f), TickRequest.levelChangePoint);
            QCursor::setPos(f.CM93->mapToGlobal(f.CM93->rect().center()));
        }
        SetChartLevel(f);
    }
    if (CountedOut(Countdowns.threeDRefresh) && (Down(f.Show2DBtn) || Down(f.Show3DBtn))) {
        Sync3DViewStatus(f, false, false);
        // The external status word is read, has 4 ORed in, and is written back. This happens only
        // when both entry points exist.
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

void DropAlarmPortMark(TForm1& f)
{
    // The event mark is dropped on the tick that finds the countdown at 5. The countdown then runs
    // down to 0 and stops there.
    if (OwnShip.eventMarkCountdown == 5)
        f.EventMarkExecute(nullptr);
    if (OwnShip.eventMarkCountdown > 0)
        --OwnShip.eventMarkCountdown;
}

void TenSecondStep(TForm1& f)
{
    // Timer2Timer increments the counter before this runs, so starting from 0 the step runs on
    // every tenth tick.
    if (SecondTick.tenSecondCounter <= 9)
        return;
    SecondTick.tenSecondCounter = 0;
    // Once a position is known while the splash screen is still up, the splash is closed and
    // automatic centring is switched on.
    if (frmSplash && OwnShip.positionKnown) {
        frmSplash->btnOKClick();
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
    // The counter must exceed 30, so a reconnect is tried every 31 ticks, and only while the port
    // is active and not connected.
    if (SecondTick.thirtySecondCounter > 30) {
        SecondTick.thirtySecondCounter = 0;
        if (tcpActive && !f.SocketConnected)
            OpenClientSocket(f);
    }
    // A connected socket is closed after more than 60 ticks. This count is reset here only when
    // the port is inactive or not connected.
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
    // Symbols and tracks are switched on before the import runs. The chart is redrawn only when
    // the import reports Imported.
    f.SymbolBtn->setChecked(true);
    f.TrackBtn->setChecked(true);
    if (RunAutomaticImport(list, ImportAutomaticList) == AutomaticImportResult::Imported) {
        f.chartRedrawRequest = true;
        f.CM93->update();
    }
}

void ShowWind(TForm1& f)
{
    if (OwnShip.windSpeed == SecondTick.shownWindSpeed)
        return;
    SecondTick.shownWindSpeed = OwnShip.windSpeed;
    // The first change of wind speed shows the wind panel. When the depth panel is hidden too, the
    // wind panel and bevel first move up 32 pixels.
    if (f.WindPanel->isHidden()) {
        if (f.DepthPanel->isHidden())
            for (QWidget* w : {static_cast<QWidget*>(f.WindPanel), static_cast<QWidget*>(f.WindBevel)})
                w->move(w->x(), w->y() - 32);
        f.WindPanel->show();
        f.WindBevel->show();
        ApplyPresentation(f, 0, 1, 2);
    }
    f.txWndSpd->setText(QString::asprintf("%.1f", double(OwnShip.windSpeed)));
    // The direction is padded to three digits, so 5.4 shows as 005 followed by a degree sign.
    f.txWndDir->setText(QString::asprintf("%03.0f ", double(OwnShip.windDirection)) + QChar(0xB0));
}

void StoreTargetPixel(TForm1& f, TargetRecord& target, const cmgbase::GeoPoint& position)
{
    ScreenPoint pixel{};
    // If the projection fails, the target keeps its previous pixel.
    if (MainMapView && MainMapView->GeoToScreen(ChartRect(f), position, pixel)) {
        target.screenX = pixel.x;
        target.screenY = pixel.y;
    }
}

void RemoveTarget(TForm1& f, int32_t index)
{
    TargetRecord& target = TargetTable[size_t(index)];
    // A non-zero aux makes a lost event go to the AIS log. Aux is cleared first, so the event is
    // written once.
    if (target.aux != 0) {
        WriteAisEventLog(index, AisLogLost);
        target.aux = 0;
    }
    FreeTarget(target);
    if (ShownTarget == index && ArpaDlg)
        ArpaDlg->hide();
    // A redraw is requested only when AIS tracks are shown and the range choice is not index 7.
    if (f.ckAisTracks->isChecked() && f.cmbAisRange->currentIndex() != 7) {
        f.chartRedrawRequest = true;
        f.CM93->update();
    }
}

void AgeTargets(TForm1& f)
{
    // While replay is pressed but not playing, the lost counts are held at 0, so no target ages.
    const bool replayHeld = Down(f.btnReplay) && !ReplayPlaying();
    for (int32_t i = 0; i < TargetCount; ++i) {
        TargetRecord& target = TargetTable[size_t(i)];
        if (target.id == -1)
            continue;
        if (target.lostCount < 0)
            target.lostCount = 0;
        target.lostCount = replayHeld ? 0 : target.lostCount + 1;

        // Simulated targets age only against DeadReckonedLifetime and are then freed. Until then,
        // their pixel follows the position shown at the current clock.
        if (target.kind == TargetSimulated) {
            if (target.lostCount > DeadReckonedLifetime)
                FreeTarget(target);
            else
                StoreTargetPixel(f, target, ShownTargetPosition(target, ClockSeconds));
            continue;
        }
        // Other targets get a status from their age, and only 'X' leads to removal.
        target.status = AgedTargetStatus(target);
        if (target.status != 'X')
            continue;
        // When lost ARPA targets are to be kept and an ARPA button is pressed, an expired target
        // of a kind below TargetSimulated is marked 'L' and made the shown target instead of being
        // removed.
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

// Once an hour: the tide at the nearest tide port for the depth readout and the depth
// recording, and the save of the settings.
void HourlyStep(TForm1& f)
{
    std::string name;
    double height = 0.0;
    if (ChartEngine &&
        ChartEngine->NearestTidePort(OwnShip.referencePosition, ClockSeconds, &HourlyTidePortIndex, &name, &height)) {
        const float factor = SetupParameters.DepthFactor;
        // The unit follows the depth factor: below 1 gives fathoms, above 1 gives feet, and
        // exactly 1 gives metres. The height is scaled by the same factor.
        const char* format = factor < 1.0f ? "%.1f fath." : factor > 1.0f ? "%.1f feet." : "%.1f mtr.";
        f.txTide->setText(QString::asprintf(format, height * factor));
        // The depth recording takes the correction in metres, whatever unit is shown; the
        // correction setting is the tide group's, in tenths of a metre.
        OwnShip.depthCorrection = height + SetupParameters.ThreeDTide * 0.1;
        controls::SetWrappedText(f.btn3DTide, platform::FromCp1252(name));
    }
    if (!DialogVisible(SetupSensor))
        ClearClockCheckMark();
    // HourlyStep runs after Timer2Timer has cleared ForceRecentre, so the recentre happens on the
    // next tick.
    f.ForceRecentre = true;
    SaveSetupParameters(false);
}

void MinuteStep(TForm1& f)
{
    const ClockRecord& clock = *ClockTime;
    // During replay neither the time label nor the minute and hourly work is updated.
    if (clock.minute == SecondTick.lastMinute || Down(f.btnReplay))
        return;
    SecondTick.lastMinute = clock.minute;
    // The month is zero-based, hence the +1.
    f.TimeLabel->setText(QString::asprintf("%02d.%02d.%02d  %02d:%02d", clock.dayOfMonth, clock.month + 1,
                                           clock.year, clock.hour, clock.minute));
    if (RouteEditMode == RouteShown && DialogVisible(WpDlg) && Countdowns.routeGridChange == 0)
        RecalcRouteTable(*WpDlg);
    if (f.ckAisLog->isChecked())
        CheckGuardZones(WriteAisEventLog);
    // The hour is taken once, also when the clock is set back into an hour already done.
    const int64_t hourStart = ClockSeconds - clock.minute * 60 - clock.second;
    // At 14:00:07, hourStart is ClockSeconds − 7, the same value for any later pass within that
    // hour.
    if (clock.minute == 0 && hourStart != SecondTick.lastHourlyStep) {
        SecondTick.lastHourlyStep = hourStart;
        HourlyStep(f);
    }
}

// The parser asked for another GPS source: the fix chain starts again on that port. The
// no-fix count and the fix-seen state go on as they were, so a source that then stays silent
// still runs out.
void TakeGpsSourceSwitch()
{
    // A negative port means no switch was asked for.
    const int port = GpsSwitchRequestPort(OwnShip.positionTimeoutCounter);
    if (port < 0)
        return;
    const std::lock_guard lock(ComOutStateLock);
    // The fix-seen state is saved across ResetSensorInput and restored, while the timeout counter
    // restarts at 0.
    const bool fixSeen = OwnShip.fixAlive;
    ResetSensorInput();
    OwnShip.fixAlive = fixSeen;
    OwnShip.gpsPort = port;
    OwnShip.positionTimeoutCounter = 0;
}

void PositionTimedOut(TForm1& f)
{
    // Resetting the counter means the next time-out needs another seven counted ticks.
    SecondTick.positionTimeoutCounter = 0;
    bool raise = false;
    {
        const std::lock_guard lock(ComOutStateLock);
        // The no-GPS alarm is raised only when it is enabled, the quality was above 0, and it is
        // not already the alarm kind. The relay is switched after the lock is released.
        if (SetupParameters.AlarmGps && OwnShip.gpsQuality > 0 && OwnShip.alarmKind != AlarmNoGps) {
            OwnShip.alarmKind = AlarmNoGps;
            OwnShip.alarmActive = true;
            Alarm.sound = true;
            Alarm.acknowledged = false;
            raise = true;
        }
        OwnShip.gpsQuality = 0;
    }
    if (raise)
        SetAlarmRelay(true);
    // If a fix had been seen, the orange panel opens with the last course and the speed rounded,
    // so 6.6 shows as 7. This is skipped while the replay dialog is open.
    if (OwnShip.fixAlive && !DialogVisible(ReplayDlg)) {
        QPalette orange = f.pnDR->palette();
        orange.setColor(QPalette::Window, UserColour(7));
        f.pnDR->setAutoFillBackground(true);
        f.pnDR->setPalette(orange);
        f.pnDR->show();
        f.csDRcrs->setValue(int(OwnShip.courseOverGround));
        f.csDRspd->setValue(int(OwnShip.speedOverGround + 0.5f));
        f.ckHide2Click(false);
    }
    {
        const std::lock_guard lock(ComOutStateLock);
        OwnShip.fixAlive = false;
        // Sensor input is not reset while the port setup dialog is open.
        if (!DialogVisible(SetupPort))
            ResetSensorInput();
        OwnShip.gpsPort = -1;
        OwnShip.ggaSeen = false;
        OwnShip.gllSeen = false;
        OwnShip.vtgSeen = false;
        SyncSensorRecord();
    }
    // During a replay the record holds replayed values, which the sensor feed must not take.
    if (ExternalEntryTable.BLPutRx && !ReplayModeOn())
        ExternalEntryTable.BLPutRx(0, &OwnShip.sensorRecord, int32_t(sizeof(SensorRecord)));
    // Without a position neither chart can be centred automatically, so both auto buttons are
    // disabled until they are enabled again.
    f.AutoBtn->setEnabled(false);
    f.btnMiniAuto->setEnabled(false);
    for (QLabel* readout : {f.txLat, f.txLon, f.txCOG})
        readout->setText(QStringLiteral("---    "));
    f.txSOG->setText(QStringLiteral("---"));
}

void PositionTimeout(TForm1& f)
{
    CountDownSensorTimeouts();
    TakeGpsSourceSwitch();
    // A known position without a live fix asks for a position refresh. Only otherwise does the
    // timeout counter advance.
    if (OwnShip.positionKnown && !OwnShip.fixAlive)
        TickRequest.positionRefresh = true;
    else
        ++SecondTick.positionTimeoutCounter;
    if (SecondTick.positionTimeoutCounter > PositionTimeoutSeconds)
        PositionTimedOut(f);
}

void Replay(TForm1& f)
{
    if (Down(f.btnReplay))
        ReplayTick(f);
    else if (OwnShip.positionKnown && !ReplaySlave)
        RecordReplayFrame();
}

}  // namespace

void TForm1::Timer2Timer()
{
    if (!AppRunning || ChartRestartInProgress)
        return;
    // Start-up is retried on each tick until it reports done. That tick then goes on into the
    // normal work, and KeepMaximised runs only from the following tick.
    if (!StartupDone) {
        RunStartup();
        if (!StartupDone)
            return;
    } else {
        KeepMaximised(*this);
    }

    UpdateClockRecord();
    // The counters advance here, before TenSecondStep and KeepTcpClient test them.
    ++SecondTick.tenSecondCounter;
    ++SecondTick.thirtySecondCounter;
    if (!OwnShip.fixAlive && RouteId != 0 && RouteEditMode == RouteShown)
        UpdateRouteEtaPanel(*this);
    EnableZoomButtons(*this);
    EnableQueryButton(*this);
    // Cut mode ends once the chart cursor is no longer the cut cursor.
    if (CutMode && FastTick.chartCursor != ProgramCursorBase + CursorCut)
        CutMode = false;
    EnableRouteBar(*this);
    EnableDrawingBars(*this);
    KeepRouteDialog();
    KeepRadarWindow(*this);
    RecentreMainChart(*this);
    // Only RecentreMainChart reads the flag. Clearing it here makes a request set later in this
    // tick, such as by HourlyStep, act on the next tick.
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
    // The GPS source switch and the no-fix count run after the minute work, so a time-out clears
    // the readouts last in the tick.
    PositionTimeout(*this);
    LogPositionWhenDue();
    Replay(*this);
    // The flag is cleared only when the dialog exists, so a request stays pending until it can be
    // shown.
    if (PortDialogRequested && SetupPort) {
        PortDialogRequested = false;
        SetupPort->show();
    }
}
