// Fuzz target of the ISAM files of a data set: the bytes after the first replace one file of the
// user database (the first byte chooses which of the five sets, and its data or its index file);
// the database is opened as a data set is chosen, and every object is read as a backup reads it,
// with the seabed tiles and the AIS names walked to their ends.

#include "FuzzDataSet.h"
#include "FuzzFiles.h"

#include "platform/isam/FileSetFormat.h"
#include "userdata/ObjectDump.h"
#include "userdata/SeabedTiles.h"
#include "userdata/TransferUserData.h"
#include "userdata/UserDatabase.h"

#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <span>
#include <vector>

using platform::isam::bytesOf;

namespace {

constexpr const char* Stems[] = {IdStem, PointStem, InfoStem, SeabedStem, AisStem};

std::filesystem::path FolderOf(const char* stem)
{
    const UserDatabaseLocation& location = FuzzDataSetLocation();
    if (stem == SeabedStem)
        return location.seabedFolder;
    if (stem == AisStem)
        return location.aisFolder;
    return location.objectFolder;
}

// Every record through the key into the buffer, at most `limit` of them.
void Walk(UserKey key, std::span<std::byte> record, size_t limit)
{
    size_t read = 0;
    for (auto status = UserIsam.readFirst(key, record); status == platform::isam::Status::Ok && read < limit;
         status = UserIsam.readNext(key, record))
        ++read;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    if (size < 1)
        return 0;
    OpenFuzzDataSet();
    CloseUserDatabase();
    const char* stem = Stems[data[0] % 5];
    const std::filesystem::path base = FolderOf(stem) / stem;
    const std::filesystem::path target = (data[0] & 8) ? platform::isam::indexPath(base) : platform::isam::dataPath(base);
    std::filesystem::remove(std::filesystem::path(target.string() + "-wal"));
    std::filesystem::remove(std::filesystem::path(target.string() + "-shm"));
    std::FILE* file = std::fopen(target.c_str(), "wb");
    if (file) {
        std::fwrite(data + 1, 1, size - 1, file);
        std::fclose(file);
    }
    if (OpenFuzzDataSet()) {
        const size_t limit = size + 16;
        DumpSelection all;
        all.tracks = all.routes = all.symbols = all.lines = true;
        DumpCounts counts;
        WriteObjectDump(FuzzFolder() / "Temp" / "varnv.dat", all, TransferRegion{}, counts);
        static SeabedRecord tile;
        Walk(SeabedKey, bytesOf(tile), limit);
        std::vector<StoredSeabedCell> cells;
        SeabedRecordCells(tile, UserIsam.currentRecordLength(SeabedFile), cells);
        AisStaticRecord ship;
        Walk(AisNameKey, bytesOf(ship), limit);
    }
    // The next input starts from a sound data set.
    CloseUserDatabase();
    for (const char* each : Stems)
        for (const auto& path : {platform::isam::dataPath(FolderOf(each) / each),
                                 platform::isam::indexPath(FolderOf(each) / each)})
            std::filesystem::remove(path);
    return 0;
}
