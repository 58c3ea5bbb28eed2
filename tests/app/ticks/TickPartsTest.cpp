// The pieces the ticks are made of: target ageing, the area warning names, the COM ports and the
// alarm relay, and the automatic import of data set A.

#include "AppTestSupport.h"

#include "app/chartview/TargetAgeing.h"
#include "app/logs/AutomaticImport.h"
#include "app/logs/DataSets.h"
#include "app/start/Startup.h"
#include "app/ticks/WarningClassNames.h"
#include "frame/PortSettings.h"
#include "frame/SharedTables.h"
#include "sensors/ComPortControl.h"
#include "sensors/SensorInput.h"
#include "sensors/SensorSettings.h"
#include "userdata/UserDatabase.h"

#include <fcntl.h>
#include <fstream>
#include <termios.h>
#include <unistd.h>

namespace {

// Builds a target already tracked ('T') whose age is its lost count, so each test case only has to
// say how the ageing rules should change its status.
TargetRecord Target(uint8_t kind, int32_t age, uint8_t navigationStatus = 0, float speed = 10.0f,
                    uint8_t storedMarker = 0)
{
    // Value-initialised, so every field that is not set here reads as zero for the ageing rules.
    TargetRecord target{};
    target.kind = kind;
    target.lostCount = age;
    target.status = 'T';
    target.speed = speed;
    target.dynamic.navigationStatus = navigationStatus;
    target.staticData.storedMarker = storedMarker;
    return target;
}

}  // namespace

TEST(TargetAgeing, EachKindIsLostAndThenRemovedAfterItsOwnSilence)
{
    struct Case {
        const char* what;
        TargetRecord target;
        char status;
    };
    // ARPA stays tracked at 60 s and is lost at 61 s. AIS under way is lost at 121 s and removed
    // ('X') at 181 s. An AIS target at anchor, moored or aground that is slow lasts longer than
    // one under way. The same anchored status at 3.5 kn is removed at 181 s like a moving one.
    // Kind 3 stays tracked at any age.
    const Case cases[]{
        {"ARPA at 60 s", Target(0, 60), 'T'},
        {"ARPA at 61 s", Target(0, 61), 'L'},
        {"sonar at 91 s", Target(2, 91), 'X'},
        {"AIS under way at 121 s", Target(4, 121), 'L'},
        {"AIS under way at 181 s", Target(4, 181), 'X'},
        {"AIS at anchor at 181 s", Target(4, 181, 1, 0.2f), 'T'},
        {"AIS moored at 421 s", Target(4, 421, 5, 0.0f), 'L'},
        {"AIS aground at 601 s", Target(4, 601, 9, 0.0f), 'X'},
        {"AIS with stored static data, slow", Target(4, 300, 0, 3.0f, 99), 'T'},
        {"AIS at anchor but drifting fast", Target(4, 181, 1, 3.5f), 'X'},
        {"dead-reckoned never lost", Target(3, 100000), 'T'},
    };
    // Each case is checked on its own, and a failure names it by its text.
    for (const Case& c : cases)
        EXPECT_EQ(AgedTargetStatus(c.target), c.status) << c.what;
}

