/*
 * Holds the one route table and its companion state, and the operations that change the count or
 * shift entries. Each checks bounds without the lock, then takes ComOutStateLock only around the
 * change, so the output thread never sees a half-shifted table. WP_typ is copied as bytes except
 * its owned name string, which each copy duplicates and each destruction frees.
 */
#include "userdata/RouteTable.h"

#include "frame/PortSettings.h"
#include "userdata/RouteLoad.h"

#include <algorithm>
#include <cstring>
#include <mutex>
#include <utility>

std::array<WP_typ, RouteTableEntries> RouteTable;
int32_t WaypointCount = 0;

int32_t RouteId = 0;
char RouteName[RouteNameSize] = {};
char SecondRouteName[RouteNameSize] = {};
int32_t RouteEditMode = 0;
int32_t CurrentWaypoint = 0;
int32_t NextStopWaypoint = -1;
uint8_t OwnPositionInserted = 0;
uint8_t RouteForward = 1;
uint8_t TurnMisfitSeen = 0;
float DistanceToGo = 0;
uint8_t RouteFromOutside = 0;

// Every field zero and no name; the fields are copied as bytes, the name as its own string.
WP_typ::WP_typ()
{
    // This also leaves nameText null, which name() reads as no name.
    std::memset(static_cast<void*>(this), 0, sizeof *this);
}

WP_typ::WP_typ(const WP_typ& other)
{
    // The bytes are copied first, then the copied pointer is replaced by a new string, so two
    // records never share a name.
    std::memcpy(static_cast<void*>(this), &other, sizeof *this);
    std::string* const text = other.nameText;
    nameText = text ? new std::string(*text) : nullptr;
}

WP_typ& WP_typ::operator=(const WP_typ& other)
{
    // The copy made first owns a fresh name, and its bytes become this record's. It then takes
    // this record's old name, so its destructor frees that name.
    if (this != &other) {
        WP_typ copy(other);
        std::string* const ownText = nameText;
        std::memcpy(static_cast<void*>(this), &copy, sizeof *this);
        copy.nameText = ownText;  // released with the copy
    }
    return *this;
}

WP_typ::~WP_typ()
{
    delete nameText;
}

std::string WP_typ::name() const
{
    std::string* const text = nameText;
    return text ? *text : std::string();
}

void WP_typ::setName(std::string_view text)
{
    std::string* const old = nameText;
    // The new string is made before the old one is deleted, so text may view the current name; an
    // empty text stores no string.
    nameText = text.empty() ? nullptr : new std::string(text);
    delete old;
}

bool WP_typ::isStoredPoint() const
{
    return objectId != 0 && legKind != LoadedGreatCircleStep;
}

int32_t RouteEntryCount()
{
    // A WaypointCount of 600 reads as 501, and -3 reads as 0.
    return std::clamp(WaypointCount, int32_t{0}, MaxRouteEntries);
}

void ClearUnusedRouteEntries()
{
    std::fill(RouteTable.begin() + RouteEntryCount(), RouteTable.end(), WP_typ());
}

namespace {

int32_t StoredWaypointCount()
{
    // The inserted own position is no route waypoint, so 500 stored points plus the own position
    // are still at the limit.
    return RouteEntryCount() - (OwnPositionInserted ? 1 : 0);
}

// Moves the entries from `index` on up one place and puts `entry` there; the caller has
// checked the room and holds the lock.
void OpenPlace(int32_t index, const WP_typ& entry)
{
    const int32_t count = RouteEntryCount();
    // With count 3 and index 1, entries 1 and 2 move to 2 and 3, and the new entry lands at 1,
    // overwriting the old scratch entry. The callers here keep count below MaxRouteEntries, so
    // count + 1 stays inside the table.
    std::move_backward(RouteTable.begin() + index, RouteTable.begin() + count,
                       RouteTable.begin() + count + 1);
    RouteTable[size_t(index)] = entry;
    WaypointCount = count + 1;
}

// The caller holds the lock.
void ClosePlace(int32_t index)
{
    const int32_t count = RouteEntryCount();
    std::move(RouteTable.begin() + index + 1, RouteTable.begin() + count,
              RouteTable.begin() + index);
    WaypointCount = count - 1;
    // The slot freed at the end becomes the scratch entry and is emptied.
    RouteTable[size_t(WaypointCount)] = WP_typ();
}

// Every entry empty and what marked the route that was in the table gone with it: the next
// route's first entry is its own first waypoint. The caller holds the lock.
void EmptyTable()
{
    std::fill(RouteTable.begin(), RouteTable.end(), WP_typ());
    WaypointCount = 0;
    OwnPositionInserted = 0;
    SecondRoute = 0;
    GreatCircleRouteLoaded = 0;
}

}  // namespace

