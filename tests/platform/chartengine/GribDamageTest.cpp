// Damaged and hostile GRIB files, as a fuzzer made them: the forecast refuses them with a reason
// and the program goes on.

#include "WeatherFixtures.h"

#include "CheckoutPaths.h"
#include "TimeZone.h"

#include "platform/chartengine/GribCheckFailure.h"
#include "platform/chartengine/GribReadProcess.h"
#include "platform/chartengine/WeatherTool.h"

#include <QTemporaryDir>

#include <gtest/gtest.h>

#include <cstdlib>
#include <new>
#include <sys/stat.h>

// ecCodes' own report of a failed check, which its headers do not declare.
extern "C" void codes_assertion_failed(const char* message, const char* file, int line);

using namespace chartengine;
using weatherfixtures::Field;

namespace {

const WeatherProperty kPressure = std::vector<int32_t>{kPressureMsl};

std::string Grib2Length(uint64_t length)
{
    std::string header("GRIB\0\0\0\x02", 8);
    for (int k = 7; k >= 0; --k)
        header.push_back(static_cast<char>(length >> (8 * k)));
    return header;
}

class GribDamageTest : public ::testing::Test {
protected:
    std::filesystem::path Path(const char* name) const { return std::filesystem::path(dir.path().toStdString()) / name; }

    // tool loaded from bytes as "other.grb"
    HResult Load(WeatherTool& tool, const std::string& bytes) const
    {
        weatherfixtures::WriteBytes(Path("other.grb"), bytes);
        return tool.Initialize("other.grb", "cyclone.xml", kPressure, 30);
    }

    static double Pressure(const WeatherTool& tool)
    {
        double first = 0, second = 0;
        tool.ForecastValue(kPressureMsl, 0, 1, 1, &first, &second);
        return first;
    }

    TimeZone zone{"UTC"};
    QTemporaryDir dir;
    const std::string good =
        EncodeGribField(Field("msl", 0, 0, 1, 3, 3, 0, [](double, double) { return 101325.0; }));
};

// A message whose declared length is shorter than its own header, runs past the file's end or
// does not hold its sections is never handed to ecCodes: alone it is no forecast, after a good
// message it is the damage that ends the reading, and the forecast held before stays.
TEST_F(GribDamageTest, AMessageWhoseLengthDoesNotHoldItsSectionsIsRefused)
{
    ASSERT_FALSE(good.empty());
    std::string shortened = good;
    shortened[15] = static_cast<char>(shortened[15] - 4);
    const struct {
        const char* what;
        std::string bytes;
        const char* reason;
    } cases[] = {
        {"edition 1 of 1 byte", weatherfixtures::MessageShorterThanItsHeader(), "fewer than its own header"},
        {"edition 2 of 6 bytes", Grib2Length(6), "fewer than its own header"},
        {"edition 1 of 0x113 bytes in 8", std::string("GRIB\0\x01\x13\x01", 8), "the file holds 8 more"},
        {"edition 2 of 0xfeffffd3000008a5 bytes", Grib2Length(0xfeffffd3000008a5) + std::string(60, '\0'),
         "declares 18374686286398097573 bytes"},
        {"grid and bitmap announced, sections empty", weatherfixtures::EmptySectionsAnnounced(),
         "the grid section does not fit"},
        {"a good message four bytes short", shortened, "does not end with 7777"},
        {"edition 2 whose section 3 claims no bytes", weatherfixtures::PatchedGrib2(good, 3, 0, 0, 4),
         "section 3 does not fit the message's declared length"},
        {"edition 3", std::string("GRIB\0\0\0\x03", 8) + std::string(30, '\0'), "GRIB edition 3 is not read"},
    };
    WeatherTool tool(dir.path().toStdString());
    ASSERT_EQ(Load(tool, good), kOk);
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        EXPECT_EQ(Load(tool, c.bytes), kAbort);
        EXPECT_NE(tool.LoadReport().damage.find(c.reason), std::string::npos) << tool.LoadReport().damage;
        EXPECT_EQ(Load(tool, good + c.bytes), kOk);
        EXPECT_EQ(tool.LoadReport().messages, 1);
        EXPECT_EQ(tool.LoadReport().damage.rfind("message 2: ", 0), 0u) << tool.LoadReport().damage;
        EXPECT_NEAR(Pressure(tool), 101325.0, 1.0);
    }
}

