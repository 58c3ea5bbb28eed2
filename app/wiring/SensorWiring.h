#pragma once
// What the start-up gives the sensor side (its settings from the settings record, its hooks into
// the main window, the route table and the sensor-feed library) and the route
// code (its hooks into the main window).

class TForm1;

// Fills SensorSetup and the sensor and AIS hooks (which reach the window through Form1) with those
// of the target table, and lets a GPS date set the PC clock.
void WireSensors(TForm1& form);

// Hooks the route code to the main window: the chart point under the pointer and the redraw
// request of the next 100 ms tick.
void WireRouteHooks();
