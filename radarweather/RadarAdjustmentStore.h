#pragma once
// The radar overlay's orientation and range adjustments kept in the settings record, so that the
// alignment set in the sensor set-up dialog holds for every radar manager the program makes: at
// the start and after each chart restart. The radar service itself forgets them with its object.

class RadarManager;

// The manager's orientation and range adjustments into the settings record.
void KeepRadarAdjustments(const RadarManager& manager);
// The adjustments of the settings record given to a manager (dX and dY as it holds them).
void GiveRadarTheKeptAdjustments(RadarManager& manager);
