// Shared mode across programs: forked processes open one set at once, and the journal mode that
// each kind of opener leaves in the files.

#include "ChildProcess.h"
#include "SampleFileSet.h"

#include "platform/isam/Sqlite.h"

#include <memory>

using namespace platform::isam;

namespace {

// Stations are numbered 1 and 2 and use their number as the sequence of their own records.
constexpr int16_t Stations = 2;
constexpr int32_t AddsPerStation = 50;
// Far above the own ids 0 .. 49, so a claimed key never collides with a station's own record.
constexpr int32_t ClaimedIds = 1000000;  // ids every station tries to add: ClaimedIds + i

// A station sharing the set: adds its own records (i, station) and tries to claim every id
// ClaimedIds + i, reports the claims it won, then checks that it sees every station's records.
int Station(const FileDefinition& definition, int16_t station, ChildProcess& self)
{
    IsamLibrary isam;
    if (isam.start(15) != Status::Ok || isam.openFileSet(definition) != Status::Ok)
        return 2;
    // Reports 0 once the set is open, then waits so that all stations start adding together.
    self.report(0);
    self.awaitGo();
    int32_t won = 0;
    for (int32_t i = 0; i < AddsPerStation; ++i) {
        // Each (i, station) key belongs to this station alone, so any failure here is an error.
        if (isam.addRecord(SampleFile, bytesOf(MakeSample(i, station))) != Status::Ok)
            return 3;
        // Every station adds the same (ClaimedIds + i, 0) key; KeyExists means another station got
        // it first, any other failure ends the station with 4.
        const Status claim = isam.addRecord(SampleFile, bytesOf(MakeSample(ClaimedIds + i, 0)));
        if (claim == Status::Ok)
            ++won;
        else if (claim != Status::KeyExists)
            return 4;
    }
    // The parent gives the second go only after every station has reported, so the checks below
    // run when all adds are finished.
    self.report(won);
    self.awaitGo();
    for (int16_t other = 1; other <= Stations; ++other) {
        for (int32_t i = 0; i < AddsPerStation; ++i) {
            // Checks every station's records, its own included, and every claimed key; a
            // keyPresent of 0 means the key is missing.
            if (isam.keyPresent(ByIdKey, PreparedIdKey(isam, i, other)) == 0
                || isam.keyPresent(ByIdKey, PreparedIdKey(isam, ClaimedIds + i, 0)) == 0)
                return 5;
        }
    }
    return isam.closeFileSet(SampleFile) == Status::Ok ? 0 : 6;
}

// The journal mode a database file is in, as another connection sees it.
std::string JournalMode(const std::filesystem::path& path)
{
    SqliteConnection db;
    SqliteStatement mode;
    if (db.open(path, SQLITE_OPEN_READWRITE) != SQLITE_OK
        || db.exec("SELECT count(*) FROM sqlite_master") != SQLITE_OK
        || mode.prepare(db.handle(), "PRAGMA journal_mode") != SQLITE_OK
        || mode.step() != SQLITE_ROW)
        return "unreadable";
    // The mode is read as raw column bytes and copied into a string of that length.
    const std::span<const std::byte> text = mode.columnBlob(0);
    return {reinterpret_cast<const char*>(text.data()), text.size()};
}

using SharedModeTest = SampleFileSetTest;

TEST_F(SharedModeTest, StationsAddingAtOnceSeeEachOthersRecordsAndNeverGetOneKeyTwice)
{
    // The parent closes again, so during the adds the set is held only by the stations.
    createWith({}, FileMode::Shared);
    ASSERT_EQ(isam.closeFileSet(SampleFile), Status::Ok);

    std::vector<std::unique_ptr<ChildProcess>> stations;
    for (int16_t station = 1; station <= Stations; ++station)
        stations.push_back(std::make_unique<ChildProcess>([&, station](ChildProcess& self) {
            return Station(definition(FileMode::Shared), station, self);
        }));
    for (const auto& station : stations)
        ASSERT_EQ(station->nextReport(), 0) << "a station could not open the set";
    // Sent only after every station has opened the set, so their adds interleave.
    for (const auto& station : stations)
        station->go();
    int32_t claimsWon = 0;
    for (const auto& station : stations)
        claimsWon += station->nextReport();
    for (const auto& station : stations)
        station->go();
    for (const auto& station : stations)
        EXPECT_EQ(station->exitCode(), 0);
    // Each of the 50 claimed keys must go to exactly one station.
    EXPECT_EQ(claimsWon, AddsPerStation);

    ASSERT_EQ(isam.openFileSet(definition(FileMode::Shared)), Status::Ok);
    // Each station's own 50 records plus the 50 claimed ones: (2 + 1) * 50 = 150.
    const size_t records = static_cast<size_t>((Stations + 1) * AddsPerStation);
    EXPECT_EQ(walk(ByIdKey).size(), records);
    std::set<int32_t> positions;
    for (int32_t i = 0; i < AddsPerStation; ++i) {
        for (int16_t station = 1; station <= Stations; ++station)
            positions.insert(isam.keyPresent(ByIdKey, idKey(i, station)));
        positions.insert(isam.keyPresent(ByIdKey, idKey(ClaimedIds + i, 0)));
    }
    // With 0 for absent keys removed, 150 distinct values mean every key is present and no two
    // keys share a result.
    positions.erase(0);
    EXPECT_EQ(positions.size(), records);
}

TEST_F(SharedModeTest, SharedOpenersUseTheRollbackJournalAndExclusiveOnesWal)
{
    const std::filesystem::path dataWal = folder / "sample.dat-wal";
    int32_t next = 1;
    // An exclusive opener writes through a -wal file beside the data file.
    createWith({MakeSample(next++, 0)}, FileMode::Exclusive | FileMode::WriteThrough);
    EXPECT_TRUE(std::filesystem::exists(dataWal));
    ASSERT_EQ(isam.closeFileSet(SampleFile), Status::Ok);

    // Twice each way: shared after exclusive, exclusive after shared.
    for (int round = 1; round <= 2; ++round) {
        SCOPED_TRACE(round);
        ASSERT_EQ(isam.openFileSet(definition(FileMode::Shared)), Status::Ok);
        ASSERT_EQ(isam.addRecord(SampleFile, bytesOf(MakeSample(next++, 0))), Status::Ok);
        // A shared opener leaves no -wal or journal file, only the lock file beside data and
        // index.
        EXPECT_EQ(FilesIn(folder.path()),
                  (std::set<std::string>{"sample.dat", "sample.idx", "sample.lck"}));
        EXPECT_EQ(JournalMode(folder / "sample.dat"), "delete");
        EXPECT_EQ(JournalMode(folder / "sample.idx"), "delete");
        ASSERT_EQ(isam.closeFileSet(SampleFile), Status::Ok);
        // Closing the last shared opener removes the lock file.
        EXPECT_EQ(FilesIn(folder.path()), (std::set<std::string>{"sample.dat", "sample.idx"}));

        ASSERT_EQ(isam.openFileSet(definition(FileMode::Exclusive)), Status::Ok);
        ASSERT_EQ(isam.addRecord(SampleFile, bytesOf(MakeSample(next++, 0))), Status::Ok);
        EXPECT_TRUE(std::filesystem::exists(dataWal));
        // next starts at 1 and each add raises it, so after round r the set holds 1 + 2r records,
        // e.g. 3 after round 1.
        EXPECT_EQ(walk(ByIdKey).size(), static_cast<size_t>(next - 1));
        ASSERT_EQ(isam.closeFileSet(SampleFile), Status::Ok);
    }
}

TEST_F(SharedModeTest, ASetOpenInAnotherProgramIsNeitherTakenOverNorSwitched)
{
    struct Case {
        uint16_t holder;
        uint16_t intruder;
    };
    const uint16_t exclusive = FileMode::Exclusive | FileMode::WriteThrough;
    int sets = 0;
    for (const auto& [holder, intruder] : {Case{exclusive, FileMode::Shared},
                                           Case{exclusive, exclusive},
                                           Case{FileMode::Shared, exclusive}}) {
        SCOPED_TRACE(testing::Message() << holder << " held, " << intruder << " tried");
        // Each case gets its own set (set1, set2, set3), so no case sees files another left
        // behind.
        const std::filesystem::path stem = folder / ("set" + std::to_string(++sets));
        ASSERT_EQ(isam.createFileSet(SampleDefinition(stem, holder)), Status::Ok);
        ASSERT_EQ(isam.closeFileSet(SampleFile), Status::Ok);

        ChildProcess program([&](ChildProcess& self) {
            IsamLibrary held;
            if (held.start(15) != Status::Ok
                || held.openFileSet(SampleDefinition(stem, holder)) != Status::Ok)
                return 2;
            self.report(0);
            self.awaitGo();
            // The holder adds a record after the intruder's attempts, showing they did not take
            // the set from it.
            return held.addRecord(SampleFile, bytesOf(MakeSample(7, 0))) == Status::Ok ? 0 : 3;
        });
        ASSERT_EQ(program.nextReport(), 0);
        // A snapshot to show the refused calls neither created nor removed any file.
        const std::set<std::string> files = FilesIn(folder.path());
        EXPECT_EQ(isam.openFileSet(SampleDefinition(stem, intruder)), Status::FileLocked);
        EXPECT_EQ(isam.rebuildFileSet(SampleDefinition(stem, intruder)), Status::FileLocked);
        EXPECT_EQ(isam.deleteFileSet(SampleDefinition(stem, intruder)), Status::FileLocked);
        EXPECT_EQ(FilesIn(folder.path()), files);
        program.go();
        ASSERT_EQ(program.exitCode(), 0);

        // Once the holder has exited, the intruder's mode opens the set and sees the holder's last
        // record.
        ASSERT_EQ(isam.openFileSet(SampleDefinition(stem, intruder)), Status::Ok);
        EXPECT_NE(isam.keyPresent(ByIdKey, idKey(7, 0)), 0);
        ASSERT_EQ(isam.closeFileSet(SampleFile), Status::Ok);
    }
}

}  // namespace
