/*
 * Encodes one regular lat/lon field into GRIB bytes by filling a handle made from an ecCodes
 * sample of the requested edition. EncodeGribField checks the shape, then sets name, point counts,
 * scanning flags, corner coordinates, increments, run and step. It reorders the south-first,
 * west-first values into the scanning order those flags declare and stores them at 16 bits, with a
 * bitmap only when some point is NaN. Any refused setting yields an empty string. MessageBytes
 * copies the encoded message out of the handle before the handle is deleted.
 */
#include "platform/chartengine/GribWriter.h"

#include <eccodes.h>

#include <memory>

namespace chartengine {

namespace {

struct HandleDeleter {
    void operator()(codes_handle* handle) const { codes_handle_delete(handle); }
};
using Handle = std::unique_ptr<codes_handle, HandleDeleter>;

// A missing point while encoding; never a value of a real field.
constexpr double kEncodeMissing = 9.999e20;

std::string MessageBytes(codes_handle* handle)
{
    const void* message = nullptr;
    size_t size = 0;
    if (codes_get_message(handle, &message, &size) != 0)
        return {};
    // The buffer belongs to the handle and is freed with it, so it is copied here.
    return std::string(static_cast<const char*>(message), size);
}

bool SetShortName(codes_handle* handle, const std::string& shortName)
{
    size_t length = shortName.size();
    return codes_set_string(handle, "shortName", shortName.c_str(), &length) == 0;
}

}  // namespace

std::string EncodeGribField(const GribGridField& field)
{
    // Fewer than two points on an axis would leave no span between the first and last point.
    // Values that do not fill columns x rows exactly are refused.
    if (field.columns < 2 || field.rows < 2 ||
        field.values.size() != static_cast<size_t>(field.columns) * static_cast<size_t>(field.rows))
        return {};
    const char* sample = field.edition == 1 ? "regular_ll_sfc_grib1" : "regular_ll_sfc_grib2";
    Handle handle(codes_grib_handle_new_from_samples(nullptr, sample));
    if (!handle)
        return {};
    codes_handle* h = handle.get();
    // A latIncrement of 0 or less falls back to the parallel spacing.
    const double latIncrement = field.latIncrement > 0 ? field.latIncrement : field.increment;
    // Far corners from the counts: west -10, increment 0.5 and 41 columns give east 10.
    const double east = field.west + field.increment * (field.columns - 1);
    const double north = field.south + latIncrement * (field.rows - 1);
    bool ok = SetShortName(h, field.shortName);
    ok = ok && codes_set_long(h, "Ni", field.columns) == 0 && codes_set_long(h, "Nj", field.rows) == 0;
    ok = ok && codes_set_long(h, "iScansNegatively", field.eastFirst ? 1 : 0) == 0;
    // GRIB flags scanning south to north, so north-first storage is written as 0.
    ok = ok && codes_set_long(h, "jScansPositively", field.northFirst ? 0 : 1) == 0;
    // The first grid point is the northern one when rows start north, the eastern one when columns
    // start east.
    ok = ok && codes_set_double(h, "latitudeOfFirstGridPointInDegrees", field.northFirst ? north : field.south) == 0;
    ok = ok && codes_set_double(h, "latitudeOfLastGridPointInDegrees", field.northFirst ? field.south : north) == 0;
    ok = ok && codes_set_double(h, "longitudeOfFirstGridPointInDegrees", field.eastFirst ? east : field.west) == 0;
    ok = ok && codes_set_double(h, "longitudeOfLastGridPointInDegrees", field.eastFirst ? field.west : east) == 0;
    ok = ok && codes_set_double(h, "iDirectionIncrementInDegrees", field.increment) == 0;
    ok = ok && codes_set_double(h, "jDirectionIncrementInDegrees", latIncrement) == 0;
    ok = ok && codes_set_long(h, "dataDate", field.referenceDate) == 0;
    ok = ok && codes_set_long(h, "dataTime", field.referenceTime) == 0;
    // Hours are set as the step unit first so that endStep is read as stepHours hours.
    ok = ok && codes_set_long(h, "stepUnits", 1) == 0 && codes_set_long(h, "endStep", field.stepHours) == 0;
    if (!ok)
        return {};

    // The values in the message's own scanning order.
    std::vector<double> ordered(field.values.size());
    bool anyMissing = false;
    size_t k = 0;
    for (int32_t j = 0; j < field.rows; ++j) {
        // The message's j-th row is the stored row counted from the north when northFirst. With 3
        // rows, j = 0 reads row 2.
        const int32_t row = field.northFirst ? field.rows - 1 - j : j;
        for (int32_t i = 0; i < field.columns; ++i) {
            const int32_t column = field.eastFirst ? field.columns - 1 - i : i;
            const double value = field.values[static_cast<size_t>(row) * field.columns + column];
            anyMissing = anyMissing || std::isnan(value);
            ordered[k++] = std::isnan(value) ? kEncodeMissing : value;
        }
    }
    // The bitmap is turned on only when some point is missing, so that the kEncodeMissing points
    // become gaps rather than values.
    if (anyMissing && (codes_set_double(h, "missingValue", kEncodeMissing) != 0 ||
                       codes_set_long(h, "bitmapPresent", 1) != 0))
        return {};
    // 16 bits keep a pressure in Pa to well under 1 Pa over a weather range.
    if (codes_set_long(h, "bitsPerValue", 16) != 0 ||
        codes_set_double_array(h, "values", ordered.data(), ordered.size()) != 0)
        return {};
    return MessageBytes(h);
}

std::string EncodeGribSample(const std::string& sampleName, const std::string& shortName)
{
    // Empty when the sample is unknown to ecCodes or the quantity cannot be set on it.
    Handle handle(codes_grib_handle_new_from_samples(nullptr, sampleName.c_str()));
    if (!handle || !SetShortName(handle.get(), shortName))
        return {};
    return MessageBytes(handle.get());
}

}  // namespace chartengine
