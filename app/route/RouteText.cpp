/*
 * Builds the route print as one string and writes it whole to route.txt in the log folder.
 * RouteText starts with the clock time and the route names, adds an own-ship line when the
 * position is known, then walks the route table giving each waypoint's name and position and, for
 * each entry but the last, its leg's distance, bearing, speed, lane, turn radius, stop and time.
 * Distances and hours are summed over the legs into a closing total line, and the line ends become
 * CR LF. WriteRouteText writes only while RouteId is non-zero and the edit mode is RouteShown.
 */
#include "app/route/RouteText.h"

#include "app/logs/LogText.h"
#include "frame/DateTimeText.h"
#include "frame/DurationText.h"
#include "frame/SetupParameters.h"
#include "frame/SharedTables.h"
#include "platform/system/FileReplace.h"
#include "platform/system/TextCodec.h"
#include "sensors/OwnShipState.h"
#include "userdata/RouteLegs.h"
#include "userdata/RouteTable.h"
#include "userdata/TWpDlg.h"

#include <QDateTime>
#include <QTableWidget>

#include <algorithm>

namespace {

const char* const RouteTextName = "route.txt";

// Latitude (y) comes first and longitude (x) second, joined by the given separator.
std::string Position(const cmgbase::GeoPoint& point, const char* between)
{
    return CompactLatLon(point.y, false) + between + CompactLatLon(point.x, true);
}

// Removes every space, so a duration padded for a column prints as one word.
std::string WithoutBlanks(std::string text)
{
    text.erase(std::remove(text.begin(), text.end(), ' '), text.end());
    return text;
}

// The ETA cell of the route dialog's row, without its fourth character.
std::string EtaCell(int32_t row)
{
    const QTableWidgetItem* item = WpDlg->Grid->item(row, ColEta);
    std::string text = item ? platform::ToCp1252(item->text()) : std::string();
    if (text.size() > 3)
        text.erase(3, 1);
    return text;
}

// An entry's value, or the route default when it has none, scaled as the entry's own.
double OrDefault(uint16_t own, int16_t routeDefault, double scale)
{
    // A zero entry value means unset and takes the default. With scale 0.1, a speed of 0 and a
    // default of 65 give 6.5, while a speed of 80 gives 8.0 whatever the default.
    return (own != 0 ? double(own) : double(routeDefault)) * scale;
}

}  // namespace

std::string RouteText()
{
    // The last column shows the dialog's ETA cells only while the route dialog exists and is
    // visible. Otherwise it shows each leg's time from its distance and speed.
    const bool etaShown = WpDlg && WpDlg->isVisible();
    std::string text = LongDateShortTimeText(QDateTime::fromSecsSinceEpoch(ClockSeconds));
    if (RouteName[0] != '\0' || SecondRouteName[0] != '\0') {
        text += "\n\n" + std::string(RouteName);
        if (SecondRouteName[0] != '\0')
            text += " /--/ " + std::string(SecondRouteName);
    }
    if (OwnShip.positionKnown) {
        text += "\n\nShip  Lat.          Lon.           Spd.   Crs.    Next WP\n     ";
        text += Position(OwnShip.referencePosition, "  ");
        text += Printed("%8.1f   %05.1f\xB0%5d", double(OwnShip.speedOverGround), double(OwnShip.courseOverGround),
                        int(CurrentWaypoint + 1));
    }
    text += "\n\nWP    Lat.          Lon.          Dist.   Brg.    Spd.   Lane   Turn  Delay  ";
    text += etaShown ? "Eta time\n" : "Leg time\n";
    const int32_t count = RouteEntryCount();
    double totalDistance = 0.0;
    double totalHours = 0.0;
    // An inserted own position sits at entry 0. It is skipped, and numbering then starts at 001
    // with entry 1; otherwise entry i is printed as i + 1.
    for (int32_t i = OwnPositionInserted ? 1 : 0; i < count; ++i) {
        const WP_typ& entry = RouteTable[size_t(i)];
        const std::string name = entry.name();
        if (!name.empty())
            text += name.substr(0, 86) + "\n";
        text += Printed("%03d: ", int(OwnPositionInserted ? i : i + 1));
        text += Position(entry.position, "  ");
        // The last entry has no outgoing leg. Its line stops after the position with no newline,
        // and the total's leading blank lines follow it.
        if (i == count - 1)
            break;
        // The time at the speed the route grid reckons with (never 0).
        const double speed = LegSpeed(entry);
        text += Printed("%8.1f   %05.1f\xB0", double(entry.legDistance), double(entry.legBearing));
        text += Printed("%6.1f %6.2f %6.2f%6d", OrDefault(entry.speed, SetupParameters.DefaultRouteSpeed, 0.1), OrDefault(entry.lane, SetupParameters.DefaultLane, 0.01),
                        OrDefault(entry.turnRadius, SetupParameters.DefaultTurnRadius, 0.01), int(entry.stopMinutes));
        text += "   " + (etaShown ? EtaCell(i) : WithoutBlanks(FormatDuration(entry.legDistance, float(speed)))) + "\n";
        totalDistance += entry.legDistance;
        // For example, 12 Nm at 6 kn with a 30-minute stop adds 2 + 0.5 = 2.5 hours.
        totalHours += entry.legDistance / speed + entry.stopMinutes / 60.0;
    }
    // Passing the total hours as a distance at speed 1 lets the leg-time formatter print the total
    // time.
    text += Printed("\n\nTotal:%33.1f Nm%35s%s\n", totalDistance, "",
                    WithoutBlanks(FormatDuration(float(totalHours), 1.0f)).c_str());
    return WithCrLf(text);
}

bool WriteRouteText()
{
    if (RouteId == 0 || RouteEditMode != RouteShown)
        return false;
    return platform::ReplaceFile(LogFolderFile(RouteTextName), RouteText());
}
