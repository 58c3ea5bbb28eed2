// The chart pointer of the 100 ms tick: the pointer mode and cursor that the editing state and the
// pressed tool buttons choose, and the mode's hint in the notice field.

#include "app/ticks/ChartPointer.h"

#include "app/ticks/TickControls.h"
#include "app/window/ChartCursor.h"
#include "app/window/EditingState.h"
#include "app/window/ProgramCursors.h"
#include "app/window/TForm1.h"
#include "app/window/TickState.h"
#include "frame/SharedTables.h"
#include "platform/system/TextCodec.h"
#include "radarweather/TWeatherDlg.h"
#include "sensors/OwnShipState.h"

#include <QGroupBox>
#include <QLabel>
#include <QRadioButton>
#include <QToolButton>

namespace {

// Used only by the bearing mode, so the chart keeps whatever cursor it already has.
constexpr int32_t UnchangedCursor = -1;

// mode picks the hint text, MessageTexts[mode-1]; cursor is either a Qt cursor shape or
// ProgramCursorBase plus a program cursor number.
struct PointerChoice {
    int32_t mode;
    int32_t cursor;
};

// The offset lets a single int carry both kinds of cursor; ChoosePointer tells them apart again by
// comparing against ProgramCursorBase.
constexpr int32_t Own(ProgramCursorNumber number)
{
    return ProgramCursorBase + number;
}

// Item 2 ("delete") of the data tab's function group is chosen.
bool DeletingDataArea(const TForm1& f)
{
    // This relies on findChildren returning the buttons in creation order; a group with fewer than
    // three buttons counts as not deleting.
    const QList<QRadioButton*> items = f.rgDataData->findChildren<QRadioButton*>();
    return items.size() > 2 && items[2]->isChecked();
}

// The first matching test wins, so order matters: with QueryBtn down and CutMode on, the result is
// mode 2, not 10.
PointerChoice ChoosePointerMode(const TForm1& f)
{
    if (DataAreaSelection)
        return {15, DeletingDataArea(f) ? Own(CursorDeleteArea) : Qt::ClosedHandCursor};
    if (Down(f.QueryBtn))
        return {2, Qt::WhatsThisCursor};
    const int32_t pick = ArmedPick();
    if (pick == 1 || pick == 3)
        return {9, Own(CursorDelete)};
    if (pick == 2)
        return {14, Own(CursorHook)};
    if (pick == 5)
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

}  // namespace

void ChoosePointer(TForm1& f)
{
    const PointerChoice choice = ChoosePointerMode(f);
    FastTick.pointerMode = choice.mode;
    // The cursor is set on the chart only when it differs from the cached one, so repeated ticks
    // in the same mode do nothing.
    if (choice.cursor != UnchangedCursor && choice.cursor != FastTick.chartCursor) {
        FastTick.chartCursor = choice.cursor;
        f.CM93->setCursor(choice.cursor >= ProgramCursorBase ? ProgramCursor(choice.cursor - ProgramCursorBase)
                                                             : QCursor(Qt::CursorShape(choice.cursor)));
    }
    // The hint is written once per mode change, and never over an alarm, warning or error.
    // ShowNotice sets shownPointerMode to -1, so the hint is written again once the notice goes
    // quiet.
    if (choice.mode == FastTick.shownPointerMode || OwnShip.alarmActive || Alarm.areaWarning || Alarm.error)
        return;
    // For example, mode 15 shows MessageTexts[14] followed by MessageTexts[19], while mode 13 ends
    // with MessageTexts[32] instead.
    const std::string& hint = MessageTexts[size_t(choice.mode == 13 ? 32 : 19)];
    f.Notice->setText(platform::FromCp1252(' ' + MessageTexts[size_t(choice.mode - 1)] + hint));
    FastTick.shownPointerMode = choice.mode;
}
