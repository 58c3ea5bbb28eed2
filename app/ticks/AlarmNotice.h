#pragma once
// The alarm notice of the 100 ms tick.

class TForm1;

// The waypoint and track alarms end when no route is followed.
void DropRouteAlarms();
// The notice field: the alarm, warning, error or replay text in its colours, cycling, with the
// alarm sound until acknowledged; its normal look when none is raised.
void ShowNotice(TForm1& f);
