// The weather layer in the started program over the bay with the shipped example forecast: the
// paint lays the ticked layers over each composed picture once, by their alpha.

#include "StartedProgram.h"

#include "CheckoutPaths.h"

#include "app/chartview/WeatherDisplay.h"
#include "app/window/TForm1.h"
#include "chart/ChartRedraw.h"
#include "chart/MapManager.h"
#include "chart/MapView.h"
#include "chart/TCm93Database.h"
#include "chart/WindowCoordinates.h"
#include "frame/SharedTables.h"
#include "platform/chartengine/WeatherFixtures.h"
#include "platform/chartengine/WeatherUpdate.h"
#include "platform/geodesy/NormalisedCoordinates.h"
#include "platform/system/SoundPlayer.h"
#include "platform/system/RegistryStore.h"
#include "radarweather/TWeatherDlg.h"
#include "radarweather/WeatherGraphView.h"
#include "radarweather/WeatherManager.h"

#include <QApplication>
#include <QAreaSeries>
#include <QChart>
#include <QColor>
#include <QComboBox>
#include <QCoreApplication>
#include <QDate>
#include <QElapsedTimer>
#include <QLineSeries>
#include <QListWidget>
#include <QPushButton>
#include <QRadioButton>
#include <QSlider>
#include <QToolButton>
#include <QValueAxis>

#include <algorithm>
#include <fstream>

namespace {

constexpr int kWind = 0, kTemperature = 1, kPrecipitation = 2, kPressure = 3;

class WeatherLayerTest : public BayChartTest {
protected:
    void SetUp() override
    {
        BayChartTest::SetUp();
        LayOutProgramFolder(folder, engine(), "");
        charttest::WriteRegistry(platform::DefaultRegistryStoreFile(folder), engine(), true);
        std::filesystem::copy_file(checkout::SourceDir() / "data" / "gribdata.grb",
                                   folder / "gribdata.grb");
        WeatherDlg = new TWeatherDlg;  // as the entry makes it, before the start-up wires it
        form = StartProgram(QSize(800, 600));
        ASSERT_TRUE(StartupDone);
        ASSERT_NE(WeatherService, nullptr);
        ASSERT_EQ(WeatherService->state(), 1) << WeatherService->ErrorText();
        // The example's area at a small scale.
        MainMapView->SetCentre({cmgbase::deg2nrm(-72.0), cmgbase::deg2nrm(37.5)});
        MainMapView->SetScale(20000000);
        RedrawChart(*form, true);
        form->WeatherBtn->setEnabled(true);
        form->WeatherBtn->click();
        ASSERT_TRUE(WeatherDlg->isVisible());
    }

    void TearDown() override
    {
        if (!inboxConfig.empty())
            std::filesystem::remove(inboxConfig);
        delete WeatherDlg;
        WeatherDlg = nullptr;
        if (form)
            StopProgram(form);
        BayChartTest::TearDown();
    }

    // Ticks exactly the dialog's items given, as the user's clicks leave them.
    void tick(std::initializer_list<int> items)
    {
        for (int i = 0; i < WeatherDlg->cklItem->count(); ++i)
            WeatherDlg->cklItem->item(i)->setCheckState(std::count(items.begin(), items.end(), i) ? Qt::Checked
                                                                                                 : Qt::Unchecked);
        WeatherDlg->cklItemClick();
    }

    // Points the engine's weather source at the program folder's WeatherInbox and drops fields
    // there as a forecast of today's run.
    void dropIntoTheInbox(std::vector<chartengine::GribGridField> fields)
    {
        inboxConfig = engine() / chartengine::kWeatherConfigFileName;
        std::ofstream(inboxConfig) << "[Source]\nLocation=WeatherInbox\n[SubZones]\nCount=1\n1\\Name=World\n"
                                      "1\\South=-90\n1\\West=-180\n1\\North=90\n1\\East=180\n1\\Expiry=2099-12-31\n";
        const QDate today = QDate::currentDate();
        for (chartengine::GribGridField& f : fields)
            f.referenceDate = today.year() * 10000 + today.month() * 100 + today.day();
        std::filesystem::create_directories(folder / "WeatherInbox");
        ASSERT_TRUE(weatherfixtures::WriteGrib(folder / "WeatherInbox" / "new.grb", fields));
    }

