/*
 * Copies a radar manager's orientation and range adjustments into the shared settings record and
 * back, with the range kept in thousandths as a 16-bit integer: 1.2345 is stored as 1235 and
 * returns as 1.235.
 */
#include "radarweather/RadarAdjustmentStore.h"

#include "frame/SetupParameters.h"
#include "radarweather/RadarManager.h"

#include <cmath>

namespace {

constexpr double kRangeUnitsPerAdjustment = 1000.0;

}  // namespace

void KeepRadarAdjustments(const RadarManager& manager)
{
    SetupParameters.RadarOrientAdjustment = static_cast<int16_t>(manager.orientationAdjustment);
    SetupParameters.RadarRangeAdjustment =
        static_cast<int16_t>(std::lround(manager.rangeAdjustment * kRangeUnitsPerAdjustment));
}

void GiveRadarTheKeptAdjustments(RadarManager& manager)
{
    manager.SetAdjustments(SetupParameters.RadarOrientAdjustment,
                           SetupParameters.RadarRangeAdjustment / kRangeUnitsPerAdjustment, manager.dxAdjustment,
                           manager.dyAdjustment);
}
