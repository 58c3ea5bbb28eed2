#include "platform/chartengine/OppositeMeridian.h"

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <utility>

namespace chartengine {

namespace {

constexpr double kHalfTurn = 2147483648.0;  // normalised units
constexpr double kTurn = 2 * kHalfTurn;
constexpr int32_t kPoleLatitude = int32_t(1) << 30;

// Where the edge from a to b meets the meridian at east.
PlanePoint Crossing(const PlanePoint& a, const PlanePoint& b, double east)
{
    const double t = (east - a.east) / (b.east - a.east);
    return {east, a.northing + (b.northing - a.northing) * t};
}

// The part of a ring on the western side of the meridian at limit (side 1) or on its eastern side
// (side -1), closed along that meridian.
std::vector<PlanePoint> ClipRing(const std::vector<PlanePoint>& ring, double limit, double side)
{
    const auto inside = [&](const PlanePoint& p) { return side * (p.east - limit) <= 0; };
    std::vector<PlanePoint> kept;
    for (size_t i = 0; i < ring.size(); ++i) {
        const PlanePoint& a = ring[i == 0 ? ring.size() - 1 : i - 1];
        const PlanePoint& b = ring[i];
        if (inside(b) != inside(a))
            kept.push_back(Crossing(a, b, limit));
        if (inside(b))
            kept.push_back(b);
    }
    return kept;
}

// The runs of a line within half a turn of the centre.
void AddLineRuns(const std::vector<PlanePoint>& line, std::vector<std::vector<PlanePoint>>& parts)
{
    std::vector<PlanePoint> run;
    const auto finish = [&] {
        if (run.size() >= 2)
            parts.push_back(std::move(run));
        run.clear();
    };
    for (size_t i = 1; i < line.size(); ++i) {
        PlanePoint a = line[i - 1], b = line[i];
        if (std::max(a.east, b.east) < -kHalfTurn || std::min(a.east, b.east) > kHalfTurn) {
            finish();
            continue;
        }
        const bool entering = std::abs(a.east) > kHalfTurn;
        const bool leaving = std::abs(b.east) > kHalfTurn;
        if (entering)
            a = Crossing(line[i - 1], line[i], std::copysign(kHalfTurn, a.east));
        if (leaving)
            b = Crossing(line[i - 1], line[i], std::copysign(kHalfTurn, b.east));
        if (entering || run.empty()) {
            finish();
            run.push_back(a);
        }
        run.push_back(b);
        if (leaving)
            finish();
    }
    finish();
}

}  // namespace

std::vector<std::vector<PlanePoint>> CutAtOppositeMeridian(Ring points, bool closed, const ViewMapping& mapping)
{
    if (points.empty())
        return {};
    // The points followed east or west from the first without a jump; most lines and rings never
    // leave half a turn of the centre, and are known so without building anything.
    const auto followed = [&](const auto& take) {
        double east = mapping.EastOffset(points[0].x);
        for (size_t i = 0; i < points.size(); ++i) {
            if (i > 0)
                east += ViewMapping::EastStep(points[i - 1].x, points[i].x);
            take(i, east);
        }
        return east;
    };
    bool crosses = false;
    const double last = followed([&](size_t, double east) { crosses = crosses || std::abs(east) > kHalfTurn; });
    const double closing = last + ViewMapping::EastStep(points.back().x, points.front().x);
    crosses = crosses || (closed && std::abs(closing) > kHalfTurn);
    if (!crosses)
        return {};
    std::vector<PlanePoint> path(points.size());
    double latitudes = 0;
    followed([&](size_t i, double east) {
        path[i] = {east, ViewMapping::NorthingOf(points[i].y)};
        latitudes += points[i].y;
    });
    if (closed && std::abs(closing - path[0].east) > kHalfTurn) {
        // The ring goes once round a pole: it is closed along the pole's parallel.
        const double pole = ViewMapping::NorthingOf(latitudes < 0 ? -kPoleLatitude : kPoleLatitude);
        path.push_back({closing, path[0].northing});
        path.push_back({closing, pole});
        path.push_back({path[0].east, pole});
    }
    const auto [west, eastmost] = std::minmax_element(
        path.begin(), path.end(), [](const PlanePoint& a, const PlanePoint& b) { return a.east < b.east; });
    const double low = west->east, high = eastmost->east;
    // Each whole turn east or west that brings part of it within half a turn of the centre.
    std::vector<std::vector<PlanePoint>> parts;
    for (double shift = std::ceil((-kHalfTurn - high) / kTurn) * kTurn; low + shift <= kHalfTurn; shift += kTurn) {
        std::vector<PlanePoint> turned = path;
        for (PlanePoint& p : turned)
            p.east += shift;
        if (!closed) {
            AddLineRuns(turned, parts);
            continue;
        }
        std::vector<PlanePoint> part = ClipRing(ClipRing(turned, kHalfTurn, 1), -kHalfTurn, -1);
        if (part.size() >= 3)
            parts.push_back(std::move(part));
    }
    return parts;
}

}  // namespace chartengine
