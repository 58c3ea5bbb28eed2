#pragma once
// The start-up steps run on the first one-second tick.

class TForm1;

// Reads Startup.ini, makes the data folders, prepares the shared tables, starts the 3D
// generator and binds the outside libraries.
void StartupInit();

// Loads the settings and starts the services in their order.
void StartupSetup(TForm1& form);

// Places the 3D window on the second monitor from the virtual screen (vx, vy, vw, vh) and the
// primary screen (w, h).
struct WindowPlace {
    int x, y, width, height;
};
WindowPlace ThreeDWindowOnSecondMonitor(int vx, int vy, int vw, int vh, int w, int h);
