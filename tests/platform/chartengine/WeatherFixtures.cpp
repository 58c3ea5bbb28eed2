/*
 * Builds small GRIB inputs for the weather tests. Field samples a value function onto a regular
 * latitude-longitude grid, and WriteGrib encodes a list of fields through the chart engine's
 * encoder and joins the messages into one file. The remaining helpers return a path or hand-made
 * byte strings of broken messages, and PatchedGrib2 overwrites one number inside a chosen section
 * of a valid edition 2 message.
 */
#include "WeatherFixtures.h"

#include "CheckoutPaths.h"

#include <fstream>

namespace weatherfixtures {

chartengine::GribGridField Field(const std::string& shortName, double west, double south, double step,
                                 int columns, int rows, long stepHours,
                                 const std::function<double(double lat, double lon)>& value)
{
    chartengine::GribGridField field;
    field.shortName = shortName;
    field.west = west;
    field.south = south;
    field.increment = step;
    field.columns = columns;
    field.rows = rows;
    field.referenceDate = 20261211;
    field.stepHours = stepHours;
    // Values go row by row from the south edge, west to east within a row; with west 0, south 0
    // and step 1, entry 5 of a 4-column grid is value(1, 1).
    for (int row = 0; row < rows; ++row)
        for (int column = 0; column < columns; ++column)
            field.values.push_back(value(south + row * step, west + column * step));
    return field;
}

void WriteBytes(const std::filesystem::path& file, const std::string& bytes)
{
    std::ofstream out(file, std::ios::binary | std::ios::trunc);
    out.write(bytes.data(), static_cast<std::streamsize>(bytes.size()));
}

bool WriteGrib(const std::filesystem::path& file, const std::vector<chartengine::GribGridField>& fields)
{
    std::string bytes;
    for (const auto& field : fields) {
        const std::string message = chartengine::EncodeGribField(field);
        // One refused field returns before anything is written, so the file is left untouched; an
        // empty list writes an empty file and returns true.
        if (message.empty())
            return false;
        bytes += message;
    }
    WriteBytes(file, bytes);
    return true;
}

std::filesystem::path ExampleForecast()
{
    return checkout::SourceDir() / "data" / "gribdata.grb";
}

std::string MessageShorterThanItsHeader()
{
    return std::string("GRIB\0\0\x01\x01", 8);
}

std::string EmptySectionsAnnounced()
{
    std::string message("GRIB\0\0\x64\x01", 8);
    std::string section1(28, '\0');
    section1[2] = 28;
    section1[7] = '\xC0';
    message += section1;
    message.resize(96, '\0');
    return message + "7777";
}

std::string DivisionByZeroInEcCodes()
{
    chartengine::GribGridField total = Field("tp", 0, 0, 1, 3, 3, 6, [](double, double) { return 0.002; });
    total.edition = 1;
    std::string message = chartengine::EncodeGribField(total);
    const size_t section1 = 8;
    message.at(section1 + 17) = 68;  // unitOfTimeRange
    message.at(section1 + 18) = 0;   // P1
    message.at(section1 + 19) = 87;  // P2
    message.at(section1 + 20) = 4;   // an accumulation from P1 to P2
    return message;
}

std::string PatchedGrib2(std::string message, int section, size_t offset, uint64_t value, size_t width)
{
    const auto number = [&](size_t at, size_t size) {
        uint64_t n = 0;
        for (size_t k = 0; k < size; ++k)
            n = n << 8 | static_cast<unsigned char>(message.at(at + k));
        return n;
    };
    // Sections start after the 16-byte indicator section of edition 2, and each begins with its
    // 4-byte big-endian length and its 1-byte number, so the loop hops by lengths until the number
    // matches.
    size_t at = 16;
    while (static_cast<int>(message.at(at + 4)) != section)
        at += number(at, 4);
    // The value's most significant byte goes first, at offset within the section found.
    for (size_t k = 0; k < width; ++k)
        message.at(at + offset + k) = static_cast<char>(value >> (8 * (width - 1 - k)));
    return message;
}

}  // namespace weatherfixtures
