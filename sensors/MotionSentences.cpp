// Heading (HDT, the fixed-column 'L' sentence, OSD), speed through water (VBW, VHW, OSD), water
// temperature (MTW) and wind (MWV, VWR).

#include "sensors/FieldScanner.h"
#include "sensors/OwnShipState.h"
#include "sensors/SensorNotices.h"
#include "sensors/SentenceHandlers.h"

#include <algorithm>
#include <cmath>
#include <numbers>

namespace {

// Both factors convert MWV wind speeds to m/s, the unit receivedWindSpeed is kept in.
constexpr float KnotsToMetresPerSecond = 0.5144f;
constexpr float KilometresPerHourToMetresPerSecond = 0.2778f;
constexpr float MaximumWaterSpeed = 100.0f;  // knots
constexpr float DegreesToRadians = std::numbers::pi_v<float> / 180.0f;

// Both bounds are inclusive, and a NaN fails both comparisons, so it is never valid.
bool ValidAngle(float degrees, float limit)
{
    return degrees >= 0.0f && degrees <= limit;
}

}  // namespace

// Folds 360 to 0 and refreshes the heading validity to SensorValidSeconds, which
// CountDownSensorTimeouts then counts down once a second; false means nothing was changed.
bool ApplyHeading(float degrees)
{
    if (!ValidAngle(degrees, 360.0f))
        return false;
    if (degrees == 360.0f)
        degrees = 0.0f;
    OwnShip.heading = degrees;
    OwnShip.headingValidity = SensorValidSeconds;
    // The displayed course is truncated, not rounded: 359.7 is shown as 359.
    QueueChunkWork([shown = int32_t(degrees)] {
        if (SensorHook.showDeadReckoningCourse)
            SensorHook.showDeadReckoningCourse(shown);
    });
    ClearAlarmKind(AlarmHeadingLost);
    return true;
}

bool ApplyWaterSpeed(float knots)
{
    if (!(knots >= 0.0f && knots <= MaximumWaterSpeed))
        return false;
    OwnShip.speedThroughWater = knots;
    OwnShip.waterSpeedValidity = SensorValidSeconds;
    // The displayed speed is rounded to the nearest knot: 5.5 becomes 6.
    QueueChunkWork([shown = int32_t(knots + 0.5f)] {
        if (SensorHook.showDeadReckoningSpeed)
            SensorHook.showDeadReckoningSpeed(shown);
    });
    ClearAlarmKind(AlarmWaterSpeedLost);
    return true;
}

void ComputeTrueWind(bool relative)
{
    const float w = OwnShip.receivedWindSpeed;
    // The received angle is made absolute by adding displayCourse and is written back, so
    // receivedWindAngle no longer holds the received value: 300 + 90 = 390 becomes 30.
    float a = OwnShip.receivedWindAngle + OwnShip.displayCourse;
    if (a > 360.0f)
        a -= 360.0f;
    OwnShip.receivedWindAngle = a;
    float speed = w;
    float direction = a;
    if (relative) {
        // A negative speed over ground counts as 0, so the ship's vector never points backwards.
        const float v = std::max(OwnShip.speedOverGround, 0.0f) * KnotsToMetresPerSecond;
        const float k = OwnShip.displayCourse * DegreesToRadians;
        const float windX = w * std::cos(a * DegreesToRadians);
        const float windY = w * std::sin(a * DegreesToRadians);
        const float shipX = v * std::cos(k);
        const float shipY = v * std::sin(k);
        const float x = windX - shipX;
        const float y = windY - shipY;
        if (x * x + y * y > 0.0f)
            speed = std::sqrt(x * x + y * y);
        // When the ship's vector equals the wind vector, the atan2 result has no meaning, so the
        // direction falls back to the opposite of the absolute angle.
        if (windX == shipX && windY == shipY)
            direction = a - 180.0f;
        else
            direction = std::atan2(y, x) / DegreesToRadians;
    }
    // atan2 gives −180..180, and a − 180 can also be negative; both are moved into 0..360.
    if (direction < 0.0f)
        direction += 360.0f;
    OwnShip.windSpeed = speed;
    OwnShip.windDirection = direction;
}

int32_t HandleHdt(const SentenceContext& s)
{
    float heading = 0.0f;
    FieldScanner in(s.line);
    in.skip(6);
    // A field that fails to parse and a value outside 0..360 are both dropped before the gyro
    // bookkeeping runs.
    if (!in.real(heading) || !ValidAngle(heading, 360.0f))
        return 0;
    // The lock is released once the heading validity has run out, so other talkers can feed the
    // heading again.
    if (OwnShip.gyroLock && OwnShip.headingValidity <= 0)
        OwnShip.gyroLock = false;  // the gyro has stopped
    if (s.talker == 'E')
        OwnShip.gyroLock = true;
    else if (OwnShip.gyroLock)
        return 0;  // the gyro has the say while it sends
    // The range was already checked, so the result of ApplyHeading is not needed here.
    ApplyHeading(heading);
    OwnShip.hdtSeen = true;
    return 0;
}

