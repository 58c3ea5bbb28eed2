/*
 * Tests the voyage log's due times and line layout, the AIS event log and its semicolon export,
 * and the route printout, all written into a Log folder under the test folder. The fixture pins
 * the tick clock to a fixed local moment through at(), which also refreshes the clock record the
 * log code reads. Own ship, the target table and the route table are reset around each test.
 * logging() puts the position log in a state where it may write: startup done, log on, a
 * one-minute interval and a known position. Tests that set StartupDone clear it again at their
 * end.
 */
#include "AppTestSupport.h"

#include "../TimeZone.h"
#include "app/logs/AisLogs.h"
#include "app/logs/PositionLog.h"
#include "app/panels/TDlgFileEdit.h"
#include "app/route/RouteText.h"
#include "app/window/TickClock.h"
#include "app/window/TickState.h"
#include "frame/SetupParameters.h"
#include "frame/SharedTables.h"
#include "platform/geodesy/NormalisedCoordinates.h"
#include "sensors/OwnShipState.h"
#include "sensors/TargetTable.h"
#include "userdata/RouteTable.h"

#include <QPlainTextEdit>
#include <QPushButton>
#include <QTextCursor>

#include <cstring>
#include <ctime>
#include <fstream>
#include <iterator>

namespace {

// Reads raw bytes, so CR LF and the degree byte 0xB0 are compared unchanged; a file that cannot be
// opened gives an empty string.
std::string Contents(const std::filesystem::path& file)
{
    std::ifstream in(file, std::ios::binary);
    return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

// Prints local date, time and zone abbreviation, so each expected due time shows whether it falls
// in CET or CEST.
std::string LocalText(int64_t moment)
{
    const std::time_t seconds = std::time_t(moment);
    std::tm local{};
    localtime_r(&seconds, &local);
    char text[40];
    std::strftime(text, sizeof text, "%Y-%m-%d %H:%M:%S %Z", &local);
    return text;
}

class VoyageLogTest : public AppTest {
protected:
    void SetUp() override
    {
        AppTest::SetUp();
        DataPaths[DataPathLog] = folder / "Log";
        std::filesystem::create_directories(DataPaths[DataPathLog]);
        ResetTickState();
        OwnShip = OwnShipState{};
        ResetTargetTable();
        // Unless a test moves the clock, it runs at 14:07:30 local on 11 December 2026; the
        // "261211 1407" stamps and the file name "261211.txt" come from this moment.
        at(2026, 12, 11, 14, 7, 30);
    }
    void TearDown() override
    {
        SetTickClock({});
        OwnShip = OwnShipState{};
        ResetTargetTable();
        ClearRouteTable();
        AppTest::TearDown();
    }
    // An isdst of -1 lets the local-time conversion choose summer time itself; 0 or 1 picks one
    // reading of the October hour that occurs twice.
    void at(int year, int month, int day, int hour, int minute, int second, int isdst = -1)
    {
        const int64_t moment = LocalSeconds(year, month, day, hour, minute, second, isdst);
        SetTickClock([moment] { return std::chrono::system_clock::from_time_t(std::time_t(moment)); });
        // Refreshes the clock record that ClockTime and ClockSeconds below are read from.
        UpdateClockRecord();
    }
    std::filesystem::path log(const std::string& name) const { return DataPaths[DataPathLog] / name; }
    // The log on at one line a minute, the ship at 10 E and `latitude` N with a live position.
    static void logging(double latitude)
    {
        StartupDone = true;
        SetupParameters.PositionLogOn = 1;
        LogIntervalSeconds = 60;
        OwnShip.positionKnown = true;
        OwnShip.gpsLatitude = latitude;
        OwnShip.gpsLongitude = 10.0;
        // The reference position holds longitude as x and latitude as y in normalised units, the
        // form that lastLoggedPosition is compared in.
        OwnShip.referencePosition = {cmgbase::deg2nrm(10.0), cmgbase::deg2nrm(latitude)};
    }

    // Under this POSIX TZ rule, CET is one hour east and summer time runs from the last Sunday of
    // March to the last Sunday of October, ending at 03:00.
    TimeZone zone_{"CET-1CEST,M3.5.0,M10.5.0/3"};
};

// Lines fall one second past each boundary of the local clock, also across midnight and the
// changes to and from summer time.
TEST_F(VoyageLogTest, TheNextLineIsDueOneSecondPastTheNextBoundaryOfTheLocalClock)
{
    // `item` picks the interval through LogIntervalOf, and isdst is passed on to at().
    struct Case {
        int item;
        int month, day, hour, minute, second, isdst;
        const char* due;
    };
    const Case cases[] = {
        {0, 12, 11, 12, 47, 30, -1, "2026-12-11 13:00:01 CET"},
        {0, 12, 11, 12, 20, 0, -1, "2026-12-11 12:40:01 CET"},
        {2, 12, 11, 3, 10, 0, -1, "2026-12-11 04:00:01 CET"},
        {1, 12, 11, 12, 59, 59, -1, "2026-12-11 13:00:01 CET"},
        {3, 12, 11, 23, 59, 30, -1, "2026-12-12 00:00:01 CET"},
        {2, 12, 31, 22, 0, 0, -1, "2027-01-01 00:00:01 CET"},
        {6, 12, 11, 9, 0, 0, -1, "2026-12-11 09:10:01 CET"},
        // Into summer time: 02:00 is 03:00.
        {0, 3, 29, 1, 50, 0, -1, "2026-03-29 03:00:01 CEST"},
        {1, 3, 29, 1, 30, 0, -1, "2026-03-29 03:00:01 CEST"},
        {2, 3, 29, 0, 10, 0, -1, "2026-03-29 04:00:01 CEST"},
        // Out of it: 03:00 summer time is 02:00 again, and the hour runs twice.
        {0, 10, 25, 2, 50, 0, 1, "2026-10-25 02:00:01 CET"},
        {1, 10, 25, 2, 30, 0, 1, "2026-10-25 02:00:01 CET"},
        {1, 10, 25, 2, 30, 0, 0, "2026-10-25 03:00:01 CET"},
        {2, 10, 25, 1, 10, 0, -1, "2026-10-25 04:00:01 CET"},
    };
    // A time on a boundary waits for the next one: item 0 at 12:20:00 is due at 12:40:01, not at
    // 12:20:01.
    for (const Case& c : cases) {
        at(2026, c.month, c.day, c.hour, c.minute, c.second, c.isdst);
        EXPECT_EQ(LocalText(NextLogTime(*ClockTime, LogIntervalOf(c.item))), c.due)
            << c.item << " at " << LocalText(ClockSeconds);
    }
    // Items outside the list of intervals give 0.
    EXPECT_EQ(LogIntervalOf(7), 0);
    EXPECT_EQ(LogIntervalOf(-1), 0);
}

TEST_F(VoyageLogTest, PositionLinesKeepTheirColumnsAndCarryRoundedMinutes)
{
    struct Case {
        double latitude, longitude;
        const char* expected;
    };
    // -33.99999999 rounds to 34°00.000'S rather than 33°60.000'. A zero position is written as S
    // and W. Each "\xB0" stands apart so the hex escape does not take in the digits after it.
    const Case cases[] = {
        {54.5, -5.5, "261211 1407  54\xB0" "30.000'N 005\xB0" "30.000'W   5.2 kt  047.5\xB0\r\n"},
        {0.0, 0.0, "261211 1407  00\xB0" "00.000'S 000\xB0" "00.000'W   5.2 kt  047.5\xB0\r\n"},
        {-33.99999999, 151.2, "261211 1407  34\xB0" "00.000'S 151\xB0" "12.000'E   5.2 kt  047.5\xB0\r\n"},
    };
    OwnShip.positionKnown = true;
    OwnShip.speedOverGround = 5.2f;
    OwnShip.displayCourse = 47.5f;
    for (const Case& c : cases) {
        OwnShip.gpsLatitude = c.latitude;
        OwnShip.gpsLongitude = c.longitude;
        const std::string line = PositionLogLine();
        EXPECT_EQ(line, c.expected);
        // The log-to-route reader finds its marks at fixed columns.
        ASSERT_GE(line.size(), 37u);
        EXPECT_EQ(uint8_t(line[15]), 0xB0);
        EXPECT_EQ(line[22], '\'');
        EXPECT_EQ(uint8_t(line[28]), 0xB0);
        EXPECT_EQ(line[35], '\'');
    }
    EXPECT_EQ(PositionLogName(), "261211.txt");
}

// A due time writes a line only when the vessel moved more than 0.5 NM; a line that cannot be
// written leaves the last logged position where it was and is reported once.
TEST_F(VoyageLogTest, TheLogWritesWhenDueAndMovedAndKeepsItsPlaceOnAFailedWrite)
{
    logging(54.5);
    SecondTick.lastLoggedPosition = OwnShip.referencePosition;
    LogPositionWhenDue();
    EXPECT_FALSE(std::filesystem::exists(log("261211.txt")));
    // Own ship sits exactly at the last logged position, so nothing is written; the next line is
    // due at the next minute plus one second.
    EXPECT_EQ(SecondTick.nextLogTime, LocalSeconds(2026, 12, 11, 14, 8, 1));

    OwnShip.referencePosition.y = cmgbase::deg2nrm(54.52);  // 1.2 NM on
    LogPositionWhenDue();
    EXPECT_FALSE(std::filesystem::exists(log("261211.txt")));  // not due yet
    at(2026, 12, 11, 14, 8, 1);
    // With the Log folder gone the write fails: the last logged position stays at 54.5 and a
    // single message box is recorded.
    std::filesystem::remove(DataPaths[DataPathLog]);
    LogPositionWhenDue();
    EXPECT_EQ(SecondTick.lastLoggedPosition.y, cmgbase::deg2nrm(54.5));
    EXPECT_EQ(boxes.shown.size(), 1u);
    std::filesystem::create_directories(DataPaths[DataPathLog]);
    at(2026, 12, 11, 14, 9, 1);
    LogPositionWhenDue();
    EXPECT_EQ(SecondTick.lastLoggedPosition.y, cmgbase::deg2nrm(54.52));
    // The 56 bytes are one line: 13 for the stamp, 11 for the latitude, a space, 12 for the
    // longitude, 9 for the speed, 8 for the course and 2 for CR LF.
    EXPECT_EQ(Contents(log("261211.txt")).size(), 56u);
    StartupDone = false;
}

// A note typed into the day's log in the text editor and saved without a final Enter stays when
// the tick logs the next position, and so does one in the AIS event log at its next event.
TEST_F(VoyageLogTest, ANoteSavedWithoutItsLineEndOutlivesTheNextLine)
{
    logging(54.52);
    SecondTick.lastLoggedPosition = {cmgbase::deg2nrm(10.0), cmgbase::deg2nrm(54.5)};
    // Writes one line directly, so both files exist before the editor opens them.
    ASSERT_TRUE(WritePositionLog());
    WriteAisEventLog(0, AisLogAllLost);
    const std::string positions = Contents(log("261211.txt"));
    const std::string events = Contents(log("ais.log"));

    TDlgFileEdit editor;
    // Each log is opened in the editor, given a note at its very end with no line end, and saved
    // with OK.
    for (const std::string name : {"261211.txt", "ais.log"}) {
        EditFilePath = log(name);
        editor.show();
        QTextCursor cursor = editor.Memo->textCursor();
        cursor.movePosition(QTextCursor::End);
        editor.Memo->setTextCursor(cursor);
        editor.Memo->insertPlainText("Pilot on board");
        editor.OKBtn->click();
    }
    EditFilePath.clear();
    ASSERT_EQ(Contents(log("261211.txt")), positions + "Pilot on board");

    LogPositionWhenDue();
    WriteAisEventLog(0, AisLogAllLost);
    // The note is ended with CR LF before the new line is added, so the new position line starts
    // 16 bytes in: 14 for the note and 2 for the line end.
    const std::string position = Contents(log("261211.txt")).substr(positions.size());
    EXPECT_EQ(position.substr(0, 16), "Pilot on board\r\n");
    EXPECT_EQ(position.substr(16), PositionLogLine());
    EXPECT_EQ(Contents(log("ais.log")), events + "Pilot on board\r\nAll target info lost !!\r\n");
    StartupDone = false;
}

TEST_F(VoyageLogTest, TheAisFilesAsBytes)
{
    // ClockTime is set by at() in SetUp; without it the time stamps below cannot be checked.
    if (!ClockTime)
        FAIL();
    // The first event makes the file with its header; "all lost" has no time.
    TargetRecord& t = ClaimTarget(3, 211234567, TargetAisPosition);
    // The event log writes the semicolon as it is, while the export below writes it as a comma so
    // the name cannot split the semicolon-separated fields.
    std::strcpy(t.staticData.name, "NORDIC;STAR");
    std::strcpy(t.staticData.callSign, "DABC");
    std::strcpy(t.staticData.destination, "KIEL");
    t.staticData.shipType = 70;
    t.staticData.imoNumber = 1234567;
    // The export gives length as A+B = 120 and beam as C+D = 18, and shows the draught of 65
    // decimetres as 6.5.
    t.staticData.dimensionA = 100;
    t.staticData.dimensionB = 20;
    t.staticData.dimensionC = 10;
    t.staticData.dimensionD = 8;
    t.staticData.draughtDecimetres = 65;
    t.staticData.etaMonth = 12;
    t.staticData.etaDay = 24;
    t.staticData.etaHour = 6;
    t.staticData.etaMinute = 30;
    t.dynamic.mmsi = 211234567;
    // Tenths are shown with one decimal: 123 is 12.3 kt and 2705 is 270.5°.
    t.dynamic.sogTenths = 123;
    t.dynamic.cogTenths = 2705;
    t.dynamic.trueHeading = 271;
    t.dynamic.rateOfTurn = -5;
    t.dynamic.navigationStatus = 0;
    t.positionX = cmgbase::deg2nrm(-5.5);
    t.positionY = cmgbase::deg2nrm(54.5);
    // Events carry the clock's time as day/month-year hour:minute, here 11/12-26 14:07.
    WriteAisEventLog(3, AisLogEnter, "Fehmarn Belt");
    WriteAisEventLog(3, AisLogLost);
    WriteAisEventLog(0, AisLogAllLost);
    EXPECT_EQ(Contents(log("ais.log")),
              "Ship                 call  type destination         speed status                guardzone\r\n\r\n"
              "NORDIC;STAR          DABC    70 KIEL                 12.3 ENTER 11/12-26 14:07  Fehmarn Belt\r\n"
              "NORDIC;STAR          DABC    70 KIEL                 12.3 LOST  11/12-26 14:07\r\n"
              "All target info lost !!\r\n");

    const std::string header =
        "Ship;Call.;MMSI;IMO;Type;Status;Length;Beam;Drgt.;Dest.;Eta;time;Lat.;Lon.;Spd.;Crs.;Hdg;Rot\r\n";
    ASSERT_TRUE(ExportAisTargets());
    EXPECT_EQ(Contents(log("ais.sdv")),
              header + "NORDIC,STAR;DABC;211234567;1234567;70;0;120;18;6.5;KIEL;12.24;06:30; 54\xB0" "30.000'N;"
                       "  5\xB0" "30.000'W;12.3;270.5;271;-5\r\n");
    // With the target table empty, the export holds only its header line.
    ResetTargetTable();
    ASSERT_TRUE(ExportAisTargets());
    EXPECT_EQ(Contents(log("ais.sdv")), header);
}

TEST_F(VoyageLogTest, TheRoutePrintWithoutNamesEndsItsLastWaypointBare)
{
    // These print as 10.0 kt, a 0.25 lane and a 0.10 turn. At 10 kt, the 12 NM leg takes 1h.12m.,
    // and the total of 1h.42m. adds the 30-minute delay.
    SetupParameters.DefaultRouteSpeed = 100;
    SetupParameters.DefaultLane = 25;
    SetupParameters.DefaultTurnRadius = 10;
    ClearRouteTable();
    RouteName[0] = SecondRouteName[0] = '\0';  // a route picked by an earlier test leaves its names
    RouteTable[0].position = cmgbase::GeoPoint{cmgbase::deg2nrm(10.0), cmgbase::deg2nrm(54.5)};
    RouteTable[0].legDistance = 12.0f;
    RouteTable[0].legBearing = 90.0f;
    RouteTable[0].stopMinutes = 30;
    // 0.345° of longitude is 20.700 minutes.
    RouteTable[1].position = cmgbase::GeoPoint{cmgbase::deg2nrm(10.345), cmgbase::deg2nrm(54.5)};
    RouteTable[1].setName("Kiel light");
    WaypointCount = 2;
    RouteId = 0;
    RouteEditMode = RouteShown;
    // RouteId 0 is refused as a route that is not stored, and WriteRouteText returns false.
    EXPECT_FALSE(WriteRouteText());  // not a stored route
    RouteId = 12;
    ASSERT_TRUE(WriteRouteText());
    const std::string text = Contents(log("route.txt"));
    // The comparison starts at the first line end, so the first line is not checked. The last
    // waypoint prints only its position, with its name on the line above.
    EXPECT_EQ(text.substr(text.find("\r\n")),
              "\r\n\r\nWP    Lat.          Lon.          Dist.   Brg.    Spd.   Lane   Turn  Delay  Leg time\r\n"
              "001:  54\xB0" "30.000'N   10\xB0" "00.000'E    12.0   090.0\xB0  10.0   0.25   0.10    30   1h.12m.\r\n"
              "Kiel light\r\n"
              "002:  54\xB0" "30.000'N   10\xB0" "20.700'E\r\n\r\n"
              "Total:                             12.0 Nm                                   1h.42m.\r\n");
    // Clears the route globals so later tests do not see this route as shown.
    RouteId = 0;
    RouteEditMode = 0;
}

}  // namespace
