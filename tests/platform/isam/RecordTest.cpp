/*
 * Checks record-level behaviour of the ISAM library on a five-record sample set, in exclusive and
 * shared modes alike. The tests cover keyed reads by comparison, walks both ways over the id key
 * and the text tag key, and how the one current record fares through deletes, rekeys, adds and
 * failed reads. Further tests cover refused duplicate keys, positions that are never given again,
 * reads into short buffers, and a variable-length set of texts.
 */
#include "SampleFileSet.h"

using namespace platform::isam;

namespace {

using Met = std::vector<std::pair<int32_t, int16_t>>;

// The set's mode: exclusive, or shared (where reads hold their read transaction).
class RecordTest : public SampleFileSetTest, public testing::WithParamInterface<uint16_t> {
protected:
    void SetUp() override
    {
        SampleFileSetTest::SetUp();
        // Positions 1 to 5 in this order.
        createWith({MakeSample(0, 0, "b"), MakeSample(-5, 2, "a"), MakeSample(7, 1, "B"),
                    MakeSample(-5, 1, "c"), MakeSample(100000, 0, "A")},
                   GetParam());
    }

    // Rereads the current record and returns its id and sequence; the EXPECT reports a failure
    // without stopping the calling test.
    std::pair<int32_t, int16_t> current()
    {
        Sample sample;
        EXPECT_EQ(isam.reReadRecord(SampleFile, bytesOf(sample)), Status::Ok);
        return {sample.id, sample.sequence};
    }
};

TEST_P(RecordTest, KeyedReadsFindTheQualifyingRecord)
{
    using Read = Status (IsamLibrary::*)(int, std::span<const std::byte>, std::span<std::byte>);
    // In id-key order the records are (-5,1), (-5,2), (0,0), (7,1), (100000,0), with ids compared
    // as signed numbers; so >= (-5,3) finds (0,0), and > (-6,9) finds (-5,1) because -6 sorts
    // below -5.
    const struct {
        const char* name;
        Read read;
        std::pair<int32_t, int16_t> key;
        std::optional<std::pair<int32_t, int16_t>> found;
    } cases[] = {
        {"=", &IsamLibrary::readEqual, {-5, 2}, std::pair{-5, 2}},
        {"= absent", &IsamLibrary::readEqual, {-5, 3}, std::nullopt},
        {">=", &IsamLibrary::readGreaterOrEqual, {-5, 3}, std::pair{0, 0}},
        {">= equal", &IsamLibrary::readGreaterOrEqual, {7, 1}, std::pair{7, 1}},
        {">= beyond", &IsamLibrary::readGreaterOrEqual, {100000, 1}, std::nullopt},
        {">", &IsamLibrary::readGreater, {-5, 2}, std::pair{0, 0}},
        {"> negative", &IsamLibrary::readGreater, {-6, 9}, std::pair{-5, 1}},
        {"<=", &IsamLibrary::readLessOrEqual, {6, 0}, std::pair{0, 0}},
        {"<= equal", &IsamLibrary::readLessOrEqual, {-5, 1}, std::pair{-5, 1}},
        {"<", &IsamLibrary::readLess, {0, 0}, std::pair{-5, 2}},
        {"< first", &IsamLibrary::readLess, {-5, 1}, std::nullopt},
    };
    for (const auto& c : cases) {
        Sample sample;
        const Status status = (isam.*c.read)(ByIdKey, idKey(c.key.first, c.key.second),
                                              bytesOf(sample));
        if (c.found) {
            ASSERT_EQ(status, Status::Ok) << c.name;
            EXPECT_EQ(std::pair(sample.id, sample.sequence), *c.found) << c.name;
        } else {
            EXPECT_EQ(status, Status::NoRecord) << c.name;
        }
    }
}

TEST_P(RecordTest, WalksGoBothWaysAndStopAtEitherEnd)
{
    EXPECT_EQ(walk(ByIdKey), (Met{{-5, 1}, {-5, 2}, {0, 0}, {7, 1}, {100000, 0}}));
    Sample sample;
    EXPECT_EQ(isam.readNext(ByIdKey, bytesOf(sample)), Status::NoRecord);
    EXPECT_EQ(current(), std::pair(100000, int16_t{0}));  // the end leaves the last record current
    Met backwards;
    // Starting from the last record, which the failed readNext left current, readPrevious gives
    // the other four in reverse and then stops.
    while (isam.readPrevious(ByIdKey, bytesOf(sample)) == Status::Ok)
        backwards.emplace_back(sample.id, sample.sequence);
    EXPECT_EQ(backwards, (Met{{7, 1}, {0, 0}, {-5, 2}, {-5, 1}}));

    // Text compares upper-cased; equal values come in the order of their positions.
    EXPECT_EQ(walk(ByTagKey), (Met{{-5, 2}, {100000, 0}, {0, 0}, {7, 1}, {-5, 1}}));
    ASSERT_EQ(isam.readEqual(ByTagKey, tagKey("b"), bytesOf(sample)), Status::Ok);
    EXPECT_EQ(sample.id, 0);
    // B equals b once upper-cased, so the key is present; the 1 is the position of b, the first
    // record holding it, while an absent tag gives 0.
    EXPECT_EQ(isam.keyPresent(ByTagKey, tagKey("B")), 1);
    EXPECT_EQ(isam.keyPresent(ByTagKey, tagKey("d")), 0);
}

TEST_P(RecordTest, ReadsWithoutResultOrCurrentRecordFailCleanly)
{
    // A second library instance opens the same set after the first closes it, so it has read
    // nothing and has no current record.
    IsamLibrary fresh;
    ASSERT_EQ(fresh.start(15), Status::Ok);
    ASSERT_EQ(isam.closeFileSet(SampleFile), Status::Ok);
    ASSERT_EQ(fresh.openFileSet(definition(GetParam())), Status::Ok);
    Sample sample;
    EXPECT_EQ(fresh.readNext(ByIdKey, bytesOf(sample)), Status::NoCurrentRecord);
    EXPECT_EQ(fresh.rewriteRecord(SampleFile, bytesOf(sample)), Status::NoCurrentRecord);
    EXPECT_EQ(fresh.deleteRecord(SampleFile), Status::NoCurrentRecord);
    EXPECT_EQ(fresh.currentRecordLength(SampleFile), 0u);
    // An empty key value is refused as bad before any lookup.
    EXPECT_EQ(fresh.readEqual(ByIdKey, std::span<const std::byte>(), bytesOf(sample)),
              Status::BadKeyValue);

    // A failed read keeps the current record.
    ASSERT_EQ(fresh.readFirst(ByIdKey, bytesOf(sample)), Status::Ok);
    // Six bytes of 1 pass prepareKeyValue but match no record; the readNext after it still moves
    // from (-5,1), where readFirst left the current record, to (-5,2).
    std::vector<std::byte> absent(6, std::byte{1});
    ASSERT_EQ(fresh.prepareKeyValue(ByIdKey, absent), Status::Ok);
    EXPECT_EQ(fresh.readEqual(ByIdKey, absent, bytesOf(sample)), Status::NoRecord);
    ASSERT_EQ(fresh.readNext(ByIdKey, bytesOf(sample)), Status::Ok);
    EXPECT_EQ(std::pair(sample.id, sample.sequence), std::pair(-5, int16_t{2}));
}

TEST_P(RecordTest, TheKeysShareOneCurrentRecord)
{
    // Each read moves from the one current record along the key it names: from (0,0) to 7 by tag,
    // to 100000 by id, then back to a(-5,2) by tag.
    Sample sample;
    ASSERT_EQ(isam.readEqual(ByIdKey, idKey(0, 0), bytesOf(sample)), Status::Ok);
    // Tag order: a(-5,2) A(100000,0) b(0,0) B(7,1) c(-5,1).
    ASSERT_EQ(isam.readNext(ByTagKey, bytesOf(sample)), Status::Ok);
    EXPECT_EQ(sample.id, 7);
    ASSERT_EQ(isam.readNext(ByIdKey, bytesOf(sample)), Status::Ok);
    EXPECT_EQ(sample.id, 100000);
    ASSERT_EQ(isam.readPrevious(ByTagKey, bytesOf(sample)), Status::Ok);
    EXPECT_EQ(sample.id, -5);
}

TEST_P(RecordTest, WalksContinueAfterTheCurrentRecordIsDeletedOrRekeyed)
{
    Sample sample;
    ASSERT_EQ(isam.readEqual(ByIdKey, idKey(0, 0), bytesOf(sample)), Status::Ok);
    // With no record current, reread and a second delete fail, yet readNext still goes on from the
    // deleted record's place to (7,1).
    ASSERT_EQ(isam.deleteRecord(SampleFile), Status::Ok);
    EXPECT_EQ(isam.currentRecordLength(SampleFile), 0u);
    EXPECT_EQ(isam.reReadRecord(SampleFile, bytesOf(sample)), Status::NoCurrentRecord);
    EXPECT_EQ(isam.deleteRecord(SampleFile), Status::NoCurrentRecord);
    ASSERT_EQ(isam.readNext(ByIdKey, bytesOf(sample)), Status::Ok);
    EXPECT_EQ(sample.id, 7);

    // Deleting every record of an object while walking it.
    ASSERT_EQ(isam.readGreaterOrEqual(ByIdKey, idKey(-5, 0), bytesOf(sample)), Status::Ok);
    // Starting at (-5,1), each pass deletes the current record and steps on, through (-5,2), until
    // the loop stops on (7,1).
    while (sample.id == -5) {
        ASSERT_EQ(isam.deleteRecord(SampleFile), Status::Ok);
        ASSERT_EQ(isam.readNext(ByIdKey, bytesOf(sample)), Status::Ok);
    }
    EXPECT_EQ(walk(ByIdKey), (Met{{7, 1}, {100000, 0}}));

    // Rewritten with another key, the record walks on from its new place.
    ASSERT_EQ(isam.readFirst(ByIdKey, bytesOf(sample)), Status::Ok);
    // readFirst made (7,1), at position 3, current; its new id 200000 puts it last in id order, so
    // readNext finds nothing and readPrevious gives 100000.
    ASSERT_EQ(isam.rewriteRecord(SampleFile, bytesOf(MakeSample(200000, 0, "z"))), Status::Ok);
    EXPECT_EQ(isam.readNext(ByIdKey, bytesOf(sample)), Status::NoRecord);
    ASSERT_EQ(isam.readPrevious(ByIdKey, bytesOf(sample)), Status::Ok);
    EXPECT_EQ(sample.id, 100000);
    // The old key is gone, and the new id and the new tag both lead to position 3.
    EXPECT_EQ(isam.keyPresent(ByIdKey, idKey(7, 1)), 0);
    EXPECT_EQ(isam.keyPresent(ByIdKey, idKey(200000, 0)), 3);  // same position
    EXPECT_EQ(isam.keyPresent(ByTagKey, tagKey("Z")), 3);
}

TEST_P(RecordTest, WalksMeetRecordsAddedAheadOfThem)
{
    Sample sample;
    ASSERT_EQ(isam.readFirst(ByIdKey, bytesOf(sample)), Status::Ok);
    ASSERT_EQ(isam.readNext(ByIdKey, bytesOf(sample)), Status::Ok);
    // The first add lies ahead of the walk and the second behind it; since the last add becomes
    // current, the walk goes on from (-5,0) through (-5,1), (-5,2) to (-5,3).
    ASSERT_EQ(isam.addRecord(SampleFile, bytesOf(MakeSample(-5, 3))), Status::Ok);
    ASSERT_EQ(isam.addRecord(SampleFile, bytesOf(MakeSample(-5, 0))), Status::Ok);
    // The added record is current now.
    ASSERT_EQ(isam.readNext(ByIdKey, bytesOf(sample)), Status::Ok);
    EXPECT_EQ(std::pair(sample.id, sample.sequence), std::pair(-5, int16_t{1}));
    ASSERT_EQ(isam.readNext(ByIdKey, bytesOf(sample)), Status::Ok);
    ASSERT_EQ(isam.readNext(ByIdKey, bytesOf(sample)), Status::Ok);
    EXPECT_EQ(std::pair(sample.id, sample.sequence), std::pair(-5, int16_t{3}));
}

TEST_P(RecordTest, UniqueKeysRefuseASecondRecordAndLeaveTheFileAsItWas)
{
    const Met before = walk(ByIdKey);
    // The refused add leaves no trace in the other index either: its tag is not present.
    EXPECT_EQ(isam.addRecord(SampleFile, bytesOf(MakeSample(7, 1, "new"))), Status::KeyExists);
    EXPECT_EQ(isam.keyPresent(ByTagKey, tagKey("new")), 0);

    Sample sample;
    ASSERT_EQ(isam.readEqual(ByIdKey, idKey(0, 0), bytesOf(sample)), Status::Ok);
    // Giving (0,0) the key of (7,1) is refused; the current record stays (0,0) and the id walk is
    // unchanged.
    EXPECT_EQ(isam.rewriteRecord(SampleFile, bytesOf(MakeSample(7, 1, "b"))), Status::KeyExists);
    EXPECT_EQ(current(), std::pair(0, int16_t{0}));
    EXPECT_EQ(walk(ByIdKey), before);

    // Rewriting a record with its own key, and a duplicate key value, is fine.
    ASSERT_EQ(isam.readEqual(ByIdKey, idKey(0, 0), bytesOf(sample)), Status::Ok);
    EXPECT_EQ(isam.rewriteRecord(SampleFile, bytesOf(MakeSample(0, 0, "c"))), Status::Ok);
    // The tag C equals c once upper-cased and is still accepted, so only the id key refuses
    // duplicates.
    EXPECT_EQ(isam.addRecord(SampleFile, bytesOf(MakeSample(8, 0, "C"))), Status::Ok);

    // A record of 15 bytes is refused for its length.
    const std::byte shortRecord[15] = {};
    EXPECT_EQ(isam.addRecord(SampleFile, shortRecord), Status::BadRecordLength);
}

TEST_P(RecordTest, PositionsStayWithTheirRecordsAndAreNeverGivenAgain)
{
    Sample sample;
    // Deleting the record at position 5 frees no position: the next add gets 6.
    ASSERT_EQ(isam.readEqual(ByIdKey, idKey(100000, 0), bytesOf(sample)), Status::Ok);
    ASSERT_EQ(isam.deleteRecord(SampleFile), Status::Ok);
    ASSERT_EQ(isam.addRecord(SampleFile, bytesOf(MakeSample(9, 9))), Status::Ok);
    EXPECT_EQ(isam.keyPresent(ByIdKey, idKey(9, 9)), 6);

    // Positions survive a rebuild and reopen, with 6 and 3 coming back unchanged.
    ASSERT_EQ(isam.rebuildFileSet(definition(GetParam())), Status::Ok);
    ASSERT_EQ(isam.openFileSet(definition(GetParam())), Status::Ok);
    EXPECT_EQ(isam.keyPresent(ByIdKey, idKey(9, 9)), 6);
    EXPECT_EQ(isam.keyPresent(ByIdKey, idKey(7, 1)), 3);
}

TEST_P(RecordTest, ShortBufferCutsTheRecordAndTheFullLengthIsKnown)
{
    Sample sample;
    std::byte head[6];
    // A 6-byte buffer receives only the record's first 6 bytes, yet the read succeeds and
    // currentRecordLength still reports the whole record.
    ASSERT_EQ(isam.readEqual(ByIdKey, idKey(7, 1), head), Status::Ok);
    EXPECT_EQ(isam.currentRecordLength(SampleFile), sizeof(Sample));
    uint32_t length = 0;
    ASSERT_EQ(isam.reReadRecord(SampleFile, bytesOf(sample), &length), Status::Ok);
    EXPECT_EQ(length, sizeof(Sample));
    EXPECT_EQ(std::memcmp(head, &sample, sizeof head), 0);
}

INSTANTIATE_TEST_SUITE_P(Modes, RecordTest,
                         testing::Values(FileMode::Exclusive, FileMode::Shared),
                         [](const testing::TestParamInfo<uint16_t>& mode) {
                             return mode.param == FileMode::Shared ? "Shared" : "Exclusive";
                         });

// Texts of an object: an 8-byte head (reserved, object id, kind) and the text after it.
class VariableRecordTest : public SampleFileSetTest {
protected:
    // The key is the signed 4-byte id at offset 2 followed by the signed 2-byte value at offset 6,
    // both inside the 8-byte head, in a variable-length set.
    FileDefinition textDefinition()
    {
        return {SampleFile, folder / "info", 8,
                FileMode::Exclusive | FileMode::WriteThrough | FileMode::VariableLength,
                {{ByIdKey, false,
                  {{2, 4, SegmentKind::SignedInteger}, {6, 2, SegmentKind::SignedInteger}}}}};
    }

