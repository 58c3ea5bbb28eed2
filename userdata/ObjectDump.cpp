/*
 * Writes the chosen stored objects to a binary dump and reads such a dump back. WriteObjectDump
 * first collects every id record, then filters each by type, area, kind and time or display state.
 * For each object it keeps, it gathers the points and the info text and writes them in the order
 * id record, points, 16-bit length, text. ReadObjectDump walks the same layout one entry at a time
 * and checks each part as it comes. Its first fault ends the read. Both work through the shared
 * UserIsam files, and TextOf also uses the shared InfoBuffer.
 */
#include "userdata/ObjectDump.h"

#include "userdata/DatabaseReports.h"
#include "userdata/DisplayFilter.h"
#include "userdata/TransferUserData.h"
#include "userdata/UserDatabase.h"

#include <algorithm>
#include <cstdio>
#include <cstring>
#include <fstream>
#include <memory>
#include <system_error>

using namespace platform::isam;

namespace {

// Keys 5 and 7 compare their second segment signed: the lowest key of an id holds this there.
constexpr uint16_t LowestSequence = 0x8000;
// Inclusive bounds for ValidPosition, in stored position units, scaled by PositionUnitsPerDegree.
constexpr int32_t LatitudeLimit = 90 * PositionUnitsPerDegree;
constexpr int32_t LongitudeLimit = 180 * PositionUnitsPerDegree;

// Closes the dump on every early return; WriteObjectDump releases it at the end so that it can
// check fclose's result itself.
struct FileCloser {
    void operator()(std::FILE* file) const { std::fclose(file); }
};

// Depends on the enum's order: only types whose value lies below SYMBOL's read and write point
// records.
bool HasPoints(ObjectType type)
{
    return int32_t(type) < int32_t(ObjectType::SYMBOL);
}

// Only these six types are dumped; WriteObjectDump counts any other value as an error and passes
// it over.
bool KnownType(ObjectType type)
{
    switch (type) {
    case ObjectType::TRACK:
    case ObjectType::ROUTE:
    case ObjectType::LINE:
    case ObjectType::SYMBOL:
    case ObjectType::ZONE:
    case ObjectType::FIELD:
        return true;
    }
    return false;
}

// Every id record is read before any is dumped, so the point and info reads come after the id
// walk. The status that ended the loop goes to CheckRecordStatus, and the records read so far are
// returned.
std::vector<IdRecord> AllObjects()
{
    std::vector<IdRecord> objects;
    IdRecord record;
    Status read = UserIsam.readFirst(IdTypeKey, bytesOf(record));
    while (read == Status::Ok) {
        objects.push_back(record);
        read = UserIsam.readNext(IdTypeKey, bytesOf(record));
    }
    CheckRecordStatus("read", IdFile, read);
    return objects;
}

// The object's points in key order while they hold its id, numbered from 1.
std::vector<PointRecord> PointsOf(int32_t id)
{
    std::vector<PointRecord> points;
    PointRecord point;
    point.id = id;
    // The lowest key this id can hold, so readGreaterOrEqual lands on the object's first point.
    point.sequence = LowestSequence;
    Status read = UserIsam.readGreaterOrEqual(PointKey, UserKeyValue(PointKey, bytesOf(point)), bytesOf(point));
    while (read == Status::Ok && point.id == id) {
        // Stored sequences are replaced by the position in the list, so points stored from 0 come
        // out as 1, 2, 3.
        point.sequence = uint16_t(points.size() + 1);
        points.push_back(point);
        read = UserIsam.readNext(PointKey, bytesOf(point));
    }
    // Stopping on another object's point leaves read Ok, so only a real read status is reported.
    if (read != Status::Ok)
        CheckRecordStatus("read", PointFile, read);
    return points;
}

// Reads the object's own info record (kind 0) into the shared InfoBuffer, keyed on its header
// bytes only. Any status other than Ok gives empty text, which the dump writes as length 0.
std::string TextOf(int32_t id)
{
    InfoRecord& info = InfoBuffer;
    info.keyId = id;
    info.kind = 0;
    const Status read = CheckRecordStatus(
        "read", InfoFile,
        UserIsam.readEqual(InfoKey, UserKeyValue(InfoKey, bytesOf(info).first(InfoHeadLength)), bytesOf(info)));
    if (read != Status::Ok)
        return {};
    return InfoText(info, UserIsam.currentRecordLength(InfoFile));
}

// With displayedOnly set, the display state replaces the time test, so a displayed object older
// than fromTime is still taken.
bool Selected(const IdRecord& object, const DumpSelection& selection, const TransferRegion& area)
{
    if (selection.areaLimited && !InsideTransferRegion(area, object.latitude, object.longitude))
        return false;
    if (!KindChosen(object.objectType, selection))
        return false;
    if (selection.displayedOnly)
        return ObjectDisplayed(object);
    return object.time >= selection.fromTime;
}

// Only known types get here; LINE, ZONE and FIELD all fall to the default and count as lines.
void Count(ObjectType type, DumpCounts& counts)
{
    switch (type) {
    case ObjectType::TRACK:
        ++counts.tracks;
        break;
    case ObjectType::ROUTE:
        ++counts.routes;
        break;
    case ObjectType::SYMBOL:
        ++counts.symbols;
        break;
    default:
        ++counts.lines;
        break;
    }
}

// Both bounds are inclusive, so exactly 90 degrees of latitude or 180 of longitude passes.
bool ValidPosition(int32_t latitude, int32_t longitude)
{
    return latitude >= -LatitudeLimit && latitude <= LatitudeLimit && longitude >= -LongitudeLimit &&
           longitude <= LongitudeLimit;
}

}  // namespace

