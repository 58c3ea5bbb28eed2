#pragma once
// A background colour chosen for the day (the teal of the small dialogs, the white of the tide
// graph) that darkens with the display mode: it is scaled by how bright the application's window
// colour is against the day's window colour, and follows every change of the application palette,
// whether the widget is shown or not, a window or a control within one. A colour drawn on such a
// background by day moves towards the mode's text colour as the background darkens, so that it
// stays seen on it.

#include <QColor>

class QWidget;

// The day colour as the application palette now shows it: itself by day, darker at night.
QColor ModeShade(const QColor& dayColour);

// The day ink (a dark colour drawn on a light day background) as the application palette now
// shows it: itself by day, nearer the window text colour the darker the window colour is, so that
// it reads on a ModeShade background about as well as the text.
QColor ModeInk(const QColor& dayInk);

// Fills the widget's background with ModeShade(dayColour), now and after each palette change.
void SetModeBackground(QWidget* widget, const QColor& dayColour);
