#pragma once
// The target side of the 100 ms tick: target updates taken with their track samples, and the
// displayed targets run on.

class TForm1;

// The displayed targets run on from their last report at their speed.
void MoveTargets(TForm1& f);
// A new ARPA radar's button shown; every target updated since the last call placed, sampled into
// its track and refreshed in the target dialog. False when there was nothing to do.
bool TakeTargetUpdate(TForm1& f);
