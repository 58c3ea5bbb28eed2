#pragma once
// The chart pointer of the 100 ms tick.

class TForm1;

// The pointer mode and the chart's cursor from the editing state and the tool buttons, and the
// mode's hint in the notice field while no alarm or warning shows there.
void ChoosePointer(TForm1& f);
