#pragma once
// The three drawing bars at the chart's left edge (symbols, lines, routes), hidden until opened,
// and the helpers that reach a bar's controls by their bar actions and button numbers.

class QMainWindow;
class QToolBar;
class QToolButton;
class QWidget;
struct MainWindowControls;

// The symbol bar SymbBar and, beside it, the palette SymbSelection of the 50 symbol images.
void BuildSymbolBar(QMainWindow& window, MainWindowControls& c);
// The line bar LineBar.
void BuildLineBar(QMainWindow& window, MainWindowControls& c);
// The route bar RouteBar with the voyage plan panel VoyPlanPanel on it, hidden.
void BuildRouteBar(QMainWindow& window, MainWindowControls& c);

// Shows or hides a control. A control on a tool bar goes through its bar action, since the bar
// sets its widgets' visibility from their actions and would undo a plain show() or hide(); the
// control itself follows at once, so that whether it is hidden reads true before the bar's next
// layout.
void SetBarControlVisible(QWidget* control, bool visible);

// The button at a drawing bar's button number (separators count), nullptr where there is none.
QToolButton* BarButton(const QToolBar* bar, int number);

// The palette button of symbol image imageIndex (0..49), nullptr outside that range.
QToolButton* SymbolPaletteButton(const MainWindowControls& controls, int imageIndex);
