// Route following as an autopilot sees it: GPS fixes go into the started program through the
// GPS's pseudo-terminal, every fix runs the 100 ms tick, and the RMB and APB that the output
// thread sends back on that port are read and compared with GeographicLib.
//
// A recorded voyage along a route off Annapolis (tests/fixtures/nmea/route-voyage.*, made by
// make-route-voyage.py there) carries the cross-track error and its side, the destination, the
// bearing and distance and the arrival tests that the script computed, and switches waypoint
// where route following does. A table of voyages sails routes chosen as the user does (the route
// bar's Select, the list, OK) along their legs and arcs, and a route drawn and one edited while
// the fixes come in.

#include "StartedProgram.h"

#include "CheckoutPaths.h"

#include "app/tools/ShippedSetup.h"
#include "app/window/EditingState.h"
#include "app/window/TForm1.h"
#include "app/window/TickState.h"
#include "chart/ChartLevels.h"
#include "chart/MapView.h"
#include "frame/PortSettings.h"
#include "frame/SetupParameters.h"
#include "platform/geodesy/NormalisedCoordinates.h"
#include "sensors/ComOutThread.h"
#include "sensors/OutputTestSupport.h"
#include "sensors/SensorInput.h"
#include "sensors/SensorSettings.h"
#include "userdata/RouteFollowing.h"
#include "userdata/RouteLegs.h"
#include "userdata/RouteTable.h"
#include "userdata/ObjectFixtures.h"
#include "userdata/RouteTestSupport.h"
#include "userdata/TDbObj.h"
#include "userdata/UserDatabase.h"
#include "userdata/WheelOverPoint.h"

#include <GeographicLib/Geodesic.hpp>
#include <GeographicLib/Rhumb.hpp>

#include <QApplication>
#include <QComboBox>
#include <QFile>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QMouseEvent>
#include <QRadioButton>
#include <QToolBar>
#include <QToolButton>

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <fstream>
#include <map>
#include <mutex>
#include <optional>
#include <sstream>
#include <string>
#include <vector>

