/*
 * Draws a WeatherScene's forecast fields onto a QPainter: shaded cells for temperature,
 * precipitation and wave height, isobars traced cell by cell, and wind barbs, wave-direction
 * arrows and current arrows at thinned grid points. Every grid position goes through Project, from
 * degrees to normalised units to the projection's metric plane to the viewport's device points.
 * The painter's own transform then takes device points to pixels. DrawWeatherScene checks its
 * inputs, finds the visible device rectangle, and draws the shown fields in a fixed order so that
 * shading lies under lines and symbols. The public helpers turn physical values into fractions of
 * the colour ramp.
 */
#include "platform/chartengine/WeatherDrawing.h"

#include "platform/chartengine/GeoProjection.h"
#include "platform/chartengine/MapViewport.h"
#include "platform/chartengine/Symbolization.h"
#include "platform/geodesy/NormalisedCoordinates.h"

#include <QFont>
#include <QPainterPath>
#include <QPolygonF>

#include <algorithm>
#include <cmath>
#include <numbers>
#include <optional>

namespace chartengine {

namespace {

// Used by Stride. If neighbouring grid points lie 12 pixels apart on screen, the stride is ceil(40
// / 12) = 4, so a symbol is drawn about every 48 pixels.
constexpr double kSymbolSpacing = 40.0;   // pixels between thinned symbols
// Levels are drawn at multiples of this interval. A lowest valid pressure of 1001.3 hPa gives a
// first level of 1004.
constexpr double kIsobarInterval = 4.0;   // hPa
// Sea-level pressures outside these bounds (hPa) are not weather but a damaged field: they are
// left out of the isobars, which also bounds the number of levels drawn.
constexpr double kLowestPressure = 850.0, kHighestPressure = 1100.0;
// Shading colours get this alpha out of 255, so the chart stays visible beneath them.
constexpr int kShadeAlpha = 90;

// Passed to every drawing routine. The view rectangle is used to skip symbols, cells and labels
// that fall off screen.
struct Canvas {
    QPainter& painter;
    const WeatherScene& scene;
    QRectF view;   // device points, grown by a margin
};

// lon may run past 180 (a grid across the date line, or of 0..360): it is wrapped first, as
// normalised units end at 180.
std::optional<QPointF> Project(const WeatherScene& scene, double lat, double lon)
{
    // std::remainder brings any longitude into -180..180, so 350 becomes -10. The latitude is
    // clamped to ±85 degrees before it is converted.
    const cmgbase::GeoPoint position{cmgbase::deg2nrm(std::remainder(lon, 360.0)),
                                     cmgbase::deg2nrm(std::clamp(lat, -85.0, 85.0))};
    cmgbase::MetricPoint metric{};
    DevicePoint device{};
    // If either conversion fails, the point has no position, and every caller skips it.
    if (Failed(scene.projection->GeoToMetric(position, &metric)) ||
        Failed(scene.viewport->MetricToDevice(&metric, 1, &device)))
        return std::nullopt;
    return QPointF(device.x, device.y);
}

// The device direction of a vector given eastward and northward at a place; null when it has no
// length on the device.
std::optional<QPointF> DeviceDirection(const WeatherScene& scene, double lat, double lon, double east, double north)
{
    // The direction is found by projecting a second point 0.05 degrees along the vector and
    // measuring the device step between the two points.
    const double length = std::hypot(east, north);
    if (length <= 0)
        return std::nullopt;
    const double d = 0.05;
    const auto a = Project(scene, lat, lon);
    // The longitude step is divided by cos(lat) so that the east and north parts cover equal
    // ground. At 60° the cosine is 0.5, so a due-east vector moves 0.1° of longitude. The cosine
    // is floored at 0.05 so the step stays bounded near the poles.
    const auto b = Project(scene, lat + d * north / length,
                           lon + d * east / length / std::max(0.05, std::cos(lat * std::numbers::pi / 180.0)));
    if (!a || !b)
        return std::nullopt;
    // The device difference is normalised to unit length, so callers can scale it in pixels.
    const QPointF v = *b - *a;
    const double n = std::hypot(v.x(), v.y());
    if (n <= 0)
        return std::nullopt;
    return v / n;
}

QColor RampColour(const WeatherScene& scene, double fraction) { return ShadeColour(scene.ramp, fraction); }

// Every stride-th point of the grid (both ways), stride chosen for the symbol spacing.
int Stride(const WeatherScene& scene, const ForecastGrid& grid)
{
    // The scale is measured once, at the grid's centre node. The diagonal to the next node,
    // divided by √2, approximates one grid step. A 17-pixel diagonal gives a step of about 12 and
    // a stride of 4. The 1e-3 floor keeps the division finite.
    const double lat = grid.south + grid.latStep * (grid.rows / 2);
    const double lon = grid.west + grid.lonStep * (grid.columns / 2);
    const auto a = Project(scene, lat, lon), b = Project(scene, lat + grid.latStep, lon + grid.lonStep);
    if (!a || !b)
        return 1;
    const double step = std::max(std::hypot(b->x() - a->x(), b->y() - a->y()) / std::numbers::sqrt2, 1e-3);
    return std::max(1, static_cast<int>(std::ceil(kSymbolSpacing / step)));
}

template <typename Visit>
void ForThinnedPoints(const Canvas& c, const ForecastGrid& grid, Visit visit)
{
    // One stride serves the whole grid, so the spacing on screen drifts where the map scale
    // differs from that at the grid's centre.
    const int stride = Stride(c.scene, grid);
    for (int row = 0; row < grid.rows; row += stride)
        for (int column = 0; column < grid.columns; column += stride) {
            const double lat = grid.south + row * grid.latStep, lon = grid.west + column * grid.lonStep;
            const auto p = Project(c.scene, lat, lon);
            // Points that fail to project, or that land outside the grown view, get no symbol.
            if (p && c.view.contains(*p))
                visit(lat, lon, *p);
        }
}

}  // namespace

void DrawWeatherLabel(QPainter& painter, const QPointF& device, const QString& text)
{
    // The device point is mapped to pixels, and then the transform is reset. The label is
    // therefore drawn upright at the font's pixel size whatever the view's rotation or zoom.
    // save/restore gives the caller back its transform, pen and brush.
    const QPointF pixel = painter.transform().map(device);
    painter.save();
    painter.resetTransform();
    // The text's bounding box is widened by 2 pixels on each side to make the rounded backing.
    const QRectF box = painter.fontMetrics().boundingRect(text).adjusted(-2, 0, 2, 0);
    QRectF placed = box;
    placed.moveCenter(pixel);
    painter.setPen(Qt::NoPen);
    painter.setBrush(QColor(255, 255, 255, 180));
    painter.drawRoundedRect(placed, 3, 3);
    // The text colour follows the backing's lightness. The backing is near white, so the text
    // comes out black.
    painter.setPen(painter.brush().color().lightness() > 128 ? Qt::black : Qt::white);
    painter.drawText(placed, Qt::AlignCenter, text);
    painter.restore();
}

// direction must have unit length for the sizes to be in pixels. side is direction turned a
// quarter turn. The two head strokes run 6 pixels back from the tip and 3.5 pixels to either side.
void DrawFlowArrow(QPainter& painter, const QPointF& from, const QPointF& direction, double length)
{
    const QPointF tip = from + direction * length;
    const QPointF side(-direction.y(), direction.x());
    painter.drawLine(from, tip);
    painter.drawLine(tip, tip - direction * 6 + side * 3.5);
    painter.drawLine(tip, tip - direction * 6 - side * 3.5);
}

void DrawWindBarb(QPainter& painter, const QPointF& p, const QPointF& downwind, double metresPerSecond)
{
    // The speed is converted to knots and rounded to the nearest 5. For 13 m/s: 13 × 1.943844 =
    // 25.3, and 25.3 / 5 rounds to 5, giving 25 knots, drawn as two full barbs and a half barb.
    // Anything under 5 knots is drawn as a circle.
    int knots = static_cast<int>(std::lround(metresPerSecond * 1.943844 / 5.0)) * 5;
    if (knots < 5) {
        painter.drawEllipse(p, 4, 4);
        return;
    }
    // The staff runs from the point against the downwind direction, that is, toward where the wind
    // comes from. Marks are placed from the staff's far end inward.
    const QPointF staff = -downwind;
    const QPointF side(staff.y(), -staff.x());
    const double length = 28, gap = 4.5;
    painter.drawLine(p, p + staff * length);
    double at = length;
    // Each 50 knots adds a filled pennant and moves two gaps inward. Full 10-knot barbs then
    // follow, one gap apart.
    while (knots >= 50) {
        const QPointF base = p + staff * at;
        painter.drawPolygon(QPolygonF{base, base - staff * gap * 1.6, base + side * 11 + staff * 2});
        at -= gap * 2;
        knots -= 50;
    }
    while (knots >= 10) {
        const QPointF base = p + staff * at;
        painter.drawLine(base, base + side * 11 + staff * 4);
        at -= gap;
        knots -= 10;
    }
    if (knots >= 5) {
        // A half barb that would be the only mark is set one gap in from the end. For 5 knots it
        // sits at 23.5 pixels rather than at 28.
        if (at == length)
            at -= gap;
        const QPointF base = p + staff * at;
        painter.drawLine(base, base + side * 6 + staff * 2);
    }
}

// 243.15 K maps to 0 and 313.15 K maps to 1. For example, 293.15 K gives 50 / 70 ≈ 0.71. Values
// out of range are clamped later in ShadeColour.
double TemperatureShade(double kelvin) { return (kelvin - 243.15) / 70.0; }

// 0 to 8 m spans the ramp, so 4 m gives 0.5. Higher waves clamp to the top colour.
double WaveShade(double metres) { return metres / 8.0; }

double PrecipitationShade(double mmPerHour)
{
    // Under 0.2 mm/h the result is -1, which callers treat as no shade. Above that the scale is
    // logarithmic: 0.2 mm/h gives 0 and 10 mm/h (50 × 0.2) gives 1. For 2 mm/h, 1 / log10(50) ≈
    // 0.59.
    return mmPerHour < 0.2 ? -1.0 : std::log10(mmPerHour / 0.2) / std::log10(50.0);
}

// The arrow is 8 pixels plus 16 per m/s, with the speed capped at 2 m/s, so the longest arrow is
// 40 pixels.
double CurrentArrowLength(double metresPerSecond) { return 8 + 16 * std::min(metresPerSecond, 2.0); }

std::vector<QColor> WeatherRamp(const Symbolization& weather, int32_t scheme)
{
    std::vector<QColor> ramp;
    // Each entry's colour is unpacked with red in the lowest byte, then green, then blue. If the
    // scheme can't be read, the ramp is empty, and DrawWeatherScene refuses an empty ramp.
    ColourEntry entries[kS52ColourCount];
    if (weather.SchemeColours(scheme, kS52ColourCount, entries) == kOk)
        for (const ColourEntry& e : entries)
            ramp.push_back(QColor(e.colour & 0xFF, (e.colour >> 8) & 0xFF, (e.colour >> 16) & 0xFF));
    return ramp;
}

QColor ShadeColour(const std::vector<QColor>& ramp, double fraction)
{
    const auto last = static_cast<double>(ramp.size() - 1);
    // The fraction is clamped and then rounded to the nearest entry. With five colours, 0.6 × 4 =
    // 2.4 picks index 2. The ramp must not be empty.
    QColor colour = ramp[static_cast<size_t>(std::lround(std::clamp(fraction, 0.0, 1.0) * last))];
    colour.setAlpha(kShadeAlpha);
    return colour;
}

// Schemes numbered 3 and above get light grey ink; lower schemes get dark blue.
QColor WeatherInk(int32_t scheme) { return scheme >= 3 ? QColor(200, 200, 200) : QColor(20, 20, 60); }

// Currents are drawn in the ramp's first colour, darkened. The ramp must not be empty.
QColor CurrentColour(const std::vector<QColor>& ramp) { return ramp.front().darker(150); }

namespace {

// The grid of code at the scene's time, point by point; NaN where there is none.
std::vector<double> GridValues(const WeatherScene& scene, int32_t code, const ForecastGrid& grid, int component = 0)
{
    // Values are stored row-major, at row × columns + column, and start as NaN. Points that
    // ValueAt can't supply therefore stay NaN, and the cell and isobar code skips them. component
    // 1 selects the second output of a two-part field.
    std::vector<double> values(static_cast<size_t>(grid.columns) * grid.rows, NAN);
    for (int row = 0; row < grid.rows; ++row)
        for (int column = 0; column < grid.columns; ++column) {
            double first = 0, second = 0;
            if (scene.forecast->ValueAt(code, scene.time, grid.south + row * grid.latStep,
                                        grid.west + column * grid.lonStep, &first, &second) == kOk)
                values[static_cast<size_t>(row) * grid.columns + column] = component == 0 ? first : second;
        }
    return values;
}

// Shades each grid cell whose four corners hold a value, by its mean through colourOf (none for
// an invalid colour).
template <typename ColourOf>
void ShadeCells(const Canvas& c, const ForecastGrid& grid, const std::vector<double>& values, ColourOf colourOf)
{
    c.painter.setPen(Qt::NoPen);
    for (int row = 0; row + 1 < grid.rows; ++row)
        for (int column = 0; column + 1 < grid.columns; ++column) {
            const size_t k = static_cast<size_t>(row) * grid.columns + column;
            // The corners are the cell's south-west node, the node east of it, the node north of
            // it, and the node north-east.
            const double corners[4] = {values[k], values[k + 1], values[k + grid.columns], values[k + grid.columns + 1]};
            if (std::any_of(std::begin(corners), std::end(corners), [](double v) { return std::isnan(v); }))
                continue;
            // One colour per cell, from the mean of its four corners.
            const QColor colour = colourOf((corners[0] + corners[1] + corners[2] + corners[3]) / 4);
            if (!colour.isValid())
                continue;
            const double lat = grid.south + row * grid.latStep, lon = grid.west + column * grid.lonStep;
            QPolygonF cell;
            // The corners are projected in ring order. A corner that fails to project leaves fewer
            // than four points, and then the cell isn't drawn.
            for (auto [dy, dx] : {std::pair{0, 0}, {0, 1}, {1, 1}, {1, 0}})
                if (const auto p = Project(c.scene, lat + dy * grid.latStep, lon + dx * grid.lonStep))
                    cell << *p;
            if (cell.size() == 4 && cell.boundingRect().intersects(c.view)) {
                c.painter.setBrush(colour);
                c.painter.drawPolygon(cell);
            }
        }
}

void DrawIsobars(const Canvas& c, const ForecastGrid& grid)
{
    std::vector<double> hPa = GridValues(c.scene, kPressureMsl, grid);
    double low = 1e9, high = -1e9;
    for (double& v : hPa) {
        // Pressure arrives in pascals, and dividing by 100 gives hPa. Values out of bounds become
        // NaN, so the cells that hold them are skipped. If no value is valid, low stays above high
        // and nothing is drawn.
        v /= 100.0;
        if (v >= kLowestPressure && v <= kHighestPressure) {
            low = std::min(low, v);
            high = std::max(high, v);
        } else {
            v = NAN;
        }
    }
    if (low > high)
        return;
    c.painter.setPen(QPen(c.scene.ink, 1.2));
    c.painter.setBrush(Qt::NoBrush);
    // Each level is traced through every cell on its own, starting from the first multiple of the
    // interval at or above the lowest pressure.
    for (double level = std::ceil(low / kIsobarInterval) * kIsobarInterval; level <= high; level += kIsobarInterval) {
        int segments = 0;
        for (int row = 0; row + 1 < grid.rows; ++row)
            for (int column = 0; column + 1 < grid.columns; ++column) {
                const size_t k = static_cast<size_t>(row) * grid.columns + column;
                // Corners counter-clockwise from the south-west, with their grid offsets.
                const double v[4] = {hPa[k], hPa[k + 1], hPa[k + grid.columns + 1], hPa[k + grid.columns]};
                const int dx[4] = {0, 1, 1, 0}, dy[4] = {0, 0, 1, 1};
                if (std::any_of(std::begin(v), std::end(v), [](double x) { return std::isnan(x); }))
                    continue;
                std::vector<QPointF> crossings;
                for (int e = 0; e < 4; ++e) {
                    const int f = (e + 1) % 4;
                    // An edge is crossed only when its two ends lie on opposite sides of the
                    // level.
                    if ((v[e] < level) == (v[f] < level))
                        continue;
                    // The crossing is placed by linear interpolation along the edge. With ends at
                    // 1002 and 1006, level 1004 gives t = 0.5, the edge's midpoint in grid units.
                    const double t = (level - v[e]) / (v[f] - v[e]);
                    const double lat = grid.south + (row + dy[e] + t * (dy[f] - dy[e])) * grid.latStep;
                    const double lon = grid.west + (column + dx[e] + t * (dx[f] - dx[e])) * grid.lonStep;
                    if (const auto p = Project(c.scene, lat, lon))
                        crossings.push_back(*p);
                }
                // Crossings are joined in the order found: the first with the second, and the
                // third with the fourth in a saddle cell. If an odd crossing is left over, after a
                // point failed to project, it is dropped.
                for (size_t i = 0; i + 1 < crossings.size(); i += 2) {
                    c.painter.drawLine(crossings[i], crossings[i + 1]);
                    const QPointF middle = (crossings[i] + crossings[i + 1]) / 2;
                    // The 13th segment of each level gets a label, then every 40th after it (12,
                    // 52, 92 counted from zero), but only if the segment's midpoint is in view.
                    if (segments++ % 40 == 12 && c.view.contains(middle)) {
                        DrawWeatherLabel(c.painter, middle, QString::number(static_cast<int>(level)));
                        c.painter.setPen(QPen(c.scene.ink, 1.2));
                    }
                }
            }
    }
}

void DrawWind(const Canvas& c, const ForecastGrid& grid)
{
    c.painter.setPen(QPen(c.scene.ink, 1.3));
    // The ink brush fills the pennants and the calm circles.
    c.painter.setBrush(c.scene.ink);
    ForThinnedPoints(c, grid, [&](double lat, double lon, const QPointF& p) {
        double u = 0, v = 0;
        if (c.scene.forecast->ValueAt(kWind10m, c.scene.time, lat, lon, &u, &v) != kOk)
            return;
        // u is eastward and v northward, so their device direction is downwind. A vector with no
        // length draws a calm circle.
        if (const auto downwind = DeviceDirection(c.scene, lat, lon, u, v))
            DrawWindBarb(c.painter, p, *downwind, std::hypot(u, v));
        else
            c.painter.drawEllipse(p, 4, 4);
    });
}

void DrawWaves(const Canvas& c, const ForecastGrid& grid)
{
    ShadeCells(c, grid, GridValues(c.scene, kWaveHeight, grid),
               [&](double metres) { return RampColour(c.scene, WaveShade(metres)); });
    if (!c.scene.forecast->Holds(kWaveDirection))
        return;
    c.painter.setPen(QPen(c.scene.ink, 1.2));
    // Arrows are placed on the wave-direction series' own grid, which may differ from the height
    // grid shaded above.
    ForThinnedPoints(c, c.scene.forecast->Series().at(kWaveDirection).grid, [&](double lat, double lon, const QPointF& p) {
        double from = 0, unused = 0;
        if (c.scene.forecast->ValueAt(kWaveDirection, c.scene.time, lat, lon, &from, &unused) != kOk)
            return;
        // The direction the waves come from is turned 180° to the direction they travel. Its sine
        // and cosine give east and north parts for a bearing clockwise from north. Coming from
        // 270° gives 450°, with sine 1, which is due east.
        const double to = (from + 180.0) * std::numbers::pi / 180.0;
        if (const auto direction = DeviceDirection(c.scene, lat, lon, std::sin(to), std::cos(to)))
            DrawFlowArrow(c.painter, p - *direction * 9, *direction, 18);
    });
}

void DrawCurrent(const Canvas& c, const ForecastGrid& grid)
{
    c.painter.setPen(QPen(CurrentColour(c.scene.ramp), 1.6));
    ForThinnedPoints(c, grid, [&](double lat, double lon, const QPointF& p) {
        double u = 0, v = 0;
        if (c.scene.forecast->ValueAt(kCurrent, c.scene.time, lat, lon, &u, &v) != kOk)
            return;
        const double speed = std::hypot(u, v);
        // Currents under 0.05 m/s draw nothing.
        if (speed < 0.05)
            return;
        if (const auto direction = DeviceDirection(c.scene, lat, lon, u, v))
            DrawFlowArrow(c.painter, p, *direction, CurrentArrowLength(speed));
    });
}

// Air temperature from -30 to +40 degrees Celsius across the ramp.
void DrawTemperature(const Canvas& c, const ForecastGrid& grid)
{
    ShadeCells(c, grid, GridValues(c.scene, kTemperature2m, grid),
               [&](double kelvin) { return RampColour(c.scene, TemperatureShade(kelvin)); });
}

void DrawPrecipitation(const Canvas& c, const ForecastGrid& grid)
{
    ShadeCells(c, grid, GridValues(c.scene, kPrecipitation, grid), [&](double mmPerHour) {
        const double shade = PrecipitationShade(mmPerHour);
        // An invalid QColor makes ShadeCells leave the cell unshaded, so only precipitation of 0.2
        // mm/h or more is shaded.
        return shade < 0 ? QColor() : RampColour(c.scene, shade);
    });
}

}  // namespace

bool DrawWeatherScene(QPainter& painter, const WeatherScene& scene)
{
    // Drawing needs a non-empty forecast, a projection, a viewport, at least two ramp colours and
    // a paint device. Without them the function returns false and draws nothing.
    if (!scene.forecast || scene.forecast->Empty() || !scene.projection || !scene.viewport || scene.ramp.size() < 2 ||
        !painter.device())
        return false;
    const QRectF pixels(0, 0, painter.device()->width(), painter.device()->height());
    bool invertible = false;
    // The device's pixel rectangle is mapped back to device points through the inverse transform.
    // A 50-unit margin keeps symbols centred just off screen.
    const QTransform toDevice = painter.transform().inverted(&invertible);
    if (!invertible)
        return false;
    const Canvas canvas{painter, scene, toDevice.mapRect(pixels).adjusted(-50, -50, 50, 50)};
    // Antialiasing and the 11-pixel font apply only inside this save/restore.
    painter.save();
    painter.setRenderHint(QPainter::Antialiasing);
    QFont font = painter.font();
    font.setPixelSize(11);
    painter.setFont(font);
    bool drawn = false;
    // Shading first, lines and symbols over it.
    const int32_t order[] = {kTemperature2m, kPrecipitation, kWaveHeight, kPressureMsl, kCurrent, kWind10m};
    for (int32_t code : order) {
        const auto found = scene.forecast->Series().find(code);
        // A field is skipped if it isn't among the shown codes or the forecast holds no series for
        // it. drawn reports whether any field was drawn.
        if (!scene.shown.count(code) || found == scene.forecast->Series().end())
            continue;
        const ForecastGrid& grid = found->second.grid;
        switch (code) {
        case kTemperature2m: DrawTemperature(canvas, grid); break;
        case kPrecipitation: DrawPrecipitation(canvas, grid); break;
        case kWaveHeight: DrawWaves(canvas, grid); break;
        case kPressureMsl: DrawIsobars(canvas, grid); break;
        case kCurrent: DrawCurrent(canvas, grid); break;
        // The order array holds only six codes, so the default case is reached only by kWind10m.
        default: DrawWind(canvas, grid); break;
        }
        drawn = true;
    }
    painter.restore();
    return drawn;
}

}  // namespace chartengine
