/*
 * Moves user objects and seabed depths between the user database and files: exporting to a zip
 * archive, restoring from one, or importing a list file. Callers set TransferArea, TransferFile,
 * TransferPassword and TransferFromTime and then call TransferUserData. It builds a Choice, clears
 * old work files from the Temp folder and sends control to Export, Restore or Import. The work
 * file varnv.dat is packed and unpacked in Temp. A delete-export writes a verified safety archive
 * under Data before it removes the dumped objects, so a failure before that point leaves the
 * database unchanged.
 */
#include "userdata/TransferUserData.h"

#include "frame/SharedTables.h"
#include "platform/system/MessageBox.h"
#include "platform/zip/WorkArchive.h"
#include "userdata/BackupDescription.h"
#include "userdata/DepthImport.h"
#include "userdata/ImportList.h"
#include "userdata/ImportedObject.h"
#include "userdata/ObjectDeletion.h"
#include "userdata/ObjectDump.h"
#include "userdata/PointStore.h"
#include "userdata/SeabedExport.h"
#include "userdata/TransferHooks.h"

#include <algorithm>
#include <cctype>
#include <chrono>
#include <ctime>
#include <optional>
#include <system_error>

// Limits the transfer when areaLimited is set; its chart rectangle also bounds depth export and
// import.
TransferRegion TransferArea;
std::filesystem::path TransferFile;
// Used only when password protection is chosen, and never for the safety archive of a
// delete-export.
std::string TransferPassword;
// Passed to the object dump's selection on export; a restore selects from time 0.
uint32_t TransferFromTime = 0;

namespace fs = std::filesystem;