namespace {

using namespace std::chrono_literals;

const std::string Fixtures = (checkout::FixturesDir() / "nmea/").string();
constexpr int FixStep = 4;  // every fourth second of the voyage is fed

struct Expected {
    int waypoint = 0;  // route index steered to
    std::optional<double> crossTrack;
    std::optional<double> bearing;
    double distance = 0;
    bool near = false;
    bool abeam = false;
    bool switched = false;
};

std::vector<Expected> ReadExpected()
{
    std::vector<Expected> rows;
    std::ifstream file(Fixtures + "route-voyage.expected");
    for (std::string line; std::getline(file, line);) {
        if (line.empty() || line[0] == '#')
            continue;
        std::istringstream in(line);
        int second = 0, near = 0, abeam = 0, turning = 0, switched = 0;
        std::string crossTrack, bearing;
        Expected row;
        in >> second >> row.waypoint >> crossTrack >> bearing >> row.distance >> near >> abeam >> turning >> switched;
        if (crossTrack != "-")
            row.crossTrack = std::stod(crossTrack);
        if (bearing != "-")
            row.bearing = std::stod(bearing);
        row.near = near;
        row.abeam = abeam;
        row.switched = switched;
        rows.push_back(row);
    }
    return rows;
}

std::vector<std::string> ReadFixes()
{
    std::vector<std::string> fixes;
    std::ifstream file(Fixtures + "route-voyage.nmea", std::ios::binary);
    for (std::string line; std::getline(file, line);)
        if (line.rfind("$GPRMC", 0) == 0)
            fixes.push_back(line + "\n");  // the CR is still there
    return fixes;
}

QJsonArray RouteVoyageWaypoints()
{
    QFile file(QString::fromStdString(Fixtures + "route-voyage.json"));
    EXPECT_TRUE(file.open(QIODevice::ReadOnly));
    return QJsonDocument::fromJson(file.readAll()).object()["waypoints"].toArray();
}

// The route of route-voyage.json in the table, as a route of our own not stored.
void LayRoute()
{
    const QJsonArray waypoints = RouteVoyageWaypoints();
    ASSERT_EQ(waypoints.size(), 5);
    std::vector<WP_typ> entries;
    for (const auto& value : waypoints) {
        const QJsonObject point = value.toObject();
        WP_typ& entry = entries.emplace_back(
            Waypoint(At(point["latitude"].toDouble(), point["longitude"].toDouble())));
        entry.setName(point["name"].toString().toStdString());
    }
    LayRouteToFollow(entries);
}

// The last RMB and the APB sent after it in `text` (each empty until both have come).
struct Guidance {
    std::vector<std::string> rmb;
    std::vector<std::string> apb;
};
Guidance LastGuidance(const std::string& text)
{
    Guidance guidance;
    std::istringstream in(text);
    for (std::string line; std::getline(in, line);) {
        const size_t star = line.find('*');
        const std::string body = line.substr(0, star);
        if (body.rfind("$GPRMB,", 0) == 0) {
            guidance.rmb = Fields(body);
            guidance.apb.clear();
        } else if (body.rfind("$GPAPB,", 0) == 0 && !guidance.rmb.empty()) {
            guidance.apb = Fields(body);
        }
    }
    if (guidance.apb.empty())
        guidance.rmb.clear();
    return guidance;
}

// Reads `terminal` until an RMB and APB pair carries this evaluation's distance and bearing
// (a cycle that ran before the evaluation carries the last one); the text read.
std::string ReadGuidanceOf(const PseudoTerminal& terminal, float distanceToGo, float bearingToSteer)
{
    char range[32], bearing[32];
    std::snprintf(range, sizeof range, "%.2f", double(std::max(distanceToGo, 0.0f)));  // RMB gives no negative range
    std::snprintf(bearing, sizeof bearing, "%.1f", double(bearingToSteer));
    std::string text;
    for (int pieces = 0; pieces < 20; ++pieces) {
        text += ReadLines(terminal, 1, 2s);
        const Guidance guidance = LastGuidance(text);
        if (guidance.rmb.size() > 10 && guidance.rmb[9] == range && guidance.rmb[10] == bearing)
            break;
    }
    return text;
}

double BearingApart(double a, double b)
{
    const double d = std::fmod(std::fabs(a - b), 360.0);
    return d > 180.0 ? 360.0 - d : d;
}

// Positions in degrees, distances in nautical miles, bearings in degrees true, as GeographicLib
// gives them on WGS84.
struct LatLon {
    double lat = 0;
    double lon = 0;
};
constexpr double MetresPerMile = 1852.0;

double Bearing360(double degrees)
{
    degrees = std::fmod(degrees, 360.0);
    return degrees < 0 ? degrees + 360.0 : degrees;
}

// Signed from `from` to `to`, -180 .. 180.
double Turn(double from, double to)
{
    return Bearing360(to - from + 180.0) - 180.0;
}

struct Course {
    double miles = 0;
    double bearing = 0;
};

Course RhumbCourse(const LatLon& a, const LatLon& b)
{
    double metres = 0, azimuth = 0;
    GeographicLib::Rhumb::WGS84().Inverse(a.lat, a.lon, b.lat, b.lon, metres, azimuth);
    return {metres / MetresPerMile, Bearing360(azimuth)};
}

LatLon RhumbAhead(const LatLon& a, double bearing, double miles)
{
    LatLon b;
    GeographicLib::Rhumb::WGS84().Direct(a.lat, a.lon, bearing, miles * MetresPerMile, b.lat, b.lon);
    return b;
}

LatLon Ahead(const LatLon& a, double bearing, double miles)
{
    LatLon b;
    GeographicLib::Geodesic::WGS84().Direct(a.lat, a.lon, bearing, miles * MetresPerMile, b.lat, b.lon);
    return b;
}

LatLon Degrees(const cmgbase::GeoPoint& point)
{
    return {cmgbase::nrm2deg(point.y), cmgbase::nrm2deg(point.x)};
}

cmgbase::GeoPoint Chart(const LatLon& point)
{
    return At(point.lat, point.lon);
}

// A position as NMEA carries it, to 0.0001 minute: "5054.9000,N,03229.1000,W".
std::string NmeaPosition(const LatLon& p)
{
    const auto field = [](double value, int width) {
        const double whole = std::floor(std::fabs(value));
        double minutes = std::round((std::fabs(value) - whole) * 60.0 * 10000.0) / 10000.0;
        char text[32];
        std::snprintf(text, sizeof text, "%0*d%07.4f", width, int(whole), minutes);
        return std::string(text);
    };
    return field(p.lat, 2) + (p.lat < 0 ? ",S," : ",N,") + field(p.lon, 3) + (p.lon < 0 ? ",W" : ",E");
}

// Back from NMEA's degrees and minutes.
double NmeaDegrees(const std::string& value, const std::string& hemisphere)
{
    const double number = std::stod(value);
    const double degrees = std::floor(number / 100.0) + std::fmod(number, 100.0) / 60.0;
    return hemisphere == "S" || hemisphere == "W" ? -degrees : degrees;
}

// One GPS fix of the voyage: where the ship is, heading along `course`.
struct Fix {
    LatLon at;
    double course = 0;
    int leg = -1;         // the waypoint index the ship sails to on a straight stretch, else -1
    double offset = 0;    // nm to starboard of that leg
    double knots = 12.0;
};

constexpr int32_t ChartLevelShowingTheDrawing = 11;  // 1:150000: some 6 nm across
// The own position is the fix moved half a second ahead along the course (the fix's latency).
LatLon OwnPosition(const Fix& fix)
{
    const std::string text = NmeaPosition(fix.at);
    const std::vector<std::string> fields = Fields("$," + text);
    const LatLon received{NmeaDegrees(fields[0], fields[1]), NmeaDegrees(fields[2], fields[3])};
    return Ahead(received, std::round(fix.course * 10.0) / 10.0, fix.knots * 0.5 / 3600.0);
}

std::string Rmc(const Fix& fix, int second)
{
    const int t = 10 * 3600 + second % 50000;
    char body[160];
    std::snprintf(body, sizeof body, "$GPRMC,%02d%02d%02d.00,A,%s,%05.1f,%05.1f,150624,10.9,W,A", t / 3600,
                  t / 60 % 60, t % 60, NmeaPosition(fix.at).c_str(), fix.knots, Bearing360(fix.course));
    return Nmea(body);
}

// The route's legs, their rhumb-line bearings, and where the approach to each waypoint ends: the
// start of the turn of `turnRadius` that touches both legs, or the waypoint itself.
struct Legs {
    std::vector<LatLon> waypoints;
    std::vector<Course> legs;          // leg i from waypoint i to i + 1
    std::vector<double> turnDistance;  // waypoint to where its turn touches the legs
    std::vector<LatLon> approachEnd;

