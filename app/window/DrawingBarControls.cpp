/*
 * Builds the symbol, line and route bars as vertical QToolBars in the main window and stores their
 * controls in MainWindowControls. DrawingBar makes each bar, AddToolButton fills it in a fixed
 * order, and PlaceDrawingBar then sizes it, puts it under ToolBar1 and hides it. A button's number
 * is its index among the bar's actions, counting separators and widgets, and BarButton reads it
 * back. The order of the add calls therefore fixes every number. SetBarControlVisible and
 * SymbolPaletteButton reach controls through the bar actions and the palette's grid.
 */
#include "app/window/DrawingBarControls.h"

#include "app/window/ControlFactory.h"
#include "app/window/ControlSizes.h"
#include "app/window/MainWindowControls.h"

#include <QFrame>
#include <QGridLayout>
#include <QMainWindow>
#include <QToolBar>
#include <QToolButton>

namespace {

using namespace controls;

// Six colour buttons, red, blue, green, yellow, magenta, black: the user colours 1..6.
void AddColourButtons(QToolBar* bar)
{
    // Each button gets the letter as its text and the full name as its tool tip, is checkable and
    // drawing-button sized, and is added after everything else on the bar.
    constexpr const char* Colours[][2] = {{"R", "Red"},    {"B", "Blue"},    {"G", "Green"},
                                          {"Y", "Yellow"}, {"M", "Magenta"}, {"K", "Black"}};
    for (const auto& colour : Colours) {
        auto* button = new QToolButton(bar);
        button->setText(Text(colour[0]));
        button->setToolTip(Text(colour[1]));
        button->setCheckable(true);
        button->setFixedSize(DrawingButtonSize);
        bar->addWidget(button);
    }
}

// A vertical bar at the chart's left edge, directly below ToolBar1, hidden until opened.
QToolBar* DrawingBar(QMainWindow& window, const char* name, const char* hint)
{
    auto* bar = Named<QToolBar>(&window, name);
    // The route bar passes nullptr and so gets no tool tip.
    if (hint)
        bar->setToolTip(Text(hint));
    bar->setOrientation(Qt::Vertical);
    // The bar can be neither moved nor floated, so the place set by PlaceDrawingBar holds.
    bar->setMovable(false);
    bar->setFloatable(false);
    bar->setFixedWidth(DrawingBarWidth);
    return bar;
}

void PlaceDrawingBar(QToolBar* bar)
{
    // The bar first takes the size of its buttons, then sits at x 0, y 30, and stays hidden until
    // a tool opens it.
    bar->adjustSize();
    bar->move(0, ToolBarHeight);
    bar->hide();
}

}  // namespace

// Button numbers: 0..3 the tools, 5..21 the symbols, 22 the palette, 24..29 the colours.
void BuildSymbolBar(QMainWindow& window, MainWindowControls& c)
{
    QToolBar* bar = c.SymbBar = DrawingBar(window, "SymbBar", "Select symbol and colour");
    auto tool = [bar](const char* name, const char* text, const char* hint) {
        return AddToolButton(bar, name, text, hint, Press::Toggle, DrawingButtonSize);
    };
    c.btnSyDel = tool("btnSyDel", "Del", "Delete");
    c.btnSyEdit = tool("btnSyEdit", "Mov", "Change / Move symbol");
    c.btnSyDraw = tool("btnSyDraw", "New", "New symbol");
    c.btnSyOk = tool("btnSyOk", "OK", "Finish");
    bar->addSeparator();
    // Member pointers let one loop fill SyBtn1..SyBtn17 in order. The loop's number gives both
    // name and text, from SyBtn1 "1" to SyBtn17 "17", at action indices 5 to 21.
    QToolButton* MainWindowControls::* const symbols[] = {
        &MainWindowControls::SyBtn1,  &MainWindowControls::SyBtn2,  &MainWindowControls::SyBtn3,
        &MainWindowControls::SyBtn4,  &MainWindowControls::SyBtn5,  &MainWindowControls::SyBtn6,
        &MainWindowControls::SyBtn7,  &MainWindowControls::SyBtn8,  &MainWindowControls::SyBtn9,
        &MainWindowControls::SyBtn10, &MainWindowControls::SyBtn11, &MainWindowControls::SyBtn12,
        &MainWindowControls::SyBtn13, &MainWindowControls::SyBtn14, &MainWindowControls::SyBtn15,
        &MainWindowControls::SyBtn16, &MainWindowControls::SyBtn17};
    int number = 1;
    for (QToolButton* MainWindowControls::* symbol : symbols) {
        c.*symbol = AddToolButton(bar, QStringLiteral("SyBtn%1").arg(number),
                                  QByteArray::number(number).constData(), nullptr, Press::Toggle,
                                  DrawingButtonSize);
        ++number;
    }
    c.SymbSelBtn = tool("SymbSelBtn", "...", "Open symbol selection");
    bar->addSeparator();
    AddColourButtons(bar);
    PlaceDrawingBar(bar);

    // The palette beside the bar: image k in row k / 5, column k % 5.
    c.SymbSelection = Panel(&window, "SymbSelection");
    c.SymbSelection->setToolTip(Text("Select new symbol for button"));
    QGridLayout* palette = Grid(c.SymbSelection);
    // Image 12 goes to row 2, column 2, and image 49 to row 9, column 4, so the 50 images fill ten
    // rows of five.
    for (int image = 0; image < PaletteImages; ++image) {
        auto* button = new QToolButton(c.SymbSelection);
        button->setText(QString::number(image));
        button->setFixedSize(DrawingButtonSize);
        palette->addWidget(button, image / PaletteColumns, image % PaletteColumns);
    }
    c.SymbSelection->adjustSize();
    // The palette sits at x 32, just right of the 32-pixel bar, and at y 30, level with the bar's
    // top.
    c.SymbSelection->move(DrawingBarWidth, ToolBarHeight);
    c.SymbSelection->hide();
}

