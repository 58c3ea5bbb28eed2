#pragma once
// The one-second tick's position time-out.

class TForm1;

// The sensor time-outs with the alarm of a heading, water speed, depth or radar marker lost, and a
// GPS source switch; after six seconds without a fix the no-GPS alarm, the dead-reckoning panel
// and the emptied readouts.
void PositionTimeout(TForm1& f);
