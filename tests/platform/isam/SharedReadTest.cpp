// Reads of a shared set against other openers' changes: a reader keeps its read transaction over
// several reads, yet each read sees every change another opener has finished, and neither a
// reader that stops nor one that is killed keeps a writer out.

#include "ChildProcess.h"
#include "SampleFileSet.h"

using namespace platform::isam;

namespace {

constexpr int32_t Rounds = 10;

// Outcome of a station's round of changes, reported to the test: 0, or the change that failed.
enum RoundFailure : int32_t { None, Add, Delete, Rewrite };

// Round r of another opener's changes, all ahead of a reader standing on (r, 0): adds (r, 1),
// deletes (r, 2) and tags (r + 1, 0) "SEEN".
RoundFailure ChangeAhead(IsamLibrary& isam, int32_t r)
{
    Sample sample;
    if (isam.addRecord(SampleFile, bytesOf(MakeSample(r, 1))) != Status::Ok)
        return Add;
    if (isam.readEqual(ByIdKey, PreparedIdKey(isam, r, 2), bytesOf(sample)) != Status::Ok
        || isam.deleteRecord(SampleFile) != Status::Ok)
        return Delete;
    if (isam.readEqual(ByIdKey, PreparedIdKey(isam, r + 1, 0), bytesOf(sample)) != Status::Ok
        || isam.rewriteRecord(SampleFile, bytesOf(MakeSample(r + 1, 0, "SEEN"))) != Status::Ok)
        return Rewrite;
    return None;
}

class SharedReadTest : public SampleFileSetTest {
protected:
    // A shared set of (id, 0) and (id, 2) for id 0 .. Rounds, closed again.
    void createRounds()
    {
        std::vector<Sample> samples;
        for (int32_t id = 0; id <= Rounds; ++id) {
            samples.push_back(MakeSample(id, 0));
            samples.push_back(MakeSample(id, 2));
        }
        createWith(samples, FileMode::Shared);
        ASSERT_EQ(isam.closeFileSet(SampleFile), Status::Ok);
    }

