/*
 * Fills the object dialogs' hook table with lambdas that act on the main window, its bars and
 * buttons, the editing state and other dialogs. Each hook that touches the window goes through
 * Form1 and does nothing while it is null, and the dialog hooks check their dialog pointer in the
 * same way. Two helpers open and close the drawing bars as their buttons would, and a third saves
 * every target's track.
 */
#include "app/panels/LineBar.h"
#include "app/wiring/ObjectDialogWiring.h"

#include "app/chartview/ObjectLoad.h"
#include "app/logs/TargetTrackSave.h"
#include "app/panels/DataPage.h"
#include "app/panels/RouteBar.h"
#include "app/panels/SymbolBar.h"
#include "app/panels/TDlgFileEdit.h"
#include "app/panels/TrackButton.h"
#include "app/program/StartupIni.h"
#include "app/window/ChartCursor.h"
#include "app/window/EditingState.h"
#include "app/window/TForm1.h"
#include "chart/TCM93Inspector.h"
#include "chart/TPositionDlg.h"
#include "sensors/TArpaDlg.h"
#include "sensors/TSimDlg.h"
#include "sensors/TargetTable.h"
#include "userdata/ObjectDialogHooks.h"
#include "userdata/ScreenKeyboard.h"
#include "userdata/UserRecords.h"

#include <QCursor>
#include <QPushButton>
#include <QToolBar>
#include <QToolButton>

namespace {

// The drawing bar opened as its tool button does, the other bars closed as by their OK.
void OpenObjectBar(TForm1& f, ObjectBar bar)
{
    // An open route bar is finished as its OK does and its button released, so route editing ends
    // before symbols or lines are drawn.
    if (!f.RouteBar->isHidden()) {
        RtOkExecute(f);
        f.RouteBtn->setChecked(false);
    }
    // Symbols close the line bar and lines close the symbol bar; the bar asked for is shown either
    // way.
    if (bar == ObjectBar::Symbols && !f.LineBar->isHidden())
        CloseLineBar(f);
    if (bar == ObjectBar::Lines && !f.SymbBar->isHidden())
        CloseSymbolBar(f);
    (bar == ObjectBar::Symbols ? f.SymbBar : f.LineBar)->show();
    // Placed after the show, so the layout takes in the bar just opened.
    f.PlaceToolPanel();
    QCursor::setPos(f.mapToGlobal(QPoint(40, 140)));
    f.chartRedrawRequest = true;
}

void CloseObjectBars(TForm1& f)
{
    // Both bars and the symbol selection are hidden and both symbol buttons released, whichever of
    // them was open.
    f.SymbBar->hide();
    f.SymbSelection->hide();
    f.LineBar->hide();
    f.SymbSelBtn->setChecked(false);
    f.SymbolBtn->setChecked(false);
    f.PlaceToolPanel();
}

// Every target's track stored and its record freed; the target dialog showed one of them.
void SaveAllTargets()
{
    SaveAllTargetTracks();
    // Only an index from 0 to TargetCount-1 counts as a shown target; any other value, such as the
    // -1 set here, leaves the dialog as it is.
    if (ArpaDlg && ShownTarget >= 0 && ShownTarget < TargetCount) {
        ShownTarget = -1;
        ArpaDlg->hide();
    }
    if (Form1)
        Form1->chartRedrawRequest = true;
}

}  // namespace

void WireObjectDialogs()
{
    ScreenKeyboardCommand = OutsideProgramCommands.screenKeyboard;
    ObjectDialogHooks& h = ObjectDialogHook;
    h.queryChartObjects = [](const cmgbase::GeoPoint& position) {
        if (Form1)
            ShowChartObjectsAt(*Form1, position);
    };
    h.focusPositionDialog = [] {
        if (PositionDlg && PositionDlg->isVisible())
            PositionDlg->activateWindow();
    };
    h.loadObject = [](ObjectType type, int32_t id) {
        if (Form1)
            LoadObject(*Form1, int32_t(type), id);
    };
    h.lineId = [] { return LineId; };
    h.setLineId = [](int32_t id) { LineId = id; };
    // The rubber band goes on from the typed point.
    h.pointTyped = [](const cmgbase::GeoPoint& position, bool added) {
        AnchorGeo = position;
        // The anchor moves for every typed point, but only an added one counts toward
        // DrawnPointCount.
        if (added)
            ++DrawnPointCount;
    };
    // The static overlay sweeps the user objects with the filters as they are now.
    h.refresh = [](ChartRefresh) {
        // The ChartRefresh kind is ignored: every kind sets the same redraw request.
        if (Form1)
            Form1->chartRedrawRequest = true;
    };
    h.syncDataTab = [] {
        if (Form1)
            SyncDataTab(*Form1);
    };
    h.setTrackButton = [](bool down) {
        if (Form1)
            Form1->TrackBtn->setChecked(down);
    };
    h.toggleTrackButton = [] {
        if (Form1)
            Form1->TrackBtn->toggle();
    };
    h.recordingColour = [](const QColor& colour) {
        if (Form1)
            SetTrackButtonColour(*Form1, colour);
    };
    h.armTrackPick = [](TrackPick pick) {
        // A cut arms CutMode; any other pick sets PickMode to tracks and leaves CutMode unchanged.
        if (pick == TrackPick::Cut)
            CutMode = true;
        else
            PickMode = int32_t(ObjectType::TRACK);
    };
    h.saveAllTargetTracks = [] { SaveAllTargets(); };
    h.showSimulatedTarget = [] {
        if (SimDlg)
            SimDlg->show();
    };
    h.editFile = [](const std::filesystem::path& file, QSize size) {
        // Without the editor nothing changes, not even EditFilePath.
        if (!DlgFileEdit)
            return;
        EditFilePath = file;
        DlgFileEdit->resize(size);
        DlgFileEdit->show();
    };
    h.openObjectBar = [](ObjectBar bar) {
        if (Form1)
            OpenObjectBar(*Form1, bar);
    };
    h.closeObjectBars = [] {
        if (Form1)
            CloseObjectBars(*Form1);
    };
}
