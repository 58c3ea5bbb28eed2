// The 100 ms tick of the main window: panning at the screen edge, the pending redraws, a requested
// route started, then the input, the alarm notice, the chart pointer, the outside programs'
// exchanges, the flashing lights and the display modes' list.

#include "app/chartview/DynamicOverlay.h"
#include "app/chartview/LightOverlay.h"
#include "app/panels/RouteBar.h"
#include "app/ticks/AlarmNotice.h"
#include "app/ticks/ChartPointer.h"
#include "app/ticks/FixInput.h"
#include "app/ticks/OutsideExchange.h"
#include "app/ticks/TickControls.h"
#include "app/window/ChartCursor.h"
#include "app/window/EditingState.h"
#include "app/window/TForm1.h"
#include "app/window/TickState.h"
#include "chart/ChartLayerItems.h"
#include "chart/ChartPresentation.h"
#include "chart/ChartRedraw.h"
#include "chart/MapView.h"
#include "frame/PortSettings.h"
#include "frame/SharedTables.h"
#include "sensors/ComPortControl.h"
#include "sensors/OwnShipState.h"
#include "userdata/RouteFollowing.h"
#include "userdata/RouteStart.h"

#include <QCheckBox>
#include <QComboBox>
#include <QCursor>
#include <QGuiApplication>
#include <QRadioButton>
#include <QScreen>
#include <QToolButton>

#include <algorithm>
#include <mutex>
#include <optional>

