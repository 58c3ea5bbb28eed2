// The own-ship handlers: the fix chain and its checks, source rules, the clock, heading, depth,
// wind, datum, AIS notices and received routes.

#include "frame/PortSettings.h"
#include "platform/geodesy/NormalisedCoordinates.h"
#include "platform/system/SystemClock.h"
#include "sensors/OwnShipState.h"
#include "sensors/ReceivedRoute.h"
#include "sensors/SensorHooks.h"
#include "sensors/SensorInput.h"
#include "sensors/SensorSettings.h"
#include "sensors/SensorTestSupport.h"
#include "sensors/SentenceHandlers.h"
#include "sensors/SentenceParser.h"

#include <ctime>
#include <functional>
#include <string>

namespace {

class HandlerTest : public SensorTest {
protected:
    // Two RMCs: the first is only remembered, the second commits.
    int32_t TwoRmc(const std::string& position, const std::string& status = "A")
    {
        // Both sentences share the position and status and differ only in time, 120001 then
        // 120002, so the second is a later fix of the same place. Only the second result is
        // returned, since the first is expected to yield 0.
        Feed(0, Nmea("$GPRMC,120001," + status + "," + position + ",012.0,024.9,,,"));
        return Feed(0, Nmea("$GPRMC,120002," + status + "," + position + ",012.0,024.9,,,"));
    }

    // Sets the program's clock (refused as for an ordinary user, so kept as a correction).
    void SetPcClock(int year, int month, int day, int hour, int minute, int second)
    {
        // Zero-initialising the tm leaves the unset fields, such as tm_isdst, at 0. Year and month
        // are shifted to the tm bases, so 2026-03-11 becomes tm_year 126 and tm_mon 2.
        std::tm t{};
        t.tm_year = year - 1900;
        t.tm_mon = month - 1;
        t.tm_mday = day;
        t.tm_hour = hour;
        t.tm_min = minute;
        t.tm_sec = second;
        // timegm reads the fields as UTC, the same zone ClockFields reads back with gmtime_r, so
        // the hours compared in the tests are not moved by the local zone. Clearing clockSettings
        // afterwards starts the record empty, so a test sees only the settings made after this
        // point.
        platform::SetClock(std::chrono::system_clock::from_time_t(timegm(&t)));
        clockSettings.clear();
    }

