/*
 * Keeps the own track in the user database as TRACK objects and their points. While a database
 * track is open, DatabaseTrackId, DatabaseTrackPoints and DatabaseTrackLengthBase hold its state.
 * The base records SetupParameters.TrackLength at the track's start, so the track's own length is
 * the difference from it. StartTrack opens the track, StoreDatabaseTrackPoint extends it and rolls
 * over into a continuation track when the sequences run out, and FinishTrack closes it. The ring
 * of samples taken before the track can also be stored as a separate object by SaveTrackBuffer.
 */
#include "userdata/TrackStore.h"

#include "frame/SetupParameters.h"
#include "frame/SharedTables.h"
#include "userdata/DatabaseReports.h"
#include "userdata/ObjectIds.h"
#include "userdata/StoredPosition.h"
#include "userdata/TQueryDlg.h"
#include "userdata/TrackRing.h"
#include "userdata/TrackState.h"
#include "userdata/UserDatabase.h"

#include <algorithm>
#include <cmath>
#include <optional>
#include <vector>

using namespace platform::isam;

namespace {

// A track length of 0.1 nm as the 16-bit value of a TRACK object.
uint16_t LengthValue(double tenths)
{
    // Rounds to the nearest unit and caps at 65535; zero, negative and NaN give 0. Examples: 12.4
    // gives 12, 12.5 gives 13, and 70000 gives 65535.
    return tenths > 0.0 ? uint16_t(std::lround(std::min(tenths, 65535.0))) : 0;
}

// Adds a new TRACK object starting and ending at the position and makes it the open database
// track, with no point yet.
std::optional<IdRecord> OpenDatabaseTrack(int32_t latitude, int32_t longitude)
{
    IdRecord record;
    record.objectType = ObjectType::TRACK;
    record.latitude = record.endLatitude = latitude;
    record.longitude = record.endLongitude = longitude;
    record.time = StoredTime(ClockSeconds);
    record.colour = SetupParameters.TrackColour;
    // The point count and length base are reset before the add, so they are reset even when the
    // add fails.
    DatabaseTrackPoints = 0;
    DatabaseTrackLengthBase = SetupParameters.TrackLength;
    if (AddNewObject(record, IdRange::Track) != Status::Ok) {
        // A zero id means no database track is open; FinishTrack and SaveTrackBuffer test for it.
        DatabaseTrackId = 0;
        return std::nullopt;
    }
    DatabaseTrackId = record.id;
    return record;
}

// Writes the end position, time, colour, length and point count into the open database track's
// object.
void CompleteDatabaseTrack(int32_t latitude, int32_t longitude)
{
    IdRecord record;
    record.objectType = ObjectType::TRACK;
    record.id = DatabaseTrackId;
    // The key is built from the record's bytes, so objectType and id must be set before the read;
    // the read fills in the rest of the stored object.
    const Status found = UserIsam.readEqual(IdTypeKey, UserKeyValue(IdTypeKey, bytesOf(record)),
                                            bytesOf(record));
    if (found != Status::Ok) {
        ReportRecordFailure({"read", IdFile, found});
        // Nothing is rewritten when the object cannot be read back.
        return;
    }
    record.endLatitude = latitude;
    record.endLongitude = longitude;
    record.time = StoredTime(ClockSeconds);
    record.colour = SetupParameters.TrackColour;
    // Counts only what was travelled since the base was taken. Example: a TrackLength of 57.3 with
    // a base of 20.0 gives 37.3, stored as 37.
    record.value = LengthValue(double(SetupParameters.TrackLength) - DatabaseTrackLengthBase);
    record.pointCount = uint16_t(std::clamp<int32_t>(DatabaseTrackPoints, 0, 65535));
    CheckRecordStatus("rewrite", IdFile, UserIsam.rewriteRecord(IdFile, bytesOf(record)));
}

// The database track is full: it ends at the sample, and a new one starts there with the
// sample as its first point.
void ContinueDatabaseTrack(const TrackSample& sample)
{
    const int32_t latitude = StoredFromDegrees(sample.latitude);
    const int32_t longitude = StoredFromDegrees(sample.longitude);
    CompleteDatabaseTrack(latitude, longitude);
    if (!OpenDatabaseTrack(latitude, longitude))
        return;
    // The sample has already been stored as the last point of the finished track. Here it becomes
    // sequence 0 of the new track, and the count of 1 makes the next point sequence 1.
    StoreTrackPoint(sample, DatabaseTrackId, 0);
    DatabaseTrackPoints = 1;
}

}  // namespace

bool StartTrack(const TrackFix& own)
{
    const std::optional<IdRecord> record =
        OpenDatabaseTrack(StoredFromDegrees(own.latitude), StoredFromDegrees(own.longitude));
    if (!record)
        return false;
    // Recording continues from the own position and course, so the next sample is measured from
    // here.
    TrackLastSample = {true, own.position, own.courseOverGround};
    OfferForNaming(*record);
    return true;
}

