#include "app/window/MainWindowControls.h"

#include "app/window/ControlFactory.h"
#include "app/window/DrawingBarControls.h"
#include "app/window/FloatingPanelControls.h"
#include "app/window/MainPanelControls.h"
#include "app/window/ToolBarControls.h"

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
