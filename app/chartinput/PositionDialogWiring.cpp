/*
 * Connects the position dialog's hook table to the main window. WirePositionDialog fills
 * PositionDialogHook with lambdas that reach Form1 only when called, and do nothing, return false
 * or return a default point while Form1 or MainMapView is absent. Centring turns automatic
 * following off, recentres and redraws the chart, and puts the pointer at the chart centre. A
 * click at a typed position moves the pointer and the cursor state there, then replays a left
 * press through CM93MouseDown. ChartClickAwaited tells which drawing states take such a click.
 */
#include "app/chartinput/PositionDialogWiring.h"

#include "app/chartview/RubberBand.h"
#include "app/panels/LineBar.h"
#include "app/panels/RouteBar.h"
#include "app/panels/SymbolBar.h"
#include "app/window/ChartCursor.h"
#include "app/window/EditingState.h"
#include "app/window/TForm1.h"
#include "chart/ChartRedraw.h"
#include "chart/MapView.h"
#include "chart/TPositionDlg.h"
#include "frame/SetupParameters.h"
#include "userdata/RouteTable.h"

#include <QCursor>
#include <QToolBar>
#include <QToolButton>

namespace {

constexpr int32_t FirstAreaKind = 2;  // line kinds 2 circle and 3 rectangle: two-click areas
constexpr int32_t LeftButton = 0;

void PointerTo(const TForm1& form, const ScreenPoint& pixel)
{
    QCursor::setPos(form.CM93->mapToGlobal(QPoint(pixel.x, pixel.y)));
}

// Automatic following ends; the chart shows the position in its centre, the pointer on it.
bool CentreChart(TForm1& form, const cmgbase::GeoPoint& position)
{
    form.AutoBtn->setChecked(false);
    if (MainMapView && MainMapView->SetCentre(position))
        RedrawChart(form, true);
    PointerTo(form, {form.chartCentreX, form.chartCentreY});
    // The result depends only on the tool state, not on whether the centring succeeded.
    return ChartClickAwaited(form);
}

// The click the mouse would make at the position. The chart input reads the cursor's chart point
// under both its names.
void ClickAt(TForm1& form, const cmgbase::GeoPoint& position)
{
    ScreenPoint pixel{};
    // A position the view cannot place gives no click and leaves the pointer and cursor untouched.
    if (!MainMapView || !MainMapView->GeoToScreen(form.chartRect, position, pixel))
        return;
    PointerTo(form, pixel);
    form.cursorChartPoint = position;
    CursorPixel = pixel;
    // The cursor state is set before this press runs, so the press sees the typed position.
    form.CM93MouseDown(nullptr, LeftButton, Qt::NoModifier, pixel.x, pixel.y);
}

// Each visible bar is finished in turn (symbols, lines, then routes) by checking its OK button and
// running its handler.
void FinishTool(TForm1& form)
{
    if (!form.SymbBar->isHidden()) {
        form.btnSyOk->setChecked(true);
        SyOkExecute(form);
    }
    if (!form.LineBar->isHidden()) {
        form.btnLiOk->setChecked(true);
        LiOkExecute(form);
    }
    if (!form.RouteBar->isHidden()) {
        form.btnRtOk->setChecked(true);
        RtOkExecute(form);
    }
}

}  // namespace

bool ChartClickAwaited(const TForm1& form)
{
    const bool areaTool =
        !form.LineBar->isHidden() && EditingActive && SetupParameters.LineKind >= FirstAreaKind;
    const bool adding = RouteEditMode == RouteDrawing || LineEditPhase == LineDrawing;
    // A negative PickedPoint means no point is held, so edit mode alone awaits no click.
    const bool dragging = (RouteEditMode == RouteEditing || LineEditPhase == LineEditing) && PickedPoint >= 0;
    // A picked symbol moves wherever the next click lands.
    const bool moving = SymbolMoveMode && PickedSymbolId != 0;
    return SymbolPlaceMode || moving || areaTool || adding || dragging;
}

void WirePositionDialog()
{
    PositionDialogHooks& h = PositionDialogHook;
    // Without a main view the dialog gets a default-constructed point.
    h.chartCentre = [] { return MainMapView ? MainMapView->centre : cmgbase::GeoPoint{}; };
    h.centreChart = [](const cmgbase::GeoPoint& position) { return Form1 && CentreChart(*Form1, position); };
    h.clickAt = [](const cmgbase::GeoPoint& position) {
        if (Form1)
            ClickAt(*Form1, position);
    };
    h.finishTool = [] {
        if (Form1)
            FinishTool(*Form1);
    };
    h.positionButton = [] {
        if (Form1)
            Form1->btnPositionClick();
    };
}