namespace {

// The one work file that every archive holds, whether it carries objects or depths.
constexpr const char* DumpName = "varnv.dat";
constexpr const char* BackupCaption = "Varnik Backup";

enum class FileKind { Archive, List, Unknown };

void Message(const std::string& text, const std::string& caption, platform::MsgIcon icon = platform::MsgIcon::Stop)
{
    platform::MessageBoxRequest request;
    request.text = text;
    request.caption = caption;
    request.icon = icon;
    request.taskModal = true;
    request.topMost = true;
    // The automatic import runs this inside the one-second tick.
    platform::PostMessageBox(request);
}

// An archive or a list by its last ".zip" or ".lst", in any case.
FileKind KindOf(const fs::path& file)
{
    // Lowercased first, so "NOTES.ZIP" is an archive. The later suffix wins: "a.lst.zip" is an
    // archive and "b.zip.lst" is a list.
    std::string name = file.string();
    std::transform(name.begin(), name.end(), name.begin(),
                   [](unsigned char c) { return char(std::tolower(c)); });
    const size_t zip = name.rfind(".zip");
    const size_t list = name.rfind(".lst");
    if (zip == std::string::npos && list == std::string::npos)
        return FileKind::Unknown;
    if (list == std::string::npos || (zip != std::string::npos && zip > list))
        return FileKind::Archive;
    return FileKind::List;
}

// Removes the work files "varn*.*" of the Temp folder (made when missing).
void CleanWorkFiles(const fs::path& temp)
{
    std::error_code error;
    fs::create_directories(temp, error);
    for (const auto& entry : fs::directory_iterator(temp, error)) {
        const std::string name = entry.path().filename().string();
        // Matches only regular files whose names start with "varn" and contain a dot, such as
        // varnv.dat, varnv.zip and varnd.zip; the check folder is left alone. Errors are ignored
        // so that an unreadable entry does not stop the cleanup.
        if (name.rfind("varn", 0) == 0 && name.find('.') != std::string::npos && entry.is_regular_file(error))
            fs::remove(entry.path(), error);
    }
}

// Copies `from` over `to` through a temporary name, so that `to` is never half-written.
bool CopyWhole(const fs::path& from, const fs::path& to)
{
    fs::path part = to;
    part += ".part";
    std::error_code error;
    // Clears a stale partial copy left by an earlier attempt.
    fs::remove(part, error);
    fs::copy_file(from, part, fs::copy_options::overwrite_existing, error);
    if (!error)
        fs::permissions(part, fs::perms::owner_read | fs::perms::owner_write, fs::perm_options::add, error);
    if (!error)
        fs::rename(part, to, error);
    if (error) {
        std::error_code ignored;
        // On any failure, only the temporary copy is removed, and `to` keeps its earlier content.
        fs::remove(part, ignored);
        return false;
    }
    return true;
}

std::string TimeTag(fs::file_time_type written)
{
    const std::time_t seconds = std::chrono::system_clock::to_time_t(std::chrono::file_clock::to_sys(written));
    std::tm local{};
    localtime_r(&seconds, &local);
    char tag[32];
    // Gives twelve digits, two each for year, month, day, hour, minute and second, which fit the
    // 32-byte buffer.
    std::strftime(tag, sizeof tag, "%y%m%d%H%M%S", &local);
    return tag;
}

// Keeps the previous safety archive and its description: renamed "deleted-<yymmddhhmmss>" by
// the time it was written.
bool KeepPreviousSafetyArchive(const fs::path& archive)
{
    std::error_code error;
    // With no earlier safety archive, there is nothing to keep.
    if (!fs::exists(archive, error))
        return true;
    const fs::file_time_type written = fs::last_write_time(archive, error);
    if (error)
        return false;
    const std::string stem = archive.stem().string() + "-" + TimeTag(written);
    fs::path kept = archive.parent_path() / (stem + ".zip");
    // When the tagged name is taken, "-1", "-2" and so on are added until a free name is found.
    for (int n = 1; fs::exists(kept, error); ++n)
        kept = archive.parent_path() / (stem + "-" + std::to_string(n) + ".zip");
    fs::rename(archive, kept, error);
    if (error)
        return false;
    const fs::path description = DescriptionFile(archive);
    if (fs::exists(description, error))
        fs::rename(description, DescriptionFile(kept), error);
    return true;
}

// The copied safety archive opens, its entry reads whole with its CRC, and it is as long as
// the dump.
bool SafetyArchiveSound(const fs::path& archive, const fs::path& dump, const fs::path& temp)
{
    const fs::path check = temp / "check";
    std::error_code error;
    fs::remove_all(check, error);
    fs::create_directories(check, error);
    // Unpacks with an empty password, as Export packs the safety archive without one. The size
    // test checks the error after both sizes have been read.
    const bool sound = platform::zip::UnpackWorkFile(archive, check, "") == platform::zip::ArchiveOk &&
                       fs::file_size(check / DumpName, error) == fs::file_size(dump, error) && !error;
    fs::remove_all(check, error);
    return sound;
}

cmgbase::GeoRect DepthArea(bool areaLimited)
{
    return areaLimited ? TransferArea.chart : WholeWorld;
}

struct Choice {
    // exportData is always set when deleteObjects is, see TransferUserData.
    bool deleteObjects, exportData, password, displayedOnly, areaLimited, tracks, routes, symbols, lines, depths;
};

bool Export(const Choice& c)
{
    const fs::path temp = TransferTempFolder();
    const fs::path target = c.deleteObjects ? DeletedArchive() : TransferFile;
    if (!c.deleteObjects) {
        // A plain export writes only to a name ending in ".zip"; it returns false without a
        // message otherwise.
        if (KindOf(target) != FileKind::Archive)
            return false;
        std::error_code error;
        if (fs::exists(target, error)) {
            platform::MessageBoxRequest question;
            question.text = MessageTexts[22];
            question.caption = BackupCaption;
            question.icon = platform::MsgIcon::Exclamation;
            question.buttons = platform::MsgButtons::YesNo;
            question.taskModal = true;
            question.topMost = true;
            // Blocks until answered; any answer but Yes cancels before anything is written.
            if (platform::ShowMessageBox(question) != platform::MsgAnswer::Yes)
                return false;
        }
    }

    const fs::path dump = temp / DumpName;
    BackupSummary summary;
    summary.selection = {c.areaLimited, c.displayedOnly, TransferFromTime, c.tracks, c.routes, c.symbols, c.lines};
    summary.depths = c.depths;
    DumpCounts counts;
    // Depths and objects are exclusive. With depths, counts stays zero, so the description lists
    // no objects.
    if (c.depths) {
        const SeabedExportResult seabed = ExportSeabed(DepthArea(c.areaLimited), SeabedBackupMode);
        if (!seabed.complete) {
            Message("Error writing " + dump.string() + " !", BackupCaption);
            return false;
        }
        summary.depthCount = seabed.count;
    } else {
        if (!WriteObjectDump(dump, summary.selection, TransferArea, counts)) {
            Message("Error writing " + dump.string() + " !", BackupCaption);
            return false;
        }
    }

    const fs::path archive = temp / (c.depths ? "varnd.zip" : "varnv.zip");
    // A delete-export is never password-protected, so SafetyArchiveSound can open it.
    const std::string password = c.password && !c.deleteObjects ? TransferPassword : std::string();
    if (platform::zip::PackWorkFile(archive, dump, password) != platform::zip::ArchiveOk) {
        Message("Error zip " + archive.string() + " !", BackupCaption);
        return false;
    }
    std::error_code error;
    if (c.deleteObjects) {
        fs::create_directories(target.parent_path(), error);
        if (!KeepPreviousSafetyArchive(target)) {
            Message("Error keeping " + target.string() + " !", BackupCaption);
            return false;
        }
    }
    if (!CopyWhole(archive, target)) {
        Message("Error copy " + target.string() + " !", BackupCaption);
        return false;
    }
    // Only the safety archive is read back; a plain export is trusted to the copy.
    if (c.deleteObjects && !SafetyArchiveSound(target, dump, temp)) {
        Message("Error check " + target.string() + " !", BackupCaption);
        return false;
    }

    // Falls back to the system clock when the program clock has not yet been set.
    summary.now = ClockSeconds > 0 ? ClockSeconds : int64_t(std::time(nullptr));
    summary.archive = target;
    summary.password = !password.empty();
    summary.trackCount = counts.tracks;
    summary.routeCount = counts.routes;
    summary.symbolCount = counts.symbols;
    summary.lineCount = counts.lines;
    if (!WriteBackupDescription(summary, TransferArea)) {
        Message("Error writing " + DescriptionFile(target).string() + " !", BackupCaption);
        return false;
    }

    // Deletion comes last, after the archive is copied, checked and described, so any earlier
    // failure deletes nothing.
    if (c.deleteObjects) {
        for (const auto& [type, id] : counts.dumped)
            DeleteObject(type, id);
        if (c.depths)
            ExportSeabed(DepthArea(c.areaLimited), SeabedEmptyMode);
    }
    return true;
}

void NoData()
{
    Message("No data available !", "Varnik backup diskette");
}

bool RestoreObjects(const Choice& c, const fs::path& dump)
{
    // Ignores display state and time: every object of a chosen kind in the dump is a candidate.
    const DumpSelection kinds{c.areaLimited, false, 0, c.tracks, c.routes, c.symbols, c.lines};
    const auto store = [&](DumpEntry&& entry) {
        IdRecord& object = entry.object;
        if (c.areaLimited && !InsideTransferRegion(TransferArea, object.latitude, object.longitude))
            return;
        // Objects with colour 0, kinds that were not chosen, and objects that cannot be stored are
        // skipped together with their points and text.
        if (object.colour == 0 || !KindChosen(object.objectType, kinds) || !StoreImportedObject(object))
            return;
        for (PointRecord point : entry.points) {
            // Points take the object's id as it stands after StoreImportedObject.
            point.id = object.id;
            AddObjectPoint(point);
        }
        if (!entry.text.empty())
            AppendObjectText(object.id, entry.text);
    };
    // The whole dump is checked before the first object is stored.
    DumpFault fault = ReadObjectDump(dump, {});
    // The second pass stores objects only when the first pass, with no callback, found no fault.
    if (fault == DumpFault::None)
        fault = ReadObjectDump(dump, store);
    if (fault == DumpFault::Unreadable) {
        NoData();
        return false;
    }
    if (fault == DumpFault::BadTextLength) {
        Message("Error info-len !", DumpName);
        return false;
    }
    if (fault != DumpFault::None) {
        Message(MessageTexts[24], "Check file !");
        return false;
    }
    return true;
}

bool Restore(const Choice& c)
{
    const fs::path temp = TransferTempFolder();
    // The source is copied under the work name even for depths, so it is unpacked from Temp and
    // never in place.
    const fs::path archive = temp / "varnv.zip";
    if (!CopyWhole(TransferFile, archive)) {
        Message("Error copy " + TransferFile.string() + " !", BackupCaption);
        return false;
    }
    if (platform::zip::UnpackWorkFile(archive, temp, c.password ? TransferPassword : std::string()) !=
        platform::zip::ArchiveOk) {
        Message("Error un-zip !", "VARNV.DAT");
        return false;
    }
    const fs::path dump = temp / DumpName;
    if (!c.depths)
        return RestoreObjects(c, dump);
    // Without an area limit, nullopt is passed and the whole dump is imported.
    if (!ImportDepthDump(dump, c.areaLimited ? std::optional(TransferArea.chart) : std::nullopt)) {
        NoData();
        return false;
    }
    return true;
}

bool Import(const Choice& c)
{
    ListImportChoice choice;
    choice.tracks = c.tracks;
    choice.routes = c.routes;
    choice.symbols = c.symbols;
    choice.lines = c.lines;
    choice.depths = c.depths;
    // With no area limit, depthArea keeps its default.
    if (c.areaLimited)
        choice.depthArea = TransferArea.chart;
    if (!ImportList(TransferFile, choice)) {
        NoData();
        return false;
    }
    return true;
}

}  // namespace

