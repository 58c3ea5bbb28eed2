/*
 * Sizes ToolBar1's buttons so they share the free width equally. FitToolBarButtons counts the
 * buttons the bar shows and gives every button the same fixed size. ShowToolBarButton reveals a
 * button and then refits, so each added button narrows all the others.
 */
#include "app/window/ToolBarButtons.h"

#include "app/window/DrawingBarControls.h"
#include "app/window/MainWindowControls.h"
#include "frame/SharedTables.h"

#include <QAction>
#include <QComboBox>
#include <QToolBar>
#include <QToolButton>

#include <algorithm>

namespace {

constexpr int ReservedWidth = 246;
constexpr int FixedButtons = 20;
constexpr int ButtonHeight = 26;

// A control of the bar is shown while its action is: the bar shows its widgets only as it lays
// itself out.
bool ShownOnBar(const QToolBar* bar, const QWidget* control)
{
    // The control's action is looked up on the bar. A control not found there falls back to its
    // own hidden flag.
    for (QAction* action : bar->actions())
        if (bar->widgetForAction(action) == control)
            return action->isVisible();
    return !control->isHidden();
}

}  // namespace

void FitToolBarButtons(MainWindowControls& c)
{
    const QToolBar* bar = c.ToolBar1;
    int freeWidth = ScreenWidth - ReservedWidth;
    if (!ShownOnBar(bar, c.DispMode))
        freeWidth += c.DispMode->width();
    int buttons = FixedButtons;
    for (const QToolButton* optional :
         {c.Show2DBtn, c.Show3DBtn, c.WeatherBtn, c.RadarBtn, c.AisBtn, c.Arpa1Btn, c.Arpa2Btn})
        if (ShownOnBar(bar, optional))
            ++buttons;
    // For example, on a 1280-pixel screen with DispMode shown and all seven optional buttons
    // shown, (1280 - 246) / 27 gives 38 pixels. A negative free width gives a width of 0.
    const int width = std::max(freeWidth, 0) / buttons;
    // Every tool button on the bar gets this size, hidden ones included.
    for (QAction* action : bar->actions())
        if (auto* button = qobject_cast<QToolButton*>(bar->widgetForAction(action)))
            button->setFixedSize(width, ButtonHeight);
}

void ShowToolBarButton(MainWindowControls& c, QToolButton* button)
{
    SetBarControlVisible(button, true);
    FitToolBarButtons(c);
}
