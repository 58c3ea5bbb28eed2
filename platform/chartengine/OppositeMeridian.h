#pragma once
// Lines and rings that cross the meridian opposite the view centre. The view takes every
// longitude the short way round from its centre, so the two sides of that meridian lie half a
// turn to the east and half a turn to the west: mapped point by point, a ring across it would
// land on both sides at once and be filled as a band right across the view (the world base's
// Afro-Eurasia and Antarctica at the smallest scales). Here such a line or ring is followed across
// the meridian without a jump and cut there, each part drawn on its own side; a ring around a
// pole is closed along the pole's parallel.

#include "platform/chartengine/GeometryTests.h"
#include "platform/chartengine/ViewMapping.h"

#include <vector>

namespace chartengine {

// A point of the view's Mercator plane (ViewMapping::MapPlane): its offset east of the centre in
// normalised units and its northing in metres.
struct PlanePoint {
    double east;
    double northing;
};

// The parts of the ring (closed: its last point joins its first) or line within half a turn of the
// centre, each part a ring or a line of its own; none when it does not cross the opposite meridian,
// and then ViewMapping::Map of each point draws it.
std::vector<std::vector<PlanePoint>> CutAtOppositeMeridian(Ring points, bool closed, const ViewMapping& mapping);

}  // namespace chartengine
