// The radar manager over the chart radar itself and, where the order of its calls or a failing
// step is the behaviour, over a recording service.

#include "RadarTestSupport.h"

#include "CheckoutPaths.h"

#include "platform/chartengine/ChartRadar.h"

#include <QCoreApplication>

#include <gtest/gtest.h>

using chartengine::RadarValue;
using testing::_;
using testing::DoAll;
using testing::Return;
using testing::SaveArg;
using testing::SetArgPointee;

namespace {

// The range file from the source tree; the manager and the chart radar are both given this same
// file.
const std::filesystem::path kShippedRangeFile = checkout::SourceDir() / "data/RPFiles/Rp.ini";

// Each status callback is kept as kind * 1000 + value, so a call with kind 0 and value 4 is stored
// as 4. The list is shared by every test in the program, so it is cleared before use.
std::vector<int32_t> StatusCalls;
int32_t RecordStatus(int32_t kind, int32_t value, const char* text)
{
    EXPECT_STREQ(text, "");
    StatusCalls.push_back(kind * 1000 + value);
    return 7;
}

// The manager over the chart radar (no chart) and the shipped range file.
class RadarManagerOverChartRadar : public testing::Test {
protected:
    // The factory runs when Init asks for a service. It builds a chart radar with no chart, keeps
    // a raw pointer in radar for direct reads, and hands ownership to the manager.
    RadarManagerOverChartRadar()
        : manager([this](MapView&) {
                      auto made = std::make_unique<chartengine::ChartRadar>(nullptr, kShippedRangeFile,
                                                                            chartengine::ChartRadar::TargetSource{});
                      radar = made.get();
                      return made;
                  },
                  kShippedRangeFile)
    {
        StatusCalls.clear();
    }

    // Reads the property from the chart radar itself, past the manager, so it shows what was
    // actually sent to the service.
    int32_t ServiceInteger(int32_t code)
    {
        RadarValue value;
        EXPECT_EQ(radar->GetProperty(code, &value), chartengine::kOk);
        int32_t result = 0;
        EXPECT_TRUE(chartengine::RadarValueToInteger(value, &result));
        return result;
    }

