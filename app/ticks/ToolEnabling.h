#pragma once
// The one-second tick's keeping of the window and its tools.

class TForm1;

// The window kept maximised over the screen.
void KeepMaximised(TForm1& f);
void EnableZoomButtons(TForm1& f);
// The query button off while editing.
void EnableQueryButton(TForm1& f);
// The route bar's buttons, and the automatic store of a route left unedited for a minute.
void EnableRouteBar(TForm1& f);
void EnableDrawingBars(TForm1& f);
// The route dialog's keep-changes choice, and the dialog hidden with no route.
void KeepRouteDialog();
// The radar overlay over the chart paint box, its masks over the open bars and panels.
void KeepRadarWindow(TForm1& f);
