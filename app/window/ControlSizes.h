#pragma once
// Design sizes in pixels of the main window's bars, floating panels and drawing bars.

#include <QSize>

inline constexpr int ToolBarHeight = 30;
inline constexpr int MainPanelWidth = 160;

inline constexpr QSize ToolButtonSize(27, 26);
// The combo boxes as wide as their longest entries ("Black", "Course up"); with the scale panel,
// the separator and the Hide box they fill the 246 pixels the buttons leave.
inline constexpr int DaylightWidth = 46;
inline constexpr int DispModeWidth = 70;
inline constexpr int ZoomPanelWidth = 76;
inline constexpr int DrawingBarWidth = 32;
inline constexpr QSize DrawingButtonSize(28, 26);
inline constexpr QSize SlavePanelSize(160, 73);
inline constexpr QSize LoranPanelSize(113, 89);
inline constexpr QSize ChainPanelSize(220, 54);
inline constexpr QSize CheckPanelSize(248, 48);
inline constexpr int SwatchSize = 20;
inline constexpr int PaletteColumns = 5;
inline constexpr int PaletteImages = 50;