    // Until the weather request started by "Get Update" has ended.
    void waitForTheUpdate()
    {
        QElapsedTimer clock;
        clock.start();
        while (WeatherService->weatherRequestPending != 0 && clock.elapsed() < 10000)
            QCoreApplication::processEvents(QEventLoop::AllEvents, 20);
        ASSERT_EQ(WeatherService->weatherRequestPending, 0);
    }

    // The client's notices, then the 100 ms tick that runs a redraw they asked for.
    void settle()
    {
        QCoreApplication::processEvents();
        form->Timer1Timer();
    }

    QImage paint()
    {
        form->CM93Paint();
        return form->ChartBackBitmap.convertToFormat(QImage::Format_RGB32);
    }

    static int differing(const QImage& a, const QImage& b)
    {
        int count = 0;
        for (int y = 0; y < a.height(); ++y)
            for (int x = 0; x < a.width(); ++x)
                count += a.pixel(x, y) != b.pixel(x, y);
        return count;
    }

    std::unique_ptr<TForm1> form;
    std::filesystem::path inboxConfig;
};

// Wind and pressure ticked: the layer lies over the chart, laid once however often the chart is
// painted; another time step leaves no trace of the first; unticked, the chart is bare again.
TEST_F(WeatherLayerTest, TheTickedLayersLieOnceOnEachPicture)
{
    tick({});
    const QImage bare = paint();
    tick({kWind, kPressure});
    ASSERT_TRUE(WeatherService->SetActivePredictionIndex(0));
    const QImage first = paint();
    EXPECT_GT(differing(bare, first), 2000);
    EXPECT_EQ(paint(), first) << "a second paint of the same step lays nothing more";

    ASSERT_TRUE(WeatherService->SetActivePredictionIndex(96));  // two days later: the depression has moved
    const QImage later = paint();
    EXPECT_GT(differing(first, later), 500);
    ASSERT_TRUE(WeatherService->SetActivePredictionIndex(0));
    EXPECT_EQ(paint(), first) << "the later step left a trace";

    tick({kTemperature});
    EXPECT_EQ(paint(), bare) << "temperature is drawn with the chart, not laid over it";
    tick({});
    EXPECT_EQ(paint(), bare);
}

// Temperature drawn into the chart, then the dialog closed with its button: the next ticks take
// the tint off the chart with the layer.
TEST_F(WeatherLayerTest, ClosingTheDialogTakesTheTemperatureOffTheChart)
{
    tick({});
    RedrawChart(*form, true);
    const QImage bare = paint();
    tick({kTemperature});
    QCoreApplication::processEvents();
    form->Timer1Timer();
    ASSERT_NE(paint(), bare) << "the tint to take off";

    form->WeatherBtn->click();
    ASSERT_FALSE(WeatherDlg->isVisible());
    QCoreApplication::processEvents();
    form->Timer1Timer();
    EXPECT_EQ(paint(), bare);
}

// "Min" unticks Wind's four neighbours in one pass, Temperature first: the tint goes with them at
// the next ticks, as when Temperature alone is unticked.
TEST_F(WeatherLayerTest, MinTakesTheTemperatureOffTheChart)
{
    tick({kWind});
    settle();
    RedrawChart(*form, true);
    const QImage windOnly = paint();
    tick({0, 1, 2, 3, 4});
    settle();
    ASSERT_NE(paint(), windOnly) << "the tint and the layers to take off";

    WeatherDlg->btnUpdate->click();
    WeatherDlg->rbMin->click();
    ASSERT_TRUE(WeatherDlg->cklItem->item(kWind)->checkState() == Qt::Checked);
    settle();
    EXPECT_EQ(paint(), windOnly);
}

// The officer asks for an update with every layer ticked and closes the dialog while it
// downloads: the new forecast comes in with a beep, and the chart stays bare, no tint drawn into
// it with no window open to take it off.
TEST_F(WeatherLayerTest, AForecastThatComesInAfterTheDialogClosedLeavesTheChartBare)
{
    std::vector<std::pair<int32_t, int32_t>> tones;
    platform::SetToneSink([&](int32_t hertz, int32_t milliseconds) { tones.emplace_back(hertz, milliseconds); });
    struct Restore {
        ~Restore() { platform::SetToneSink({}); }
    } restore;
    std::vector<chartengine::GribGridField> fields;
    for (long hour : {0, 6, 12, 18, 24, 30, 36})
        for (auto [name, value] : {std::pair{"10u", 3.0}, {"10v", 4.0}, {"msl", 101300.0}, {"2t", 300.0}})
            fields.push_back(
                weatherfixtures::Field(name, -90, 20, 1, 40, 35, hour, [v = value](double, double) { return v; }));
    ASSERT_NO_FATAL_FAILURE(dropIntoTheInbox(fields));

    tick({});
    settle();
    RedrawChart(*form, true);
    const QImage bare = paint();
    tick({0, 1, 2, 3, 4});
    const double exampleEnd = WeatherService->forecastEnd;
    WeatherDlg->btnUpdate->click();
    WeatherDlg->btnGetUpdate->click();
    ASSERT_EQ(WeatherService->weatherRequestPending, 1) << WeatherService->statusText;
    form->WeatherBtn->click();
    ASSERT_FALSE(WeatherDlg->isVisible());

    ASSERT_NO_FATAL_FAILURE(waitForTheUpdate());
    ASSERT_NE(WeatherService->forecastEnd, exampleEnd) << "the new forecast taken: " << WeatherService->statusText;
    EXPECT_EQ(tones, (std::vector<std::pair<int32_t, int32_t>>{{440, 100}}));
    settle();
    settle();
    EXPECT_FALSE(WeatherDlg->isVisible());
    EXPECT_FALSE(WeatherService->IsGroupShown(0x300));
    EXPECT_EQ(paint(), bare);
}

// A forecast brought in by "Get Update" with a steady wind and no rain at all, read with the
// pointer on the chart: the graph of each quantity stands on a scale of its own, never on the
// scale of the quantity shown before.
TEST_F(WeatherLayerTest, TheGraphOfAFlatForecastStandsOnAScaleOfItsOwn)
{
    std::vector<chartengine::GribGridField> fields;
    for (long hour = 0; hour <= 48; hour += 6)
        for (auto [name, value] : {std::pair{"10u", 3.0}, {"10v", 4.0}, {"prate", 0.0}})
            fields.push_back(
                weatherfixtures::Field(name, -90, 20, 1, 40, 35, hour, [v = value](double, double) { return v; }));
    ASSERT_NO_FATAL_FAILURE(dropIntoTheInbox(fields));
    const auto pointAtTheChartCentre = [this] {
        const ScreenPoint centre = WindowCentre(form->chartRect);
        form->CM93MouseMove(nullptr, Qt::NoModifier, centre.x, centre.y);
    };
    const auto* axis = qobject_cast<QValueAxis*>(WeatherDlg->m_Chart->chart()->axes(Qt::Vertical).front());
    ASSERT_NE(axis, nullptr);
    pointAtTheChartCentre();
    WeatherDlg->cklItem->setCurrentRow(kPressure);
    WeatherDlg->cklItem->setCurrentRow(kWind);
    ASSERT_GT(axis->min(), 5.0) << "the example's wind, from " << axis->min() << " to " << axis->max();

    const double exampleEnd = WeatherService->forecastEnd;
    WeatherDlg->btnUpdate->click();
    WeatherDlg->btnGetUpdate->click();
    ASSERT_NO_FATAL_FAILURE(waitForTheUpdate());
    ASSERT_NE(WeatherService->forecastEnd, exampleEnd) << "the new forecast taken: " << WeatherService->statusText;
    ASSERT_TRUE(WeatherDlg->isVisible());
    pointAtTheChartCentre();
    EXPECT_LE(axis->min(), 5.0) << "the steady 5 m/s on the wind's scale";
    EXPECT_GE(axis->max(), 5.0);
    EXPECT_GT(axis->max(), axis->min());

    WeatherDlg->cklItem->setCurrentRow(kPrecipitation);
    pointAtTheChartCentre();
    const QList<QPointF> bars = WeatherDlg->Series2->upperSeries()->points();
    ASSERT_FALSE(bars.isEmpty()) << "the forecast read at the pointer";
    EXPECT_TRUE(std::all_of(bars.begin(), bars.end(), [](const QPointF& p) { return p.y() == 0; }));
    EXPECT_EQ(axis->min(), 0.0);
    EXPECT_GT(axis->max(), 0.0);
    EXPECT_LE(axis->max(), 1.0) << "a scale for no rain, not the wind's";
}

// OK in the chart database window with the dialog open builds a new weather service: it draws
// the layers the dialog shows ticked, at the time chosen there.
TEST_F(WeatherLayerTest, AChartRestartKeepsTheTickedLayersAtTheirTime)
{
    tick({kWind, kPressure});
    WeatherDlg->tbShow->setValue(WeatherDlg->tbShow->value() + 48);  // a day on
    const int32_t shownStep = WeatherService->GetActivePredictionIndex();
    ASSERT_GT(shownStep, 0);

    form->cmbSetup->setCurrentIndex(3);  // "Chart database"
    emit form->cmbSetup->activated(3);
    ASSERT_NE(Cm93Database, nullptr);
    Cm93Database->btnOK->click();
    ASSERT_NE(WeatherService, nullptr);
    ASSERT_TRUE(WeatherDlg->isVisible());
    EXPECT_TRUE(WeatherService->IsGroupShown(0x200));
    EXPECT_TRUE(WeatherService->IsGroupShown(0x100));
    EXPECT_FALSE(WeatherService->IsGroupShown(0x300));
    EXPECT_EQ(WeatherService->GetActivePredictionIndex(), shownStep);
    RedrawChart(*form, true);
    const QImage layered = paint();
    tick({});
    EXPECT_GT(differing(layered, paint()), 2000) << "the layers lie over the new chart";
}

// The isobars' values are black on white boxes: every black pixel the client draws reaches the
// chart, by day and by night.
TEST_F(WeatherLayerTest, BlackStrokesOfTheLayerSurvive)
{
    tick({kPressure});
    ASSERT_TRUE(WeatherService->SetActivePredictionIndex(0));
    for (const int scheme : {0, 4}) {
        SCOPED_TRACE(scheme);
        ChartEngine->CreateChartPalette(scheme);
        const QImage picture = paint();
        const QImage layer = form->WeatherBitmap.convertToFormat(QImage::Format_ARGB32);
        int black = 0, lost = 0;
        for (int y = 0; y < layer.height(); ++y)
            for (int x = 0; x < layer.width(); ++x)
                if (layer.pixel(x, y) == qRgba(0, 0, 0, 255)) {
                    ++black;
                    lost += picture.pixel(x, y) != qRgb(0, 0, 0);
                }
        EXPECT_GT(black, 5) << "isobar values to look at";
        EXPECT_EQ(lost, 0) << "of " << black << " black pixels";
    }
}

}  // namespace

