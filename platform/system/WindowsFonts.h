#pragma once
// The font families the forms name ("MS Sans Serif", "SmallFonts", "Arial", "Courier New",
// "Times New Roman") exist only on Windows. Their texts were measured for the sizes of the
// controls, so each name is drawn by an installed family of the same widths: Liberation Sans
// (Arial's metrics) for the sans-serif names, Liberation Mono and Serif for the others; wider
// faces follow only where those are missing.

#include <QFont>

namespace platform {

// Registers the stand-ins with QFont; calling it again changes nothing.
void SubstituteWindowsFonts();

// The forms' font, "MS Sans Serif" of 8 points as a 96-dpi screen shows it (11 pixels), with the
// stand-ins registered.
QFont FormFont();

}  // namespace platform