namespace {

// Band in pixels along each edge of the primary screen: a pointer less than this far from any edge
// counts as resting at the edge.
constexpr int EdgeMargin = 5;
// At 100 ms a tick, the pointer must rest at the edge for 11 ticks (just over one second) before
// the chart pans.
constexpr int EdgeDwellTicks = 10;

// edgePanCounter at -1 means disarmed. A new pointer key re-arms it at 0, and it then counts only
// while editing or while BearingBtn is down. Keys are x + y, so positions with the same sum, such
// as (0,400) and (400,0), count as the same position and do not re-arm it.
void EdgePan(TForm1& f)
{
    const QPoint pointer = QCursor::pos();
    const QScreen* screen = QGuiApplication::primaryScreen();
    // Without a primary screen the empty rectangle contains no point, so the pointer always counts
    // as resting at the edge.
    const QRect area = screen ? screen->geometry() : QRect();
    if (area.adjusted(EdgeMargin, EdgeMargin, -EdgeMargin, -EdgeMargin).contains(pointer)) {
        FastTick.edgePanCounter = -1;
        return;
    }
    const int32_t key = pointer.x() + pointer.y();
    if (key != FastTick.lastEdgeKey) {
        FastTick.lastEdgeKey = key;
        FastTick.edgePanCounter = 0;
    }
    // A disarmed counter stays at -1 until the pointer key changes, so a pointer left at the edge
    // pans the chart only once.
    if (!(EditingActive || Down(f.BearingBtn)) || FastTick.edgePanCounter < 0)
        return;
    if (++FastTick.edgePanCounter <= EdgeDwellTicks)
        return;
    FastTick.edgePanCounter = -1;
    f.AutoBtn->setChecked(false);
    f.CM93->repaint();
    // The last pointer position over the chart: the pointer itself may rest on a side panel or a
    // tool bar at the screen's edge, off the chart.
    if (MainMapView && MainMapView->CentreAtScreenPoint(ChartRect(f), CursorPixel))
        RedrawChart(f, true);
    // Rounds the half up: a chart 801 pixels wide puts the pointer at x = 401. Moving the pointer
    // off the edge ends the dwell.
    QCursor::setPos(f.CM93->mapToGlobal(QPoint((f.CM93->width() + 1) / 2, (f.CM93->height() + 1) / 2)));
}

// The radar request is served only while RadarBtn is down, but any chart redraw clears it.
// OverlayRedrawRequest and dynamicOverlayCountdown are tick countdowns: a value of 3 paints on the
// third tick from now, and 1 paints on the next.
void ServeRedrawRequests(TForm1& f)
{
    if (f.chartRedrawRequest || (TickRequest.radarRedraw && Down(f.RadarBtn))) {
        RedrawChart(f, true);
        f.chartRedrawRequest = false;
        TickRequest.radarRedraw = false;
    }
    if (f.OverlayRedrawRequest > 0 && --f.OverlayRedrawRequest == 0) {
        f.paintCopyPending = true;
        f.CM93Paint();
    }
    if (FastTick.dynamicOverlayCountdown > 0 && --FastTick.dynamicOverlayCountdown == 0)
        PaintDynamicOverlay(f, false);
    if (f.miniLayoutPending)
        RedrawMiniChart(f);
}

void StartRequestedRoute(TForm1& f)
{
    // While editing, the request stays set and is taken on a later tick once editing ends.
    if (EditingActive || !RouteStartRequest)
        return;
    if (PickMode == 2) {
        // The route was picked for deletion, not to be followed.
        {
            // The request is cleared under ComOutStateLock, the lock that guards the shared
            // route-start state.
            const std::lock_guard lock(ComOutStateLock);
            RouteStartRequest = 0;
        }
        RtDelExecute(f);
        f.OverlayRedrawRequest = 1;
        return;
    }
    // With no known position, StartRouteFollowing is given none and supplies a position. That
    // position becomes the own ship below, with course and speed set to zero.
    const RouteStartResult start = StartRouteFollowing(
        OwnShip.positionKnown ? std::optional(OwnShip.referencePosition) : std::nullopt);
    if (start.started) {
        f.WpPanel->show();
        f.ToolDlg->move(f.ToolDlg->x(), f.WpPanel->y() - f.ToolDlg->height());
        ApplyPresentation(f, 0, 1, 2);
        // The waypoint alarm of an earlier route ends; another alarm stays raised.
        if (Alarm.newWaypoint) {
            Alarm.newWaypoint = false;
            // The relay opens only when no route deviation, depth alarm or own-ship alarm kind
            // remains.
            if (!Alarm.routeDeviation && !Alarm.depthAlarmRaised && OwnShip.alarmKind == AlarmNone) {
                OwnShip.alarmActive = false;
                SetAlarmRelay(false);
            }
        }
        if (!OwnShip.positionKnown) {
            OwnShip.referencePosition = start.ownPosition;
            OwnShip.courseOverGround = 0.0f;
            OwnShip.speedOverGround = 0.0f;
            f.MainPanel->show();
            f.ckHide2->setChecked(false);
            f.ckHide2Click(false);
        }
    }
    // The overlay repaints on the next tick whether the route started or not.
    f.OverlayRedrawRequest = 1;
}


void FlashLights(TForm1& f)
{
    // The toggle flips on every tick, so the lights update on every second tick, every 200 ms, and
    // only below LightLevelLimit and outside base mode.
    FastTick.lightFlashToggle = !FastTick.lightFlashToggle;
    if (!FastTick.lightFlashToggle || f.chartLevel >= LightLevelLimit || f.rbBase->isChecked())
        return;
    if (ChartLayerTicked(f, FlashingLightsItem) || ChartLayerTicked(f, LightSectorsItem))
        UpdateLightFlashes(f);
}

void KeepDisplayModes(TForm1& f)
{
    // Works only while the last chart pointer pixel lies in the top-left 200 by 10 strip and the
    // list does not hold five entries.
    if (CursorPixel.x >= 200 || CursorPixel.y >= 10 || f.Daylight->count() == 5)
        return;
    // An empty list reports -1, which becomes 0. A larger index is clamped to 4, the last of the
    // five modes.
    const int mode = std::max(f.Daylight->currentIndex(), 0);
    f.Daylight->clear();
    f.Daylight->addItems({QStringLiteral("Day"), QStringLiteral("Twi"), QStringLiteral("Black"),
                          QStringLiteral("Dusk"), QStringLiteral("Night")});
    f.Daylight->setCurrentIndex(std::min(mode, 4));
}

}  // namespace

// Order matters here. The radar flag becomes a request before the redraws are served, so it is
// drawn in the same tick. Dead reckoning runs before the input loop, and the seabed flush, depth
// readout and sounding marks follow the fixes the loop took.
void TForm1::Timer1Timer()
{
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
