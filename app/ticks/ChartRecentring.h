#pragma once
// The one-second tick's recentring of both charts on the own ship.

class TForm1;

// The main chart recentred while AutoBtn is down: ahead of a moving own ship, around a still one.
void RecentreMainChart(TForm1& f);
// The mini chart recentred on the own ship ahead on its course while btnMiniAuto is down.
void RecentreMiniChart(TForm1& f);