// A constant field (no value stored) that declares a grid of millions of points is left out
// before its values are asked for; a grid of a tenth of a degree round the globe is not.
TEST_F(GribDamageTest, AGridOfMoreThanAFewMillionPointsIsLeftOut)
{
    ASSERT_FALSE(good.empty());
    const struct {
        long columns, rows;
        HResult expected;
    } cases[] = {{50000, 40000, kFail}, {5000, 5000, kFail}, {3600, 1801, kOk}};
    WeatherTool tool(dir.path().toStdString());
    for (const auto& c : cases) {
        SCOPED_TRACE(std::to_string(c.columns) + " x " + std::to_string(c.rows));
        const uint64_t points = static_cast<uint64_t>(c.columns) * c.rows;
        std::string message = weatherfixtures::PatchedGrib2(good, 3, 6, points, 4);  // numberOfDataPoints
        message = weatherfixtures::PatchedGrib2(message, 3, 30, c.columns, 4);     // Ni
        message = weatherfixtures::PatchedGrib2(message, 3, 34, c.rows, 4);        // Nj
        message = weatherfixtures::PatchedGrib2(message, 5, 5, points, 4);         // numberOfValues
        EXPECT_EQ(Load(tool, message), c.expected);
        if (c.expected == kFail) {
            ASSERT_EQ(tool.LoadReport().skipped.size(), 1u);
            EXPECT_NE(tool.LoadReport().skipped[0].find("more than 6500000 are not read"), std::string::npos)
                << tool.LoadReport().skipped[0];
        }
    }
}

// A GRIB 1 precipitation total whose unit of time is not in the table (68) divides by zero inside
// ecCodes as its step is asked for: the reading process ends, the program keeps the field read
// before it and says why.
TEST_F(GribDamageTest, AFaultInsideEcCodesEndsTheReadingProcessOnly)
{
    const std::string fault = weatherfixtures::DivisionByZeroInEcCodes();
    ASSERT_GT(fault.size(), 30u);

    WeatherTool tool(dir.path().toStdString());
    EXPECT_EQ(Load(tool, good + fault), kOk);
    EXPECT_NEAR(Pressure(tool), 101325.0, 1.0);
    EXPECT_EQ(tool.LoadReport().messages, 2);
    EXPECT_EQ(tool.LoadReport().damage, "message 2: the GRIB reader was stopped by an arithmetic fault (SIGFPE)");
    EXPECT_EQ(Load(tool, fault), kFail);
    EXPECT_EQ(tool.LoadReport().skipped, std::vector<std::string>{tool.LoadReport().damage});
    EXPECT_NEAR(Pressure(tool), 101325.0, 1.0) << "the forecast held before stays";
}

// Constant fields store no values: a small file of many large ones is read up to the points a
// file of its size may hold.
TEST_F(GribDamageTest, AFileOfManyConstantFieldsIsReadUpToItsBound)
{
    std::string field = weatherfixtures::PatchedGrib2(good, 3, 6, 3600 * 1801, 4);
    field = weatherfixtures::PatchedGrib2(field, 3, 30, 3600, 4);
    field = weatherfixtures::PatchedGrib2(field, 3, 34, 1801, 4);
    field = weatherfixtures::PatchedGrib2(field, 5, 5, 3600 * 1801, 4);
    weatherfixtures::WriteBytes(Path("many.grb"), field + field + field + field);
    ForecastLoadReport report;
    int fields = 0;
    EXPECT_EQ(ReadGribFieldsApart(Path("many.grb"), &report, [&](GribMessageField&&) { ++fields; }), kOk);
    EXPECT_EQ(fields, 3);
    EXPECT_EQ(report.damage, "message 4: the file's grids hold more than " +
                                 std::to_string(MaxFilePoints(4 * field.size())) + " points");
}

