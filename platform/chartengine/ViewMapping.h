#pragma once
// Geographic positions straight to the pixels of a painter, for drawing many points fast: the
// projection's Mercator plane (GeoProjection.h), its rotation and device pixels per metre, and
// the painter's transform from device points to pixels, folded into one affine map. Northings
// come from a table of the ellipsoid's Mercator northing over every valid latitude, read by
// linear interpolation (the error stays below a centimetre on the ground).

#include "platform/chartengine/GeoProjection.h"
#include "platform/geodesy/GeoTypes.h"

#include <QPointF>
#include <QTransform>

namespace chartengine {

class ViewMapping {
public:
    // deviceToPixel: the painter's transform of device points (centre-relative, y up).
    ViewMapping(const GeoProjection& projection, const QTransform& deviceToPixel);

    QPointF Map(const cmgbase::GeoPoint& position) const
    {
        return MapPlane(EastOffset(position.x), NorthingOf(position.y));
    }

    // The pixel of a point of the Mercator plane: east, its longitude's offset east of the centre
    // in normalised units (beyond half a turn for a line followed across the meridian opposite the
    // centre), and its northing in metres.
    QPointF MapPlane(double east, double northing) const
    {
        const double u = east * eastPerUnit_;
        const double v = (northing - centreNorthing_) * northPerMetre_;
        return {a11_ * u + a12_ * v + dx_, a21_ * u + a22_ * v + dy_};
    }

    // The longitude's offset east of the centre in normalised units, the short way round.
    double EastOffset(int32_t longitude) const { return EastStep(centreLongitude_, longitude); }

    // The step east from one longitude to the next in normalised units, the short way round.
    static double EastStep(int32_t from, int32_t to)
    {
        return static_cast<double>(static_cast<int32_t>(static_cast<uint32_t>(to) - static_cast<uint32_t>(from)));
    }

    // The screen angle (degrees, clockwise from up) of the bearing given.
    double ScreenAngle(double bearingDegrees) const { return bearingDegrees - rotationDegrees_; }

    // The Mercator northing (metres of the plane) of a latitude in normalised units.
    static double NorthingOf(int32_t latitude);

private:
    int32_t centreLongitude_ = 0;
    double centreNorthing_ = 0.0;
    double eastPerUnit_ = 0.0;     // metric units per normalised unit of longitude
    double northPerMetre_ = 0.0;   // metric units per metre of northing
    double rotationDegrees_ = 0.0;
    double a11_ = 1, a12_ = 0, a21_ = 0, a22_ = 1, dx_ = 0, dy_ = 0;
};

}  // namespace chartengine
