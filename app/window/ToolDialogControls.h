#pragma once
// The tool dialog ToolDlg in the side panel and the controls of its seven pages.

class QWidget;
struct MainWindowControls;

// The tool dialog with its seven pages, as a child of parent; its page indexes are fixed: the 3D
// page is 3 and the target page 6.
void BuildToolDialog(QWidget* parent, MainWindowControls& controls);
