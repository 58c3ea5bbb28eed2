/*
 * Cuts a stored object in two at one of its points. SplitObjectAtPoint reads the object and the
 * cut point, then stores the new object first. Only after that does it end the old object at the
 * cut. MoveFollowingPoints then hands the later points to the new id, and StoreObjectLength
 * recomputes both pieces. If the old record cannot be rewritten, the new object is removed again.
 */
#include "userdata/ObjectSplit.h"

#include "userdata/DatabaseReports.h"
#include "userdata/ObjectIds.h"
#include "userdata/ObjectLength.h"
#include "userdata/PointStore.h"
#include "userdata/UserDatabase.h"

using namespace platform::isam;

namespace {

// NoRecord is a normal miss and goes unreported; other failures are reported. The result is true
// only on Ok.
template <typename Record>
bool ReadKeyed(UserDataFile file, UserKey key, Record& record)
{
    const Status status = UserIsam.readEqual(key, UserKeyValue(key, bytesOf(record)), bytesOf(record));
    if (status != Status::NoRecord)
        CheckRecordStatus("read", file, status);
    return status == Status::Ok;
}

// The points of `from` after sequence `after` go to `to`, numbered from 1.
void MoveFollowingPoints(int32_t from, uint16_t after, int32_t to)
{
    PointRecord point;
    point.id = from;
    point.sequence = after;
    // Each pass searches past the last point handled, so the old id and sequence are restored
    // after the rewrite; the moved point no longer carries `from` and could not anchor the search.
    for (uint16_t sequence = 1;; ++sequence) {
        const Status found =
            UserIsam.readGreater(PointKey, UserKeyValue(PointKey, bytesOf(point)), bytesOf(point));
        // Reaching another object's point ends the move without a report.
        if (found != Status::Ok || point.id != from) {
            if (found != Status::NoRecord)
                CheckRecordStatus("read", PointFile, found);
            return;
        }
        const uint16_t oldSequence = point.sequence;
        point.id = to;
        point.sequence = sequence;
        // A failed rewrite ends the move; points already moved keep their new id.
        if (CheckRecordStatus("rewrite", PointFile, UserIsam.rewriteRecord(PointFile, bytesOf(point))) != Status::Ok)
            return;
        point.id = from;
        point.sequence = oldSequence;
    }
}

}  // namespace

std::optional<int32_t> SplitObjectAtPoint(int32_t id, int32_t sequence)
{
    IdRecord old;
    old.id = id;
    // Checked before the sequence is narrowed to 16 bits.
    if (sequence < 0 || sequence > MaxPointSequence || !ReadKeyed(IdFile, IdNumberKey, old))
        return std::nullopt;
    PointRecord cut;
    cut.id = id;
    cut.sequence = uint16_t(sequence);
    if (!ReadKeyed(PointFile, PointKey, cut))
        return std::nullopt;

    IdRecord added = old;
    added.latitude = cut.latitude;
    added.longitude = cut.longitude;
    added.value = 0;
    // Zeroed here; StoreObjectLength fills them in once the points are in place.
    added.pointCount = 0;
    if (AddNewObject(added, IdRange::Track) != Status::Ok)
        return std::nullopt;

    old.endLatitude = cut.latitude;
    old.endLongitude = cut.longitude;
    old.value = 0;
    old.pointCount = 0;
    IdRecord current = old;
    // The read only positions the id file for the rewrite; `current` itself is not used.
    if (!ReadKeyed(IdFile, IdNumberKey, current) ||
        CheckRecordStatus("rewrite", IdFile, UserIsam.rewriteRecord(IdFile, bytesOf(old))) != Status::Ok) {
        // The old object stays whole: the new one goes again.
        RemoveUnfinishedObject(added.id, 1, 0);
        return std::nullopt;
    }
    MoveFollowingPoints(id, cut.sequence, added.id);
    // Run after the move so that each piece is measured over its own points only.
    StoreObjectLength(old);
    StoreObjectLength(added);
    return added.id;
}
