#pragma once
// The font of the text the overlays write on the chart, chosen by the text-size setting (0..12):
// "SmallFonts" of size + 5 points for the small sizes 0..3, "MS Sans Serif" of size + 3 points
// from 4 on. The fonts keep these family names; faces of the same metrics stand in for them
// (platform/system/WindowsFonts.h).

#include <QFont>

#include <cstdint>

QFont ChartOverlayFont(int32_t textSize);