    static std::tm ClockFields(platform::ClockTime time)
    {
        // Breaks a recorded clock time back into UTC fields, matching the timegm used by
        // SetPcClock.
        const std::time_t t = std::chrono::system_clock::to_time_t(time);
        std::tm fields{};
        gmtime_r(&t, &fields);
        return fields;
    }
};

TEST_F(HandlerTest, FirstFixIsRememberedTheSecondCommitted)
{
    // The first RMC returns 0 and leaves the latitude at 0, so a lone sentence is not yet a fix.
    // The second carries S and W, and the negative values that follow show that the committed
    // position is that of the second sentence, not the remembered one.
    EXPECT_EQ(Feed(0, Nmea("$GPRMC,120001,A,5422.2720,N,01010.4040,E,012.0,024.9,,,")), 0);
    EXPECT_DOUBLE_EQ(OwnShip.gpsLatitude, 0.0);
    EXPECT_EQ(Feed(0, Nmea("$GPRMC,120002,A,5422.2720,S,01010.4040,W,012.0,024.9,,,")),
              ParseFix);
    // The expectation divides the float literal 22.2720f, so it is compared with minutes held at
    // float precision. 54 + 22.2720 / 60 is about 54.3712, negated for the southern hemisphere.
    EXPECT_DOUBLE_EQ(OwnShip.gpsLatitude, -(54.0 + 22.2720f / 60.0));
    EXPECT_DOUBLE_EQ(OwnShip.gpsLongitude, -(10.0 + 10.4040f / 60.0));
    EXPECT_FLOAT_EQ(OwnShip.speedOverGround, 12.0f);
    EXPECT_EQ(OwnShip.latitudeHemisphere, 'S');
    // The whole seconds come from the time field 120002 of the committing sentence.
    EXPECT_EQ(OwnShip.gpsWholeSeconds, 2);
}

TEST_F(HandlerTest, PositionsOutOfRangeOrFlaggedInvalidAreNotCommitted)
{
    const struct {
        const char* name;
        const char* position;
        const char* status;
    } refused[] = {
        {"latitude 86", "8600.000,N,01010.4040,E", "A"},
        {"zero position", "0000.000,N,00000.000,E", "A"},
        {"latitude minutes 75", "4875.000,N,01010.4040,E", "A"},
        {"longitude minutes 60", "4810.000,N,01060.0000,E", "A"},
        {"longitude beyond 180", "4810.000,N,18030.0000,E", "A"},
        {"status V", "5422.2720,N,01010.4040,E", "V"},
    };
    for (const auto& r : refused) {
        SCOPED_TRACE(r.name);
        // Each case starts from a reset, so a fix from an earlier case cannot make the first RMC
        // of this one commit. The cases mark the bounds: 75 minutes and even exactly 60 minutes
        // are refused, 180 degrees 30 minutes exceeds 180, and latitude 86, an all-zero position
        // and status V are refused as well.
        ResetSensorSide();
        EXPECT_EQ(TwoRmc(r.position, r.status), 0);
        EXPECT_DOUBLE_EQ(OwnShip.gpsLatitude, 0.0);
        EXPECT_FALSE(OwnShip.positionKnown);
    }
}

TEST_F(HandlerTest, GgaQualityZeroAndGllStatusVCommitNothing)
{
    const std::string vtg = Nmea("$GPVTG,024.9,T,027.6,M,12.0,N,22.2,K,A");
    for (const char* quality : {"0", "1"}) {
        SCOPED_TRACE(quality);
        ResetSensorSide();
        for (const char* time : {"120001", "120002"}) {
            // Each pass interleaves a GGA with a VTG at two times before the third GGA. The same
            // sequence is tried with quality 0 and quality 1, so only the quality decides the
            // result.
            Feed(0, Nmea(std::string("$GPGGA,") + time + ",5422.2720,N,01010.4040,E," + quality +
                         ",09,0.9,12.3,M,38.0,M,,"));
            Feed(0, vtg);
        }
        const int32_t result = Feed(0, Nmea(std::string("$GPGGA,120003,5422.2720,N,01010.4040,E,") +
                                            quality + ",09,0.9,12.3,M,38.0,M,,"));
        // Quality 1 commits at the third GGA; quality 0 commits nothing, however many sentences
        // arrive.
        EXPECT_EQ(result, quality[0] == '1' ? ParseFix : 0);
    }
    ResetSensorSide();
    // vtgSeen is set directly instead of feeding a VTG, so the GLL sentences below are judged
    // alone.
    OwnShip.vtgSeen = true;
    Feed(0, Nmea("$GPGLL,5422.2720,N,01010.4040,E,120001,V"));
    // Two V sentences leave the quality at 0 and are not even remembered as a first fix. The next
    // A sentence still returns 0, and only the second A commits.
    EXPECT_EQ(Feed(0, Nmea("$GPGLL,5422.2720,N,01010.4040,E,120002,V")), 0);
    EXPECT_EQ(OwnShip.gpsQuality, 0);
    EXPECT_EQ(Feed(0, Nmea("$GPGLL,5422.2720,N,01010.4040,E,120003,A")), 0);  // first fix
    EXPECT_EQ(Feed(0, Nmea("$GPGLL,5422.2720,N,01010.4040,E,120004,A")), ParseFix);
}

TEST_F(HandlerTest, OutputPositionComesOnlyFromCommittedFixes)
{
    SensorSetup.acceptRoutes = true;
    // A committed fix at 54 22.2720 N 10 10.4040 E is followed by a waypoint, a quality 2 GGA at
    // another place on port 3 and a heading. None of these may move the output position fields
    // checked below.
    TwoRmc("5422.2720,N,01010.4040,E");
    Feed(0, Nmea("$GPWPL,1000.000,S,02000.000,W,12"));  // a received waypoint
    Feed(3, Nmea("$GPGGA,120003,3000.000,N,04000.000,E,2,09,0.9,12.3,M,38.0,M,,"));  // a second receiver
    Feed(0, Nmea("$GPHDT,123.0,T"));
    EXPECT_EQ(OwnShip.latitudeDegrees, 54);
    EXPECT_FLOAT_EQ(OwnShip.latitudeMinutes, 22.2720f);
    EXPECT_EQ(OwnShip.latitudeHemisphere, 'N');
    EXPECT_EQ(OwnShip.longitudeDegrees, 10);
    EXPECT_EQ(OwnShip.longitudeHemisphere, 'E');
    // The waypoint is still taken into the received table under its number 12, even though it
    // leaves the position untouched.
    EXPECT_TRUE(ReceivedRoutes.received[12]);
}

TEST_F(HandlerTest, BetterReceiverOnAnyPortRequestsTheSwitch)
{
    for (int port : {3, 10, 11, TcpPort}) {
        SCOPED_TRACE(port);
        // Reset per port, so the switch request of one pass does not carry into the next.
        ResetSensorSide();
        TwoRmc("5422.2720,N,01010.4040,E");
        Feed(port, Nmea("$GPGGA,120003,5422.2720,N,01010.4040,E,2,09,0.9,12.3,M,38.0,M,,"));
        // A pending switch is kept as a negative timeout counter, from which GpsSwitchRequestPort
        // recovers the requesting port.
        EXPECT_LT(OwnShip.positionTimeoutCounter, 0);
        EXPECT_EQ(GpsSwitchRequestPort(OwnShip.positionTimeoutCounter), port);
        EXPECT_EQ(OwnShip.gpsQuality, 2);
        // No fix is committed while the switch is pending.
        EXPECT_EQ(Feed(0, Nmea("$GPRMC,120004,A,5422.2720,N,01010.4040,E,012.0,024.9,,,")), 0);
    }
    // Non-negative counters such as 0 and 6 decode to -1, meaning no switch is pending.
    EXPECT_EQ(GpsSwitchRequestPort(0), -1);
    EXPECT_EQ(GpsSwitchRequestPort(6), -1);
}

TEST_F(HandlerTest, VtgMagneticCourseIsMadeTrueWithTheVariation)
{
    OwnShip.ggaSeen = true;
    SensorSetup.magneticVariation = 30;  // 3 degrees west: magnetic reads 3 more than true
    // The true course field of each VTG is empty, so the course must come from the magnetic field:
    // 100 magnetic less 3 gives 97.
    Feed(0, Nmea("$GPVTG,,T,100.0,M,5.0,N,9.3,K"));
    EXPECT_FLOAT_EQ(OwnShip.courseOverGround, 97.0f);
    SensorSetup.magneticVariation = -50;  // 5 degrees east
    // 358 magnetic plus 5 east is 363, which wraps to 3, so the result is kept within 0 to 360.
    Feed(0, Nmea("$GPVTG,,T,358.0,M,5.0,N,9.3,K"));
    EXPECT_FLOAT_EQ(OwnShip.courseOverGround, 3.0f);
    // The other way, true to magnetic, for the autopilot sentences.
    SensorSetup.magneticVariation = 200;
    // A variation of 200 is 20 degrees west on the same scale, so 350 true plus 20 is 370, which
    // wraps to 10. Passing true as the second argument leaves the bearing at 350.
    EXPECT_FLOAT_EQ(NormaliseBearing(350.0f, false), 10.0f);
    EXPECT_FLOAT_EQ(NormaliseBearing(350.0f, true), 350.0f);
}

TEST_F(HandlerTest, GyroHeadingHasTheSayUntilItStops)
{
    // The first heading source, on port 0, holds the heading, and the later HDT from port 1 is
    // ignored while that source lasts.
    Feed(0, Nmea("$HEHDT,100.0,T"));
    Feed(1, Nmea("$INHDT,200.0,T"));
    EXPECT_FLOAT_EQ(OwnShip.heading, 100.0f);
    // Twenty countdowns let the port 0 heading expire. After that hdtSeen is false, and the port 1
    // sentence is accepted and sets the validity back to 20.
    for (int second = 0; second < 20; ++second)
        CountDownSensorTimeouts();
    EXPECT_FALSE(OwnShip.hdtSeen);
    Feed(1, Nmea("$INHDT,200.0,T"));
    EXPECT_FLOAT_EQ(OwnShip.heading, 200.0f);
    EXPECT_EQ(OwnShip.headingValidity, 20);
}

TEST_F(HandlerTest, ValuesOutOfRangeKeepThePreviousValue)
{
    Feed(0, Nmea("$HEHDT,100.0,T"));
    Feed(0, Nmea("$VWVBW,5.0,0.1,A,5.3,0.0,A"));
    Feed(0, Nmea("$WIMWV,045.0,T,10.0,M,A"));
    Feed(0, Nmea("$SDDPT,12.5,0.5"));
    // One countdown brings the heading and depth validity to 19, so a rejected sentence that still
    // refreshed a counter would show up as a change below.
    CountDownSensorTimeouts();
    const struct {
        const char* name;
        std::string sentence;
    } rejected[] = {
        {"heading 400", Nmea("$HEHDT,400.0,T")},
        {"heading -5", Nmea("$HEHDT,-5.0,T")},
        {"water speed -3", Nmea("$VWVBW,-3.0,0.1,A,5.3,0.0,A")},
        {"wind angle 400", Nmea("$WIMWV,400.0,T,10.0,M,A")},
        {"wind speed -1", Nmea("$WIMWV,045.0,T,-1.0,M,A")},
        {"relative wind angle 200", Nmea("$IIVWR,200.0,L,10.0,N,5.1,M,18.5,K")},
        {"negative depth", Nmea("$SDDPT,-4.0,0.5")},
        {"depth beyond any sea", Nmea("$SDDPT,99999.0,0.5")},
    };
    // No refused sentence may change a value or refresh a counter. The depth of 13 is the DPT
    // reading 12.5 plus its 0.5 offset from the first feed.
    for (const auto& r : rejected) {
        SCOPED_TRACE(r.name);
        Feed(0, r.sentence);
        EXPECT_FLOAT_EQ(OwnShip.heading, 100.0f);
        EXPECT_EQ(OwnShip.headingValidity, 19);
        EXPECT_FLOAT_EQ(OwnShip.speedThroughWater, 5.0f);
        EXPECT_FLOAT_EQ(OwnShip.windSpeed, 10.0f);
        EXPECT_FLOAT_EQ(OwnShip.windDirection, 45.0f);
        EXPECT_FLOAT_EQ(OwnShip.depth, 13.0f);
        EXPECT_EQ(OwnShip.depthValidity, 19);
    }
}

TEST_F(HandlerTest, TrueWindFromRelativeWindUnderWay)
{
    // Own speed is given in knots: 10 / 0.5144 knots is 10 m/s, and with the display course at 90
    // the ship moves east.
    OwnShip.displayCourse = 90.0f;
    OwnShip.speedOverGround = 10.0f / 0.5144f;  // 10 m/s east
    Feed(0, Nmea("$WIMWV,000.0,R,10.0,M,A"));    // head wind of the ship's own speed
    EXPECT_NEAR(OwnShip.windSpeed, 10.0f, 1e-4);  // the speed is kept when the two cancel
    EXPECT_NEAR(OwnShip.windDirection, 270.0f, 1e-3);
    // Worked: the apparent wind comes from 90 + 45 = 135 and blows 10 m/s west and 10 m/s north.
    // Removing the 10 m/s westward flow caused by the ship's own motion leaves 10 m/s blowing
    // north, which is a wind from 180.
    Feed(0, Nmea("$WIMWV,045.0,R,14.142136,M,A"));  // apparent from the south-east: true south
    EXPECT_NEAR(OwnShip.windSpeed, 10.0f, 1e-3);
    EXPECT_NEAR(OwnShip.windDirection, 180.0f, 1e-3);
}

TEST_F(HandlerTest, DepthIsShownEvenWhenTheRecorderRejectsIt)
{
    // With depthSurface 0, the shown depths below equal the DBT metres as sent.
    SensorSetup.depthSurface = 0;
    Feed(0, Nmea("$SDDBT,,f,0.6,M,,F"));  // below 1 m: not recorded, still shown
    EXPECT_FLOAT_EQ(OwnShip.depth, 0.6f);
    // Three steady readings of 30 m build a history before the jump to 12.
    for (const char* metres : {"30.0", "30.0", "30.0"})
        Feed(0, Nmea(std::string("$SDDBT,,f,") + metres + ",M,,F"));
    Feed(0, Nmea("$SDDBT,,f,12.0,M,,F"));  // a sudden shoaling: shown at once
    EXPECT_FLOAT_EQ(OwnShip.depth, 12.0f);
    // The first history slot does not hold 12, so the recorded history and the shown depth are
    // kept apart.
    EXPECT_FLOAT_EQ(OwnShip.depthHistory[0], 6.0f);
}

TEST_F(HandlerTest, DptIsUsedAgainOnceTheDbtSourceStops)
{
    // A DBT on port 0 comes first, so the DPT from port 1 is ignored and the depth stays at 20.
    Feed(0, Nmea("$SDDBT,,f,20.0,M,,F"));
    Feed(1, Nmea("$SDDPT,12.5,0.5"));
    EXPECT_FLOAT_EQ(OwnShip.depth, 20.0f);
    // After twenty countdowns the DBT source has expired, and the same DPT gives 12.5 plus its 0.5
    // offset, which is 13.
    for (int second = 0; second < 20; ++second)
        CountDownSensorTimeouts();
    Feed(1, Nmea("$SDDPT,12.5,0.5"));
    EXPECT_FLOAT_EQ(OwnShip.depth, 13.0f);
}

TEST_F(HandlerTest, DatumSentenceClearsOnlyTheDatumAlarm)
{
    // A heading alarm is raised first, to show that a valid datum sentence leaves an unrelated
    // alarm in place.
    OwnShip.alarmKind = AlarmHeadingLost;
    OwnShip.alarmActive = true;
    Feed(0, Nmea("$GPDTM,W84,,0.0,N,0.0,E,0.0,W84"));
    EXPECT_EQ(OwnShip.alarmKind, AlarmHeadingLost);
    EXPECT_TRUE(OwnShip.alarmActive);
    // A datum other than W84 raises the datum alarm in place of the heading alarm. W84 afterwards
    // clears it and leaves no alarm active.
    Feed(0, Nmea("$GPDTM,999,,0.0,N,0.0,E,0.0,W84"));
    EXPECT_EQ(OwnShip.alarmKind, AlarmDatum);
    Feed(0, Nmea("$GPDTM,W84,,0.0,N,0.0,E,0.0,W84"));
    EXPECT_EQ(OwnShip.alarmKind, AlarmNone);
    EXPECT_FALSE(OwnShip.alarmActive);
}

TEST_F(HandlerTest, OnlyFailedAisAcknowledgementsAreShown)
{
    SensorSetup.aisWarnings = true;
    std::vector<platform::MessageBoxRequest> shown;
    // The notice hook records instead of showing, so the test can count the notices and read them.
    SensorHook.showNotice = [&shown](const platform::MessageBoxRequest& r) { shown.push_back(r); };
    for (int type = 0; type <= 4; ++type) {
        const std::string abk = Nmea("$AIABK,211234560,A,12,1," + std::to_string(type));
        AppendTcpInput(abk.data(), abk.size());
        // Each sentence goes through the TCP input, and the loop drains that input until
        // ReadTcpInput reports nothing more.
        while (ReadTcpInput()) {
        }
    }
    // Of the five acknowledgement types 0 to 4, exactly two produce a notice, and the first
    // carries the MMSI from the sentence.
    ASSERT_EQ(shown.size(), 2u);
    EXPECT_EQ(shown[0].text, "to MMSI 211234560 unsuccessful");
    EXPECT_EQ(shown[0].caption, "Send AIS message");
    EXPECT_EQ(shown[0].icon, platform::MsgIcon::Exclamation);
}

TEST_F(HandlerTest, AisAlarmTextIsShownReadable)
{
    SensorSetup.aisWarnings = true;
    std::string text;
    int beeps = 0;
    SensorHook.showAisAlarm = [&text](const std::string& t) { text = t; };
    // Only beeps of 880 Hz lasting 50 ms are counted.
    SensorHook.beep = [&beeps](int32_t hertz, int32_t ms) { beeps += hertz == 880 && ms == 50; };
    Feed(0, Nmea("$AIALR,120000.00,7,A,V,AIS: antenna VSWR exceeds limit"));
    EXPECT_EQ(text, "AIS: antenna VSWR exceeds limit");
    EXPECT_EQ(beeps, 1);
    Feed(0, Nmea("$AIALR,120001.00,8,A,V,second"));  // one alarm pending at a time
    // Alarm 7 stays pending, so alarm 8 neither replaces it nor beeps again.
    EXPECT_EQ(OwnShip.pendingAisAlarm, 7);
    Feed(10, Nmea("$AIALR,120001.00,9,A,V,other"));  // not from COM11
    EXPECT_EQ(beeps, 1);
}

TEST_F(HandlerTest, ReceivedRouteKeepsItsWaypointOrderAndParts)
{
    SensorSetup.acceptRoutes = true;
    std::vector<ReceivedWaypoint> route;
    SensorHook.receivedRoute = [&route](const std::vector<ReceivedWaypoint>& r) { route = r; };
    // Waypoints 1 to 4 lie at 54 degrees 11 to 14 minutes north, so each id can be told by its
    // latitude.
    for (int n = 1; n <= 4; ++n)
        Feed(0, Nmea("$GPWPL,54" + std::to_string(10 + n) + ".000,N,01010.000,E," +
                     std::to_string(n)));
    // A single-sentence route lists 2, 3 and 1, and the delivered route keeps that order rather
    // than the order of the numbers.
    Feed(0, Nmea("$GPRTE,1,1,c,R1,2,3,1"));
    ASSERT_EQ(route.size(), 3u);
    EXPECT_EQ(route[0].id, 2);
    EXPECT_EQ(route[1].id, 3);
    EXPECT_EQ(route[2].id, 1);
    // Waypoint 1 lies at 54 degrees 11 minutes, compared in the normalised units of deg2nrm.
    EXPECT_EQ(route[2].position.y, cmgbase::deg2nrm(54.0 + 11.0 / 60.0));

    // The two parts of route R2 are joined into one route of 4, 3, 2, 1.
    Feed(0, Nmea("$GPRTE,2,1,c,R2,4,3"));
    Feed(0, Nmea("$GPRTE,2,2,c,R2,2,1"));
    ASSERT_EQ(route.size(), 4u);
    EXPECT_EQ(route[3].id, 1);
    Feed(0, Nmea("$GPRTE,3,2,c,R3,4"));  // a later part without its start changes nothing
    EXPECT_EQ(route.size(), 4u);

    route.clear();
    // With the editing gate returning true, even a complete route is not delivered.
    SensorHook.routeEditing = [] { return true; };
    Feed(0, Nmea("$GPRTE,1,1,c,R1,2,3,1"));
    EXPECT_TRUE(route.empty());
}

// The route table takes the output lock, so the route work of a chunk waits until the parser has
// released it; the editing gate is asked once for the chunk, before the lock is taken.
TEST_F(HandlerTest, ReceivedRouteWorkRunsAfterTheChunkWithTheLockReleased)
{
    SensorSetup.acceptRoutes = true;
    std::vector<std::string> calls;
    // Every hook call checks that the output lock is free and then takes it, as the route table
    // does, so a call made under the parser's lock would fail the check.
    const auto record = [&calls](const std::string& call) {
        EXPECT_FALSE(ComOutStateLock.heldByThisThread()) << call;
        const std::lock_guard lock(ComOutStateLock);  // as the route table does
        calls.push_back(call);
    };
    SensorHook.storeRouteEntry = [&record](int32_t n, cmgbase::GeoPoint) {
        record("waypoint " + std::to_string(n));
    };
    SensorHook.receivedRoute = [&record](const std::vector<ReceivedWaypoint>& route) {
        record("route of " + std::to_string(route.size()));
    };
    int gateReads = 0;
    SensorHook.routeEditing = [&gateReads] {
        EXPECT_FALSE(ComOutStateLock.heldByThisThread());
        ++gateReads;
        return false;
    };

    // One chunk of five sentences. The first part of R1 delivers a route of one waypoint and the
    // second part a route of two, and the calls keep the order of the sentences.
    Feed(0, Nmea("$GPWPL,5411.000,N,01010.000,E,1") + Nmea("$GPWPL,5412.000,N,01010.000,E,2") +
                Nmea("$GPRTE,2,1,c,R1,2") + Nmea("$GPRTE,2,2,c,R1,1") +
                Nmea("$GPWPL,5413.000,N,01010.000,E,3"));
    // The gate is read once for the whole chunk, not once per route sentence.
    EXPECT_EQ(gateReads, 1);
    EXPECT_EQ(calls, (std::vector<std::string>{"waypoint 1", "waypoint 2", "route of 1",
                                               "route of 2", "waypoint 3"}));
    EXPECT_FALSE(ComOutStateLock.heldByThisThread());
}

// Only the letter 'H' of the sentence itself makes the marker bearing relative to the heading;
// an empty or missing rotation field is no letter the radar knows, and is a change of rotation.
TEST_F(HandlerTest, RadarMarkerIsHeadUpOnlyWhenTheSentenceSaysH)
{
    const struct {
        const char* name;
        std::string sentence;
        char rotation;
        float bearing;
        bool changed;
    } cases[] = {
        {"head-up", Nmea("$RARSD,0.0,0.0,1.5,45.0,0.0,0.0,0.0,0.0,2.0,120.0,6.0,N,H"), 'H',
         150.0001f, false},
        {"north-up", Nmea("$RARSD,0.0,0.0,1.5,45.0,0.0,0.0,0.0,0.0,2.0,120.0,6.0,N,N"), 'N',
         120.0f, true},
        {"course-up", Nmea("$RARSD,0.0,0.0,1.5,45.0,0.0,0.0,0.0,0.0,2.0,120.0,6.0,N,C"), 'C',
         120.0f, true},
        {"empty before the checksum",
         Nmea("$RARSD,0.0,0.0,1.5,45.0,0.0,0.0,0.0,0.0,2.0,120.0,6.0,N,"), '*', 120.0f, true},
        {"empty, reading 0", Nmea("$RARSD,0.0,0.0,1.5,45.0,0.0,0.0,0.0,0.0,2.0,120.0,6.0,N,,"),
         '0', 120.0f, true},
        {"empty without checksum",
         "$RARSD,0.0,0.0,1.5,45.0,0.0,0.0,0.0,0.0,2.0,120.0,6.0,N,\r\n", '\0', 120.0f, true},
    };
    for (const auto& c : cases) {
        // Each case starts from a fresh own-ship state with range scale 6 and display course 30.
        OwnShip = OwnShipState{};
        OwnShip.radarRangeScale = 6.0f;
        OwnShip.displayCourse = 30.0f;
        Feed(3, c.sentence);
        // The stored rotation is the character found where the rotation letter should stand. For
        // the empty fields that character is '*', '0' or '\0', none of them H.
        EXPECT_EQ(OwnShip.radarRotation, c.rotation) << c.name;
        // Head-up adds the display course: 120 + 30 = 150. Every other rotation keeps the raw 120.
        EXPECT_FLOAT_EQ(OwnShip.markerBearing, c.bearing) << c.name;
        EXPECT_EQ(OwnShip.markerRange, 200) << c.name;
        EXPECT_EQ(OwnShip.radarDisplayChanged, c.changed) << c.name;
        // Only course-up stores the display course as its reference.
        EXPECT_FLOAT_EQ(OwnShip.courseUpReference, c.rotation == 'C' ? 30.0f : 0.0f) << c.name;
    }

    // The true-radar setting keeps even a head-up bearing as it is.
    OwnShip = OwnShipState{};
    OwnShip.displayCourse = 30.0f;
    // trueRadar is set after the cases, so it affects only this last feed.
    SensorSetup.trueRadar = true;
    Feed(3, cases[0].sentence);
    EXPECT_FLOAT_EQ(OwnShip.markerBearing, 120.0f);
}

TEST_F(HandlerTest, ClockIsSetFromGpsTime)
{
    SetPcClock(2026, 3, 11, 14, 0, 10);  // 10 s ahead of the GPS
    Feed(0, Nmea("$GPRMC,140000,A,5422.2720,N,01010.4040,E,012.0,024.9,110326,,"));
    // The PC clock, 10 s ahead, is set back to the GPS time 14:00:00 in one recorded setting.
    ASSERT_EQ(clockSettings.size(), 1u);
    std::tm set = ClockFields(clockSettings[0]);
    EXPECT_EQ(set.tm_hour, 14);
    EXPECT_EQ(set.tm_sec, 0);

    clockSettings.clear();
    SetPcClock(2026, 3, 11, 1, 0, 10);  // at 01:00 the hourly check does not run
    Feed(0, Nmea("$GPRMC,010000,A,5422.2720,N,01010.4040,E,012.0,024.9,110326,,"));
    EXPECT_TRUE(clockSettings.empty());

    SetPcClock(2026, 3, 10, 9, 30, 2);  // a day behind, time close: the date is set
    Feed(0, Nmea("$GPRMC,093001,A,5422.2720,N,01010.4040,E,012.0,024.9,110326,,"));
    ASSERT_EQ(clockSettings.size(), 1u);
    set = ClockFields(clockSettings[0]);
    // The day comes from the RMC date field 110326, and the hour and minute from its time 093001.
    EXPECT_EQ(set.tm_mday, 11);
    EXPECT_EQ(set.tm_hour, 9);
    EXPECT_EQ(set.tm_min, 30);

    clockSettings.clear();
    Feed(0, Nmea("$GPZDA,093005.00,01,02,2040,00,00"));  // after 2037 too
    Feed(0, Nmea("$GPRMC,093005,A,5422.2720,N,01010.4040,E,012.0,024.9,,,"));
    // The RMC has an empty date field, so the year and month come from the earlier ZDA: tm_year
    // 140 is 2040 - 1900, and tm_mon 1 is February.
    ASSERT_EQ(clockSettings.size(), 1u);
    set = ClockFields(clockSettings[0]);
    EXPECT_EQ(set.tm_year, 140);
    EXPECT_EQ(set.tm_mon, 1);
    EXPECT_EQ(ClockFields(platform::ClockNow()).tm_year, 140);  // the program keeps GPS time
}

}  // namespace
