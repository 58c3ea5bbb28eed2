/*
 * Defines the single OwnShip instance and the routines that reset it, copy it into its
 * SensorRecord and age its readings. Each reading handler sets a validity to its seconds;
 * CountDownSensorTimeouts lowers them once a second, clears the flags that depend on a value when
 * it runs out, and reports the first alarm kind that ran out. ClearAlarmKind clears the shown
 * alarm only when it matches, so a handler never clears another kind of alarm.
 */
#include "sensors/OwnShipState.h"

#include <algorithm>
#include <cstring>

OwnShipState OwnShip;

void ResetOwnShipSensorValues()
{
    OwnShip.courseOverGround = 0.0f;
    OwnShip.speedOverGround = 0.0f;
    OwnShip.heading = 0.0f;
    OwnShip.speedThroughWater = 0.0f;
    // −1 marks that no wind has arrived yet.
    OwnShip.windSpeed = -1.0f;
}

void SyncSensorRecord()
{
    SensorRecord& r = OwnShip.sensorRecord;
    r.gpsQuality = OwnShip.gpsQuality;
    r.satellites = OwnShip.satellites;
    // Validities are signed and the record fields are not, so negative values are sent as 0.
    r.headingValidity = uint8_t(std::max<int8_t>(OwnShip.headingValidity, 0));
    r.waterSpeedValidity = uint8_t(std::max<int8_t>(OwnShip.waterSpeedValidity, 0));
    r.depthValidity = uint8_t(std::max<int8_t>(OwnShip.depthValidity, 0));
    r.markerValidity = uint8_t(std::max<int8_t>(OwnShip.markerValidity, 0));
    r.longitude = OwnShip.gpsLongitude;
    r.latitude = OwnShip.gpsLatitude;
    r.courseOverGround = OwnShip.courseOverGround;
    r.speedOverGround = OwnShip.speedOverGround;
    r.heading = OwnShip.heading;
    r.speedThroughWater = OwnShip.speedThroughWater;
    r.depth = OwnShip.depth;
    r.waterTemperature = OwnShip.waterTemperature;
    r.markerBearing = OwnShip.markerBearing;
    r.markerRange = OwnShip.markerRange;
    r.trueWindDirection = OwnShip.windDirection;
    r.trueWindSpeed = OwnShip.windSpeed;
    r.finderBearing = OwnShip.finderBearing;
    r.finderValidity = uint8_t(std::max<int8_t>(OwnShip.finderValidity, 0));
}

void SetStagedTargetName(const char* name)
{
    char* staged = OwnShip.stagedTargetName;
    // At most 32 characters are taken: a 40-character name keeps its first 32, and the zero fill
    // keeps the name terminated.
    const size_t length = strnlen(name, sizeof OwnShip.stagedTargetName - 1);
    std::memcpy(staged, name, length);
    std::memset(staged + length, 0, sizeof OwnShip.stagedTargetName - length);
    // Only the first sizeof targetName bytes of the staged name reach the record.
    std::memcpy(OwnShip.sensorRecord.targetName, staged, sizeof OwnShip.sensorRecord.targetName);
}

namespace {

// Counts one validity down; true when it has just run out.
bool CountDown(int8_t& validity)
{
    // Zero or negative values stay as they are, so a value runs out only once: 1 becomes 0 and
    // gives true, and later calls give false.
    if (validity <= 0)
        return false;
    return --validity == 0;
}

}  // namespace

int32_t CountDownSensorTimeouts()
{
    int32_t lost = AlarmNone;
    const auto runsOut = [&lost](int8_t& validity, int32_t kind) {
        if (!CountDown(validity))
            return false;
        // The first kind found in the order heading, water speed, depth, radar is kept, but every
        // validity is still counted down.
        if (lost == AlarmNone)
            lost = kind;
        return true;
    };
    if (runsOut(OwnShip.headingValidity, AlarmHeadingLost)) {
        OwnShip.hdtSeen = false;
        OwnShip.gyroLock = false;
    }
    runsOut(OwnShip.waterSpeedValidity, AlarmWaterSpeedLost);
    if (runsOut(OwnShip.depthValidity, AlarmDepthLost)) {
        OwnShip.shallowDepthAlarmValue = 0.0f;
        // A DPT source is used again once the DBT source has stopped.
        OwnShip.dbtSeen = false;
    }
    if (runsOut(OwnShip.markerValidity, AlarmRadarLost))
        OwnShip.markerValid = false;
    // The direction finder is counted down but raises no alarm.
    CountDown(OwnShip.finderValidity);
    return lost;
}

void ResetSensorInput()
{
    OwnShip.lastFixLongitude = 0.0;
    OwnShip.lastFixLatitude = 0.0;
    OwnShip.fixAlive = false;
    OwnShip.gpsPort = -1;
    OwnShip.ggaSeen = false;
    OwnShip.gllSeen = false;
    OwnShip.vtgSeen = false;
}

void ClearAlarmKind(int32_t kind)
{
    if (OwnShip.alarmKind != kind)
        return;
    OwnShip.alarmKind = AlarmNone;
    OwnShip.alarmActive = false;
}