// Button numbers: 0..4 the tools, 6..9 the line kinds, 11..16 the colours.
void BuildLineBar(QMainWindow& window, MainWindowControls& c)
{
    QToolBar* bar = c.LineBar = DrawingBar(window, "LineBar", "Select type and colour");
    // The hint defaults to nullptr, so List has no tool tip.
    auto tool = [bar](const char* name, const char* text, const char* hint = nullptr) {
        return AddToolButton(bar, name, text, hint, Press::Toggle, DrawingButtonSize);
    };
    c.btnLiList = tool("btnLiList", "List");
    c.btnLiDel = tool("btnLiDel", "Del", "Delete");
    c.btnLiEdit = tool("btnLiEdit", "Edit", "Edit");
    c.btnLiDraw = tool("btnLiDraw", "New", "Draw new");
    c.btnLiOk = tool("btnLiOk", "OK", "Finish");
    bar->addSeparator();
    c.btnLine = tool("btnLine", "/", "Line");
    c.btnPoly = tool("btnPoly", "W", "Polyline");
    c.btnCircle = tool("btnCircle", "O", "Circle");
    c.btnRect = tool("btnRect", "[]", "Rectangle");
    bar->addSeparator();
    AddColourButtons(bar);
    PlaceDrawingBar(bar);
}

void BuildRouteBar(QMainWindow& window, MainWindowControls& c)
{
    QToolBar* bar = c.RouteBar = DrawingBar(window, "RouteBar", nullptr);
    // Prt, Calc and SAR are made with Press::Once and the rest with Press::Toggle. There are no
    // separators, so these buttons are numbers 0 to 10 and VoyPlanPanel is 11.
    auto once = [bar](const char* name, const char* text, const char* hint = nullptr) {
        return AddToolButton(bar, name, text, hint, Press::Once, DrawingButtonSize);
    };
    auto toggle = [bar](const char* name, const char* text, const char* hint = nullptr) {
        return AddToolButton(bar, name, text, hint, Press::Toggle, DrawingButtonSize);
    };
    c.btnPrintRt = once("btnPrintRt", "Prt", "Make, edit and print waypoint list");
    c.btnListRt = toggle("btnListRt", "List");
    c.btnCalcRt = once("btnCalcRt", "Calc", "Waypoint calculator");
    c.btnCopyRt = toggle("btnCopyRt", "Copy", "Copy route");
    c.btnAddRt = toggle("btnAddRt", "Add", "Add a route");
    c.btnPickRt = toggle("btnPickRt", "Sel", "Select Route");
    c.btnDelRt = toggle("btnDelRt", "Del", "Delete");
    c.btnChangeRt = toggle("btnChangeRt", "Edit", "Edit");
    c.btnDrawRt = toggle("btnDrawRt", "New", "Draw new route");
    c.btnSar = once("btnSar", "SAR", "SAR");
    c.btnRtOk = toggle("btnRtOk", "OK", "Finish");
    // The panel is a child of the bar and enters it as a widget action, so hiding it through
    // SetBarControlVisible hides that action too.
    c.VoyPlanPanel = Panel(bar, "VoyPlanPanel");
    c.VoyPlanPanel->setFixedSize(DrawingButtonSize);
    bar->addWidget(c.VoyPlanPanel);
    SetBarControlVisible(c.VoyPlanPanel, false);
    PlaceDrawingBar(bar);
}

void SetBarControlVisible(QWidget* control, bool visible)
{
    // For a control whose parent is not a tool bar, only the control's own visibility changes.
    if (auto* bar = qobject_cast<QToolBar*>(control->parentWidget()))
        for (QAction* action : bar->actions())
            if (bar->widgetForAction(action) == control)
                action->setVisible(visible);
    control->setVisible(visible);
}

QToolButton* BarButton(const QToolBar* bar, int number)
{
    const QList<QAction*> actions = bar->actions();
    // A negative or too large number gives nullptr without indexing the list.
    if (number < 0 || number >= actions.size())
        return nullptr;
    // A separator's widget and VoyPlanPanel are not QToolButtons, so the cast gives nullptr for
    // those numbers.
    return qobject_cast<QToolButton*>(bar->widgetForAction(actions[number]));
}

QToolButton* SymbolPaletteButton(const MainWindowControls& controls, int imageIndex)
{
    if (imageIndex < 0 || imageIndex >= PaletteImages)
        return nullptr;
    const auto* palette = static_cast<const QGridLayout*>(controls.SymbSelection->layout());
    // The index is split into row and column the same way the palette was filled: image 7 is row
    // 1, column 2.
    QLayoutItem* item =
        palette->itemAtPosition(imageIndex / PaletteColumns, imageIndex % PaletteColumns);
    return qobject_cast<QToolButton*>(item->widget());
}
