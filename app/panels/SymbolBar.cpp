/*
 * Runs the symbol bar, its palette and its colours, keeping the chosen button, the current symbol
 * and the colour in SetupParameters. ConnectSymbolBar wires the bar's buttons, the colour group,
 * the four tools and each palette image to the handlers below. The delete, move and place tools
 * only set the shared editing flags and the pick mode; the chart's clicks then act on them.
 * SyOkExecute clears those flags when an action is under way and otherwise closes the bar, so one
 * press ends the action and the next closes it.
 */
#include "app/panels/SymbolBar.h"

#include "app/panels/DataPage.h"
#include "app/panels/DrawingBars.h"
#include "app/window/BarImages.h"
#include "app/window/ChartCursor.h"
#include "app/window/DrawingBarControls.h"
#include "app/window/EditingState.h"
#include "app/window/TForm1.h"
#include "frame/SetupParameters.h"
#include "userdata/TDbObj.h"
#include "userdata/TSymbDlg.h"

#include <QButtonGroup>
#include <QFrame>
#include <QToolBar>
#include <QToolButton>

#include <algorithm>

namespace {

// Button numbers of the bar (separators count).
constexpr int FirstSymbolButton = 5;
// Tags 0..16 are button numbers 5..21.
constexpr int SymbolButtonCount = 17;
// The colour group starts one past this offset, at button 24, with six buttons for colours 1..6.
constexpr int ColourButtonOffset = 23;  // button number 23 + colour
constexpr int ColourCount = 6;
// The pick mode sy_delExecute sets; the other tools and SyOkExecute set 0.
constexpr int SymbolDeletePick = 5;

// Out-of-range image numbers are clamped, not rejected: -3 gives image 0's code, and 60 gives
// image 49's.
uint8_t SymbolCode(int image)
{
    return SymbolCodeTable[size_t(std::clamp(image, 0, int(SymbolCodeTable.size()) - 1))];
}

}  // namespace

void ConnectSymbolBar(TForm1& f)
{
    QObject::connect(f.SymbolBtn, &QToolButton::clicked, &f, [&f] { SymbolExecute(f); });

    // The group's id reaches SyExecute as the tag, and SyExecute drops ids outside 0..16.
    QButtonGroup* symbols = OneDownAtATime(f.SymbBar, FirstSymbolButton, SymbolButtonCount, 0);
    QObject::connect(symbols, &QButtonGroup::idClicked, &f, [&f](int tag) { SyExecute(f, tag); });

    QButtonGroup* colours = OneDownAtATime(f.SymbBar, ColourButtonOffset + 1, ColourCount, 1);
    QObject::connect(colours, &QButtonGroup::idClicked, &f, [](int colour) { SymbolColourClick(colour); });

    QObject::connect(f.btnSyDel, &QToolButton::clicked, &f, [&f] { sy_delExecute(f); });
    QObject::connect(f.btnSyEdit, &QToolButton::clicked, &f, [&f] { sy_editExecute(f); });
    QObject::connect(f.btnSyDraw, &QToolButton::clicked, &f, [&f] { sy_drawExecute(f); });
    QObject::connect(f.btnSyOk, &QToolButton::clicked, &f, [&f] { SyOkExecute(f); });

    QObject::connect(f.SymbSelBtn, &QToolButton::clicked, &f, [&f] { SyChange(f); });
    // One connection per palette image, each carrying its own index.
    for (int image = 0; image < int(SymbolCodeTable.size()); ++image)
        QObject::connect(SymbolPaletteButton(f, image), &QToolButton::clicked, &f,
                         [&f, image] { SymbToolBtnClick(f, image); });
}

void SymbolExecute(TForm1& f)
{
    // A pending object pick is cancelled along with its editing state; with no pick pending,
    // EditingActive is left as it is.
    if (DbObj)
        DbObj->hide();
    LeaveDataDelete(f);
    if (ObjectPickKind != 0) {
        ObjectPickKind = 0;
        EditingActive = false;
    }
    RaiseQueryButton(f);
    f.SymbolBtn->setChecked(true);
    if (SymbDlg)
        SymbDlg->show();
}

