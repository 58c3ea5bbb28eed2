/*
 * Builds a test fixture that, once per suite, installs a chart database with tides and a registry
 * in a temporary folder. Per test, it resets the shared tables and setup parameters, gives the
 * chart window real Qt controls under one root widget, and starts the engine with its main and
 * mini views. The chart hook's engine start is routed into StartEngine, which replaces the engine
 * and both views while carrying over the views' states. The message hook records every message it
 * receives.
 */
#include "ChartWindowFixture.h"

#include "chart/ChartHooks.h"
#include "chart/ChartLevels.h"
#include "chart/ChartPresentation.h"
#include "chart/MapManager.h"
#include "chart/MapView.h"
#include "chart/OverlayColours.h"
#include "frame/SetupParameters.h"
#include "frame/SharedTables.h"
#include "platform/geodesy/NormalisedCoordinates.h"
#include "sensors/OwnShipState.h"

#include <QApplication>
#include <QComboBox>
#include <QLabel>
#include <QListWidget>
#include <QRadioButton>
#include <QToolBar>
#include <QToolButton>

#include <optional>

namespace charttest {

// Shared by every test of the suite: created in SetUpTestSuite and deleted in TearDownTestSuite.
TemporaryFolder* ChartWindowTest::folder_ = nullptr;

namespace {

std::filesystem::path Registry(const TemporaryFolder& folder) { return folder.path() / "registry.ini"; }

template <typename Button>
Button* NewButton(QWidget* parent, bool checkable = true)
{
    auto* button = new Button(parent);
    button->setCheckable(checkable);
    return button;
}

}  // namespace

void ChartWindowTest::SetUpTestSuite()
{
    folder_ = new TemporaryFolder;
    std::vector<std::string> files = DefaultChartFiles();
    // The harbour cell joins the default chart files, so the database covers band 5 as well.
    files.push_back("s58/AA500001.000");
    const auto engine = folder_->path() / "engine";
    InstallCachedDatabase(files, engine, "Default");
    LinkTides(engine);
    // Weather is not offered here; OfferWeather rewrites the same registry with true, read when
    // StartEngine next builds a MapManager.
    WriteRegistry(Registry(*folder_), engine, false);
}

void ChartWindowTest::OfferWeather()
{
    WriteRegistry(Registry(*folder_), folder_->path() / "engine", true);
}

void ChartWindowTest::TearDownTestSuite()
{
    delete folder_;
    folder_ = nullptr;
}

void ChartWindowTest::SetUp()
{
    InitSharedTables();
    // Globals are reset so that settings and ship state left by an earlier test cannot leak into
    // this one.
    window = ChartWindow{};
    SetupParameters = {};
    SetupParameters.DepthFactor = 1.0f;
    SetupParameters.SafetyContour = 10;
    OwnShip = {};
    StartupDone = true;

    ChartControls& c = window.controls;
    root.resize(800, 1000);
    c.CM93 = new QWidget(&root);
    c.CM93->setGeometry(0, 0, 600, 400);
    c.CM93mini = new QWidget(&root);
    c.CM93mini->setGeometry(620, 0, 158, 200);
    auto* bar = new QToolBar(&root);  // the panel lies on a tool bar, as in the main window
    c.ZoomPanel = new QLabel(bar);
    c.ZoomPanel->setAutoFillBackground(true);
    bar->addWidget(c.ZoomPanel);
    for (QAbstractButton*& button : c.bandButtons)
        button = NewButton<QToolButton>(&root);
    c.AutoBtn = NewButton<QToolButton>(&root);
    c.Show2DBtn = NewButton<QToolButton>(&root);
    c.Show3DBtn = NewButton<QToolButton>(&root);
    c.btnMiniAuto = NewButton<QToolButton>(&root);
    c.rbBase = NewButton<QRadioButton>(&root);
    c.rbStd = NewButton<QRadioButton>(&root);
    c.rbFull = NewButton<QRadioButton>(&root);
    c.rbFull->setChecked(true);
    c.Daylight = new QComboBox(&root);
    c.Daylight->addItems({"1", "2", "3", "4", "5"});
    c.DispMode = new QComboBox(&root);
    c.DispMode->addItems({"1", "2", "3", "4"});
    c.cklChart = new QListWidget(&root);
    // Sixteen user-checkable layer items, all checked at the start.
    for (int i = 1; i <= 16; ++i) {
        auto* item = new QListWidgetItem(QStringLiteral("Layer %1").arg(i), c.cklChart);
        item->setFlags(item->flags() | Qt::ItemIsUserCheckable);
        item->setCheckState(Qt::Checked);
    }
    c.Notice = new QLabel(&root);
    c.Notice->setGeometry(620, 500, 158, 20);
    c.pnMiniAuto = new QWidget(&root);
    c.edMiniSpeed = new QWidget(&root);
    c.udMiniSpeed = new QWidget(&root);

    ChartHook = {};
    ChartHook.showMapMessage = [this](int32_t number, uint32_t flags) {
        messages.emplace_back(number, flags);
        // Returns true only when the flags carry MapMessageStop.
        return (flags & MapMessageStop) != 0;
    };
    ChartHook.startChartEngine = [this](const std::string& reason) { StartEngine(reason); };
    // The first start passes an empty reason, so restartReasons stays empty until a start comes
    // through the hook.
    StartEngine("");
    ASSERT_NE(MainMapView, nullptr);
    ASSERT_NE(MiniMapView, nullptr);
    ASSERT_EQ(MainMapView->state, 1);
}

void ChartWindowTest::TearDown()
{
    ChartHook = {};
    // The views go before the engine they were initialised on, the reverse of their creation
    // order.
    delete MiniMapView;
    delete MainMapView;
    delete ChartEngine;
    MiniMapView = MainMapView = nullptr;
    ChartEngine = nullptr;
    InitSharedTables();
}

void ChartWindowTest::StartEngine(const std::string& reason)
{
    // Counts nested starts: a start entered again through the hook while presentations are applied
    // makes the depth 2.
    deepestEngineStart = std::max(deepestEngineStart, ++engineStartDepth);
    ChartRestartInProgress = true;
    if (!reason.empty())
        restartReasons.push_back(reason);
    // The states are read before the old views are deleted; on the first start both stay empty and
    // default views are made.
    std::optional<MapViewState> mainState, miniState;
    if (MainMapView)
        mainState = MainMapView->ViewState();
    if (MiniMapView)
        miniState = MiniMapView->ViewState();
    delete MiniMapView;
    delete MainMapView;
    delete ChartEngine;
    ChartEngine = new MapManager(Registry(*folder_));
    ASSERT_EQ(ChartEngine->Init(1), 1);
    MainMapView = mainState ? new MapView(*mainState) : new MapView;
    ASSERT_EQ(MainMapView->Init(0, ChartEngine), 1);
    MiniMapView = miniState ? new MapView(*miniState) : new MapView;
    ASSERT_EQ(MiniMapView->Init(1, ChartEngine), 1);
    // Runs after both views are initialised but before either presentation is applied.
    if (sabotage)
        sabotage();
    ApplyPresentation(window, true, false, PresentationCategory | PresentationResolution);
    ApplyMiniPresentation(window);
    ChartRestartInProgress = false;
    --engineStartDepth;
}

unsigned ChartWindowTest::EnabledBands() const
{
    unsigned bands = 0;
    for (int b = 0; b < UsageBandCount; ++b)
        if (window.controls.bandButtons[b]->isEnabled())
            bands |= 1u << b;
    return bands;
}

int ChartWindowTest::CheckedBand() const
{
    // The lowest-numbered checked band wins if more than one button is down.
    for (int b = 0; b < UsageBandCount; ++b)
        if (window.controls.bandButtons[b]->isChecked())
            return b;
    return -1;
}

bool ChartWindowTest::ZoomPanelWarns() const
{
    // Renders the panel as it is currently painted, so the check sees the actual fill colour.
    const QImage painted = window.controls.ZoomPanel->grab().toImage();
    return painted.pixelColor(4, painted.height() / 2) == UserColour(7);  // left of the text, inside the frame
}

}  // namespace charttest
