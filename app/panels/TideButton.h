#pragma once
// Opening a tide port in the tide window: from the tide port button of the 2D/3D page, where the
// hourly tide search names the nearest port and keeps its index, and from a click on a port the
// chart shows.

#include <cstdint>

class TForm1;

// The tide-port list index of the last hourly search; -1 before one found a port.
extern int32_t HourlyTidePortIndex;

void btn3DTideClick(TForm1& form);

// The tide at the port nearest the own ship now: its height in the depth readout's unit, the
// depth recording's tide correction and the port's name on the tide port button. Nothing changes
// while the engine finds no port.
void ShowNearestTide(TForm1& form);

// Opens the port of the tide-port list index in the tide window, when the engine gives it.
void OpenTidePort(int32_t portIndex);
