#pragma once
// A background colour chosen for the day (the teal of the small dialogs) that darkens with the
// display mode: it is scaled by how bright the application's window colour is against the day's
// window colour, and follows every change of the application palette, whether the widget is
// shown or not.

#include <QColor>

class QWidget;

// The day colour as the application palette now shows it: itself by day, darker at night.
QColor ModeShade(const QColor& dayColour);

// Fills the widget's background with ModeShade(dayColour), now and after each palette change.
void SetModeBackground(QWidget* widget, const QColor& dayColour);