void SyExecute(TForm1& f, int tag)
{
    if (tag < 0 || tag >= SymbolButtonCount)
        return;
    // The button is pushed down here too, so the bar matches even when the call does not come from
    // a click.
    BarButton(f.SymbBar, FirstSymbolButton + tag)->setChecked(true);
    SetupParameters.SymbolBarButton = uint8_t(tag);
    // A button holds an image number; SymbolCode turns it into the symbol code.
    SetupParameters.CurrentSymbol = SymbolCode(SetupParameters.SymbolBar[tag]);
}

void SyChange(TForm1& f)
{
    const bool show = f.SymbSelection->isHidden();
    f.SymbSelection->setVisible(show);
    f.SymbSelBtn->setChecked(show);
    if (show)
        f.SymbSelection->raise();
}

void SymbToolBtnClick(TForm1& f, int image)
{
    if (image < 0 || image >= int(SymbolCodeTable.size()))
        return;
    // A stored button number beyond 16 falls back to the last button, so SymbolBar is never
    // indexed past its end.
    const int tag = std::min<int>(SetupParameters.SymbolBarButton, SymbolButtonCount - 1);
    SetupParameters.SymbolBar[tag] = uint8_t(image);
    ShowSymbolButtonImage(f, tag);
    SetupParameters.CurrentSymbol = SymbolCode(image);
}

uint8_t ChosenBarSymbol()
{
    const int tag = std::min<int>(SetupParameters.SymbolBarButton, SymbolButtonCount - 1);
    return SymbolCode(SetupParameters.SymbolBar[tag]);
}

void SymbolColourClick(int colour)
{
    // Any other value leaves the colour as it was.
    if (colour >= 1 && colour <= ColourCount)
        SetupParameters.SymbolColour = uint8_t(colour);
}

void sy_delExecute(TForm1& f)
{
    EditingActive = true;
    SymbolPlaceMode = SymbolMoveMode = false;
    PickMode = SymbolDeletePick;
    f.OverlayRedrawRequest = 1;
}

void sy_editExecute(TForm1& f)
{
    EditingActive = true;
    SymbolMoveMode = true;
    SymbolPlaceMode = false;
    PickMode = 0;
    f.OverlayRedrawRequest = 1;
}

// Unlike the delete and move tools, placing asks for no overlay redraw.
void sy_drawExecute(TForm1&)
{
    EditingActive = true;
    SymbolPlaceMode = true;
    SymbolMoveMode = false;
    PickMode = 0;
}

void SyOkExecute(TForm1& f)
{
    // All four tools pop up first, whether this call ends an action or closes the bar.
    for (QToolButton* tool : {f.btnSyDel, f.btnSyEdit, f.btnSyDraw, f.btnSyOk})
        Raise(tool);
    // With an action under way, only that action ends: flags and picked symbol cleared, overlay
    // redrawn, bar kept open.
    if (EditingActive) {
        EditingActive = false;
        SymbolPlaceMode = SymbolMoveMode = false;
        PickedSymbolId = 0;
        PickMode = 0;
        f.OverlayRedrawRequest = 1;
        return;
    }
    // With nothing under way, the bar and its palette close, the tool panel is placed again and
    // the chart repaints at once.
    f.SymbBar->hide();
    f.SymbSelection->hide();
    Raise(f.SymbSelBtn);
    f.PlaceToolPanel();
    RepaintChartNow(f);
}

void CloseSymbolBar(TForm1& f)
{
    // Ok is shown pressed before finishing. The hides below run even when SyOkExecute only ended
    // an action, so one call always leaves the bar closed.
    f.btnSyOk->setChecked(true);
    SyOkExecute(f);
    f.SymbBar->hide();
    f.SymbSelection->hide();
    Raise(f.SymbSelBtn);
}
