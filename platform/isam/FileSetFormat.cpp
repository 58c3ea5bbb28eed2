/*
 * Builds the data, index and lock file names from a set's stem, creates a data file under a
 * temporary name and moves it into place, and opens data files for an exclusive or a shared
 * opener. An exclusive opener gets a zero busy timeout, SQLite's exclusive locking mode, a WAL
 * journal and a BEGIN EXCLUSIVE that also fails while shared openers are present. A shared opener
 * waits up to OpenBusyMilliseconds, uses a delete journal and a deferred BEGIN. The fileset header
 * row is read inside that transaction and checked against the definition, and SQLite result codes
 * are mapped to Status values.
 */
#include "platform/isam/FileSetFormat.h"

#include "platform/isam/SharedOpenLock.h"
#include "platform/isam/Sqlite.h"

#include <fcntl.h>
#include <unistd.h>

#include <random>

namespace platform::isam {

namespace {

// Appends the suffix to the whole name without replacing any extension, so the stem "sales.v2"
// gives "sales.v2.dat".
std::filesystem::path withSuffix(const std::filesystem::path& path, const char* suffix)
{
    std::filesystem::path result = path;
    result += suffix;
    return result;
}

// Shared openers wait this long for an exclusive holder before giving up.
constexpr int OpenBusyMilliseconds = 500;

// The file is opened only so it can be fsynced; a failed open or fsync gives false, and the result
// of close is ignored.
bool syncPath(const std::filesystem::path& path, int flags)
{
    const int fd = ::open(path.c_str(), flags | O_CLOEXEC);
    if (fd < 0)
        return false;
    const bool synced = ::fsync(fd) == 0;
    ::close(fd);
    return synced;
}

// Takes the write lock of every attached file at once; with the exclusive locking mode of an
// exclusive opener it is kept until the close. Shared openers hold the files' locks only while
// they read or write (ReadHoldWatch.h), so their mark is checked too, after the lock keeps
// newcomers out.
Status beginExclusive(SqliteConnection& db, const std::filesystem::path& stem)
{
    // Opened with a zero busy timeout, an exclusive opener fails at once here while another
    // connection holds a lock, which openFailure reports as FileLocked.
    const int rc = db.exec("BEGIN EXCLUSIVE");
    if (rc != SQLITE_OK)
        return openFailure(rc);
    if (sharedOpenersPresent(stem)) {
        // The rollback drops the lock just taken before FileLocked is reported.
        db.exec("ROLLBACK");
        return Status::FileLocked;
    }
    return Status::Ok;
}

int64_t newSetId()
{
    std::random_device device;
    // Two 32-bit draws from the device seed all 64 bits of the generator.
    std::mt19937_64 generator((uint64_t{device()} << 32) | device());
    // Shifting out the top bit keeps the id non-negative once it is cast to int64_t.
    return static_cast<int64_t>(generator() >> 1);
}

}  // namespace

std::filesystem::path dataPath(const std::filesystem::path& stem)
{
    return withSuffix(stem, ".dat");
}

std::filesystem::path indexPath(const std::filesystem::path& stem)
{
    return withSuffix(stem, ".idx");
}

std::filesystem::path lockPath(const std::filesystem::path& stem)
{
    return withSuffix(stem, ".lck");
}

std::string keyTableName(size_t keyOrdinal)
{
    return "key" + std::to_string(keyOrdinal);
}

// One entry per key, joined by ';': a unique key on a signed integer at 0+8 and a duplicates key
// on text at 8+20 and 28+4 give "u:0+8i;d:8+20t,28+4t". Every kind other than SignedInteger is
// written as 't'.
std::string describeKeys(const FileDefinition& definition)
{
    std::string text;
    for (const KeyDefinition& key : definition.keys) {
        if (!text.empty())
            text += ';';
        text += key.duplicates ? "d:" : "u:";
        for (size_t i = 0; i < key.segments.size(); ++i) {
            const KeySegment& segment = key.segments[i];
            if (i > 0)
                text += ',';
            text += std::to_string(segment.offset);
            text += '+';
            text += std::to_string(segment.length);
            text += segment.kind == SegmentKind::SignedInteger ? 'i' : 't';
        }
    }
    return text;
}

Status openDataFile(SqliteConnection& db, const std::filesystem::path& stem, bool exclusive)
{
    const std::filesystem::path path = dataPath(stem);
    std::error_code error;
    // An error while checking also makes exists return false, so it is reported as a missing data
    // file.
    if (!std::filesystem::exists(path, error))
        return Status::DataFileMissing;
    // The file is opened without the create flag, so it is never created here, and any open
    // failure is reported as AccessDenied.
    if (db.open(path, SQLITE_OPEN_READWRITE) != SQLITE_OK)
        return Status::AccessDenied;
    sqlite3_busy_timeout(db.handle(), exclusive ? 0 : OpenBusyMilliseconds);
    // With the exclusive locking mode, SQLite keeps the file locks it has taken until the
    // connection closes.
    if (exclusive && db.exec("PRAGMA locking_mode=EXCLUSIVE") != SQLITE_OK)
        return Status::IoError;
    return Status::Ok;
}

// Checks whether an exclusive opener could take the set now, on a connection that exists only for
// this call.
Status probeExclusiveAccess(const std::filesystem::path& stem)
{
    SqliteConnection db;
    const Status status = openDataFile(db, stem, true);
    if (status != Status::Ok)
        return status;
    return beginExclusive(db, stem);
}

// The schema names the database to switch, so the attached index file can be switched too. SQLite
// returns the journal mode in effect, and a mode other than the one wanted is reported as
// FileLocked.
Status useJournal(SqliteConnection& db, const std::string& schema, bool exclusive)
{
    const std::string wanted = exclusive ? "wal" : "delete";
    SqliteStatement pragma;
    int rc = pragma.prepare(db.handle(), "PRAGMA " + schema + ".journal_mode=" + wanted);
    if (rc == SQLITE_OK)
        rc = pragma.step();
    if (rc != SQLITE_ROW)
        return openFailure(rc);
    const std::span<const std::byte> mode = pragma.columnBlob(0);
    const bool switched = std::string(reinterpret_cast<const char*>(mode.data()), mode.size())
                          == wanted;
    return switched ? Status::Ok : Status::FileLocked;
}

Status openFailure(int sqliteResult)
{
    // Masking keeps the primary result code, so an extended code such as SQLITE_BUSY_SNAPSHOT
    // (517) becomes SQLITE_BUSY (5) and gives FileLocked.
    switch (sqliteResult & 0xFF) {
    case SQLITE_BUSY:
    case SQLITE_LOCKED:
        return Status::FileLocked;
    case SQLITE_NOTADB:
    case SQLITE_CORRUPT:
    case SQLITE_ERROR:  // no fileset table
        return Status::NotAFileSet;
    default:
        return Status::IoError;
    }
}

// On every return after the BEGIN succeeded, including a mismatch, the transaction is left open
// for the caller to end.
Status beginAndReadHeader(SqliteConnection& db, const FileDefinition& definition,
                          bool exclusive, DataFileHeader& header)
{
    if (exclusive) {
        const Status begun = beginExclusive(db, definition.path);
        if (begun != Status::Ok)
            return begun;
    } else if (const int begun = db.exec("BEGIN"); begun != SQLITE_OK) {
        return openFailure(begun);
    }
    SqliteStatement select;
    int rc = select.prepare(db.handle(), "SELECT set_id, generation, record_length,"
                                         " variable_length, format FROM main.fileset");
    if (rc == SQLITE_OK)
        rc = select.step();
    // A fileset table without a row is treated like a file that is not a database, so it gives
    // NotAFileSet.
    if (rc != SQLITE_ROW)
        return openFailure(rc == SQLITE_DONE ? SQLITE_NOTADB : rc);
    // The format is checked first, so a file of another format never reaches the other header
    // checks.
    if (select.columnInteger(4) != FormatVersion)
        return Status::NotAFileSet;
    header.setId = select.columnInteger(0);
    header.generation = select.columnInteger(1);
    header.recordLength = static_cast<uint32_t>(select.columnInteger(2));
    header.variableLength = select.columnInteger(3) != 0;
    if (header.recordLength != definition.recordLength
        || header.variableLength != isVariableLength(definition))
        return Status::DefinitionMismatch;
    return Status::Ok;
}

Status createDataFile(const FileDefinition& definition)
{
    const std::filesystem::path target = dataPath(definition.path);
    std::error_code error;
    // An existing data file is never overwritten.
    if (std::filesystem::exists(target, error))
        return Status::FileExists;
    const std::filesystem::path building = withSuffix(target, ".new");
    // Clears anything left at the building name by an earlier attempt that failed.
    removeDatabaseFile(building);

    SqliteConnection db;
    if (db.open(building, SQLITE_OPEN_READWRITE | SQLITE_OPEN_CREATE) != SQLITE_OK)
        return Status::CreateFailed;
    // No journal is needed while building, since the file only gets its real name after it is
    // complete. With AUTOINCREMENT, SQLite does not reuse the positions of deleted records, and
    // the generation starts at 1.
    const std::string schema =
        "PRAGMA journal_mode=OFF;"
        "BEGIN;"
        "CREATE TABLE fileset(set_id INTEGER NOT NULL, generation INTEGER NOT NULL,"
        " record_length INTEGER NOT NULL, variable_length INTEGER NOT NULL,"
        " format INTEGER NOT NULL);"
        "CREATE TABLE records(pos INTEGER PRIMARY KEY AUTOINCREMENT, data BLOB NOT NULL);"
        "INSERT INTO fileset VALUES(" + std::to_string(newSetId()) + ", 1, "
        + std::to_string(definition.recordLength) + ", "
        + (isVariableLength(definition) ? "1" : "0") + ", " + std::to_string(FormatVersion) + ");"
        "COMMIT;";
    const bool written = db.exec(schema) == SQLITE_OK;
    // The connection is closed before the rename, so every write is in the file that gets moved.
    db.close();
    // A journal left by an earlier data file of the same name would be replayed into the new one.
    removeCompanionFiles(target);
    if (!written || !replaceFile(building, target)) {
        removeDatabaseFile(building);
        return Status::CreateFailed;
    }
    return Status::Ok;
}

void removeCompanionFiles(const std::filesystem::path& path)
{
    std::error_code error;
    // Each companion file that is absent, or cannot be removed, is skipped without an error.
    for (const char* companion : {"-wal", "-shm", "-journal"})
        std::filesystem::remove(withSuffix(path, companion), error);
}

bool removeDatabaseFile(const std::filesystem::path& path)
{
    removeCompanionFiles(path);
    std::error_code error;
    // Also false when the main file did not exist.
    return std::filesystem::remove(path, error);
}

bool replaceFile(const std::filesystem::path& from, const std::filesystem::path& target)
{
    // Syncing before the rename ensures the contents are on disk before the file appears under its
    // final name.
    if (!syncPath(from, O_RDWR))
        return false;
    std::error_code error;
    std::filesystem::rename(from, target, error);
    if (error)
        return false;
    // An empty parent means the current directory, whose entry is synced so that the rename itself
    // is on disk.
    const std::filesystem::path folder = target.parent_path().empty()
                                             ? std::filesystem::path(".")
                                             : target.parent_path();
    return syncPath(folder, O_RDONLY | O_DIRECTORY);
}

}  // namespace platform::isam
