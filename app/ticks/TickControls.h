#pragma once
// The controls' states that both ticks read, and the chart's rectangle.

#include "chart/WindowCoordinates.h"

#include <cstdint>
#include <numbers>

class QAbstractButton;
class QWidget;
class TForm1;

constexpr double RadiansPerDegree = std::numbers::pi / 180.0;

bool Down(const QAbstractButton* button);
// Visible within the main window, whether or not the window itself is on screen.
bool Shown(const QWidget* control);
// Made and on screen.
bool DialogVisible(const QWidget* dialog);
// The main chart paint box's rectangle.
WindowRect ChartRect(const TForm1& f);
// A float to int conversion that cannot overflow: NaN gives 0, the rest is held to int32.
int32_t ClampToInt(double value);