    Legs(std::vector<LatLon> points, double turnRadius, bool turnsComputed) : waypoints(std::move(points))
    {
        const size_t count = waypoints.size();
        for (size_t i = 0; i + 1 < count; ++i)
            legs.push_back(RhumbCourse(waypoints[i], waypoints[i + 1]));
        turnDistance.assign(count, 0.0);
        approachEnd = waypoints;
        for (size_t i = 1; i + 1 < count; ++i) {
            const double change = std::fabs(Turn(legs[i - 1].bearing, legs[i].bearing));
            turnDistance[i] = turnRadius * std::tan(change / 2.0 * M_PI / 180.0);
            if (turnsComputed)
                approachEnd[i] = RhumbAhead(waypoints[i], legs[i - 1].bearing + 180.0, turnDistance[i]);
        }
    }
};

// The ship's fixes `step` nm apart from `startPast` nm along the first leg to `endPast` nm past
// the last waypoint, cutting each corner on an arc of `turnRadius`, and `offset` nm to
// starboard in the middle half of leg `offLeg`. The straight stretches more than `margin` from
// the turns are marked with their leg.
std::vector<Fix> Voyage(const Legs& route, double turnRadius, double step, double startPast, double endPast,
                      int offLeg = -1, double offset = 0, double margin = 0.3)
{
    std::vector<Fix> fixes;
    const size_t legs = route.legs.size();
    for (size_t i = 0; i < legs; ++i) {
        const Course& leg = route.legs[i];
        const double from = i == 0 ? startPast : route.turnDistance[i];
        const double to = leg.miles - route.turnDistance[i + 1] + (i + 1 == legs ? endPast : 0.0);
        for (double s = from; s < to; s += step) {
            double side = 0;
            if (int(i) == offLeg) {
                const double share = s / leg.miles;
                side = offset * std::clamp(std::min((share - 0.25) / 0.1, (0.75 - share) / 0.1), 0.0, 1.0);
            }
            LatLon at = RhumbAhead(route.waypoints[i], leg.bearing, s);
            if (side != 0)
                at = Ahead(at, leg.bearing + 90.0, side);
            const bool straight = s >= from + (i == 0 ? 0.0 : margin) && s <= leg.miles - route.turnDistance[i + 1] - margin;
            fixes.push_back({at, leg.bearing, straight ? int(i) + 1 : -1, side});
        }
        if (i + 1 == legs)
            break;
        // Around the turn's centre, from this leg's end to the next leg's start.
        const double change = Turn(leg.bearing, route.legs[i + 1].bearing);
        const double hand = change > 0 ? 1.0 : -1.0;
        const LatLon end = RhumbAhead(route.waypoints[i], leg.bearing, to);
        const LatLon centre = Ahead(end, leg.bearing + 90.0 * hand, turnRadius);
        const double arc = turnRadius * std::fabs(change) * M_PI / 180.0;
        const int steps = std::max(int(arc / step), 1);
        for (int k = 0; k < steps; ++k) {
            const double turned = change * k / steps;
            fixes.push_back({Ahead(centre, leg.bearing - 90.0 * hand + turned, turnRadius), leg.bearing + turned});
        }
    }
    return fixes;
}

// The last RMB and APB pair read, with what they tell.
struct ReadGuidance {
    std::vector<std::string> rmb;
    std::vector<std::string> apb;
    int destination() const { return std::stoi(rmb[4]); }
    LatLon destinationAt() const { return {NmeaDegrees(rmb[5], rmb[6]), NmeaDegrees(rmb[7], rmb[8])}; }
    // Positive: left of the leg, steer right.
    double crossTrack() const { return std::stod(rmb[1]) * (rmb[2] == "R" ? 1.0 : -1.0); }
};

class RouteVoyageOutputTest : public GpsTimeProgramTest {
protected:
    void SetUp() override
    {
        GpsTimeProgramTest::SetUp();
        // COM2 holds the GPS and so transmits; it sends APB and RMB.
        startWithCom2("[PortActive]\n2=1\n[PortXmit]\nXmit=3\n");
        {
            const std::lock_guard lock(ComOutStateLock);
            SensorSetup.autoGyro = true;  // true bearings
        }
    }