fs::path TransferTempFolder()
{
    return ProgramFolder / "Temp";
}

fs::path DeletedArchive()
{
    return ProgramFolder / "Data" / "deleted.zip";
}

bool TransferUserData(bool deleteObjects, bool exportData, bool passwordProtected, bool displayedOnly,
                      bool areaLimited, bool tracks, bool routes, bool symbols, bool lines, bool depths)
{
    const Choice c{deleteObjects, exportData || deleteObjects, passwordProtected, displayedOnly, areaLimited,
                   tracks, routes, symbols, lines, depths};
    // Nothing chosen: returns false without a message.
    if (!tracks && !routes && !symbols && !lines && !depths)
        return false;
    // An export needs no particular file name here; a plain Export checks for ".zip" itself.
    const FileKind kind = c.exportData ? FileKind::Archive : KindOf(TransferFile);
    if (kind == FileKind::Unknown) {
        Message(MessageTexts[24], BackupCaption);
        return false;
    }
    // Clears work files from earlier runs before any operation, so a stale dump or archive cannot
    // be packed or read.
    CleanWorkFiles(TransferTempFolder());
    bool done = false;
    if (c.exportData)
        done = Export(c);
    else if (kind == FileKind::Archive)
        done = Restore(c);
    else
        done = Import(c);
    // The hook is skipped after a delete-export and after any failure.
    if (done && !deleteObjects && TransferHook.movePointerNearPick)
        TransferHook.movePointerNearPick();
    return done;
}