TEST(TargetAgeing, ASimulatedTargetRunsFromItsStartNeverBackwardsWhenTheClockIsSetBack)
{
    // The lost count of 5 plays no part for a simulated target: its age comes from the clock minus
    // its report time.
    TargetRecord simulated = Target(TargetSimulated, 5);
    simulated.reportTime = 1'000'000'000;
    EXPECT_EQ(SecondsSinceReport(simulated, 1'000'003'600), 3600);
    EXPECT_EQ(SecondsSinceReport(simulated, 1'000'000'000), 0);
    // A clock set back before the report time gives 0, not a negative age.
    EXPECT_EQ(SecondsSinceReport(simulated, 999'996'400), 0);
    // A report time past the int32 range is held unsigned; a clock of 0 before it still yields 0
    // rather than a wrapped-around age.
    simulated.reportTime = 4'000'000'000u;
    EXPECT_EQ(SecondsSinceReport(simulated, 0), 0);
    // Reported targets run for their age, whatever the clock says.
    TargetRecord arpa = Target(TargetArpa, 61);
    arpa.reportTime = 1'000'000'000;
    EXPECT_EQ(SecondsSinceReport(arpa, 1'000'003'600), 61);
    // A negative lost count is clamped to an age of 0.
    EXPECT_EQ(SecondsSinceReport(Target(TargetAisPosition, -5), 0), 0);
}

TEST(WarningClassNames, KnownClassesHaveNamesEveryOtherCodeAsksForChartInfo)
{
    EXPECT_STREQ(WarningClassName(4), "Anchorage area");
    // The trailing space belongs to the stored name and must match exactly.
    EXPECT_STREQ(WarningClassName(51), "Fairway ");
    EXPECT_STREQ(WarningClassName(152), "Two-way route");
    // Neighbours of the known codes and both int extremes fall back to the chart-info text.
    // INT_MIN is written as -2147483647 - 1 because 2147483648 is not an int literal.
    for (const int32_t code : {0, 5, 151, 153, 100000, -1, -2147483647 - 1})
        EXPECT_STREQ(WarningClassName(code), "Query chart info") << code;
}

class ComPortControlTest : public testing::Test {
protected:
    void SetUp() override
    {
        // The pseudo-terminal must be granted and unlocked before its slave can be opened; ptsname
        // then gives the slave's path, which the tests hand to the COM ports.
        master = posix_openpt(O_RDWR | O_NOCTTY);
        ASSERT_GE(master, 0);
        ASSERT_EQ(grantpt(master), 0);
        ASSERT_EQ(unlockpt(master), 0);
        path = ptsname(master);
        ComPortError = false;
    }
    void TearDown() override
    {
        // The ports are closed before their settings and device paths are reset, so no open port
        // outlives the settings it was opened with.
        CloseComPorts();
        SensorSetup = SensorSettings{};
        WritePortSettings(PortSettings{});
        for (int port = 0; port < SerialPortCount; ++port)
            platform::SetSerialDevicePath(port, "");
        ComPortError = false;
        ComPortOpenedAtStart = {};
        ComPortLostCheckPending = false;
        // The master is closed last, after every port holding the slave has been closed.
        close(master);
    }

    // The line settings of the port's device, as the master of the pseudo-terminal reports them.
    termios lineSettings() const
    {
        // The master and the slave share one terminal, so the master reports the line settings the
        // program gave the slave.
        termios settings{};
        tcgetattr(master, &settings);
        return settings;
    }

    int master = -1;
    std::string path;
};

TEST_F(ComPortControlTest, APortOpensAtTheRateOfItsBaudIndexEightBitsNoParityOneStopBitRaw)
{
    // Baud index to rate: 0→4800, 1→9600, 2→38400, 3→9600, 4→19200, and 9 falls back to 4800.
    const std::pair<uint8_t, speed_t> cases[]{{0, B4800}, {1, B9600}, {2, B38400}, {3, B9600}, {4, B19200}, {9, B4800}};
    for (const auto& [index, speed] : cases) {
        PortSettings settings;
        settings.baud[5] = index;
        WritePortSettings(settings);
        platform::SetSerialDevicePath(5, path);
        ASSERT_TRUE(OpenComPort(5)) << int(index);
        const termios line = lineSettings();
        EXPECT_EQ(cfgetospeed(&line), speed) << int(index);
        EXPECT_EQ(cfgetispeed(&line), speed) << int(index);
        // Only CS8 may remain among these bits: 8 data bits, no parity, one stop bit and no
        // hardware flow control.
        EXPECT_EQ(line.c_cflag & (CSIZE | PARENB | CSTOPB | CRTSCTS), tcflag_t(CS8)) << int(index);
        // No canonical mode, echo or signals, and no input or output translation: the port reads
        // raw bytes.
        EXPECT_EQ(line.c_lflag & (ICANON | ECHO | ISIG | IEXTEN), 0u) << int(index);
        EXPECT_EQ(line.c_iflag & (ICRNL | INLCR | IGNCR | ISTRIP | IXON | IXOFF), 0u) << int(index);
        EXPECT_EQ(line.c_oflag & OPOST, 0u) << int(index);
    }
    EXPECT_FALSE(ComPortError);
}

// The tests run as root, whom the terminal's exclusive mode lets through; the port stays refused.
TEST_F(ComPortControlTest, APortIsNotSharedASecondOpenerIsRefused)
{
    platform::SetSerialDevicePath(3, path);
    // Two port numbers name the same device, so the second open meets a terminal already held.
    platform::SetSerialDevicePath(7, path);
    ASSERT_TRUE(OpenComPort(3));
    EXPECT_FALSE(OpenComPort(7));
    EXPECT_TRUE(ComPortError);
    platform::SerialPort other;
    // A port opened outside the program's table is refused as well.
    EXPECT_FALSE(other.open(path, 4800));

    CloseComPorts();
    // Once the first holder is closed, the other port number can open the device.
    EXPECT_TRUE(OpenComPort(7));
}

TEST_F(ComPortControlTest, ThePortsOpenedAtStartAreNotedAnInactivePortCountsAsOpened)
{
    PortSettings settings;
    settings.active[0] = 1;  // opens
    settings.active[1] = 1;  // missing
    WritePortSettings(settings);
    platform::SetSerialDevicePath(0, path);
    // A path that cannot exist makes the active port 1 fail at start.
    platform::SetSerialDevicePath(1, "/nonexistent/ttyS1");
    // Cleared here so that the assertion at the end shows OpenComPortsAtStart set it after the
    // failure.
    ComPortLostCheckPending = false;

    OpenComPortsAtStart();

    EXPECT_TRUE(ComPortOpenedAtStart[0]);
    EXPECT_FALSE(ComPortOpenedAtStart[1]);
    // Port 2 is not active: it is noted as opened although it stays closed.
    EXPECT_TRUE(ComPortOpenedAtStart[2]);
    EXPECT_TRUE(ComPorts[0].isOpen());
    EXPECT_FALSE(ComPorts[2].isOpen());
    EXPECT_TRUE(ComPortError);
    EXPECT_TRUE(ComPortLostCheckPending);
}

TEST_F(ComPortControlTest, APortThatDoesNotOpenSetsThePortError)
{
    platform::SetSerialDevicePath(4, "/nonexistent/ttyS4");
    EXPECT_FALSE(OpenComPort(4));
    EXPECT_TRUE(ComPortError);
    // Port 12, with no device path set, also returns false.
    EXPECT_FALSE(OpenComPort(12));
}

TEST_F(ComPortControlTest, TheRelayIsTheAlarmPortsBreakLineAndClosingThePortsReleasesIt)
{
    platform::SetSerialDevicePath(2, path);
    ASSERT_TRUE(OpenComPort(2));
    SetAlarmRelay(true);  // no alarm port yet
    EXPECT_FALSE(AlarmRelayClosed());
    SensorSetup.alarmPort = 2;
    SetAlarmRelay(true);
    EXPECT_TRUE(AlarmRelayClosed());
    SetAlarmRelay(false);
    EXPECT_FALSE(AlarmRelayClosed());
    // The relay is left closed so that CloseComPorts has to release it.
    SetAlarmRelay(true);

    // Every transmit flag is set to 1, so the 0 checked below shows that closing cleared port 2's
    // flag.
    OwnShip.transmitFlags.fill(1);
    CloseComPorts();
    EXPECT_FALSE(ComPorts[2].isOpen());
    EXPECT_FALSE(AlarmRelayClosed());
    EXPECT_EQ(OwnShip.transmitFlags[2], 0);
    SetAlarmRelay(true);  // the port is closed
    EXPECT_FALSE(AlarmRelayClosed());
}

class AutomaticImportTest : public AppTest {
protected:
    void SetUp() override
    {
        AppTest::SetUp();
        // The start-up state and user database 1 must exist before the import runs; failed lists
        // are forgotten on both sides so that no test sees another's failures.
        StartupInit();
        ASSERT_TRUE(SelectUserDatabase(1));
        ForgetFailedImportList();
        list = AutomaticImportList();
    }
    void TearDown() override
    {
        CloseUserDatabase();
        ForgetFailedImportList();
        AppTest::TearDown();
    }

    // Written in binary so the "\r\n" line ends reach the file unchanged.
    void writeList(const std::string& text) const { std::ofstream(list, std::ios::binary) << text; }

    std::filesystem::path list;
    // Counts calls to the transfer callback, proving whether the import reached it.
    int transfers = 0;
};

TEST_F(AutomaticImportTest, AListThatNamesNothingLeavesTheDataAndIsSetAside)
{
    // Lists that are empty or only whitespace. The first call only notes the list (Settling), and
    // the empty callback is never called. The second call sees the same contents, refuses without
    // a transfer and sets the list aside as ".bad"; a third call then finds no list.
    for (const char* text : {"", " \r\n\t\r\n"}) {
        writeList(text);
        EXPECT_EQ(RunAutomaticImport(list, {}), AutomaticImportResult::Settling);
        const auto result = RunAutomaticImport(list, [this](const std::filesystem::path&) { return ++transfers, true; });
        EXPECT_EQ(result, AutomaticImportResult::Refused);
        EXPECT_EQ(transfers, 0);
        EXPECT_FALSE(std::filesystem::exists(list));
        EXPECT_TRUE(std::filesystem::exists(std::filesystem::path(list).replace_extension(".bad")));
        EXPECT_EQ(RunAutomaticImport(list, {}), AutomaticImportResult::NoList);
    }
}

TEST_F(AutomaticImportTest, AnImportRunsOnceAndAFailedOneIsNotRepeated)
{
    writeList("track1.trk\r\n");
    // Succeeds only when handed the list's own path.
    const auto ok = [this](const std::filesystem::path& taken) { return ++transfers, taken == list; };
    EXPECT_EQ(RunAutomaticImport(list, ok), AutomaticImportResult::Settling);
    EXPECT_EQ(RunAutomaticImport(list, ok), AutomaticImportResult::Imported);
    EXPECT_FALSE(std::filesystem::exists(list));
    EXPECT_EQ(RunAutomaticImport(list, ok), AutomaticImportResult::NoList);
    EXPECT_EQ(transfers, 1);

    writeList("track2.trk\r\n");
    const auto failing = [this](const std::filesystem::path&) { return ++transfers, false; };
    EXPECT_EQ(RunAutomaticImport(list, failing), AutomaticImportResult::Settling);
    // A failed transfer also sets the list aside as ".bad", so the next call finds no list and
    // does not try again.
    EXPECT_EQ(RunAutomaticImport(list, failing), AutomaticImportResult::Failed);
    EXPECT_FALSE(std::filesystem::exists(list));
    EXPECT_TRUE(std::filesystem::exists(std::filesystem::path(list).replace_extension(".bad")));
    EXPECT_EQ(RunAutomaticImport(list, failing), AutomaticImportResult::NoList);
    EXPECT_EQ(transfers, 2);
}

TEST_F(AutomaticImportTest, AListStillBeingWrittenWaitsUntilItStaysTheSame)
{
    const auto ok = [this](const std::filesystem::path&) { return ++transfers, true; };
    writeList("$PVRKS,1,1,5400.000,N,01000.000,E,one\n");
    EXPECT_EQ(RunAutomaticImport(list, ok), AutomaticImportResult::Settling);
    // Changed contents restart the wait: the second call settles again instead of importing.
    writeList("$PVRKS,1,1,5400.000,N,01000.000,E,one\n$PVRKS,1,1,5401.000,N,01000.000,E,two\n");
    EXPECT_EQ(RunAutomaticImport(list, ok), AutomaticImportResult::Settling);
    EXPECT_EQ(transfers, 0);
    // The third call sees the contents unchanged since the second and imports once.
    EXPECT_EQ(RunAutomaticImport(list, ok), AutomaticImportResult::Imported);
    EXPECT_EQ(transfers, 1);
}

TEST_F(AutomaticImportTest, TheListsObjectsReplaceThoseOfDataSetA)
{
    IdRecord old;
    old.objectType = ObjectType::SYMBOL;
    old.id = 20001;
    old.colour = 1;
    // A symbol already in data set A, which the import must replace.
    ASSERT_EQ(UserIsam.addRecord(IdFile, platform::isam::bytesOf(old)), platform::isam::Status::Ok);
    writeList("$PVRKS,1,1,5400.000,N,01000.000,E,buoy\r\n"
              "$PVRKT,0,2,track\r\n$PVRKP,1,5400.000,N,01000.000,E,12.5\r\n$PVRKP,1,5401.000,N,01000.000,E,13\r\n");
    EXPECT_EQ(RunAutomaticImport(list, ImportAutomaticList), AutomaticImportResult::Settling);
    EXPECT_EQ(RunAutomaticImport(list, ImportAutomaticList), AutomaticImportResult::Imported);
    std::vector<IdRecord> stored;
    IdRecord record;
    // Reads every record in IdTypeKey order.
    for (auto status = UserIsam.readFirst(IdTypeKey, platform::isam::bytesOf(record)); status == platform::isam::Status::Ok;
         status = UserIsam.readNext(IdTypeKey, platform::isam::bytesOf(record)))
        stored.push_back(record);
    // Two records: the list's track and symbol; the old symbol 20001 is gone.
    ASSERT_EQ(stored.size(), 2u);
    EXPECT_EQ(stored[0].objectType, ObjectType::TRACK);
    EXPECT_EQ(stored[1].objectType, ObjectType::SYMBOL);
    EXPECT_EQ(FixedText(stored[1].name), "buoy");
    // "5400.000" is 54° 00.000', stored as 54 × 600000.
    EXPECT_EQ(stored[1].latitude, 54 * 600000);
}
