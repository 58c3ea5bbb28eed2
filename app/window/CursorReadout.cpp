/*
 * Turns chart positions into the text of the cursor readouts and writes it into the labels of
 * whichever panel is showing: the side panel, or SlavePanel while MainPanel is hidden. The
 * anonymous helpers format positions, ranges, bearings and arrival times. The three public
 * functions choose the labels and return at once until StartupDone. FollowCursorOnRedrawnChart
 * reuses UpdateCursorReadout and decides from the labels' own text whether there is a 2D readout
 * to renew. The arrival time reads the shared ClockSeconds and OwnShip speed.
 */
#include "app/window/CursorReadout.h"

#include "app/window/ChartCursor.h"
#include "app/window/NavigationAidReadout.h"
#include "app/window/TForm1.h"
#include "chart/MapView.h"
#include "frame/PositionText.h"
#include "frame/SharedTables.h"
#include "platform/geodesy/NormalisedCoordinates.h"
#include "platform/geodesy/PositionComputation.h"
#include "platform/system/TextCodec.h"
#include "sensors/OwnShipState.h"
#include "userdata/StoredPosition.h"

#include <QFrame>
#include <QLabel>

#include <ctime>

namespace {

constexpr double TwoDecimalsUpTo = 10.0;   // nautical miles
constexpr double OneDecimalUpTo = 100.0;
constexpr double MetresUpTo = 10000.0;
constexpr double MetresPerMile = 1852.0;
constexpr float ArrivalSpeedAbove = 1.0f;  // knots

QString PositionText(int32_t normalised, bool longitude)
{
    // The normalised chart value is turned back into the stored form, formatted by FormatLatLon
    // and decoded from CP-1252 into a QString.
    return platform::FromCp1252(FormatLatLon(StoredFromChart(normalised), longitude));
}

QString RangeText(double miles, bool inMetres)
{
    if (inMetres) {
        const double metres = miles * MetresPerMile;
        // For example, 0.5 miles is 926 m and shows "926". 6 miles is 11112 m, over the limit, so
        // it shows 11.112 km as "11.".
        if (metres <= MetresUpTo)
            return QString::asprintf("%.f", metres);
        return QString::asprintf("%.f.", metres * 0.001);
    }
    // 7.25 miles shows "7.25", 42.37 shows "42.4", and 150.6 shows "151".
    if (miles <= TwoDecimalsUpTo)
        return QString::asprintf("%0.2f", miles);
    if (miles <= OneDecimalUpTo)
        return QString::asprintf("%0.1f", miles);
    return QString::asprintf("%0.f", miles);
}

// The rhumb line's bearing in degrees above 0 up to 360 (due north 360), 0 between equal points.
double BearingDegrees(double radians, double miles)
{
    // Equal points have no direction, so this returns 0 rather than whatever angle the computation
    // left.
    if (miles == 0.0)
        return 0.0;
    const double degrees = cmgbase::rad2deg(radians);
    // The angle is lifted by 360 when it is at or below 0, so -90 gives 270 and 0 gives 360.
    return degrees <= 0.0 ? degrees + 360.0 : degrees;
}

// The local clock time ("%02d:%02d") the run of `miles` takes at the present speed.
QString ArrivalText(double miles, float knots)
{
    // For example, 5 miles at 10 knots is 0.5 h, or 1800 s, which is added to ClockSeconds and
    // read as local time.
    const auto seconds = int64_t(float(miles / double(knots)) * 3600.0f);
    const std::time_t arrival = std::time_t(ClockSeconds + seconds);
    std::tm local{};
    // If the time can't be broken down, the label is set empty.
    if (!localtime_r(&arrival, &local))
        return {};
    return QString::asprintf("%02d:%02d", local.tm_hour, local.tm_min);
}

}  // namespace

void UpdateCursorReadout(TForm1& form, bool is3D, const cmgbase::GeoPoint& position)
{
    if (!StartupDone)
        return;
    const bool mainShown = !form.MainPanel->isHidden();
    const QString longitude = PositionText(position.x, true);
    form.txCursLon->setText(longitude);
    // txCursLon is written whichever panel shows, because FollowCursorOnRedrawnChart tests it for
    // a readout; SlavePanel's copy is written only while MainPanel is hidden.
    if (!mainShown)
        form.txCursLon2->setText(longitude);
    (mainShown ? form.txCursLat : form.txCursLat2)->setText(PositionText(position.y, false));
    (mainShown ? form.txCurs3D : form.txCurs3D2)->setText(is3D ? QStringLiteral("3D") : QString());
    ShowNavigationAidReadings(form, position);
}

void FollowCursorOnRedrawnChart(TForm1& form)
{
    const bool mainShown = !form.MainPanel->isHidden();
    // Whether the readout came from the 3D view is read back from the "3D" label of the visible
    // panel.
    const bool threeD = !(mainShown ? form.txCurs3D : form.txCurs3D2)->text().isEmpty();
    if (!StartupDone || !MainMapView || form.txCursLon->text().isEmpty() || threeD)
        return;
    // The pointer's last pixel, CursorPixel within chartRect, is converted under the new scale and
    // centre into form.cursorChartPoint.
    MainMapView->ScreenToGeo(form.chartRect, CursorPixel, form.cursorChartPoint);
    UpdateCursorReadout(form, false, form.cursorChartPoint);
}

void UpdateRangeBearingReadout(TForm1& form, const cmgbase::GeoPoint& from, const cmgbase::GeoPoint& to)
{
    if (!StartupDone)
        return;
    double miles = 0.0;
    double radians = 0.0;
    // On failure every label keeps its earlier text.
    if (cmgbase::RL_InvPosComputation(from, to, &miles, &radians) != 0)
        return;  // a point beyond a pole: no line to measure
    const bool mainShown = !form.MainPanel->isHidden();
    (mainShown ? form.txCursEBL : form.txCursEBL2)
        ->setText(QString::asprintf("%.1f", BearingDegrees(radians, miles)) + QChar(0xB0));
    (mainShown ? form.txCursVRM : form.txCursVRM2)->setText(RangeText(miles, form.RangeInMetres));
    const float knots = OwnShip.speedOverGround;
    // This also keeps a speed of zero out of the division in ArrivalText.
    if (knots > ArrivalSpeedAbove)
        form.txEtaEta->setText(ArrivalText(miles, knots));
}
