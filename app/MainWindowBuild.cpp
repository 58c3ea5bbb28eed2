#include "app/MainWindowControls.h"

#include "app/ControlFactory.h"
#include "app/DrawingBarControls.h"
#include "app/FloatingPanelControls.h"
#include "app/MainPanelControls.h"
#include "app/ToolBarControls.h"

#include <QMainWindow>
#include <QWidget>

using namespace controls;

void BuildMainWindowControls(QMainWindow& window, MainWindowControls& c)
{
    // The window's own area is a bare placeholder; every control has its place by the layout
    // rules, and the ones made later lie over the ones made earlier, the chart lowest.
    window.setCentralWidget(new QWidget(&window));
    c.CM93 = Named<QWidget>(&window, "CM93");
    BuildToolBar(window, c);
    BuildMainPanel(window, c);
    BuildSlavePanel(window, c);
    BuildLoranPanel(window, c);
    BuildChainPanel(window, c);
    BuildSmallPanels(window, c);
    BuildSwatches(window, c);
    BuildSymbolBar(window, c);
    BuildLineBar(window, c);
    BuildRouteBar(window, c);
    KeepBarsAtEdges(window, c);
}
