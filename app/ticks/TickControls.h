#pragma once
// The controls' states that both ticks read, and the chart's rectangle.

#include "chart/WindowCoordinates.h"

class QAbstractButton;
class QWidget;
class TForm1;

bool Down(const QAbstractButton* button);
// Visible within the main window, whether or not the window itself is on screen.
bool Shown(const QWidget* control);
// Made and on screen.
bool DialogVisible(const QWidget* dialog);
// The main chart paint box's rectangle.
WindowRect ChartRect(const TForm1& f);
