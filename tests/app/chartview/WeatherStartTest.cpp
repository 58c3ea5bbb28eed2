// The weather service at the start-up of the program over the bay: a "gribdata.grb" that is there
// but gives no forecast, or only the part before a damaged message, is named in a "Weather Error"
// box with why, and the service stays for an update; a missing one is no error.

#include "StartedProgram.h"

#include "CheckoutPaths.h"

#include "app/window/TForm1.h"
#include "frame/SharedTables.h"
#include "platform/chartengine/GribWriter.h"
#include "platform/chartengine/WeatherFixtures.h"
#include "platform/system/RegistryStore.h"
#include "radarweather/WeatherManager.h"

#include <QToolButton>

#include <algorithm>
#include <fstream>
#include <iterator>

namespace {

class WeatherStartTest : public BayChartTest {
protected:
    void TearDown() override
    {
        if (form)
            StopProgram(form);
        BayChartTest::TearDown();
    }

    std::unique_ptr<TForm1> form;
};

TEST_F(WeatherStartTest, AnUnusableDataFileIsNamedAtTheStart)
{
    std::ifstream example(checkout::SourceDir() / "data" / "gribdata.grb", std::ios::binary);
    const std::string forecast{std::istreambuf_iterator<char>(example), std::istreambuf_iterator<char>()};
    ASSERT_GT(forecast.size(), 200u);
    struct Case {
        const char* what;
        bool present;
        std::string content;
        const char* why;    // a part of the box's text; null: no box
    };
    const Case cases[] = {
        {"missing", false, "", nullptr},
        {"text", true, "this is not a forecast\n", "it is not a GRIB file."},
        {"cut in its first message", true, forecast.substr(0, 100), "message 1: "},
        {"cut in its last message", true, forecast.substr(0, forecast.size() - 10), "is damaged"},
        {"of another grid only", true, chartengine::EncodeGribSample("lambert_bf_grib2", "2t"), "message 1: "},
        {"declaring fewer bytes than its own header", true, std::string("GRIB\0\0\x01\x01", 8),
         "message 1: the message declares 1 bytes, fewer than its own header"},
        {"making ecCodes divide by zero", true, weatherfixtures::DivisionByZeroInEcCodes(),
         "message 1: the GRIB reader was stopped by an arithmetic fault (SIGFPE)"},
    };
    LayOutProgramFolder(folder, engine(), "");
    charttest::WriteRegistry(platform::DefaultRegistryStoreFile(folder), engine(), true);
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        boxes.shown.clear();
        std::filesystem::remove(folder / "gribdata.grb");
        if (c.present)
            std::ofstream(folder / "gribdata.grb", std::ios::binary) << c.content;
        form = StartProgram();
        ASSERT_TRUE(StartupDone);
        ASSERT_NE(WeatherService, nullptr);
        EXPECT_TRUE(form->WeatherBtn->isEnabled());
        const auto box = std::find_if(boxes.shown.begin(), boxes.shown.end(),
                                      [](const platform::MessageBoxRequest& b) { return b.caption == "Weather Error"; });
        if (!c.why) {
            EXPECT_EQ(box, boxes.shown.end());
        } else {
            ASSERT_NE(box, boxes.shown.end());
            EXPECT_NE(box->text.find("gribdata.grb"), std::string::npos) << box->text;
            EXPECT_NE(box->text.find(c.why), std::string::npos) << box->text;
        }
        StopProgram(form);
    }
}

}  // namespace
