// The one-second tick's keeping of the window and its tools: the window maximised, the zoom, query,
// route-bar and drawing-bar buttons enabled by the editing state, the route dialog and the radar
// overlay's geometry and masks.

#include "app/ticks/ToolEnabling.h"

#include "app/panels/RouteBar.h"
#include "app/ticks/TickControls.h"
#include "app/window/EditingState.h"
#include "app/window/TForm1.h"
#include "app/window/TickState.h"
#include "chart/ChartLevels.h"
#include "chart/ChartPresentation.h"
#include "chart/MapView.h"
#include "chart/TCM93Inspector.h"
#include "radarweather/TRadar.h"
#include "userdata/RouteTable.h"
#include "userdata/TWpDlg.h"

#include <QCheckBox>
#include <QGuiApplication>
#include <QScreen>
#include <QToolBar>
#include <QToolButton>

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
    f.ZoomOutBtn->setEnabled(f.zoomFactor <= 2.0);
    f.ZoomInBtn->setEnabled(f.zoomFactor > 0.3 && f.mainScale > int32_t(ChartLevelTable[0]));
}

void EnableQueryButton(TForm1& f)
{
    f.QueryBtn->setEnabled(!EditingActive);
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
    if (EditingActive || DialogVisible(WpDlg))
        SecondTick.routeAutoStoreCountdown = 60;
    else if (--SecondTick.routeAutoStoreCountdown == 0)
        RtOkExecute(f);

    const bool stored = RouteId != 0;
    const bool belowDrawing = RouteEditMode < RouteDrawing;
    for (QToolButton* button : {f.btnPrintRt, f.btnCopyRt, f.btnAddRt})
        button->setEnabled(stored && belowDrawing);
    f.btnListRt->setEnabled(RouteEditMode >= RouteDrawing);
    f.btnCalcRt->setEnabled(stored || RouteEditMode == RouteDrawing);
    f.btnPickRt->setEnabled(belowDrawing && PickMode != 2);
    f.btnDelRt->setEnabled(!ObjectLoaded && !RouteChanged && belowDrawing);
    f.btnChangeRt->setEnabled(RouteEditMode == RouteShown && !ObjectLoaded);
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
        f.btnLiList->setEnabled(DrawnPointCount > 1);
        f.btnLiEdit->setEnabled(!EditingActive && (Down(f.btnLine) || Down(f.btnPoly)));
    }
}

void KeepRouteDialog()
{
    if (!DialogVisible(WpDlg))
        return;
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
    Radar->pnMask2->setVisible(f.ckHide->isChecked() && Shown(f.ToolBar1));
    Radar->pnMask3->setVisible(f.ckHide2->isChecked() && Shown(f.MainPanel));
}
