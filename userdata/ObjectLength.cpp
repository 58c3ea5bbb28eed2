/*
 * Measures a stored track, route or line from its points and writes the length back into its id
 * record. StoreObjectLength reads the points and sums LegLength over each consecutive pair.
 * StoredLengthValue turns that sum into the record's 16-bit value. The id record is then read
 * again by number so that the file is positioned on it before the rewrite.
 */
#include "userdata/ObjectLength.h"

#include "frame/RhumbLine.h"
#include "platform/geodesy/PositionComputation.h"
#include "userdata/DatabaseReports.h"
#include "userdata/ObjectPoints.h"
#include "userdata/RouteTable.h"
#include "userdata/StoredPosition.h"
#include "userdata/UserDatabase.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <limits>

using namespace platform::isam;

double LegLength(const PointRecord& from, const PointRecord& to, ObjectType type)
{
    double distance = 0.0;
    // The leg kind comes from the leg's starting point, in the low byte of its LegKind attribute
    // word.
    const bool greatCircle = type == ObjectType::ROUTE &&
                             uint8_t(std::to_array(from.attributes)[RoutePointWord::LegKind]) == GreatCircleLeg;
    if (greatCircle) {
        // A nonzero result from InvPosComputation counts as refusal.
        if (cmgbase::InvPosComputation(ChartPosition(from), ChartPosition(to), &distance, nullptr, 0) != 0)
            return 0.0;
        return distance;
    }
    double bearing = 0.0;
    // RhumbLineInverse takes the destination before the origin.
    RhumbLineInverse(distance, bearing, ChartPosition(to), ChartPosition(from));
    return distance;
}

uint16_t StoredLengthValue(double nauticalMiles)
{
    const double tenths = std::round(nauticalMiles * 10.0);
    // For example, 12.34 nm gives 123.4, which rounds to 123. Zero or negative gives 0, and
    // anything above 65535 is held at 65535.
    return tenths > 0.0 ? uint16_t(std::min<double>(tenths, std::numeric_limits<uint16_t>::max())) : 0;
}

void StoreObjectLength(IdRecord object)
{
    std::vector<PointRecord> points;
    if (!ReadObjectPoints(object.id, points))
        return;
    double length = 0.0;
    for (size_t i = 1; i < points.size(); ++i)
        length += LegLength(points[i - 1], points[i], object.objectType);
    object.pointCount = uint16_t(std::min<size_t>(points.size(), std::numeric_limits<uint16_t>::max()));
    object.value = StoredLengthValue(length);
    IdRecord stored = object;
    // The read only positions the file; `stored` is discarded and `object` is written, so every
    // other field comes from the record passed in.
    if (CheckRecordStatus("read", IdFile,
                          UserIsam.readEqual(IdNumberKey, UserKeyValue(IdNumberKey, bytesOf(stored)), bytesOf(stored))) ==
        Status::Ok)
        CheckRecordStatus("rewrite", IdFile, UserIsam.rewriteRecord(IdFile, bytesOf(object)));
}