    // The reader stands on (r, 0) with the other opener's round r done: the next two steps meet
    // the added (r, 1), skip the deleted (r, 2) and meet (r + 1, 0) with its new tag.
    void expectRoundSeen(IsamLibrary& reader, int32_t r)
    {
        Sample sample;
        ASSERT_EQ(reader.readNext(ByIdKey, bytesOf(sample)), Status::Ok);
        EXPECT_EQ(std::pair(sample.id, sample.sequence), std::pair(r, int16_t{1}));
        ASSERT_EQ(reader.readNext(ByIdKey, bytesOf(sample)), Status::Ok);
        EXPECT_EQ(std::pair(sample.id, sample.sequence), std::pair(r + 1, int16_t{0}));
        EXPECT_STREQ(sample.tag, "SEEN");
    }
};

TEST_F(SharedReadTest, AWalkUnderWaySeesAtItsNextStepEachChangeAnotherStationFinished)
{
    createRounds();
    ChildProcess station([&](ChildProcess& self) {
        IsamLibrary other;
        if (other.start(15) != Status::Ok
            || other.openFileSet(definition(FileMode::Shared)) != Status::Ok)
            return 2;
        self.report(None);
        for (int32_t r = 0; r < Rounds; ++r) {
            self.awaitGo();
            self.report(ChangeAhead(other, r));
        }
        return other.closeFileSet(SampleFile) == Status::Ok ? 0 : 3;
    });
    ASSERT_EQ(station.nextReport(), None);

    ASSERT_EQ(isam.openFileSet(definition(FileMode::Shared)), Status::Ok);
    Sample sample;
    ASSERT_EQ(isam.readFirst(ByIdKey, bytesOf(sample)), Status::Ok);
    // This station stops mid-walk while the other one changes the set, then walks on.
    for (int32_t r = 0; r < Rounds; ++r) {
        SCOPED_TRACE(r);
        station.go();
        ASSERT_EQ(station.nextReport(), None);
        expectRoundSeen(isam, r);
    }
    EXPECT_EQ(station.exitCode(), 0);
}

TEST_F(SharedReadTest, OpenersInOneProgramSeeEachOthersChangesAtTheirNextRead)
{
    createRounds();
    IsamLibrary other;
    ASSERT_EQ(other.start(15), Status::Ok);
    ASSERT_EQ(other.openFileSet(definition(FileMode::Shared)), Status::Ok);
    ASSERT_EQ(isam.openFileSet(definition(FileMode::Shared)), Status::Ok);

    Sample sample;
    ASSERT_EQ(isam.readFirst(ByIdKey, bytesOf(sample)), Status::Ok);
    for (int32_t r = 0; r < 3; ++r) {
        SCOPED_TRACE(r);
        ASSERT_EQ(ChangeAhead(other, r), None);
        expectRoundSeen(isam, r);
    }
    // Keyed reads and presence tests too, and the reader's own change seen by the other one.
    ASSERT_EQ(other.addRecord(SampleFile, bytesOf(MakeSample(Rounds + 5, 0))), Status::Ok);
    EXPECT_NE(isam.keyPresent(ByIdKey, idKey(Rounds + 5, 0)), 0);
    ASSERT_EQ(isam.readEqual(ByIdKey, idKey(Rounds + 5, 0), bytesOf(sample)), Status::Ok);
    ASSERT_EQ(isam.deleteRecord(SampleFile), Status::Ok);
    EXPECT_EQ(other.keyPresent(ByIdKey, PreparedIdKey(other, Rounds + 5, 0)), 0);
    EXPECT_EQ(other.readEqual(ByIdKey, PreparedIdKey(other, Rounds + 5, 0), bytesOf(sample)),
              Status::NoRecord);
}

TEST_F(SharedReadTest, AReaderKilledMidWalkKeepsNoStationFromWriting)
{
    createRounds();
    ChildProcess reader([&](ChildProcess& self) {
        IsamLibrary killed;
        if (killed.start(15) != Status::Ok
            || killed.openFileSet(definition(FileMode::Shared)) != Status::Ok)
            return 2;
        Sample sample;
        killed.readFirst(ByIdKey, bytesOf(sample));
        self.report(None);
        for (;;) {
            if (killed.readNext(ByIdKey, bytesOf(sample)) != Status::Ok)
                killed.readFirst(ByIdKey, bytesOf(sample));
        }
    });
    ASSERT_EQ(reader.nextReport(), None);
    reader.kill();
    EXPECT_EQ(reader.exitCode(), -1);

    ASSERT_EQ(isam.openFileSet(definition(FileMode::Shared)), Status::Ok);
    ASSERT_EQ(isam.addRecord(SampleFile, bytesOf(MakeSample(Rounds + 1, 0))), Status::Ok);
    ASSERT_EQ(isam.closeFileSet(SampleFile), Status::Ok);
    // Nobody holds the set now: it opens exclusively, its index current.
    ASSERT_EQ(isam.openFileSet(definition(FileMode::Exclusive)), Status::Ok);
    EXPECT_EQ(walk(ByIdKey).size(), size_t{2 * (Rounds + 1) + 1});
}

TEST_F(SharedReadTest, AWriterKilledMidWriteLeavesAWalkingStationEveryAcknowledgedRecord)
{
    constexpr int32_t FirstAdded = 1000;
    createRounds();
    ChildProcess writer([&](ChildProcess& self) {
        self.awaitGo();
        IsamLibrary killed;
        if (killed.start(15) != Status::Ok
            || killed.openFileSet(definition(FileMode::Shared)) != Status::Ok)
            return 2;
        for (int32_t id = FirstAdded;; ++id) {
            if (killed.addRecord(SampleFile, bytesOf(MakeSample(id, 0))) != Status::Ok)
                return 3;
            self.report(id);
        }
    });
    ASSERT_EQ(isam.openFileSet(definition(FileMode::Shared)), Status::Ok);
    writer.go();

    // Each record the writer reports is met by this station's next keyed read, between steps of
    // a walk that goes on all along.
    Sample sample;
    ASSERT_EQ(isam.readFirst(ByIdKey, bytesOf(sample)), Status::Ok);
    std::vector<int32_t> acknowledged;
    while (acknowledged.size() < 100) {
        const int32_t id = writer.nextReport();
        ASSERT_GE(id, FirstAdded) << "the writer failed";
        acknowledged.push_back(id);
        ASSERT_NE(isam.keyPresent(ByIdKey, idKey(id, 0)), 0) << id;
        if (isam.readNext(ByIdKey, bytesOf(sample)) != Status::Ok) {
            ASSERT_EQ(isam.readFirst(ByIdKey, bytesOf(sample)), Status::Ok);
        }
    }
    writer.kill();
    EXPECT_EQ(writer.exitCode(), -1);
    for (int32_t id = writer.nextReport(); id >= FirstAdded; id = writer.nextReport())
        acknowledged.push_back(id);

    // The killed writer's unfinished change is undone at this station's next read.
    for (const int32_t id : acknowledged)
        ASSERT_NE(isam.keyPresent(ByIdKey, idKey(id, 0)), 0) << id;
    const size_t before = size_t{2 * (Rounds + 1)};
    const size_t walked = walk(ByIdKey).size();
    EXPECT_GE(walked, before + acknowledged.size());
    EXPECT_LE(walked, before + acknowledged.size() + 1);
    ASSERT_EQ(isam.addRecord(SampleFile, bytesOf(MakeSample(FirstAdded - 1, 0))), Status::Ok);
    EXPECT_EQ(walk(ByIdKey).size(), walked + 1);
}

}  // namespace