    // The route settings the program ships with, and a data set A of no objects for routes to
    // be stored in and chosen from.
    void UseShippedRouteSettings()
    {
        const SetupParametersRecord shipped = ShippedSetupRecord();
        SetupParameters.WaypointRadius = shipped.WaypointRadius;
        SetupParameters.DefaultTurnRadius = shipped.DefaultTurnRadius;
        SetupParameters.DefaultLane = shipped.DefaultLane;
        SetupParameters.RouteLegs = shipped.RouteLegs;
        SetupParameters.WheelOverDistance = shipped.WheelOverDistance;
        SetupParameters.WheelOverShown = shipped.WheelOverShown;
        SetupParameters.AlarmXte = shipped.AlarmXte;
        SetupParameters.AlarmWp = 0;  // its notice is another test's
        form->ckDbA->setChecked(true);
        ASSERT_TRUE(UserIsam.isStarted());
        ASSERT_EQ(ClearObjectFiles(), platform::isam::Status::Ok);
        DbObj = new TDbObj;
    }

    void TearDown() override
    {
        delete DbObj;
        DbObj = nullptr;
        GpsTimeProgramTest::TearDown();
    }

    static void StoreRoute(int32_t id, const std::vector<LatLon>& waypoints, bool greatCircleFirstLeg = false)
    {
        std::vector<PointRecord> points;
        for (const LatLon& point : waypoints)
            points.push_back(StoredPoint(id, uint16_t(points.size() + 1), Chart(point)));
        if (greatCircleFirstLeg)
            points[0].attributes[RoutePointWord::LegKind] = GreatCircleLeg;
        StoreObject(StoredObject(ObjectType::ROUTE, id, 2, "Voyage " + std::to_string(id)), points);
    }

    // Route, Sel, the route in the list, OK, and OK on the bar: the route is loaded and waits for
    // the tick to start it.
    void ChooseRoute(int32_t id)
    {
        if (form->RouteBar->isHidden())
            form->RouteBtn->click();
        form->btnPickRt->click();
        form->Timer1Timer();  // the redraw asked for lists the routes
        const int entry = DbObj->lbListObj->findData(id);
        ASSERT_GE(entry, 0) << "the sweep lists the route";
        DbObj->lbListObj->setCurrentIndex(entry);
        form->btnRtOk->click();
        form->Timer1Timer();  // the redraw loads the route
        form->btnRtOk->click();
        ASSERT_EQ(RouteStartRequest, 1);
    }

    // A click on the chart where `point` is shown, the chart centred on `centre`.
    void ClickChart(const LatLon& point, const LatLon& centre)
    {
        MainMapView->SetCentre(Chart(centre));
        form->chartLevel = ChartLevelShowingTheDrawing;
        SetChartLevel(*form);
        ScreenPoint pixel{};
        ASSERT_TRUE(MainMapView->GeoToScreen(form->chartRect, Chart(point), pixel));
        const QPointF at(pixel.x, pixel.y);
        ASSERT_TRUE(form->CM93->rect().contains(at.toPoint()));
        for (const QEvent::Type type : {QEvent::MouseButtonPress, QEvent::MouseButtonRelease}) {
            QMouseEvent event(type, at, form->CM93->mapToGlobal(at), Qt::LeftButton,
                              type == QEvent::MouseButtonPress ? Qt::LeftButton : Qt::NoButton, Qt::NoModifier);
            QApplication::sendEvent(form->CM93, &event);
        }
    }

