// Routes and lines drawn point by point into real files, and tracks cut in two.

#include "RouteDatabaseFixture.h"

#include "userdata/DrawnPoints.h"
#include "userdata/ObjectDialogHooks.h"
#include "userdata/ObjectPoints.h"
#include "userdata/ObjectSplit.h"
#include "userdata/PointStore.h"
#include "userdata/StoredPosition.h"
#include "userdata/UserDatabase.h"

#include <GeographicLib/Rhumb.hpp>

#include <cmath>
#include <vector>

using namespace platform::isam;

namespace {

// The record is both the key source and the output buffer. Any status other than Ok gives nullopt.
std::optional<IdRecord> StoredObject(int32_t id)
{
    IdRecord record;
    record.id = id;
    if (UserIsam.readEqual(IdNumberKey, UserKeyValue(IdNumberKey, bytesOf(record)), bytesOf(record)) != Status::Ok)
        return std::nullopt;
    return record;
}

std::vector<PointRecord> PointsOf(int32_t id)
{
    std::vector<PointRecord> points;
    // A failed read is recorded as a test failure, but whatever points were read are still
    // returned.
    EXPECT_TRUE(ReadObjectPoints(id, points));
    return points;
}

// Line-dialog hooks read and write this fixture's lineId. Colour and kind are set for drawn lines,
// and the clock is fixed so each point's time is 1796000000.
class DrawnPointsTest : public RouteDatabaseTest {
protected:
    void SetUp() override
    {
        RouteDatabaseTest::SetUp();
        ObjectDialogHook.lineId = [this] { return lineId; };
        ObjectDialogHook.setLineId = [this](int32_t id) { lineId = id; };
        SetupParameters.LineColour = 4;
        SetupParameters.LineKind = 0;
        ClockSeconds = 1796000000;
    }
    void TearDown() override
    {
        // Cleared so the hooks, which capture this fixture, do not outlive it.
        ObjectDialogHook = {};
        RouteDatabaseTest::TearDown();
    }

