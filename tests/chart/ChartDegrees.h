#pragma once
// A chart position from degrees, for the chart tests.

#include "platform/geodesy/GeoTypes.h"
#include "platform/geodesy/NormalisedCoordinates.h"

namespace charttest {

inline cmgbase::GeoPoint Degrees(double longitude, double latitude)
{
    return {cmgbase::deg2nrm(longitude), cmgbase::deg2nrm(latitude)};
}

}  // namespace charttest