    // The fix into the GPS's port and one 100 ms tick.
    void Feed(const Fix& fix)
    {
        const std::string sentence = Rmc(fix, second_);
        second_ += 10;
        gps.send(sentence);
        ASSERT_TRUE(PseudoTerminal::waitFor(ComPorts[1], int(sentence.size())));
        form->Timer1Timer();
        SignalComOutThread();
    }

    // Feeds the fix and reads back the guidance sent after it was evaluated.
    ReadGuidance Sail(const Fix& fix)
    {
        Feed(fix);
        const Guidance out = LastGuidance(ReadGuidanceOf(gps, DistanceToGo, BearingToSteer));
        return {out.rmb, out.apb};
    }

    // Feeds the fix; what comes back (RMC sent on, which needs its output bit) holds no RMB or APB.
    void SailSilent(const Fix& fix)
    {
        Feed(fix);
        const std::string text = ReadLines(gps, 1, 5s) + ReadFor(gps, 100ms);
        EXPECT_EQ(text.rfind("$GPRMC", 0), 0u) << "the fix was sent on";
        EXPECT_EQ(text.find("$GPRMB"), std::string::npos) << text;
        EXPECT_EQ(text.find("$GPAPB"), std::string::npos) << text;
    }

    int second_ = 0;
};

// What route following must send for a ship at `own` steering to waypoint `to` of `route`: the
// waypoint named, its position, the range and bearing to where its approach ends and the
// cross-track error off the leg that the voyage put the ship.
void ExpectGuidanceTo(const ReadGuidance& out, const Legs& route, size_t to, const LatLon& own,
                      double crossTrack, double radius, double crossTrackTolerance = 0.006)
{
    ASSERT_EQ(out.rmb.size(), 13u);
    ASSERT_EQ(out.apb.size(), 14u);
    ASSERT_EQ(out.destination(), int(to) + 1) << "RMB names the waypoint ahead";
    EXPECT_EQ(std::stoi(out.rmb[3]), int(to));
    EXPECT_EQ(std::stoi(out.apb[9]), int(to) + 1);
    const Course toWaypoint = RhumbCourse(out.destinationAt(), route.waypoints[to]);
    EXPECT_LT(toWaypoint.miles, 0.002) << "RMB gives the waypoint's position";
    const Course ahead = RhumbCourse(own, route.approachEnd[to]);
    EXPECT_NEAR(std::stod(out.rmb[9]), std::max(ahead.miles - radius, 0.0), 0.02);
    const double bearingTolerance = std::max(0.3, 0.003 / (ahead.miles + 0.1) * 180.0 / M_PI);
    EXPECT_LT(BearingApart(std::stod(out.rmb[10]), ahead.bearing), bearingTolerance);
    EXPECT_LT(BearingApart(std::stod(out.apb[10]), ahead.bearing), bearingTolerance);
    EXPECT_EQ(out.apb[11], "T");
    EXPECT_LT(BearingApart(std::stod(out.apb[7]), route.legs[to - 1].bearing), 0.3) << "the leg's bearing";
    EXPECT_NEAR(out.crossTrack(), crossTrack, crossTrackTolerance);
    EXPECT_EQ(std::stod(out.apb[2]), std::fabs(std::stod(out.rmb[1])));
    EXPECT_EQ(out.apb[3], out.rmb[2]);
}

TEST_F(RouteVoyageOutputTest, RmbAndApbFollowTheRecordedVoyage)
{
    const std::vector<Expected> expected = ReadExpected();
    const std::vector<std::string> fixes = ReadFixes();
    std::vector<LatLon> waypoints;
    for (const auto& value : RouteVoyageWaypoints())
        waypoints.push_back({value.toObject()["latitude"].toDouble(), value.toObject()["longitude"].toDouble()});
    ASSERT_EQ(expected.size(), fixes.size());
    ASSERT_GT(fixes.size(), 2000u);

    // The script's assumptions: an arrival radius of 0.1 nm, no turn arcs, true bearings.
    SetupParameters.WaypointRadius = 10;
    SetupParameters.RouteLegs = 0;
    SetupParameters.AlarmWp = SetupParameters.AlarmXte = 0;
    LeaveWheelOverPoint(false, {});
    {
        const std::lock_guard lock(ComOutStateLock);
        SensorSetup.autoGyro = true;
    }

    // The route starts once a fix has given the own position.
    std::map<int, int> firstFedWith;  // waypoint index -> fed second where RMB first names it
    for (size_t second = 0; second < fixes.size(); second += FixStep) {
        SCOPED_TRACE(second);
        gps.send(fixes[second]);
        ASSERT_TRUE(PseudoTerminal::waitFor(ComPorts[1], int(fixes[second].size())));
        form->Timer1Timer();
        if (second == 0) {
            LayRoute();
            continue;
        }
        // The tick wakes the output thread before it evaluates the fix; a second signal makes a
        // cycle run after the evaluation, whose pair is awaited.
        SignalComOutThread();
        const std::string text = ReadGuidanceOf(gps, DistanceToGo, BearingToSteer);
        const Guidance out = LastGuidance(text);
        if (second == 900) {  // off the second leg: the form as an independent parser reads it
            for (const Pynmea2Sentence& parsed : ParseWithPynmea2(text))
                EXPECT_EQ(parsed.error, "") << text;
        }
        ASSERT_EQ(out.rmb.size(), 13u);
        ASSERT_EQ(out.apb.size(), 14u);
        const int destination = std::stoi(out.rmb[4]);
        EXPECT_EQ(destination, CurrentWaypoint + 1) << "RMB names the waypoint route following steers to";
        EXPECT_EQ(std::stoi(out.rmb[3]), destination - 1);
        EXPECT_EQ(std::stoi(out.apb[9]), destination);
        if (!firstFedWith.count(destination - 1))
            firstFedWith[destination - 1] = int(second);
        if (second < 3 * FixStep)
            continue;  // the start: the first evaluation comes after the redraw it asks for

        // Away from a switch the values are the script's.
        const Expected& e = expected[second];
        const bool nearSwitch = [&] {
            for (int d = -FixStep; d <= FixStep; ++d) {
                const int s = int(second) + d;
                if (s >= 0 && size_t(s) < expected.size() &&
                    (expected[size_t(s)].switched || (s > 0 && expected[size_t(s)].waypoint != expected[size_t(s) - 1].waypoint)))
                    return true;
            }
            return false;
        }();
        if (nearSwitch || !e.crossTrack)
            continue;
        EXPECT_EQ(destination, e.waypoint + 1);
        const double crossTrack = std::stod(out.rmb[1]);
        EXPECT_NEAR(crossTrack, std::fabs(*e.crossTrack), 0.006);
        EXPECT_EQ(std::stod(out.apb[2]), crossTrack);
        if (std::fabs(*e.crossTrack) > 0.006) {
            const char* side = *e.crossTrack > 0 ? "R" : "L";  // positive: left of the leg, steer right
            EXPECT_EQ(out.rmb[2], side);
            EXPECT_EQ(out.apb[3], side);
        }
        // While turning onto a leg whose wheel-over point lies ahead (the last leg's is at its end,
        // and the route is drawn), the range runs from the look-ahead point, the arrival radius
        // ahead along the course.
        double distance = std::max(e.distance, 0.0);  // no negative range inside the arrival radius
        if (Turning) {
            const std::vector<std::string> rmc = Fields(fixes[second].substr(0, fixes[second].find('*')));
            const Fix fix{{NmeaDegrees(rmc[2], rmc[3]), NmeaDegrees(rmc[4], rmc[5])}, std::stod(rmc[7]), -1, 0, std::stod(rmc[6])};
            const LatLon lookAhead = Ahead(OwnPosition(fix), fix.course, SetupParameters.WaypointRadius * 0.01);
            distance = RhumbCourse(lookAhead, waypoints[size_t(destination) - 1]).miles;
        }
        EXPECT_NEAR(std::stod(out.rmb[9]), distance, 0.02);
        // 0.3 degrees, or near the waypoint what puts its line 0.003 nm aside.
        const double bearingTolerance = std::max(0.3, 0.003 / (e.distance + 0.1) * 180.0 / M_PI);
        EXPECT_LT(BearingApart(std::stod(out.rmb[10]), *e.bearing), bearingTolerance);
        EXPECT_LT(BearingApart(std::stod(out.apb[10]), *e.bearing), bearingTolerance);
        EXPECT_EQ(out.apb[11], "T");
        EXPECT_EQ(out.rmb[12], e.near || e.abeam ? "A" : "V");
        EXPECT_EQ(out.apb[5], e.near ? "A" : "V");
        EXPECT_EQ(out.apb[6], e.abeam ? "A" : "V");
    }

    // Each switch at the first fed fix at or past the second where the script's geometry first
    // holds, give or take one fed fix.
    for (int waypoint = 2; waypoint <= 4; ++waypoint) {
        SCOPED_TRACE(waypoint);
        int expectedSecond = -1;
        for (size_t s = 0; s < expected.size() && expectedSecond < 0; ++s)
            if (expected[s].waypoint == waypoint)
                expectedSecond = int(s);
        ASSERT_GT(expectedSecond, 0);
        const int fed = (expectedSecond + FixStep - 1) / FixStep * FixStep;
        ASSERT_TRUE(firstFedWith.count(waypoint));
        EXPECT_NEAR(firstFedWith[waypoint], fed, FixStep);
    }
    EXPECT_EQ(CurrentWaypoint, 4);
    EXPECT_EQ(RouteEnded, 1) << "the voyage ends past the last waypoint";
}

}  // namespace

