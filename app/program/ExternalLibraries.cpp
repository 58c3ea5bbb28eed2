/*
 * Loads the sensor-feed, name-base and 3D libraries from one folder and fills the shared entry
 * table with entries found by name. A name-base or 3D library lacking a required entry has all its
 * entries cleared and is unloaded again, and only a fully bound one sets its availability flag.
 * The chart side reaches the table through its hook, which is set before any binding.
 */
#include "app/program/ExternalLibraries.h"

#include "chart/ChartHooks.h"
#include "frame/SharedTables.h"
#include "platform/geodesy/NormalisedCoordinates.h"

ExternalEntries ExternalEntryTable;
ThreeDExchangeRecord ThreeDExchange{};

namespace {

platform::SharedLibrary SensorFeedLibrary;
platform::SharedLibrary NameBaseLibrary;
platform::SharedLibrary ThreeDLibrary;

// Looks the entry up by name and stores it, null when absent; the result says whether it was
// found.
template <typename Fn>
bool Bind(const platform::SharedLibrary& library, const char* name, Fn& entry)
{
    entry = library.entry<Fn>(name);
    return entry != nullptr;
}

void BindSensorFeed(const std::filesystem::path& folder)
{
    if (SensorFeedLibrary.load(folder, "Brolund.DLL"))
        Bind(SensorFeedLibrary, "_BLPutRx", ExternalEntryTable.BLPutRx);
}

void BindNameBase(const std::filesystem::path& folder)
{
    ExternalEntries& e = ExternalEntryTable;
    if (!NameBaseLibrary.load(folder, "Vestrin.DLL"))
        return;
    // The chain stops at the first missing entry, so later entries keep what they held before: the
    // reset below clears them all.
    const bool complete = Bind(NameBaseLibrary, "_TPutLimit", e.TPutLimit) &&
                          Bind(NameBaseLibrary, "_TPut_Cursor", e.TPut_Cursor) &&
                          Bind(NameBaseLibrary, "_TPutWPos", e.TPutWPos) &&
                          Bind(NameBaseLibrary, "_TGetMark", e.TGetMark) &&
                          Bind(NameBaseLibrary, "_TGetActive", e.TGetActive);
    // Bound outside the chain, so its absence leaves the library complete.
    Bind(NameBaseLibrary, "_TPutActive", e.TPutActive);
    if (!complete) {
        e.TPutLimit = nullptr;
        e.TPut_Cursor = nullptr;
        e.TPutWPos = nullptr;
        e.TGetMark = nullptr;
        e.TGetActive = nullptr;
        e.TPutActive = nullptr;
        NameBaseLibrary.unload();
        return;
    }
    NameBaseAvailable = true;
    e.TPutWPos(0, 18);
}

bool BindThreeD(const std::filesystem::path& folder)
{
    ExternalEntries& e = ExternalEntryTable;
    if (!ThreeDLibrary.load(folder, "Halvmark.DLL"))
        return false;
    const bool complete = Bind(ThreeDLibrary, "_tPutRec", e.tPutRec) &&
                          Bind(ThreeDLibrary, "_tGetRec", e.tGetRec) &&
                          Bind(ThreeDLibrary, "_tPutStatA", e.tPutStatA) &&
                          Bind(ThreeDLibrary, "_tGetStatA", e.tGetStatA) &&
                          Bind(ThreeDLibrary, "_tPutStatB", e.tPutStatB) &&
                          Bind(ThreeDLibrary, "_tGetStatB", e.tGetStatB) &&
                          Bind(ThreeDLibrary, "_tPutStatC", e.tPutStatC) &&
                          Bind(ThreeDLibrary, "_tGetStatC", e.tGetStatC);
    if (!complete) {
        // Calling a missing entry would crash: without all eight the library counts as missing.
        e.tPutRec = e.tGetRec = nullptr;
        e.tPutStatA = e.tPutStatB = e.tPutStatC = nullptr;
        e.tGetStatA = e.tGetStatB = e.tGetStatC = nullptr;
        ThreeDLibrary.unload();
        return false;
    }
    // The record gets these starting values only with the library bound; otherwise it stays as it
    // was.
    ThreeDExchange.chartWidth = 800;
    ThreeDExchange.chartHeight = 600;
    ThreeDExchange.clipWidth = 800000;
    ThreeDExchange.clipHeight = 600000;
    ThreeDExchange.viewerFlag = 1;
    ThreeDAvailable = true;
    return true;
}

}  // namespace

// The hook gets the table first, so the chart side sees entries as they are bound, null for a
// missing library. The result tells only of the 3D library.
bool BindExternalLibraries(const std::filesystem::path& folder)
{
    ChartHook.threeDLibrary = &ExternalEntryTable;
    BindSensorFeed(folder);
    BindNameBase(folder);
    return BindThreeD(folder);
}

void UnbindExternalLibraries()
{
    // The table is emptied before the unloads, so no entry is left pointing into an unloaded
    // library.
    ExternalEntryTable = {};
    SensorFeedLibrary.unload();
    NameBaseLibrary.unload();
    ThreeDLibrary.unload();
    NameBaseAvailable = false;
    ThreeDAvailable = false;
}

std::optional<cmgbase::GeoPoint> NameBaseMark()
{
    int32_t latitude = 0;
    int32_t longitude = 0;
    if (!ExternalEntryTable.TGetMark || ExternalEntryTable.TGetMark(&latitude, &longitude) <= 0)
        return std::nullopt;
    // Latitude 33000000, for example, gives 55 degrees; the point takes the longitude first.
    return cmgbase::GeoPoint{cmgbase::deg2nrm(longitude / 600000.0), cmgbase::deg2nrm(latitude / 600000.0)};
}
