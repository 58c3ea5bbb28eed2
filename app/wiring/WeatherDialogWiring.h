#pragma once
// The weather dialog's hooks into the main window: its button, the chart's repaint and redraw,
// the readout at the cursor, the window's height and the display mode.

class TForm1;

void WireWeatherDialog(TForm1& form);
