#pragma once
// The 100 ms tick's exchange with the 3D view, the name base and the 3D generator.

class TForm1;

// Own ship and chart centre to the 3D view's shared record, its cursor back into the readout.
void ExchangeWithThreeD(TForm1& f);
// The name base's mark taken and blinked while the name base is active.
void BlinkNameBaseMark(TForm1& f);
// The relief picture the 3D generator left on the clipboard, drawn as the chart's background.
void TakeReliefPicture(TForm1& f);