// Six legs off the harbour with course changes of 90, 45, 20, 10 and 4 degrees, each leg 2 nm.
std::vector<LatLon> TurningRoute()
{
    std::vector<LatLon> waypoints{{60.88, -32.52}};
    for (const double bearing : {180.0, 90.0, 135.0, 155.0, 145.0, 149.0})
        waypoints.push_back(RhumbAhead(waypoints.back(), bearing, 2.0));
    return waypoints;
}

// Routes chosen with the route bar and sailed along their legs and arcs, a little off the track
// on the second leg: on every straight stretch RMB and APB name the waypoint ahead and give its
// range, bearing and the cross-track error as GeographicLib finds them; every waypoint is
// reached and switched in turn.
TEST_F(RouteVoyageOutputTest, EachRouteIsSailedWaypointByWaypoint)
{
    struct Case {
        const char* name;
        int16_t routeLegs;          // "Route legs": the turns computed and shown
        int16_t wheelOverDistance;  // hundredths of a nm
    };
    const Case cases[] = {
        {"the shipped settings: turns shown", 1, 0},
        {"\"Route legs\" unticked: the legs meet at the waypoints", 0, 0},
        {"\"Route legs\" unticked and a wheel-over distance below zero", 0, -1},
        {"turns shown and a wheel-over distance below zero", 1, -1},
    };
    const int32_t firstId = 80;
    int32_t id = firstId;
    UseShippedRouteSettings();
    for ([[maybe_unused]] const Case& c : cases)
        StoreRoute(id++, TurningRoute());
    id = firstId;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        SetupParameters.RouteLegs = c.routeLegs;
        SetupParameters.WheelOverDistance = c.wheelOverDistance;
        const double turnRadius = SetupParameters.DefaultTurnRadius * 0.01;
        const double radius = SetupParameters.WaypointRadius * 0.01;
        const Legs route(TurningRoute(), turnRadius, c.routeLegs != 0);
        const std::vector<Fix> fixes = Voyage(route, turnRadius, 0.05, 0.3, 0.3, 1, 0.08);
        Feed(fixes[0]);  // the GPS runs before the route is chosen
        ChooseRoute(id++);
        std::vector<int> reached;  // each waypoint named, in the order named
        for (size_t n = 1; n < fixes.size(); ++n) {
            SCOPED_TRACE(n);
            const Fix& fix = fixes[n];
            const ReadGuidance out = Sail(fix);
            ASSERT_EQ(out.rmb.size(), 13u);
            if (reached.empty() || reached.back() != out.destination())
                reached.push_back(out.destination());
            if (fix.leg < 0 || n < 3)
                continue;  // turning, or the start
            ExpectGuidanceTo(out, route, size_t(fix.leg), OwnPosition(fix), -fix.offset, radius);
        }
        EXPECT_EQ(reached, (std::vector<int>{2, 3, 4, 5, 6, 7}));
        EXPECT_EQ(RouteEnded, 1) << "the voyage ends past the last waypoint";
    }
}

