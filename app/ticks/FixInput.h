#pragma once
// The fix side of the 100 ms tick: the sensor input read and each new fix taken, dead reckoning,
// the seabed flush, the depth readout and the sounding marks.

class TForm1;

// Between recorded minutes the replayed own ship runs on; the input loop then shows it there.
void DeadReckonReplay();
// Rounds of reading every port, each new fix and each target update taken, until a round brings
// neither (at most 32 rounds a tick).
void InputLoop(TForm1& f);
// The seabed tile a tile change left stored.
void FlushSeabed();
// The depth readout, shown with the first depth.
void ShowDepth(TForm1& f);
// A sounding mark dropped each time the own ship has run the set interval since the last.
void DropSoundingMark(TForm1& f);
