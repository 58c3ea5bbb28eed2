#pragma once
// The metrics of the controls in the narrowest places of the main window, the tool dialog's tab
// bar and the tool bar's combo boxes: tabs padded by 6 pixels a side and a drop-down arrow 12
// pixels wide, as the controls these places were sized for. Elsewhere the application's style
// keeps its own.

class QWidget;

void UseNarrowControlStyle(QWidget* control);