    // Builds 8 + length bytes: a zeroed head with id copied into bytes 2 to 5 in native byte
    // order, then length copies of fill; text(2, 3, 'y') is 11 bytes.
    static std::vector<std::byte> text(int32_t id, size_t length, char fill)
    {
        std::vector<std::byte> record(8 + length, static_cast<std::byte>(fill));
        std::memset(record.data(), 0, 8);
        std::memcpy(record.data() + 2, &id, 4);
        return record;
    }
};

TEST_F(VariableRecordTest, RecordsOfAnyLengthAreStoredWholeAndReadCutToTheBuffer)
{
    ASSERT_EQ(isam.createFileSet(textDefinition()), Status::Ok);
    ASSERT_EQ(isam.addRecord(SampleFile, text(1, 4800, 'x')), Status::Ok);
    ASSERT_EQ(isam.addRecord(SampleFile, text(2, 3, 'y')), Status::Ok);
    // Seven bytes, shorter than the head that holds the key, are refused.
    EXPECT_EQ(isam.addRecord(SampleFile, std::vector<std::byte>(7)), Status::BadRecordLength);

    std::vector<std::byte> buffer(100);
    // Id 1 sorts first; the 100-byte buffer holds its head and 92 text bytes, so byte 99 is 'x',
    // while the stored length stays 4808.
    ASSERT_EQ(isam.readFirst(ByIdKey, buffer), Status::Ok);
    EXPECT_EQ(isam.currentRecordLength(SampleFile), 4808u);
    EXPECT_EQ(buffer[99], std::byte{'x'});

    std::vector<std::byte> whole(4808);
    uint32_t length = 0;
    ASSERT_EQ(isam.reReadRecord(SampleFile, whole, &length), Status::Ok);
    EXPECT_EQ(whole, text(1, 4800, 'x'));
    // A 10-byte span still reports the full 4808 through length.
    ASSERT_EQ(isam.reReadRecord(SampleFile, std::span(whole).first(10), &length), Status::Ok);
    EXPECT_EQ(length, 4808u);

    // Rewriting shrinks record 1 to 28 bytes; stepping to record 2 and back shows that each record
    // keeps its own length.
    ASSERT_EQ(isam.rewriteRecord(SampleFile, text(1, 20, 'z')), Status::Ok);
    ASSERT_EQ(isam.readNext(ByIdKey, buffer), Status::Ok);
    EXPECT_EQ(isam.currentRecordLength(SampleFile), 11u);
    ASSERT_EQ(isam.readPrevious(ByIdKey, buffer), Status::Ok);
    EXPECT_EQ(isam.currentRecordLength(SampleFile), 28u);

    BatchRequest request;
    // Batch reads are refused on a variable-length set.
    EXPECT_EQ(isam.batchRead(ByIdKey, request, buffer, BatchMode::Start), Status::NotFixedLength);
}

}  // namespace