void FinishTrack(const TrackFix& own)
{
    if (DatabaseTrackId != 0)
        CompleteDatabaseTrack(StoredFromDegrees(own.latitude), StoredFromDegrees(own.longitude));
    // SaveTrackBuffer runs only when the ring holds at least two samples; ringKept is true only
    // when it ran and failed.
    const bool ringKept = RingSampleCount() >= 2 && !SaveTrackBuffer();
    if (ringKept) {
        if (DatabaseTrackId != 0)
            SetupParameters.TrackLength = DatabaseTrackLengthBase;
    } else {
        DeleteRecordedTrack();
    }
    TrackSaveRequest = true;
    DatabaseTrackId = 0;
    DatabaseTrackPoints = 0;
    DatabaseTrackLengthBase = 0.0f;
}

PointStore StoreTrackPoint(const TrackSample& sample, int32_t objectId, int32_t sequence)
{
    PointRecord point;
    point.id = objectId;
    // The sequence is cut to 16 bits; callers keep it at or below MaxPointSequence.
    point.sequence = uint16_t(sequence);
    point.latitude = StoredFromDegrees(sample.latitude);
    point.longitude = StoredFromDegrees(sample.longitude);
    point.time = sample.time;
    point.attributes[TrackPointWord::Speed] = sample.speedOverGround;
    point.attributes[TrackPointWord::Course] = sample.courseOverGround;
    point.attributes[TrackPointWord::WaterTemperature] = sample.waterTemperature;
    point.attributes[TrackPointWord::Depth] = sample.depth;
    point.attributes[TrackPointWord::DepthAgain] = sample.depth;
    return AddObjectPoint(point);
}

void StoreDatabaseTrackPoint(const TrackSample& sample)
{
    if (DatabaseTrackPoints == 0)
        DatabaseTrackLengthBase = SetupParameters.TrackLength;
    // The result is not checked: the count advances even when the point fails, so its sequence is
    // skipped.
    StoreTrackPoint(sample, DatabaseTrackId, DatabaseTrackPoints);
    ++DatabaseTrackPoints;
    // Runs after the point with sequence MaxPointSequence has been stored, since the count is then
    // one above it.
    if (DatabaseTrackPoints > MaxPointSequence)
        ContinueDatabaseTrack(sample);
}

bool SaveTrackBuffer()
{
    const std::vector<int> filled = RingSlotsOldestFirst();
    if (filled.empty())
        return false;
    const bool databaseTrackOpen = DatabaseTrackId != 0;
    const float ringLength =
        databaseTrackOpen ? DatabaseTrackLengthBase : SetupParameters.TrackLength;
    const TrackRingBuffer& ring = SetupParameters.TrackRing;
    const TrackSample& newest = ring[size_t(filled.back())];
    const TrackSample& oldest = ring[size_t(filled.front())];

    IdRecord record;
    record.objectType = ObjectType::TRACK;
    record.pointCount = uint16_t(filled.size());
    record.latitude = StoredFromDegrees(newest.latitude) + (databaseTrackOpen ? 1 : 0);
    record.longitude = StoredFromDegrees(newest.longitude);
    record.endLatitude = StoredFromDegrees(oldest.latitude);
    record.endLongitude = StoredFromDegrees(oldest.longitude);
    record.time = StoredTime(ClockSeconds);
    record.colour = SetupParameters.TrackColour;
    record.value = LengthValue(ringLength);
    if (AddNewObject(record, IdRange::Track) != Status::Ok)
        return false;
    for (size_t n = 0; n < filled.size(); ++n) {
        if (StoreTrackPoint(ring[size_t(filled[n])], record.id, int32_t(n)) == PointStore::Failed) {
            // Passes the id and n, the number of points written so far (sequences 0 to n-1), so
            // the partly stored object can be taken out.
            RemoveUnfinishedObject(record.id, 0, int32_t(n));
            return false;
        }
    }

    EmptyRing();
    // Leaves the database track's share. Example: a length of 57.3 with a base of 20.0 leaves
    // 37.3. With the base then 0, CompleteDatabaseTrack still gives 37.3 for that track.
    SetupParameters.TrackLength = databaseTrackOpen ? SetupParameters.TrackLength - ringLength
                                                    : 0.0f;
    DatabaseTrackLengthBase = 0.0f;
    OfferForNaming(record);
    return true;
}

void DeleteRecordedTrack()
{
    EmptyRing();
    SetupParameters.TrackLength = 0.0f;
    // Forgetting the last sample stops the next sampling from drawing a leg from the dropped
    // track's end.
    TrackLastSample.known = false;
    TrackSaveRequest = true;
}
