#include "app/window/ToolTabs.h"

#include "app/window/MainWindowControls.h"

#include <QTabWidget>

void ShowToolTabSide(MainWindowControls& c, ToolTabSide side)
{
    const int threeD = c.ToolDlg->indexOf(c.Tab3D);
    const int target = c.ToolDlg->indexOf(c.TabAis);
    const bool toTarget = side == ToolTabSide::Target;
    const int shown = toTarget ? target : threeD;
    const int hidden = toTarget ? threeD : target;
    const bool hidesCurrent = c.ToolDlg->currentIndex() == hidden;
    c.ToolDlg->setTabVisible(shown, true);
    c.ToolDlg->setTabVisible(hidden, false);
    // Chosen after the tabs are laid out anew, so that the bar scrolls to the chosen tab.
    if (hidesCurrent)
        c.ToolDlg->setCurrentIndex(shown);
}