// At night the temperature's tint under the chart and the pressure layer over it are drawn in the
// night's colours: what they change on the dark chart stays dark, as it does on the bright day
// chart in the day's colours; the dialog's graph is no white sheet at night.
TEST_F(WeatherLayerTest, AtNightTheLayersTakeTheNightColours)
{
    // The mean lightness of the pixels that the layers change.
    const auto changedLightness = [](const QImage& bare, const QImage& layered) {
        double sum = 0;
        int count = 0;
        for (int y = 0; y < bare.height(); ++y)
            for (int x = 0; x < bare.width(); ++x)
                if (bare.pixel(x, y) != layered.pixel(x, y)) {
                    sum += QColor(layered.pixel(x, y)).lightness();
                    ++count;
                }
        return count > 0 ? sum / count : 0.0;
    };
    for (const int mode : {4, 0}) {  // ending by day, as the other tests find the program
        SCOPED_TRACE(mode);
        form->Daylight->setCurrentIndex(mode);
        form->DaylightChange();
        tick({});
        RedrawChart(*form, true);
        const QImage bare = paint();
        tick({kTemperature, kPressure});
        RedrawChart(*form, true);
        const QImage layered = paint();
        ASSERT_GT(differing(bare, layered), 2000);
        if (mode == 4)
            EXPECT_LT(changedLightness(bare, layered), 55.0);
        else
            EXPECT_GT(changedLightness(bare, layered), 120.0);
        // The dialog's graph: its paper the mode's window colour, its title the mode's text colour.
        const QImage graph = WeatherDlg->m_Chart->grab().toImage();
        EXPECT_EQ(graph.pixelColor(graph.width() / 2, 12), QApplication::palette().color(QPalette::Base));
        EXPECT_EQ(WeatherDlg->m_Chart->chart()->titleBrush().color(), QApplication::palette().color(QPalette::Text));
    }
}