bool KindChosen(ObjectType type, const DumpSelection& selection)
{
    switch (type) {
    case ObjectType::TRACK:
        return selection.tracks;
    case ObjectType::ROUTE:
        return selection.routes;
    case ObjectType::SYMBOL:
        return selection.symbols;
    case ObjectType::LINE:
    case ObjectType::ZONE:
    case ObjectType::FIELD:
        return selection.lines;
    }
    return false;
}

// For example, with west at 170 degrees and east at -170 degrees, west exceeds east, so 175 and
// -175 are inside and 0 is outside.
bool InsideTransferRegion(const TransferRegion& area, int32_t latitude, int32_t longitude)
{
    if (latitude < area.south || latitude > area.north)
        return false;
    if (area.west <= area.east)
        return longitude >= area.west && longitude <= area.east;
    return longitude >= area.west || longitude <= area.east;
}

bool WriteObjectDump(const std::filesystem::path& dump, const DumpSelection& selection,
                     const TransferRegion& area, DumpCounts& counts)
{
    // "wb" empties any earlier file of that name.
    std::unique_ptr<std::FILE, FileCloser> out(std::fopen(dump.c_str(), "wb"));
    if (!out)
        return false;
    bool written = true;
    // A failed write only clears `written`, and the loop carries on. A size of 0 is skipped
    // because fwrite returns 0 for it, which would otherwise read as a failure for empty text.
    const auto put = [&](const void* data, size_t size) {
        if (size > 0 && std::fwrite(data, size, 1, out.get()) != 1)
            written = false;
    };
    // Taken by copy because pointCount is overwritten before the record is written.
    for (IdRecord object : AllObjects()) {
        if (!KnownType(object.objectType)) {
            ++counts.errors;
            continue;
        }
        if (!Selected(object, selection, area))
            continue;
        std::vector<PointRecord> points;
        if (HasPoints(object.objectType)) {
            points = PointsOf(object.id);
            // An object of fewer than 2 points is neither dumped nor counted as an error.
            if (points.size() < 2)
                continue;
            // The record's count is set to the points actually written, capped at
            // MaxPointSequence, and the list is cut to match, so the reader's loop takes exactly
            // these points.
            object.pointCount = uint16_t(std::min<size_t>(points.size(), MaxPointSequence));
            points.resize(object.pointCount);
        }
        const std::string text = TextOf(object.id);
        // Capped at InfoTextMaximum, the same limit ReadObjectDump enforces.
        const uint16_t length = uint16_t(std::min<size_t>(text.size(), InfoTextMaximum));
        put(&object, sizeof object);
        for (const PointRecord& point : points)
            put(&point, sizeof point);
        put(&length, sizeof length);
        put(text.data(), length);
        Count(object.objectType, counts);
        counts.dumped.emplace_back(object.objectType, object.id);
    }
    // Buffered data may only fail at close, so its result counts. release() keeps the deleter from
    // closing the file a second time.
    if (std::fclose(out.release()) != 0)
        written = false;
    if (!written) {
        std::error_code ignored;
        // An incomplete dump is deleted; a failure to delete it is ignored.
        std::filesystem::remove(dump, ignored);
    }
    return written;
}

DumpFault ReadObjectDump(const std::filesystem::path& dump, const std::function<void(DumpEntry&&)>& take)
{
    std::ifstream in(dump, std::ios::binary);
    if (!in)
        return DumpFault::Unreadable;
    // False at the end of the file (or on a read error) before `size` bytes came.
    const auto read = [&](void* data, size_t size) {
        in.read(static_cast<char*>(data), std::streamsize(size));
        return size_t(in.gcount()) == size;
    };
    DumpEntry entry;
    // An end of file met here is a clean end between entries; an end met inside an entry reports
    // Truncated.
    while (in.peek() != std::ifstream::traits_type::eof()) {
        // The entry is reused after being moved from, so its points are emptied here and its text
        // is resized below.
        entry.points.clear();
        if (!read(&entry.object, sizeof entry.object))
            return in.bad() ? DumpFault::Unreadable : DumpFault::Truncated;
        const int32_t type = int32_t(entry.object.objectType);
        // Checked before any field depends on the type.
        if (type < 1 || type > 7)
            return DumpFault::BadType;
        // Forces a terminator whatever the file held.
        entry.object.name[sizeof entry.object.name - 1] = '\0';
        if (!ValidPosition(entry.object.latitude, entry.object.longitude) ||
            !ValidPosition(entry.object.endLatitude, entry.object.endLongitude))
            return DumpFault::BadPosition;
        // Types without points read none, whatever their count field holds.
        const uint16_t pointCount = HasPoints(entry.object.objectType) ? entry.object.pointCount : 0;
        for (uint16_t i = 0; i < pointCount; ++i) {
            PointRecord point;
            if (!read(&point, sizeof point))
                return in.bad() ? DumpFault::Unreadable : DumpFault::Truncated;
            if (point.id != entry.object.id)
                return DumpFault::BadPoint;
            if (!ValidPosition(point.latitude, point.longitude))
                return DumpFault::BadPosition;
            entry.points.push_back(point);
        }
        uint16_t length = 0;
        if (!read(&length, sizeof length))
            return in.bad() ? DumpFault::Unreadable : DumpFault::Truncated;
        if (length > InfoTextMaximum)
            return DumpFault::BadTextLength;
        entry.text.resize(length);
        if (!read(entry.text.data(), length))
            return in.bad() ? DumpFault::Unreadable : DumpFault::Truncated;
        if (take)
            take(std::move(entry));
    }
    // Reached only at a clean end of file, unless the last peek itself failed.
    return in.bad() ? DumpFault::Unreadable : DumpFault::None;
}
