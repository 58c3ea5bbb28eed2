// The weather drawing over forecasts read back from GRIB files.

#include "WeatherFixtures.h"

#include "TimeZone.h"

#include "platform/chartengine/GeoProjection.h"
#include "platform/chartengine/MapViewport.h"
#include "platform/chartengine/WeatherDrawing.h"
#include "platform/geodesy/NormalisedCoordinates.h"

#include <QImage>
#include <QTemporaryDir>

#include <gtest/gtest.h>

using namespace chartengine;
using weatherfixtures::Field;

namespace {

// 20261211 00 UTC in days since 30 December 1899 (UTC is the zone of these tests).
constexpr double kRun = 46367.0;
constexpr int kSide = 400;

class WeatherDrawingTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        ProjectionBlock block;
        ASSERT_EQ(projection->GetBlock(&block), kOk);
        block.scale = 20000000;
        block.centre = {cmgbase::deg2nrm(5.0), cmgbase::deg2nrm(5.0)};
        block.devicePixelsPerMetreX = block.devicePixelsPerMetreY = 3404;
        ASSERT_EQ(projection->PutBlock(block), kOk);
    }

    // The isobars of forecast at time on a white picture; the count of the pixels drawn, or -1
    // when the drawing said it drew nothing.
    int IsobarPixels(const GribForecast& forecast, double time)
    {
        QImage image(kSide, kSide, QImage::Format_RGB32);
        image.fill(Qt::white);
        QPainter painter(&image);
        painter.translate(kSide / 2.0, kSide / 2.0);
        painter.scale(1, -1);
        WeatherScene scene;
        scene.forecast = &forecast;
        scene.time = time;
        scene.shown = {kPressureMsl};
        scene.projection = projection.get();
        scene.viewport = &viewport;
        scene.ramp = {Qt::blue, Qt::red};
        scene.ink = Qt::black;
        if (!DrawWeatherScene(painter, scene))
            return -1;
        painter.end();
        int drawn = 0;
        for (int y = 0; y < kSide; ++y)
            for (int x = 0; x < kSide; ++x)
                drawn += image.pixel(x, y) != QColor(Qt::white).rgb();
        return drawn;
    }

    TimeZone zone{"UTC"};
    QTemporaryDir dir;
    std::shared_ptr<GeoProjection> projection = std::make_shared<GeoProjection>();
    MapViewport viewport{projection};
};

// A step whose sea-level pressure is far outside any weather (a damaged or hostile file) draws
// no isobars and returns, at its own time and on the way to it; the good step keeps its isobars.
TEST_F(WeatherDrawingTest, PressuresOutsideAnyWeatherDrawNoIsobars)
{
    const auto gradient = [](double, double lon) { return 99000.0 + 400.0 * lon; };
    const double hostile[] = {1e19, 1.05e11, -1e11};
    for (const double pa : hostile) {
        SCOPED_TRACE(pa);
        const auto file = std::filesystem::path(dir.path().toStdString()) / "pressure.grb";
        ASSERT_TRUE(weatherfixtures::WriteGrib(
            file, {Field("msl", 0, 0, 1, 11, 11, 0, gradient), Field("msl", 0, 0, 1, 11, 11, 6, [pa](double, double) {
                       return pa;
                   })}));
        GribForecast forecast;
        ASSERT_EQ(forecast.Load(file), kOk);
        EXPECT_GT(IsobarPixels(forecast, kRun), 200) << "the good step's isobars";
        EXPECT_EQ(IsobarPixels(forecast, kRun + 0.25), 0);
        EXPECT_EQ(IsobarPixels(forecast, kRun + 0.125), 0);
    }
}

}  // namespace
