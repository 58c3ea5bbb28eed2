/*
 * Wires the line bar's buttons and carries out their actions by setting the shared editing state
 * (EditingActive, PickMode, LineEditPhase, ObjectPickKind, DrawnPointCount, LineId), which the
 * chart's clicks then act on. Kind and colour clicks only store the choice in SetupParameters for
 * lines drawn later. LiOkExecute is the one exit. A press while an action is under way ends it and
 * keeps the bar. A press with nothing under way hides the bar. CloseLineBar runs it for other bars
 * that take over the chart.
 */
#include "app/panels/LineBar.h"

#include "app/panels/DrawingBars.h"
#include "app/window/EditingState.h"
#include "app/window/TForm1.h"
#include "frame/SetupParameters.h"
#include "userdata/DrawingFinish.h"
#include "userdata/ObjectDeletion.h"
#include "userdata/TListDlg.h"

#include <QButtonGroup>
#include <QToolBar>
#include <QToolButton>

namespace {

// Button numbers of the bar (separators count).
constexpr int FirstKindButton = 6;
constexpr int KindCount = 4;
// Colour c is button 10 + c, so the colour buttons start at button 11.
constexpr int ColourButtonOffset = 10;  // button number 10 + colour
constexpr int ColourCount = 6;
constexpr int LinePick = 3;
constexpr int PolylineKind = 1;

// True for kinds 0 and 1 (line, polyline); circle and rectangle (2, 3) give false.
bool OpenLineKind()
{
    return SetupParameters.LineKind <= PolylineKind;
}

}  // namespace

void ConnectLineBar(TForm1& f)
{
    // The handlers below accept ids 0..3 for kinds and 1..6 for colours; an id outside these
    // leaves the setting unchanged.
    QButtonGroup* kinds = OneDownAtATime(f.LineBar, FirstKindButton, KindCount, 0);
    QObject::connect(kinds, &QButtonGroup::idClicked, &f, [](int kind) { LineKindClick(kind); });
    QButtonGroup* colours = OneDownAtATime(f.LineBar, ColourButtonOffset + 1, ColourCount, 1);
    QObject::connect(colours, &QButtonGroup::idClicked, &f, [](int colour) { LineColourClick(colour); });

    QObject::connect(f.btnLiDel, &QToolButton::clicked, &f, [&f] { LiDdelExecute(f); });
    QObject::connect(f.btnLiEdit, &QToolButton::clicked, &f, [&f] { LiEditExecute(f); });
    QObject::connect(f.btnLiDraw, &QToolButton::clicked, &f, [&f] { LiDrawExecute(f); });
    QObject::connect(f.btnLiOk, &QToolButton::clicked, &f, [&f] { LiOkExecute(f); });
    QObject::connect(f.btnLiList, &QToolButton::clicked, &f, [&f](bool down) { btnLiListClick(f, down); });
}

void LineKindClick(int kind)
{
    if (kind >= 0 && kind < KindCount)
        SetupParameters.LineKind = uint8_t(kind);
}

void LineColourClick(int colour)
{
    if (colour >= 1 && colour <= ColourCount)
        SetupParameters.LineColour = uint8_t(colour);
}

void LiDdelExecute(TForm1& f)
{
    EditingActive = true;
    // Deleting works by picking: pick mode 3 for lines, with no edit or draw phase under way.
    PickMode = LinePick;
    LineEditPhase = 0;
    f.OverlayRedrawRequest = 1;
}

void LiEditExecute(TForm1& f)
{
    EditingActive = true;
    PickMode = 0;
    LineEditPhase = LineEditing;
    ObjectPickKind = LinePick;
    f.OverlayRedrawRequest = 1;
}

void LiDrawExecute(TForm1&)
{
    EditingActive = true;
    PickMode = 0;
    DrawnPointCount = 0;
    // For a circle or rectangle the phase is left as it was; only the point count is reset.
    if (OpenLineKind())
        LineEditPhase = LineDrawing;
}

void btnLiListClick(TForm1& f, bool down)
{
    // Without the dialog nothing happens, and the button keeps its down state.
    if (!ListDlg)
        return;
    if (!down) {
        ListDlg->hide();
        return;
    }
    // The dialog's top-left corner goes to the bar's right edge, level with the CM93 widget, in
    // screen coordinates.
    ListDlg->move(f.mapToGlobal(QPoint(f.LineBar->width(), f.CM93->y())));
    ListDlg->show();
}

void LiOkExecute(TForm1& f)
{
    // The edit mark is cleared only for a line or polyline that was actually picked (LineId set,
    // no pick pending).
    if (LineEditPhase == LineEditing && OpenLineKind() && PickMode == 0 && LineId != 0)
        ClearObjectEditMark(LineId, SetupParameters.LineColour);
    // A line needs two points.
    if (LineEditPhase == LineDrawing && DrawnPointCount == 1 && LineId != 0)
        DeleteObject(ObjectType::LINE, LineId);
    for (QToolButton* button : {f.btnLiDel, f.btnLiEdit, f.btnLiDraw, f.btnLiOk, f.btnLiList})
        Raise(button);
    if (ListDlg)
        ListDlg->hide();
    if (EditingActive) {
        EditingActive = false;
        PickMode = ObjectPickKind = LineId = DrawnPointCount = 0;
        // Phases above 1 return to 0, while phases 0 and 1 stand.
        if (LineEditPhase > 1)
            LineEditPhase = 0;
        f.OverlayRedrawRequest = 1;
        return;
    }
    // Reached only when nothing was active: the bar goes, the tool panel is placed again and the
    // chart is repainted at once.
    f.LineBar->hide();
    f.PlaceToolPanel();
    RepaintChartNow(f);
}

void CloseLineBar(TForm1& f)
{
    f.btnLiOk->setChecked(true);
    LiOkExecute(f);
    // LiOkExecute hides the bar only when nothing was active, so this hide covers the case where
    // an action was under way.
    f.LineBar->hide();
}