// A file the reading process never finishes (a pipe nobody writes) ends that process at the time
// limit, with the reason as the damage; the program goes on.
TEST_F(GribDamageTest, AReadingThatDoesNotEndIsStoppedAtItsTimeLimit)
{
    const std::filesystem::path pipe = Path("never.grb");
    ASSERT_EQ(::mkfifo(pipe.c_str(), 0600), 0);
    ForecastLoadReport report;
    int fields = 0;
    EXPECT_EQ(ReadGribFieldsApart(pipe, &report, [&](GribMessageField&&) { ++fields; }, 1), kOk);
    EXPECT_EQ(fields, 0);
    EXPECT_EQ(report.damage, "message 1: the GRIB reader did not finish within 1 s");
    EXPECT_EQ(report.skipped, std::vector<std::string>{report.damage});
}

// A message whose validity date ecCodes may never give back (a run in the year 59915; it spins
// in some builds and not in others) is read apart: whether ecCodes answers or spins, the
// reading comes back, at the latest at its time limit.
TEST_F(GribDamageTest, AMessageEcCodesMaySpinOnComesBackFromTheReadingProcess)
{
    ForecastLoadReport report;
    EXPECT_EQ(ReadGribFieldsApart(checkout::FixturesDir() / "grib/validity-date-of-year-59915.grb", &report,
                                  [](GribMessageField&&) {}, 1),
              kOk);
    EXPECT_EQ(report.messages, 1);
}

// The reading process's model run and fields are those of the file; a missing file or one that
// is not GRIB is no forecast.
TEST_F(GribDamageTest, TheReadingProcessAnswersAsTheReaderDoes)
{
    weatherfixtures::WriteBytes(Path("good.grb"), good + good);
    long date = 0, time = 0;
    std::string why = "unset";
    ASSERT_EQ(ReadGribReferenceApart(Path("good.grb"), &date, &time, &why), kOk);
    EXPECT_EQ(date, 20261211);
    EXPECT_EQ(time, 0);
    EXPECT_EQ(why, "");
    ForecastLoadReport report;
    std::vector<GribMessageField> fields;
    ASSERT_EQ(ReadGribFieldsApart(Path("good.grb"), &report, [&](GribMessageField&& f) { fields.push_back(f); }), kOk);
    EXPECT_EQ(report.messages, 2);
    EXPECT_EQ(report.damage, "");
    ASSERT_EQ(fields.size(), 2u);
    EXPECT_EQ(fields[1].shortName, "msl");
    EXPECT_EQ(fields[1].grid.columns, 3);
    EXPECT_EQ(fields[1].values, std::vector<float>(9, 101325.0f));

    // Memory that runs out while the fields are taken ends the reading with its reason.
    EXPECT_EQ(ReadGribFieldsApart(Path("good.grb"), &report, [](GribMessageField&&) { throw std::bad_alloc(); }), kOk);
    EXPECT_EQ(report.damage, "message 1: the forecast does not fit in this computer's memory");

    weatherfixtures::WriteBytes(Path("text.grb"), "no forecast");
    EXPECT_EQ(ReadGribFieldsApart(Path("text.grb"), &report, [](GribMessageField&&) {}), kAbort);
    EXPECT_EQ(ReadGribReferenceApart(Path("missing.grb"), &date, &time, &why), kAbort);
    EXPECT_EQ(why, "");
}

// ecCodes goes on past a failed check of its own when its environment tells it not to abort;
// the program stops there, with ecCodes' words.
TEST(GribCheckFailureDeathTest, TheProgramStopsAtAFailedCheckOfEcCodes)
{
    GTEST_FLAG_SET(death_test_style, "threadsafe");
    EXPECT_DEATH(
        {
            setenv("ECCODES_NO_ABORT", "1", 1);
            StopOnGribCheckFailure();
            codes_assertion_failed("hand->loader != 0", "grib_accessor_class_bitmap.c", 161);
            std::exit(0);
        },
        "hand->loader != 0");
}

}  // namespace
