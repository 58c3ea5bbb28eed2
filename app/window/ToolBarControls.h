#pragma once
// The tool bar ToolBar1 along the top edge of the main window.

class QMainWindow;
struct MainWindowControls;

// ToolBar1 and its controls in bar order, edge to edge; hidden until the start-up ends.
void BuildToolBar(QMainWindow& window, MainWindowControls& c);