// An ocean passage whose leg is a great circle, chosen with the route bar: it is followed along
// the steps it is divided into, each a rhumb line. The ship on that track from the first waypoint
// on has no cross-track error and no cross-track alarm, and is steered to each step in turn.
TEST_F(RouteVoyageOutputTest, AGreatCircleLegIsSailedAlongItsStepsWithoutCrossTrackError)
{
    UseShippedRouteSettings();
    SetupParameters.AlarmXte = 1;
    const LatLon from{50.0953, -10.11437}, to{50.0953, -40.02827};
    StoreRoute(90, {from, to}, true);
    Feed({from, 278.0});
    ChooseRoute(90);
    form->Timer1Timer();  // the route starts

    // The steps lie on the great circle.
    std::vector<LatLon> steps;
    for (int32_t i = 0; i < RouteEntryCount(); ++i)
        steps.push_back(Degrees(RouteTable[size_t(i)].position));
    ASSERT_GT(steps.size(), 3u) << "the great-circle leg is divided into steps";
    double whole = 0;
    GeographicLib::Geodesic::WGS84().Inverse(from.lat, from.lon, to.lat, to.lon, whole);
    for (const LatLon& step : steps) {
        double before = 0, after = 0;
        GeographicLib::Geodesic::WGS84().Inverse(from.lat, from.lon, step.lat, step.lon, before);
        GeographicLib::Geodesic::WGS84().Inverse(step.lat, step.lon, to.lat, to.lon, after);
        EXPECT_LT((before + after - whole) / MetresPerMile, 0.01) << step.lat << " " << step.lon;
    }

    const double turnRadius = SetupParameters.DefaultTurnRadius * 0.01;
    const Legs route(steps, turnRadius, SetupParameters.RouteLegs != 0);
    std::vector<Fix> fixes{{from, route.legs[0].bearing, 1}, {from, route.legs[0].bearing, 1}};
    for (size_t k = 0; k < route.legs.size(); ++k) {
        const double length = route.legs[k].miles;
        for (const double s : {1.0, length / 3, length / 2, 2 * length / 3, length - 5, length - 1})
            fixes.push_back({RhumbAhead(steps[k], route.legs[k].bearing, s), route.legs[k].bearing, int(k) + 1});
    }
    int destination = 0;
    int sinceSwitch = 0;
    for (size_t n = 0; n < fixes.size(); ++n) {
        SCOPED_TRACE(n);
        const Fix& fix = fixes[n];
        const ReadGuidance out = Sail(fix);
        ASSERT_EQ(out.rmb.size(), 13u);
        sinceSwitch = out.destination() == destination ? sinceSwitch + 1 : 0;
        destination = out.destination();
        EXPECT_FALSE(Alarm.routeDeviation) << "no cross-track alarm on the track";
        if (n > 0 && (n < 2 || sinceSwitch >= 2))  // the start's and a switch's redraw come first
            ExpectGuidanceTo(out, route, size_t(fix.leg), OwnPosition(fix), 0.0, SetupParameters.WaypointRadius * 0.01, 0.05);
    }
    EXPECT_EQ(destination, int(steps.size()));
}