void ClearRouteTable()
{
    const std::lock_guard lock(ComOutStateLock);
    EmptyTable();
    RouteFromOutside = 0;
}

bool InsertRouteEntry(int32_t index, const WP_typ& entry)
{
    const int32_t count = RouteEntryCount();
    // Both limits apply: 500 stored points refuse a new entry, with or without the own position
    // inserted.
    if (index < 0 || index > count || StoredWaypointCount() >= MaxRouteWaypoints ||
        count >= MaxRouteEntries)
        return false;
    const std::lock_guard lock(ComOutStateLock);
    OpenPlace(index, entry);
    return true;
}

bool AppendRouteEntry(const WP_typ& entry)
{
    return InsertRouteEntry(RouteEntryCount(), entry);
}

bool RemoveRouteEntry(int32_t index)
{
    if (index < 0 || index >= RouteEntryCount())
        return false;
    const std::lock_guard lock(ComOutStateLock);
    ClosePlace(index);
    return true;
}

bool InsertOwnPosition(const cmgbase::GeoPoint& position)
{
    // Only the entry limit is checked, so a route of MaxRouteWaypoints still takes the own
    // position, making 501 entries.
    if (OwnPositionInserted || RouteEntryCount() >= MaxRouteEntries)
        return false;
    WP_typ own;
    own.position = position;
    const std::lock_guard lock(ComOutStateLock);  // the output thread numbers by the flag
    OpenPlace(0, own);
    OwnPositionInserted = 1;
    if (NextStopWaypoint >= 0)
        ++NextStopWaypoint;  // the same waypoint, one place further
    return true;
}

void RemoveOwnPosition()
{
    if (!OwnPositionInserted)
        return;
    const std::lock_guard lock(ComOutStateLock);
    OwnPositionInserted = 0;
    if (RouteEntryCount() > 0)
        ClosePlace(0);
    if (NextStopWaypoint >= 0)
        --NextStopWaypoint;  // the same waypoint, one place back (the own position's: -1, to be found)
}

bool SetRouteEntryPosition(int32_t index, const cmgbase::GeoPoint& position)
{
    // The bound is the waypoint limit, not the count: only the position changes, and WaypointCount
    // stays as it is.
    if (index < 0 || index >= MaxRouteWaypoints)
        return false;
    const std::lock_guard lock(ComOutStateLock);
    RouteTable[size_t(index)].position = position;
    return true;
}

void TakeReceivedRoute(std::span<const cmgbase::GeoPoint> waypoints)
{
    // Points beyond MaxRouteWaypoints are dropped: 620 received give a route of 500.
    const size_t count = std::min(waypoints.size(), size_t(MaxRouteWaypoints));
    const std::lock_guard lock(ComOutStateLock);
    EmptyTable();
    for (size_t i = 0; i < count; ++i)
        RouteTable[i].position = waypoints[i];
    WaypointCount = int32_t(count);
    RouteId = RouteNotStored;
    RouteFromOutside = 1;
}

bool TakeBearingLineRoute(const cmgbase::GeoPoint& from, const cmgbase::GeoPoint& to)
{
    if (from == to)
        return false;
    const std::lock_guard lock(ComOutStateLock);
    EmptyTable();
    for (const auto& [index, position] : {std::pair{0, from}, std::pair{1, to}}) {
        RouteTable[size_t(index)].position = position;
        // pointFlag 1 marks both points as in stored order, matching RouteForward.
        RouteTable[size_t(index)].pointFlag = 1;
    }
    WaypointCount = 2;
    RouteForward = 1;
    RouteId = RouteNotStored;
    RouteFromOutside = 0;
    return true;
}

int32_t WaypointNumber(int32_t index)
{
    // Entry 3 is shown as 4, or as 3 while the own position is entry 0.
    return OwnPositionInserted ? index : index + 1;
}

int32_t NextActiveWaypoint() { return NextActiveWaypointFrom(CurrentWaypoint); }

int32_t NextActiveWaypointFrom(int32_t from)
{
    const int32_t count = RouteEntryCount();
    for (int32_t i = std::max(from, int32_t{0}); i < count; ++i) {
        if (RouteTable[size_t(i)].stopMinutes > 0)
            return i;
    }
    // An empty table returns -1.
    return count - 1;
}