    int32_t lineId = 0;
};

TEST_F(DrawnPointsTest, ARouteIsDrawnWithItsDefaultsOnTheFirstPointUpToFiveHundredPoints)
{
    // Table entries are by sequence minus one, so entry 1 is the second point, whose record must
    // carry flags 5.
    RouteTable[1].dangerFlags = 5;
    for (int32_t n = 1; n <= MaxRouteWaypoints; ++n)
        ASSERT_TRUE(AddSarObject(DrawnRouteKind, n, At(57 + n * 0.001, 11))) << n;
    EXPECT_FALSE(AddSarObject(DrawnRouteKind, MaxRouteWaypoints + 1, At(58, 11))) << "the table is full";

    ASSERT_NE(RouteId, 0);
    const std::optional<IdRecord> route = StoredObject(RouteId);
    ASSERT_TRUE(route);
    EXPECT_EQ(route->objectType, ObjectType::ROUTE);
    EXPECT_EQ(int32_t{route->colour}, 2);
    EXPECT_EQ(FixedText(route->name), "");
    EXPECT_EQ(int32_t{route->latitude}, StoredFromDegrees(57.001));

    const std::vector<PointRecord> points = PointsOf(RouteId);
    ASSERT_EQ(points.size(), size_t(MaxRouteWaypoints));
    const uint16_t* first = points[0].attributes;
    EXPECT_EQ(first[RoutePointWord::TurnRadius], 50);
    EXPECT_EQ(first[RoutePointWord::DefaultLane], 10);
    EXPECT_EQ(first[RoutePointWord::DefaultSpeed], 100);
    EXPECT_EQ(first[RoutePointWord::SafetyDepth], 10);
    EXPECT_EQ(points[1].attributes[RoutePointWord::DangerFlags], 5) << "the table entry's flags";
    EXPECT_EQ(points[1].attributes[RoutePointWord::DefaultSpeed], 0) << "defaults on the first point only";
    EXPECT_EQ(uint32_t{points[1].time}, 1796000000u);

    EXPECT_EQ(WaypointCount, MaxRouteWaypoints);
    EXPECT_EQ(RouteTable[499].position, At(57.5, 11));
    EXPECT_TRUE(RouteTable[499].isStoredPoint());
    EXPECT_EQ(int32_t{RouteTable[499].sequence}, 500);
}

TEST_F(DrawnPointsTest, LinesTakeTheLineColourAndAPatternIsNamed)
{
    SetupParameters.LineKind = 1;  // polyline
    ASSERT_TRUE(AddSarObject(DrawnLineKind, 1, At(57, 11)));
    ASSERT_TRUE(AddSarObject(DrawnLineKind, 2, At(57.1, 11)));
    const int32_t drawn = lineId;
    const std::optional<IdRecord> line = StoredObject(drawn);
    ASSERT_TRUE(line);
    EXPECT_EQ(line->objectType, ObjectType::LINE);
    EXPECT_EQ(int32_t{line->colour}, 4);
    for (const PointRecord& point : PointsOf(drawn))
        EXPECT_EQ(point.attributes[LinePointWord::Polygon], LinePointWord::PolygonMark)
            << "the polygon mark in its own word, not the route speed's";

    // With the hook reporting no current line, the next first point opens a new object.
    lineId = 0;
    ASSERT_TRUE(AddSarObject(DrawnLineKind + SarKindOffset, 1, At(57, 11)));
    ASSERT_TRUE(AddSarObject(DrawnLineKind + SarKindOffset, 2, At(57.1, 11)));
    ASSERT_NE(lineId, drawn);
    EXPECT_EQ(FixedText(StoredObject(lineId)->name), "S.A.R.");
    EXPECT_EQ(int32_t{StoredObject(lineId)->longitude}, StoredFromDegrees(11) + 1) << "the same start as the other line";
    for (const PointRecord& point : PointsOf(lineId))
        EXPECT_EQ(point.attributes[LinePointWord::Polygon], 0) << "a search pattern is no area";

    // Sequences below 1 or above MaxPointSequence are refused.
    EXPECT_FALSE(AddSarObject(DrawnLineKind, 0, At(57, 11)));
    EXPECT_FALSE(AddSarObject(DrawnLineKind, MaxPointSequence + 1, At(57, 11)));
}

// Tenths of a nautical mile along the meridian between two latitudes, by GeographicLib's rhumb
// line (0.00054 NM a metre).
int32_t MeridianTenths(double fromLatitude, double toLatitude)
{
    double metres = 0.0;
    double azimuth = 0.0;
    // A rhumb line along the meridian of 11 degrees on WGS84. For example, 0.1 degree near 57 N is
    // about 11,140 metres, which gives about 6.0 NM and so about 60 tenths.
    GeographicLib::Rhumb::WGS84().Inverse(fromLatitude, 11.0, toLatitude, 11.0, metres, azimuth);
    return int32_t(std::lround(metres * 0.00054 * 10.0));
}

// A track of five points cut at its first, a middle and its last point.
TEST_F(DrawnPointsTest, ATrackCutInTwoKeepsEveryPointWithAnObject)
{
    const struct {
        int32_t cutSequence;         // the point cut at, by its number
        std::vector<int> oldPoints;  // sequences left
        int newPoints;
    } cases[] = {{1, {1}, 4}, {3, {1, 2, 3}, 2}, {5, {1, 2, 3, 4, 5}, 0}};
    // Tracks get ids 5001 to 5003, apart from the ids new objects take.
    int32_t trackId = 5000;  // new objects take ids from 1001 on
    for (const auto& c : cases) {
        SCOPED_TRACE(testing::Message() << "cut at point " << c.cutSequence);
        IdRecord track;
        track.objectType = ObjectType::TRACK;
        track.id = ++trackId;
        track.latitude = StoredFromDegrees(57);
        // Each track gets its own start longitude, 100 units per id apart.
        track.longitude = StoredFromDegrees(11) + 100 * trackId;
        track.endLatitude = StoredFromDegrees(57.4);
        track.endLongitude = track.longitude;
        track.colour = 3;
        track.value = 240;
        track.pointCount = 5;
        SetFixedText(track.name, "Morning");
        ASSERT_EQ(UserIsam.addRecord(IdFile, bytesOf(track)), Status::Ok);
        for (int n = 0; n < 5; ++n) {
            PointRecord point;
            point.id = track.id;
            point.sequence = uint16_t(n + 1);
            point.latitude = StoredFromDegrees(57 + n * 0.1);
            point.longitude = track.longitude;
            ASSERT_EQ(AddObjectPoint(point), PointStore::Added);
        }

        // Returns the new object's id, or nullopt when the object or the point is not found.
        const std::optional<int32_t> added = SplitObjectAtPoint(track.id, c.cutSequence);
        ASSERT_TRUE(added);
        const std::optional<IdRecord> old = StoredObject(track.id);
        const std::optional<IdRecord> cut = StoredObject(*added);
        ASSERT_TRUE(old && cut);
        // The point cut at, e.g. 57.2 for point 3, ends the old track and starts the new one.
        const int32_t cutLatitude = StoredFromDegrees(57 + (c.cutSequence - 1) * 0.1);
        EXPECT_EQ(int32_t{old->endLatitude}, cutLatitude);
        // Each piece counts its own points and measures its own legs, 0.1 degrees of meridian each.
        EXPECT_EQ(int32_t{old->pointCount}, int32_t(c.oldPoints.size()));
        EXPECT_EQ(int32_t{cut->pointCount}, c.newPoints);
        // Cut at 3, the old piece keeps points 1 to 3, so it measures from 57 to 57.2. The new
        // piece's first point is number 4 at 57.3, and it measures from there to 57.4. A cut at
        // the last point leaves the new piece empty, with length 0.
        EXPECT_EQ(int32_t{old->value}, MeridianTenths(57, 57 + (double(c.oldPoints.size()) - 1) * 0.1));
        EXPECT_EQ(int32_t{cut->value},
                  c.newPoints == 0 ? 0 : MeridianTenths(57 + c.cutSequence * 0.1, 57.4));
        EXPECT_EQ(cut->objectType, ObjectType::TRACK);
        EXPECT_EQ(int32_t{cut->latitude}, cutLatitude);
        EXPECT_EQ(int32_t{cut->longitude}, track.longitude + (c.cutSequence == 1 ? 1 : 0))
            << "a cut at the start moves the new object's start one unit east";
        EXPECT_EQ(int32_t{cut->endLatitude}, StoredFromDegrees(57.4));
        EXPECT_EQ(FixedText(cut->name), "Morning");

        std::vector<int> left;
        for (const PointRecord& point : PointsOf(track.id))
            left.push_back(point.sequence);
        EXPECT_EQ(left, c.oldPoints);
        const std::vector<PointRecord> moved = PointsOf(*added);
        ASSERT_EQ(int(moved.size()), c.newPoints);
        for (int n = 0; n < c.newPoints; ++n) {
            // Moved points are numbered afresh from 1, while their positions continue after the
            // cut point.
            EXPECT_EQ(int{moved[size_t(n)].sequence}, n + 1);
            EXPECT_EQ(int32_t{moved[size_t(n)].latitude}, StoredFromDegrees(57 + (c.cutSequence + n) * 0.1));
        }
    }
    // Three tracks of five points each: 1 + 4, 3 + 2 and 5 + 0.
    EXPECT_EQ(countRecords(PointKey), 15) << "no point lost";
    // Track 5001 holds only point 1 after its cut, and 4711 is neither a test track nor a new id.
    EXPECT_FALSE(SplitObjectAtPoint(5001, 8)) << "no such point";
    EXPECT_FALSE(SplitObjectAtPoint(4711, 1)) << "no such object";
    EXPECT_TRUE(failures.empty());
}

}  // namespace