// A new route drawn, then the route followed edited, while the fixes come in: route following
// does not evaluate either, and no RMB or APB goes out until it does again; then each one gives
// the range and bearing of the waypoint it names.
TEST_F(RouteVoyageOutputTest, NoGuidanceWhileARouteIsDrawnOrEdited)
{
    UseShippedRouteSettings();
    SetupParameters.RouteLegs = 0;  // the approach ends at the waypoint named
    SetupParameters.OutputSentences |= OutputRmc;
    const double radius = SetupParameters.WaypointRadius * 0.01;
    const LatLon start{60.90, -32.50};
    StoreRoute(95, {start, RhumbAhead(start, 0.0, 6.0), RhumbAhead(start, 30.0, 9.0)});
    double sailed = 0.3;
    const auto next = [&] {
        sailed += 0.05;
        return Fix{RhumbAhead(start, 0.0, sailed), 0.0};
    };
    // A few fixes of route following; the last ones read back as GeographicLib has them.
    const auto follow = [&](const char* after) {
        SCOPED_TRACE(after);
        for (int n = 0; n < 5; ++n) {
            const Fix fix = next();
            const ReadGuidance out = Sail(fix);
            ASSERT_EQ(out.rmb.size(), 13u);
            if (n < 2)
                continue;  // the start's redraw comes first
            const Course ahead = RhumbCourse(OwnPosition(fix), out.destinationAt());
            EXPECT_NEAR(std::stod(out.rmb[9]), std::max(ahead.miles - radius, 0.0), 0.02);
            EXPECT_LT(BearingApart(std::stod(out.rmb[10]), ahead.bearing), 0.3);
            EXPECT_LT(BearingApart(std::stod(out.apb[10]), ahead.bearing), 0.3);
        }
    };
    Feed(next());
    ChooseRoute(95);
    follow("the stored route chosen");

    form->btnDrawRt->click();
    ASSERT_EQ(RouteEditMode, RouteDrawing);
    const LatLon first = RhumbAhead(start, 0.0, sailed + 1.0);
    for (const LatLon& point : {first, RhumbAhead(first, 0.0, 1.5), RhumbAhead(first, 20.0, 3.0)}) {
        ClickChart(point, RhumbAhead(first, 10.0, 2.0));
        SailSilent(next());
    }
    form->btnRtOk->click();
    ASSERT_EQ(RouteEditMode, RouteShown);
    follow("the drawn route finished");

    form->btnChangeRt->click();
    ASSERT_EQ(RouteEditMode, RouteEditing);
    for (int n = 0; n < 2; ++n)
        SailSilent(next());
    form->btnRtOk->click();
    follow("the edit finished");
}
