// The place the last run left the ship, restored by the real start-up from the track ring of
// dta.res: the position log measures the first move from there and the track goes on from
// there, so a ship that has not moved since the restart writes no log line and no track sample.

#include "StartedProgram.h"

#include "app/window/TForm1.h"
#include "app/window/TickClock.h"
#include "frame/SetupParameters.h"
#include "frame/SharedTables.h"
#include "platform/geodesy/NormalisedCoordinates.h"
#include "platform/system/SystemClock.h"
#include "sensors/OwnShipState.h"
#include "sensors/SensorInput.h"
#include "userdata/TrackState.h"

#include <chrono>
#include <filesystem>
#include <fstream>

namespace {

using namespace std::chrono_literals;

constexpr double Latitude = -32.4855;
constexpr double Longitude = 60.915;
constexpr int LastSlot = 41;

class StartPositionTest : public GpsTimeProgramTest {
protected:
    // dta.res of a run that ended with the ship at (Latitude, Longitude) heading 90 degrees, the
    // position log on with a one-minute interval.
    void writeLastRun()
    {
        SetupParametersRecord record{};
        TrackSample& last = record.TrackRing[LastSlot];
        last.latitude = Latitude;
        last.longitude = Longitude;
        last.chartX = cmgbase::deg2nrm(Longitude);
        last.chartY = cmgbase::deg2nrm(Latitude);
        last.courseOverGround = 900;
        last.speedOverGround = 50;
        record.TrackIndex = LastSlot + 1;
        record.PositionLogOn = 1;
        record.LogInterval = 3;  // "1 min"
        std::ofstream(folder / "dta.res", std::ios::binary)
            .write(reinterpret_cast<const char*>(&record), sizeof record);
    }

    static std::string Fix(const char* time)
    {
        return Nmea(std::string("$GPRMC,") + time + ",A,3229.130,S,06054.900,E,0.0,90.0,,,");
    }

    static bool LogWritten()
    {
        std::error_code ignored;
        for (const auto& entry : std::filesystem::directory_iterator(DataPaths[DataPathLog], ignored))
            if (entry.path().extension() == ".txt")
                return true;
        return false;
    }
};

TEST_F(StartPositionTest, AShipThatHasNotMovedSinceTheRestartWritesNoLogLineAndNoTrackSample)
{
    writeLastRun();
    startWithCom2("[PortActive]\n2=1\n");
    const cmgbase::GeoPoint start{cmgbase::deg2nrm(Longitude), cmgbase::deg2nrm(Latitude)};
    EXPECT_EQ(OwnShip.referencePosition, start);
    ASSERT_TRUE(TrackLastSample.known);
    EXPECT_EQ(TrackLastSample.position, start);
    EXPECT_FLOAT_EQ(TrackLastSample.course, 90.0f);

    // The ship lies where it lay: fixes there, and the log falls due minute after minute.
    platform::ClockTime now(std::chrono::seconds(1796860800 + 12 * 3600 + 30 * 60));
    SetTickClock([&now] { return now; });
    for (const char* time : {"123000", "123001", "123002"}) {
        gps.send(Fix(time));
        ASSERT_TRUE(PseudoTerminal::waitFor(ComPorts[1], int(Fix(time).size())));
        form->Timer1Timer();
    }
    for (int second = 0; second < 130; ++second) {
        now += 1s;
        form->Timer2Timer();
    }
    EXPECT_FALSE(LogWritten());
    EXPECT_EQ(Value(SetupParameters.TrackIndex), LastSlot + 1) << "no sample of a ship that lay still";
}

}  // namespace