    ReadyView ready;
    QObject window;
    chartengine::ChartRadar* radar = nullptr;
    // Declared last, so it is destroyed first and releases the chart radar while window and the
    // ready view still exist. radar is already null before the manager is built.
    RadarManager manager;
};

TEST_F(RadarManagerOverChartRadar, InitRefusalsAndTheirStates)
{
    // Before any call, the text holds a placeholder and drawMaxRange starts at 1.
    EXPECT_EQ(manager.ErrorText(), "No error (yet).");
    EXPECT_EQ(manager.drawMaxRange, 1);

    // A null view is refused without a state change, so state stays 0. An uninitialised view is a
    // critical failure (state -1) that refuses every later Init, even with a ready view, until
    // UnInit is called.
    EXPECT_EQ(manager.Init(nullptr), 1);
    EXPECT_EQ(manager.state(), 0);
    EXPECT_EQ(manager.ErrorText(), "<RadarManager::Init()> Specified MapView was NULL.");

    MapView unready;
    EXPECT_EQ(manager.Init(&unready), 1);
    EXPECT_EQ(manager.state(), -1);
    EXPECT_EQ(manager.ErrorText(), "<RadarManager::Init()> MapView not initialized.");
    EXPECT_EQ(manager.Init(&ready.view), 1);
    EXPECT_EQ(manager.state(), -1);
    EXPECT_EQ(manager.ErrorText(), "<RadarManager::Init()> Call UnInit before Init after critical error.");
    manager.UnInit();

    ASSERT_EQ(manager.Init(&ready.view), 0);
    // A successful Init with a readable range file leaves state 1; the levels and the scale count
    // come from the shipped Rp.ini.
    EXPECT_EQ(manager.state(), 1) << manager.ErrorText();  // the shipped Rp.ini reads
    EXPECT_EQ(manager.ranges, chartengine::ChartRadar::Ranges());
    EXPECT_EQ(manager.rangeLabels, chartengine::ChartRadar::RangeLabels());
    EXPECT_EQ(manager.rangeLevels, (std::vector<int32_t>{0, 0, 0, 1, 1, 1, 2, 2, 3, 3}));
    EXPECT_EQ(manager.scaleCount, 4);
    EXPECT_EQ(manager.drawMaxRange, 1);

    // A second Init is refused and leaves state at 1.
    EXPECT_EQ(manager.Init(&ready.view), 1);
    EXPECT_EQ(manager.state(), 1);
    EXPECT_EQ(manager.ErrorText(), "<RadarManager::Init()> Manager already initialized.");
}

TEST_F(RadarManagerOverChartRadar, CallsBeforeInitAreRefusedWithoutAStateChange)
{
    // Each call before Init sets its own error text but leaves state at 0.
    EXPECT_EQ(manager.Start(&window), 1);
    EXPECT_EQ(manager.ErrorText(), "<RadarManager::Start()> RadarManager not initialized.");
    manager.SetClutter(0, 0, 0);
    EXPECT_EQ(manager.ErrorText(), "<RadarManager::SetClutter()> RadarManager not initialized.");
    manager.SetScale(0);
    EXPECT_EQ(manager.ErrorText(), "<RadarManager::SetScale()> RadarManager not initialized.");
    EXPECT_EQ(manager.GetAzimuthCorrection(0), 0);
    EXPECT_EQ(manager.ErrorText(), "<RadarManager::GetAzimuthCorrection()> RadarManager not initialized.");
    EXPECT_EQ(manager.state(), 0);
}

TEST_F(RadarManagerOverChartRadar, SettingsReachTheServiceOrAreRefused)
{
    ASSERT_EQ(manager.Init(&ready.view), 0);

    struct Case {
        const char* name;
        std::function<void()> call;
        const char* error;  // empty: accepted
    };
    const Case cases[] = {
        {"sea 100", [&] { manager.SetClutter(100, 0, 0); }, "<RadarManager::SetClutter()> Sea param out of bounds."},
        {"rain -1", [&] { manager.SetClutter(0, -1, 0); }, "<RadarManager::SetClutter()> Rain param out of bounds."},
        {"gain 99", [&] { manager.SetClutter(0, 0, 99); }, ""},
        {"palette 2", [&] { manager.SetPalette(2); }, "<RadarManager::SetPalette()> Illegal pallette value specified."},
        {"palette 1", [&] { manager.SetPalette(1); }, ""},
        {"range 9.999", [&] { manager.SetAdjustments(0, 9.999, -9.999, 9.999); }, ""},
        {"range 10", [&] { manager.SetAdjustments(0, 10.0, 0, 0); },
         "<RadarManager::SetAdjustments()> Illegal range adjustment specified."},
        {"orientation 200", [&] { manager.SetAdjustments(200, 1.0, 0.5, -0.5); },
         "<RadarManager::SetAdjustments()> Illegal orientation adjustment specified."},
        {"no window", [&] { manager.Start(nullptr); }, "<RadarManager::Start()> Provided hWnd was NULL."},
        {"stop while stopped", [&] { manager.Stop(); }, "<RadarManager::Stop()> Radar overlay is not running."},
    };
    for (const Case& c : cases) {
        // State 2 marks a refused call. Clearing it before each case lets an accepted call be
        // checked for state 1 and an unchanged text.
        manager.ClearCallFailure();
        const std::string before = manager.ErrorText();
        c.call();
        if (*c.error) {
            EXPECT_EQ(manager.state(), 2) << c.name;
            EXPECT_EQ(manager.ErrorText(), c.error) << c.name;
            EXPECT_EQ(manager.state(), 2) << c.name << ": reading the text changes nothing";
        } else {
            EXPECT_EQ(manager.state(), 1) << c.name << " " << manager.ErrorText();
            EXPECT_EQ(manager.ErrorText(), before) << c.name;
        }
    }
    // Sea, rain and gain are packed one byte each, with gain in the third byte: 0 + 0 * 256 + 99 *
    // 65536 = 0x630000. The refused sea and rain values never reached the service.
    EXPECT_EQ(ServiceInteger(chartengine::RP_CLUTTER), 0x630000);
    EXPECT_EQ(manager.gain, 99);
    EXPECT_EQ(manager.palette, 1);
    EXPECT_EQ(ServiceInteger(chartengine::RP_PALETTE), 1);
    // The refused orientation is neither sent nor kept; the other three went on.
    EXPECT_EQ(manager.orientationAdjustment, 0);
    EXPECT_DOUBLE_EQ(manager.rangeAdjustment, 1.0);
    EXPECT_DOUBLE_EQ(manager.dyAdjustment, -0.5);
    RadarValue value;
    // The orientation case's x adjustment reached the service although its orientation did not;
    // SetAdjustments takes orientation, range, x and y in that order.
    ASSERT_EQ(radar->GetProperty(chartengine::RP_ADJUSTPOS_X, &value), chartengine::kOk);
    EXPECT_DOUBLE_EQ(std::get<double>(value), 0.5);
}

TEST_F(RadarManagerOverChartRadar, FramesReachTheCallbackWhileRunningOnly)
{
    ASSERT_EQ(manager.Init(&ready.view), 0);
    ASSERT_EQ(manager.Start(&window), 0);
    EXPECT_EQ(manager.running, 1);
    // A second Start is refused, and the overlay keeps running.
    EXPECT_EQ(manager.Start(&window), 1);
    EXPECT_EQ(manager.ErrorText(), "<RadarManager::Start()> Radar overlay already running.");
    EXPECT_EQ(manager.running, 1);

    manager.SetRange(13300);
    // The stepped frame reaches the manager only once Qt events are processed.
    radar->StepFrame();
    QCoreApplication::processEvents();
    EXPECT_EQ(manager.frameInfo, 6);  // a frame without a callback only updates the frame info
    EXPECT_EQ(manager.CMRadar_OnNewFrame(), 0);

    manager.statusCallback = RecordStatus;
    manager.SetRange(1000);
    radar->StepFrame();
    QCoreApplication::processEvents();
    // One frame gives one callback, stored as 4: kind 0, value 4.
    EXPECT_EQ(StatusCalls, std::vector<int32_t>{4});

    manager.SetPos(38.95, -76.41, 45.0);
    double latitude = 0, longitude = 0, heading = 0;
    ASSERT_EQ(radar->GetOwnPosition(&latitude, &longitude, &heading), chartengine::kOk);
    EXPECT_EQ(latitude, 38.95);
    EXPECT_EQ(longitude, -76.41);
    EXPECT_EQ(heading, 45.0);

    radar->StepFrame();
    // This last frame was stepped before Stop but is processed after it, so it must not reach the
    // callback.
    ASSERT_EQ(manager.Stop(), 0);
    EXPECT_EQ(manager.running, 0);
    QCoreApplication::processEvents();
    EXPECT_EQ(StatusCalls.size(), 1u);
}

TEST(RadarManagerOverRecordingService, InitCallsInOrderAndStartsItsReadsWhenReady)
{
    // The answering service offers five ranges and four labels. InSequence makes any call outside
    // the listed order fail the test.
    auto service = AnsweringService({100, 200, 300, 400, 500}, {"a", "b", "c", "d"});
    {
        testing::InSequence order;
        EXPECT_CALL(*service, Advise(_, _));
        EXPECT_CALL(*service, PutProperty(chartengine::RP_PROJECTION, _));
        EXPECT_CALL(*service, PutProperty(chartengine::RP_VIEWPORT, _));
        EXPECT_CALL(*service, GetProperty(chartengine::RP_RANGETABLE, _));
        EXPECT_CALL(*service, GetProperty(chartengine::RP_RANGELABELS, _));
        EXPECT_CALL(*service, GetOwnPosition(_, _, _));
        EXPECT_CALL(*service, GetProperty(chartengine::RP_RANGE, _));
        EXPECT_CALL(*service, GetProperty(chartengine::RP_DRAWMAXRANGE, _));
        EXPECT_CALL(*service, GetProperty(chartengine::RP_CLUTTER, _))
            .WillOnce(DoAll(SetArgPointee<1>(RadarValue(int32_t(5 + 6 * 256 + 7 * 65536))), Return(0)));
        EXPECT_CALL(*service, GetProperty(chartengine::RP_PALETTE, _));
        EXPECT_CALL(*service, GetProperty(chartengine::RP_ADJUSTORIENT, _));
        EXPECT_CALL(*service, GetProperty(chartengine::RP_ADJUSTRANGE, _));
        EXPECT_CALL(*service, GetProperty(chartengine::RP_ADJUSTPOS_X, _));
        EXPECT_CALL(*service, GetProperty(chartengine::RP_ADJUSTPOS_Y, _));
    }
    ReadyView ready;
    // The range file name does not exist, so reading the scales fails later.
    RadarManager manager(Handing(std::move(service)), "missing-Rp.ini");
    ASSERT_EQ(manager.Init(&ready.view), 0);
    // Five ranges with four labels give four of each.
    EXPECT_EQ(manager.ranges, (std::vector<double>{100, 200, 300, 400}));
    EXPECT_EQ(manager.rangeLabels.size(), 4u);
    EXPECT_EQ(manager.sea, 5);
    EXPECT_EQ(manager.rain, 6);
    EXPECT_EQ(manager.gain, 7);
    // A missing range file fails ReadScales, not Init.
    EXPECT_EQ(manager.state(), 2);
    EXPECT_EQ(manager.ErrorText(), "<RadarManager::ReadScales()> Unreadable rp.ini. (does not contain nMaxRange entry)");
}

TEST(RadarManagerOverRecordingService, StartFailuresLeaveNoServiceRunning)
{
    ReadyView ready;
    QObject window;
    auto service = AnsweringService({100}, {"a"});
    MockRadarService& radar = *service;
    RadarManager manager(Handing(std::move(service)), "missing-Rp.ini");
    ASSERT_EQ(manager.Init(&ready.view), 0);

    // A failing service Start makes the manager's Start fail.
    EXPECT_CALL(radar, Start(&window)).WillOnce(Return(chartengine::kFail));
    EXPECT_EQ(manager.Start(&window), 1);
    EXPECT_EQ(manager.ErrorText(), "<RadarManager::Start()> ICMRadar->Start failed. (80004005)");

    // The service started but its processor reads 0: it is stopped again, and the next Start
    // starts it once.
    {
        testing::InSequence order;
        EXPECT_CALL(radar, Start(&window)).WillOnce(Return(chartengine::kOk));
        // After each successful service Start the manager reads RP_PROCESSOR. A 0 and a failed
        // read both make it stop the service and report failure, with running left at 0.
        EXPECT_CALL(radar, GetProperty(chartengine::RP_PROCESSOR, _))
            .WillOnce(DoAll(SetArgPointee<1>(RadarValue(int32_t(0))), Return(chartengine::kOk)));
        EXPECT_CALL(radar, Stop()).WillOnce(Return(chartengine::kOk));
        EXPECT_CALL(radar, Start(&window)).WillOnce(Return(chartengine::kOk));
        EXPECT_CALL(radar, GetProperty(chartengine::RP_PROCESSOR, _))
            .WillOnce(Return(chartengine::kFail));
        EXPECT_CALL(radar, Stop()).WillOnce(Return(chartengine::kOk));
    }
    EXPECT_EQ(manager.Start(&window), 1);
    EXPECT_EQ(manager.ErrorText(), "<RadarManager::Start()> Could not start radar processor.");
    EXPECT_EQ(manager.running, 0);
    EXPECT_EQ(manager.Start(&window), 1);
    EXPECT_EQ(manager.ErrorText(), "<RadarManager::Start()> ICMRadar->get_Property failed.");
    EXPECT_EQ(manager.running, 0);
}

// A critical failure after the sink was connected: deleting the manager still disconnects the
// sink (its owner cleared first) and releases the service.
TEST(RadarManagerOverRecordingService, DeletingAfterACriticalInitFailureReleasesEverything)
{
    ReadyView ready;
    auto service = AnsweringService({100}, {"a"});
    MockRadarService& radar = *service;
    chartengine::RadarFrameListener* sink = nullptr;
    // Keeps the sink the manager registers and answers with cookie 42. The viewport step then
    // fails, so Init ends in a critical failure after the sink is already connected.
    EXPECT_CALL(radar, Advise(_, _)).WillOnce(DoAll(SaveArg<0>(&sink), SetArgPointee<1>(42u), Return(0)));
    EXPECT_CALL(radar, PutProperty(chartengine::RP_VIEWPORT, _)).WillOnce(Return(chartengine::kFail));
    StatusCalls.clear();
    auto manager = std::make_unique<RadarManager>(Handing(std::move(service)), "missing-Rp.ini");
    manager->statusCallback = RecordStatus;
    ASSERT_EQ(manager->Init(&ready.view), 1);
    EXPECT_EQ(manager->state(), -1);
    EXPECT_EQ(manager->ErrorText(), "<RadarManager::SetMapView()> failed to initialize ICMRadar with MapViewport.");

    {
        testing::InSequence order;
        // A frame that arrives while the sink is disconnected does nothing.
        EXPECT_CALL(radar, Unadvise(42u)).WillOnce([&](uint32_t) {
            sink->OnNewFrame();
            return chartengine::kOk;
        });
        EXPECT_CALL(radar, Destroyed());
    }
    // Deleting the manager must unadvise cookie 42 and then release the service, in that order,
    // with no status call.
    manager.reset();
    EXPECT_TRUE(StatusCalls.empty());
}

TEST(RadarManagerOverRecordingService, CriticalInitFailures)
{
    struct Case {
        const char* name;
        std::function<void(MockRadarService&)> failing;
        const char* error;
    };
    // Each case fails one step of Init. Any one of them leaves state -1 with the text for that
    // step.
    const Case cases[] = {
        {"sink", [](MockRadarService& s) { EXPECT_CALL(s, Advise(_, _)).WillOnce(Return(chartengine::kFail)); },
         "<RadarManager::Init()> failed to connect Radar event sink."},
        {"projection",
         [](MockRadarService& s) {
             EXPECT_CALL(s, PutProperty(chartengine::RP_PROJECTION, _)).WillOnce(Return(chartengine::kFail));
         },
         "<RadarManager::SetMapView()> failed to initialize ICMRadar with GeoProjection."},
        {"ranges",
         [](MockRadarService& s) {
             EXPECT_CALL(s, GetProperty(chartengine::RP_RANGELABELS, _)).WillOnce(Return(chartengine::kFail));
         },
         "<RadarManager::Init()> failed to retrieve radar ranges."},
    };
    for (const Case& c : cases) {
        ReadyView ready;
        auto service = AnsweringService({100}, {"a"});
        c.failing(*service);
        RadarManager manager(Handing(std::move(service)), "missing-Rp.ini");
        EXPECT_EQ(manager.Init(&ready.view), 1) << c.name;
        EXPECT_EQ(manager.state(), -1) << c.name;
        EXPECT_EQ(manager.ErrorText(), c.error) << c.name;
    }
    ReadyView ready;
    // A factory that returns no service fails Init critically.
    RadarManager none([](MapView&) { return nullptr; }, "missing-Rp.ini");
    EXPECT_EQ(none.Init(&ready.view), 1);
    EXPECT_EQ(none.state(), -1);
    EXPECT_EQ(none.ErrorText(), "<RadarManager::Init()> failed to initialize ICMRadar interface.");
}

}  // namespace
