#pragma once
// The length of a stored track, route or line: the sum of its legs, and that sum as the id
// record's value.

#include "userdata/UserRecords.h"

#include <cstdint>
#include <vector>

// The leg's length in nautical miles: along the great circle after a route point of that leg
// kind, else along the rhumb line; 0 when the geodesy refuses.
double LegLength(const PointRecord& from, const PointRecord& to, ObjectType type);

// The id record's value of a length in nautical miles: tenths, rounded, held to 16 bits.
uint16_t StoredLengthValue(double nauticalMiles);

// The object's point count and value from its own points, rewritten into its id record. Nothing
// changes when its points cannot all be read or its record is gone (failures are reported,
// DatabaseReports.h).
void StoreObjectLength(IdRecord object);
