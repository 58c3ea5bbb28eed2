/*
 * Keeps fixed- or variable-length records in an SQLite data file whose records table holds each
 * record under its position, with key entries in an index file attached as the schema idx. Opening
 * checks that the two files match by set id, generation and key layout, then sets journal, sync
 * and busy behaviour per mode. Reads in shared mode run inside a held read transaction that locks
 * both files, and it ends before any change. Changes run in a write transaction that, on a
 * handle's first change, bumps the generation in both files and the index's writer count, which
 * close takes back. Exclusive handles without write-through commit changes in batches.
 */
#include "platform/isam/FileSet.h"

#include "platform/isam/FileSetFormat.h"

#include <algorithm>

namespace platform::isam {

namespace {

// Shared mode: how long a change waits for another program's write to end, and an opener for
// another one's check of the set.
constexpr int SharedBusyMilliseconds = 5000;

// Extended result codes are masked to their primary code, so SQLITE_BUSY_SNAPSHOT (517) becomes 5,
// SQLITE_BUSY, and maps to Busy; anything else that failed is an I/O error.
Status failure(int sqliteResult)
{
    const int primary = sqliteResult & 0xFF;
    return primary == SQLITE_BUSY || primary == SQLITE_LOCKED ? Status::Busy : Status::IoError;
}

// The statements of FileSet::RecordQuery, in its order.
const char* sqlOf(int query)
{
    // Indexed by the RecordQuery value, so this order must match that enum. The last statement
    // reads from both files, so running it inside a transaction takes a read lock on each.
    static const char* const sql[] = {
        "SELECT data FROM main.records WHERE pos = ?1",
        "INSERT INTO main.records(data) VALUES(?1)",
        "UPDATE main.records SET data = ?2 WHERE pos = ?1",
        "DELETE FROM main.records WHERE pos = ?1",
        "SELECT max(pos) FROM main.records",
        "UPDATE main.fileset SET generation = generation + 1",
        "UPDATE idx.fileset SET generation = generation + 1, writers = writers + 1",
        "SELECT 1 FROM main.fileset, idx.fileset",
    };
    return sql[query];
}

KeyQuery queryOf(KeyRead how)
{
    // Equal is read as AtLeast, and read then compares the row's key with the value to reject a
    // near match.
    switch (how) {
    case KeyRead::Equal:
    case KeyRead::GreaterOrEqual:
        return KeyQuery::AtLeast;
    case KeyRead::Greater:
        return KeyQuery::Above;
    case KeyRead::LessOrEqual:
        return KeyQuery::AtMost;
    case KeyRead::Less:
        return KeyQuery::Below;
    case KeyRead::First:
        return KeyQuery::First;
    case KeyRead::Next:
        return KeyQuery::After;
    case KeyRead::Previous:
        return KeyQuery::Before;
    }
    // Reached only for a value outside the enumerators.
    return KeyQuery::First;
}

}  // namespace

// Batching is only for a set open neither shared nor write-through, since there a change must
// reach the files before the call returns.
FileSet::FileSet(const FileDefinition& definition)
    : definition_(definition),
      batching_((definition.mode & (FileMode::Shared | FileMode::WriteThrough)) == 0)
{
}

FileSet::~FileSet()
{
    close();
}

Status FileSet::open(const FileDefinition& definition, std::unique_ptr<FileSet>& fileSet)
{
    const bool exclusive = (definition.mode & FileMode::Shared) == 0;
    // On any early return the unique_ptr destroys the half-opened set.
    std::unique_ptr<FileSet> opened(new FileSet(definition));
    // A shared opener alone with the set keeps newcomers out while it checks the index and
    // changes the journal mode.
    bool alone = exclusive;
    if (!exclusive) {
        const Status locked = opened->sharedLock_.acquire(definition.path, SharedBusyMilliseconds);
        if (locked != Status::Ok)
            return locked;
        alone = opened->sharedLock_.holdAlone();
    }
    Status status = openDataFile(opened->db_, definition.path, exclusive);
    if (status == Status::Ok)
        status = opened->attachAndCheckIndex(alone);
    for (const char* schema : {"main", "idx"}) {
        if (status == Status::Ok)
            status = useJournal(opened->db_, schema, exclusive);
    }
    if (status != Status::Ok)
        return status;
    // The checks are done, so other openers may join from here.
    opened->sharedLock_.share();

    // The rollback journal survives a power failure only with full syncs; WAL does with fewer.
    const bool fullSync = (definition.mode & FileMode::WriteThrough) != 0 || !exclusive;
    const std::string synchronous = fullSync ? "FULL" : "NORMAL";
    if (opened->db_.exec("PRAGMA main.synchronous=" + synchronous
                         + "; PRAGMA idx.synchronous=" + synchronous)
        != SQLITE_OK)
        return Status::IoError;
    // An exclusive set fails at once on a busy file; a shared one waits up to the shared limit.
    sqlite3_busy_timeout(opened->db_.handle(), exclusive ? 0 : SharedBusyMilliseconds);
    for (size_t k = 0; k < definition.keys.size(); ++k)
        opened->keys_.push_back(
            std::make_unique<KeyIndex>(opened->db_.handle(), definition.keys[k], k));
    opened->newKeys_.resize(definition.keys.size());
    opened->oldKeys_.resize(definition.keys.size());
    if (!exclusive) {
        FileSet* held = opened.get();
        // The watch keeps a raw pointer to this set; close resets it before closing the database.
        opened->readHold_ = std::make_unique<ReadHoldWatch>([held] { held->endHeldRead(); });
    }
    fileSet = std::move(opened);
    return Status::Ok;
}

Status FileSet::attachAndCheckIndex(bool alone)
{
    const std::filesystem::path index = indexPath(definition_.path);
    std::error_code error;
    if (!std::filesystem::exists(index, error))
        return Status::IndexMissing;
    // A data file that is no file set fails here rather than in the ATTACH.
    const int readable = db_.exec("SELECT format FROM main.fileset");
    if (readable != SQLITE_OK)
        return openFailure(readable);
    SqliteStatement attach;
    if (attach.prepare(db_.handle(), "ATTACH ?1 AS idx") != SQLITE_OK)
        return Status::IoError;
    // mode=rw opens the index file only if it exists and never creates it.
    attach.bind(1, fileUri(index) + "?mode=rw");
    const int attached = attach.step();
    if (attached != SQLITE_DONE) {
        const Status status = openFailure(attached);
        // A lock or I/O failure is passed on; any other failure to attach counts as an index that
        // no longer fits the data file.
        return status == Status::FileLocked || status == Status::IoError ? status
                                                                         : Status::IndexStale;
    }

    const bool exclusive = (definition_.mode & FileMode::Shared) == 0;
    DataFileHeader header;
    Status status = beginAndReadHeader(db_, definition_, exclusive, header);
    if (status == Status::Ok) {
        // The index matches only with the same set id, generation and key description as the data
        // file. An opener alone with the set also needs a writer count of zero, since a count left
        // above zero is a writer mark that close never took back.
        SqliteStatement select;
        if (select.prepare(db_.handle(),
                           "SELECT set_id, generation, keys, writers FROM idx.fileset")
                != SQLITE_OK
            || select.step() != SQLITE_ROW)
            status = Status::IndexStale;
        else if (select.columnInteger(0) != header.setId
                 || select.columnInteger(1) != header.generation
                 || std::string(reinterpret_cast<const char*>(select.columnBlob(2).data()),
                                select.columnBlob(2).size())
                        != describeKeys(definition_)
                 || (alone && select.columnInteger(3) != 0))
            status = Status::IndexStale;
    }
    if (status == Status::Ok && db_.exec("COMMIT") != SQLITE_OK)
        status = Status::IoError;
    if (status != Status::Ok) {
        db_.exec("ROLLBACK");
        return status;
    }
    // Files that SQLite opened read-only pass the checks above, but changes would fail, so the
    // open is refused here.
    if (sqlite3_db_readonly(db_.handle(), "main") == 1
        || sqlite3_db_readonly(db_.handle(), "idx") == 1)
        return Status::AccessDenied;
    return Status::Ok;
}

Status FileSet::close()
{
    // A set whose open failed has no handle and nothing to undo.
    if (!db_.handle())
        return Status::Ok;
    {
        const std::unique_lock guard = lockOperation();
        endHeldRead();
    }
    // Reset outside the braces: the guard holds the watch's mutex and must be released before the
    // watch is destroyed.
    readHold_.reset();
    // A batch still open is committed, and its error is what close returns.
    Status committed = inTransaction_ ? commit() : Status::Ok;
    if (marked_ && db_.exec("UPDATE idx.fileset SET writers = writers - 1") != SQLITE_OK
        && committed == Status::Ok)
        committed = Status::IoError;
    keys_.clear();
    statements_ = {};
    db_.close();
    sharedLock_.release();
    return committed;
}

SqliteStatement* FileSet::statement(RecordQuery query)
{
    // Each statement is prepared once, on first use, and reset before each use; null means it
    // could not be prepared.
    SqliteStatement& statement = statements_[static_cast<size_t>(query)];
    if (!statement.isPrepared()
        && statement.prepare(db_.handle(), sqlOf(static_cast<int>(query))) != SQLITE_OK)
        return nullptr;
    statement.reset();
    return &statement;
}

bool FileSet::lengthFits(size_t length) const
{
    // For example, with a record length of 100 a variable-length set accepts 150 bytes, while a
    // fixed-length set accepts only exactly 100.
    return isVariableLength(definition_) ? length >= definition_.recordLength
                                         : length == definition_.recordLength;
}

void FileSet::takeCurrent(int64_t position, std::span<const std::byte> record)
{
    current_.position = position;
    current_.deleted = false;
    current_.length = static_cast<uint32_t>(record.size());
    // The image is always exactly the record length, so keys can be taken from it: with a length
    // of 8, a 5-byte record is padded with three zeros and a 12-byte one is cut to 8, while length
    // keeps 5 or 12. The stamp changes so that no cursor marked earlier continues from the new
    // current record.
    current_.image.assign(definition_.recordLength, std::byte{0});
    std::copy_n(record.begin(), std::min<size_t>(record.size(), definition_.recordLength),
                current_.image.begin());
    ++currentStamp_;
}

void FileSet::closeCursors()
{
    for (const auto& key : keys_)
        key->closeCursor();
}

std::unique_lock<std::mutex> FileSet::lockOperation()
{
    // An exclusive set has no watch and returns an empty lock, so its operations take no mutex.
    return readHold_ ? std::unique_lock(readHold_->mutex()) : std::unique_lock<std::mutex>();
}

Status FileSet::holdRead()
{
    // Only shared sets hold reads, and a transaction already open, whether a held read or a
    // change, needs no new one.
    if (!readHold_ || !sqlite3_get_autocommit(db_.handle()))
        return Status::Ok;
    // Both files are locked at once, the data file first as writers lock them: a hold that had
    // the index file alone could wait for a writer holding the data file while that writer waits
    // for the hold.
    int rc = db_.exec("BEGIN");
    if (rc != SQLITE_OK)
        return failure(rc);
    SqliteStatement* lock = statement(RecordQuery::LockBoth);
    rc = lock ? lock->step() : SQLITE_ERROR;
    if (lock)
        lock->reset();
    if (rc != SQLITE_ROW) {
        db_.exec("ROLLBACK");
        return failure(rc);
    }
    // Tells the watch a held read has begun.
    readHold_->began();
    return Status::Ok;
}

void FileSet::endHeldRead()
{
    // Cursors are closed even without a hold, since their statements would otherwise keep reading.
    closeCursors();
    if (!readHold_)
        return;
    // The read transaction ends only when it is not part of a change; a failed commit falls back
    // to a rollback.
    if (!inTransaction_ && !sqlite3_get_autocommit(db_.handle())
        && db_.exec("COMMIT") != SQLITE_OK)
        db_.exec("ROLLBACK");
    readHold_->ended();
}

Status FileSet::read(size_t keyOrdinal, KeyRead how, std::span<const std::byte> value,
                     std::span<std::byte> buffer)
{
    const std::unique_lock guard = lockOperation();
    if (const Status held = holdRead(); held != Status::Ok)
        return held;
    KeyIndex& key = *keys_[keyOrdinal];
    int rc;
    if (how == KeyRead::Next || how == KeyRead::Previous) {
        // Position 0 stands for no current record.
        if (current_.position == 0)
            return Status::NoCurrentRecord;
        const bool forward = how == KeyRead::Next;
        // The open cursor is stepped only if it was left on the current record, as shown by the
        // stamp; otherwise a new cursor starts from the current image's key and position, so equal
        // keys resume in position order.
        if (key.cursorContinues(forward, currentStamp_)) {
            rc = key.stepCursor();
        } else {
            const PreparedKey currentKey = key.keyOf(current_.image);
            rc = key.openCursor(queryOf(how), currentKey.bytes(), current_.position);
        }
    } else if (how == KeyRead::First) {
        rc = key.openCursor(KeyQuery::First, {}, 0);
    } else {
        // The value must hold at least the key's length in bytes.
        rc = key.openCursor(queryOf(how), value.first(key.length()), 0);
    }

    Status status = Status::Ok;
    if (rc == SQLITE_DONE)
        status = Status::NoRecord;
    else if (rc != SQLITE_ROW)
        status = failure(rc);
    else if (how == KeyRead::Equal
             && !std::ranges::equal(key.rowKey(), value.first(key.length())))
        status = Status::NoRecord;
    if (status != Status::Ok) {
        key.closeCursor();
        return status;
    }

    const std::span<const std::byte> record = key.rowRecord();
    // A buffer shorter than the record receives only its first bytes.
    std::copy_n(record.begin(), std::min(buffer.size(), record.size()), buffer.begin());
    takeCurrent(key.rowPosition(), record);
    key.markCursor(currentStamp_);
    return Status::Ok;
}

int32_t FileSet::keyPresent(size_t keyOrdinal, std::span<const std::byte> value)
{
    const std::unique_lock guard = lockOperation();
    // Returns 0 both when the key is absent and when the read could not be held.
    return holdRead() == Status::Ok ? findPosition(keyOrdinal, value) : 0;
}

int32_t FileSet::findPosition(size_t keyOrdinal, std::span<const std::byte> value)
{
    KeyIndex& key = *keys_[keyOrdinal];
    SqliteStatement* find = key.statement(KeyQuery::Find);
    if (!find)
        return 0;
    find->bind(1, value.first(key.length()));
    const int32_t position = find->step() == SQLITE_ROW
                                 ? static_cast<int32_t>(find->columnInteger(0))
                                 : 0;
    find->reset();
    return position;
}

uint32_t FileSet::currentLength() const
{
    return hasCurrent() ? current_.length : 0;
}

// The returned span points into the Select statement's row and stays valid only until that
// statement is reset, which is why callers reset it once done.
Status FileSet::readStored(std::span<const std::byte>& record)
{
    SqliteStatement* select = statement(RecordQuery::Select);
    if (!select)
        return Status::IoError;
    select->bind(1, current_.position);
    const int rc = select->step();
    if (rc == SQLITE_ROW) {
        record = select->columnBlob(0);
        return Status::Ok;
    }
    return rc == SQLITE_DONE ? Status::NoCurrentRecord : failure(rc);
}

Status FileSet::reRead(std::span<std::byte> buffer, uint32_t& length)
{
    if (!hasCurrent())
        return Status::NoCurrentRecord;
    const std::unique_lock guard = lockOperation();
    if (const Status held = holdRead(); held != Status::Ok)
        return held;
    std::span<const std::byte> record;
    const Status status = readStored(record);
    if (status == Status::Ok) {
        std::copy_n(record.begin(), std::min(buffer.size(), record.size()), buffer.begin());
        takeCurrent(current_.position, record);
        length = current_.length;
    }
    statements_[static_cast<size_t>(RecordQuery::Select)].reset();
    return status;
}

Status FileSet::beginChange()
{
    // Within an open transaction only the cursors are closed, since the change may move the rows
    // under them.
    if (inTransaction_) {
        closeCursors();
        return Status::Ok;
    }
    // SQLite cannot begin a transaction inside the held read, so that read ends first.
    endHeldRead();
    int rc = db_.exec("BEGIN IMMEDIATE");
    if (rc != SQLITE_OK)
        return failure(rc);
    // Only a handle's first committed change marks the files; markPending_ becomes marked_ only if
    // the commit succeeds.
    if (!marked_) {
        for (const RecordQuery mark :
             {RecordQuery::MarkDataWritten, RecordQuery::MarkIndexWritten}) {
            SqliteStatement* update = statement(mark);
            rc = update ? update->step() : SQLITE_ERROR;
            if (rc != SQLITE_DONE) {
                rollback();
                return failure(rc);
            }
        }
        markPending_ = true;
    }
    inTransaction_ = true;
    pendingChanges_ = 0;
    return Status::Ok;
}

Status FileSet::commit()
{
    // Cleared first so that a failing commit, which rolls back, leaves no transaction counted as
    // open.
    inTransaction_ = false;
    const int rc = db_.exec("COMMIT");
    if (rc == SQLITE_OK) {
        marked_ = marked_ || markPending_;
        markPending_ = false;
        return Status::Ok;
    }
    rollback();
    return failure(rc);
}

void FileSet::rollback()
{
    inTransaction_ = false;
    markPending_ = false;
    db_.exec("ROLLBACK");
}

Status FileSet::endChange(Status result)
{
    const bool changed = result == Status::Ok;
    // Errors such as KeyExists are returned before anything is written; Busy or an I/O error may
    // leave part of a change, so the whole transaction, earlier batched changes included, is
    // rolled back.
    const bool untouched = result != Status::IoError && result != Status::Busy;
    if (batching_ && untouched) {
        // A batched success is committed only on the change that brings the count to
        // BatchCommitEvery; the commit's error wins over the change's result.
        if (changed && ++pendingChanges_ >= BatchCommitEvery) {
            const Status committed = commit();
            return committed == Status::Ok ? result : committed;
        }
        return result;
    }
    if (changed)
        return commit();
    rollback();
    return result;
}

Status FileSet::add(std::span<const std::byte> record)
{
    if (!lengthFits(record.size()))
        return Status::BadRecordLength;
    const std::unique_lock guard = lockOperation();
    const Status status = beginChange();
    return status == Status::Ok ? endChange(insertRecord(record)) : status;
}

Status FileSet::rewrite(std::span<const std::byte> record)
{
    if (!hasCurrent())
        return Status::NoCurrentRecord;
    if (!lengthFits(record.size()))
        return Status::BadRecordLength;
    const std::unique_lock guard = lockOperation();
    const Status status = beginChange();
    return status == Status::Ok ? endChange(replaceRecord(record)) : status;
}

Status FileSet::remove()
{
    if (!hasCurrent())
        return Status::NoCurrentRecord;
    const std::unique_lock guard = lockOperation();
    const Status status = beginChange();
    return status == Status::Ok ? endChange(deleteRecord()) : status;
}

Status FileSet::insertRecord(std::span<const std::byte> record)
{
    // Every unique key is checked before anything is written, so KeyExists leaves the files
    // unchanged.
    for (size_t k = 0; k < keys_.size(); ++k) {
        newKeys_[k] = keys_[k]->keyOf(record);
        if (!keys_[k]->definition().duplicates && findPosition(k, newKeys_[k].bytes()) != 0)
            return Status::KeyExists;
    }
    SqliteStatement* insert = statement(RecordQuery::Insert);
    if (!insert)
        return Status::IoError;
    insert->bind(1, record);
    int rc = insert->step();
    insert->reset();
    if (rc != SQLITE_DONE)
        return failure(rc);
    // The new row id is the record's position and is stored with each key entry.
    const int64_t position = sqlite3_last_insert_rowid(db_.handle());
    for (size_t k = 0; k < keys_.size(); ++k) {
        SqliteStatement* insertKey = keys_[k]->statement(KeyQuery::Insert);
        if (!insertKey)
            return Status::IoError;
        insertKey->bind(1, newKeys_[k].bytes());
        insertKey->bind(2, position);
        rc = insertKey->step();
        insertKey->reset();
        if (rc != SQLITE_DONE)
            return failure(rc);
    }
    takeCurrent(position, record);
    return Status::Ok;
}

Status FileSet::replaceRecord(std::span<const std::byte> record)
{
    std::span<const std::byte> stored;
    const Status found = readStored(stored);
    if (found != Status::Ok)
        return found;
    for (size_t k = 0; k < keys_.size(); ++k) {
        oldKeys_[k] = keys_[k]->keyOf(stored);
        newKeys_[k] = keys_[k]->keyOf(record);
    }
    // The stored span must not be used after this reset, so both key sets are computed from it
    // before.
    statements_[static_cast<size_t>(RecordQuery::Select)].reset();
    for (size_t k = 0; k < keys_.size(); ++k) {
        // A unique key that is unchanged is the record's own entry and is not checked.
        if (!keys_[k]->definition().duplicates && !(newKeys_[k] == oldKeys_[k])
            && findPosition(k, newKeys_[k].bytes()) != 0)
            return Status::KeyExists;
    }
    SqliteStatement* update = statement(RecordQuery::Update);
    if (!update)
        return Status::IoError;
    update->bind(1, current_.position);
    update->bind(2, record);
    int rc = update->step();
    update->reset();
    if (rc != SQLITE_DONE)
        return failure(rc);
    for (size_t k = 0; k < keys_.size(); ++k) {
        // Only keys whose bytes changed are removed and reinserted at the same position.
        if (newKeys_[k] == oldKeys_[k])
            continue;
        for (const auto& [query, key] : {std::pair{KeyQuery::Remove, &oldKeys_[k]},
                                         std::pair{KeyQuery::Insert, &newKeys_[k]}}) {
            SqliteStatement* change = keys_[k]->statement(query);
            if (!change)
                return Status::IoError;
            change->bind(1, key->bytes());
            change->bind(2, current_.position);
            rc = change->step();
            change->reset();
            if (rc != SQLITE_DONE)
                return failure(rc);
        }
    }
    takeCurrent(current_.position, record);
    return Status::Ok;
}

Status FileSet::deleteRecord()
{
    std::span<const std::byte> stored;
    const Status found = readStored(stored);
    if (found != Status::Ok)
        return found;
    // Next and previous continue from the record as it was stored.
    takeCurrent(current_.position, stored);
    current_.deleted = true;
    statements_[static_cast<size_t>(RecordQuery::Select)].reset();
    // Index entries are removed before the record row, using keys taken from the stored image.
    for (size_t k = 0; k < keys_.size(); ++k) {
        SqliteStatement* removeKey = keys_[k]->statement(KeyQuery::Remove);
        if (!removeKey)
            return Status::IoError;
        removeKey->bind(1, keys_[k]->keyOf(current_.image).bytes());
        removeKey->bind(2, current_.position);
        const int rc = removeKey->step();
        removeKey->reset();
        if (rc != SQLITE_DONE)
            return failure(rc);
    }
    SqliteStatement* remove = statement(RecordQuery::Delete);
    if (!remove)
        return Status::IoError;
    remove->bind(1, current_.position);
    const int rc = remove->step();
    remove->reset();
    return rc == SQLITE_DONE ? Status::Ok : failure(rc);
}

Status FileSet::batchRead(size_t keyOrdinal, BatchRequest& request, std::span<std::byte> buffer,
                          BatchMode mode)
{
    // Batches need fixed-length records, but a variable-length set may still cancel one.
    if (isVariableLength(definition_) && mode != BatchMode::Cancel)
        return Status::NotFixedLength;
    const std::unique_lock guard = lockOperation();
    if (const Status held = holdRead(); held != Status::Ok)
        return held;
    int64_t lastPosition = 0;
    // A new batch is bounded by the highest position present when it starts.
    if (mode == BatchMode::Start) {
        SqliteStatement* last = statement(RecordQuery::LastPosition);
        if (!last)
            return Status::IoError;
        const int rc = last->step();
        if (rc != SQLITE_ROW)
            return failure(rc);
        lastPosition = last->columnInteger(0);
        last->reset();
    }
    const bool othersWrite = (definition_.mode & FileMode::Shared) != 0;
    return batch_.read(*keys_[keyOrdinal], lastPosition, othersWrite, definition_.recordLength, request,
                       buffer, mode);
}

}  // namespace platform::isam
