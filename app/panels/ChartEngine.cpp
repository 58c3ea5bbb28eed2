#include "app/panels/ChartEngine.h"

#include "app/chartview/RadarWiring.h"
#include "app/panels/ChartPage.h"
#include "app/program/LngMessage.h"
#include "app/program/TfrmSplash.h"
#include "app/program/WarningBox.h"
#include "app/window/TForm1.h"
#include "chart/ChartPresentation.h"
#include "chart/MapManager.h"
#include "chart/MapView.h"
#include "frame/SetupParameters.h"
#include "frame/SharedTables.h"
#include "platform/system/MessageBox.h"
#include "radarweather/RadarAdjustmentStore.h"
#include "radarweather/RadarManager.h"
#include "radarweather/TRadar.h"
#include "radarweather/TRadarCtrl.h"
#include "radarweather/TWeatherDlg.h"
#include "radarweather/WeatherManager.h"

#include <QApplication>
#include <QToolButton>

#include <optional>

namespace {

template <typename T>
void Release(T*& pointer)
{
    delete pointer;
    pointer = nullptr;
}

// The radar manager on the main view, with the overlay adjustments the settings keep. One whose
// Init fails shows its error text (a failed call's state 2 set back to 1 first); the radar is then
// off for the run, its button disabled. A chart restart with the overlay on runs it on the new
// manager, or takes it away when there is none: the old manager's last picture would stay over
// the new chart.
void StartRadar(TForm1& form)
{
    RadarService = new RadarManager;
    if (RadarService->Init(MainMapView) == 0) {
        RadarService->statusCallback = ShowRadarStatus;
        GiveRadarTheKeptAdjustments(*RadarService);
        ConnectRadar(form);
    } else {
        RadarService->ClearCallFailure();
        TakeServiceOff(RadarService->ErrorText(), "Radar Error", RadarAvailable, form.RadarBtn);
        Release(RadarService);
    }
    if (Radar && !Radar->isHidden())
        form.RadarExecute();
}

}  // namespace

void TakeServiceOff(const std::string& errorText, const std::string& caption, bool& available, QToolButton* button)
{
    ShowWarning(errorText, caption);
    available = false;
    button->setChecked(false);
    button->setEnabled(false);
}

namespace {

// A weather service without data still starts: its dialog offers an update. A data file that
// is there but gave nothing is named in a box; only a refused or critical start takes the
// service off.
bool StartWeatherService(TForm1& form)
{
    WeatherService = new WeatherManager;
    if (WeatherService->Init(MainMapView) == 0) {
        WeatherService->statusCallback = ShowWeatherStatus;
        if (const std::string problem = WeatherService->DataFileProblem(); !problem.empty())
            ShowWarning(problem, "Weather Error");
        return true;
    }
    TakeServiceOff(WeatherService->ErrorText(), "Weather Error", WeatherAvailable, form.WeatherBtn);
    Release(WeatherService);
    return false;
}

}  // namespace

void ApplyMonitorGeometry(MapView& view)
{
    // The screen's own shape: pixels are square on every screen in use, and the 4:3 of the old
    // monitors would stretch the chart on any other.
    view.SetMonitorGeometry(SetupParameters.MonitorSize - 0.2, ScreenWidth, ScreenHeight,
                            ScreenWidth, ScreenHeight);
}

void StartChartEngine(TForm1& form, const std::string& reason)
{
    QApplication::setOverrideCursor(Qt::WaitCursor);
    ChartRestartInProgress = true;
    struct RestartEnd {
        ~RestartEnd()
        {
            ChartRestartInProgress = false;
            QApplication::restoreOverrideCursor();
        }
    } restartEnd;

    if (!reason.empty())
        ShowLngMessage("C-Map", 13, MessageInformation);

    // A restart keeps where the views looked: centre, scale, zoom, monitor metrics, rotation.
    std::optional<MapViewState> mainState, miniState;
    if (MainMapView)
        mainState = MainMapView->ViewState();
    if (MiniMapView)
        miniState = MiniMapView->ViewState();
    ReleaseChartEngine();

    ChartEngine = new MapManager;
    SplashSetStatus(frmSplash, QStringLiteral("C-Map start"));
    if (!ChartEngine->Init(1))
        ShowLngMessage("C-Map", 4, MessageFatal);
    if (StartupAbort)
        return;

    SplashSetStatus(frmSplash, QStringLiteral("C-Map init"));
    MainMapView = mainState ? new MapView(*mainState) : new MapView;
    if (!MainMapView->Init(0, ChartEngine))
        ShowLngMessage("C-Map", 5, MessageFatal);
    if (StartupAbort)
        return;
    ChartEngine->views.push_back(MainMapView);

    SplashSetStatus(frmSplash, QStringLiteral("Presentation"));
    ApplyPresentation(form, 1, 0, 9);
    ApplyMonitorGeometry(*MainMapView);

    SplashSetStatus(frmSplash, QStringLiteral("Antigrounding"));
    MiniMapView = miniState ? new MapView(*miniState) : new MapView;
    if (!MiniMapView->Init(1, ChartEngine))
        ShowLngMessage("C-Map", 6, MessageFatal);
    if (StartupAbort)
        return;
    ChartEngine->views.push_back(MiniMapView);
    ApplyMiniPresentation(form);
    ApplyMonitorGeometry(*MiniMapView);

    if (RadarAvailable) {
        SplashSetStatus(frmSplash, QStringLiteral("Radar"));
        StartRadar(form);
    }
    if (WeatherAvailable) {
        SplashSetStatus(frmSplash, QStringLiteral("Weather"));
        if (StartWeatherService(form)) {
            GiveWeatherTheChartArea(form);
            // After a restart the dialog still shows its layers: the new service draws them.
            if (WeatherDlg && WeatherDlg->isVisible())
                WeatherDlg->GiveWeatherTheShownLayers();
        }
    }
    ApplyChosenPresentation(form);
}

void ReleaseChartEngine()
{
    Release(WeatherService);
    Release(RadarService);
    Release(MiniMapView);
    Release(MainMapView);
    Release(ChartEngine);
}

void GiveWeatherTheChartArea(const TForm1& form)
{
    cmgbase::GeoRect shown;
    if (WeatherService && MainMapView &&
        MainMapView->VisibleGeoRect({0, 0, form.CM93->width(), form.CM93->height()}, shown))
        WeatherService->dataArea = shown;
}
