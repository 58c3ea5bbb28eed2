#pragma once
// The one-second tick's ageing of the target table.

class TForm1;

// Every target aged by a second (held while a replay stands still); lost ones kept or removed.
void AgeTargets(TForm1& f);
