#pragma once
// One AIS, ARPA or sonar target over the main chart, drawn by the dynamic overlay on
// ChartWorkBitmap: its symbol, vector, the rest of its track, its label and CPA marks. Its CPA
// and TCPA are computed here into the target record; its shapes go into a list that is painted
// once every target is in it.

#include "platform/geodesy/GeoTypes.h"
#include "sensors/TargetRecord.h"

#include <cstdint>
#include <vector>

class ShapeList;
class TForm1;

// Where the target is shown at `now` (seconds since 1970): its reported position run on along
// its course at its speed for the seconds since the report (SecondsSinceReport; a speed below 0,
// none known, runs nowhere). The painter, the 100 ms tick and the ageing all place targets so.
cmgbase::GeoPoint ShownTargetPosition(const TargetRecord& target, int64_t now);

// Puts the shapes of the targets of the TargetTable at indices (0..1999), in their order, into
// shapes, a list for form.ChartWorkBitmap; their screen points are taken anew on the main view
// first. Everything drawn grows the painted area.
void PaintTargets(TForm1& form, ShapeList& shapes, const std::vector<int32_t>& indices);
