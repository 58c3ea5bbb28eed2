#pragma once
// The metrics of the controls in the narrowest places of the windows (the tool dialog's tab bar,
// the tool bar's combo boxes, the radar strip's track bars, the check-list boxes), as the controls
// these places were sized for: tabs padded by 6 pixels a side, a drop-down arrow 12 pixels wide,
// track bars 10 pixels thick with their thumb inside and check marks of 11 pixels, which leave a
// gap between the rows of a check list. Elsewhere the application's style keeps its own.

class QWidget;

namespace platform {

void UseNarrowControlStyle(QWidget* control);

}  // namespace platform