int32_t HandleFixedHeading(const SentenceContext& s)
{
    float heading = 0.0f;
    FieldScanner in(s.line);
    in.skip();
    // hdtSeen is set only when the heading was applied, so an out-of-range value leaves OSD free
    // to supply the heading.
    if (in.real(heading) && ApplyHeading(heading))
        OwnShip.hdtSeen = true;
    return 0;
}

int32_t HandleVbw(const SentenceContext& s)
{
    float longitudinal = 0.0f;
    float transverse = 0.0f;
    char status = 0;
    FieldScanner in(s.line);
    in.skip(6);
    in.real(longitudinal);
    in.real(transverse);
    in.letter(status);
    // Only the longitudinal speed is used, and only with status 'A'; the transverse speed is read
    // and then ignored.
    if (status == 'A')
        ApplyWaterSpeed(longitudinal);
    return 0;
}

int32_t HandleVhw(const SentenceContext& s)
{
    float knots = 0.0f;
    char unit = 0;
    FieldScanner in(s.line);
    in.skip(6);
    // Two numbers, each with its unit letter, are skipped so that the knots field is the one read;
    // it is used only when its unit letter is 'N'.
    in.skipNumber();
    in.skip(1);
    in.skipNumber();
    in.skip(1);
    in.real(knots);
    in.letter(unit);
    if (unit == 'N')
        ApplyWaterSpeed(knots);
    return 0;
}

int32_t HandleOsd(const SentenceContext& s)
{
    float heading = 0.0f;
    float speed = 0.0f;
    char status = 0;
    char speedReference[8] = {};
    char unit = 0;
    FieldScanner in(s.line);
    in.skip(6);
    in.real(heading);
    in.letter(status);
    in.skipNumber();
    in.skip(1);
    in.real(speed);
    in.word(speedReference, sizeof speedReference);
    in.skipNumber();
    in.skipNumber();
    in.letter(unit);
    // The OSD heading is used only while no HDT or fixed-column heading has been taken since the
    // heading last timed out.
    if (!OwnShip.hdtSeen && status == 'A')
        ApplyHeading(heading);
    // The speed reference must be exactly "W"; any other reference, even one that only starts with
    // 'W', is ignored.
    if (unit == 'N' && speedReference[0] == 'W' && speedReference[1] == '\0')
        ApplyWaterSpeed(speed);
    return 0;
}

int32_t HandleMtw(const SentenceContext& s)
{
    float temperature = 0.0f;
    FieldScanner in(s.line);
    in.skip(6);
    // Temperatures outside −10..60 °C, both bounds included, leave the previous value in place.
    if (in.real(temperature) && temperature >= -10.0f && temperature <= 60.0f)
        OwnShip.waterTemperature = temperature;
    return 0;
}

int32_t HandleMwv(const SentenceContext& s)
{
    float angle = 0.0f;
    float speed = 0.0f;
    char reference = 0;
    char unit = 0;
    FieldScanner in(s.line);
    in.skip(6);
    in.real(angle);
    in.letter(reference);
    in.real(speed);
    in.letter(unit);
    if (!ValidAngle(angle, 360.0f) || speed < 0.0f)
        return 0;
    // Any unit letter other than 'N' or 'K' is taken as m/s, without conversion.
    if (unit == 'N')
        speed *= KnotsToMetresPerSecond;
    else if (unit == 'K')
        speed *= KilometresPerHourToMetresPerSecond;
    OwnShip.receivedWindAngle = angle;
    OwnShip.receivedWindSpeed = speed;
    // Only reference 'R' removes the ship's motion; every other reference still has displayCourse
    // added to its angle.
    ComputeTrueWind(reference == 'R');
    return 0;
}

int32_t HandleVwr(const SentenceContext& s)
{
    float angle = 0.0f;
    float speed = 0.0f;
    char side = 0;
    FieldScanner in(s.line);
    in.skip(6);
    in.real(angle);
    in.letter(side);
    // The first speed and its unit letter are skipped; the next speed is stored as m/s without
    // conversion.
    in.skipNumber();
    in.skip(1);
    in.real(speed);
    if (!ValidAngle(angle, 180.0f) || speed < 0.0f)
        return 0;
    // Any side other than 'R' counts as port: 30 degrees on port becomes 330.
    OwnShip.receivedWindAngle = side == 'R' ? angle : 360.0f - angle;
    OwnShip.receivedWindSpeed = speed;
    ComputeTrueWind(true);
    return 0;
}
