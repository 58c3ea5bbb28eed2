// WeatherBtn and RadarBtn: the weather dialog, and the radar overlay with its control panel. The
// weather dialog stands beside the radar control panel while the radar window shows.

#include "app/panels/ChartEngine.h"
#include "app/program/ProgramExit.h"
#include "app/program/WarningBox.h"
#include "app/window/TForm1.h"
#include "frame/SharedTables.h"
#include "radarweather/RadarManager.h"
#include "radarweather/TRadar.h"
#include "radarweather/TRadarCtrl.h"
#include "radarweather/TWeatherDlg.h"
#include "radarweather/WeatherManager.h"

#include <QFrame>
#include <QPainter>
#include <QToolButton>

namespace {

void PlaceWeatherDialog(int left)
{
    if (WeatherDlg)
        WeatherDlg->move(left, WeatherDlg->y());
}

int RadarPanelWidth()
{
    return RadarCtrl ? RadarCtrl->width() : 0;
}

void FillWhite(QImage& image, const QRect& area)
{
    if (!image.isNull())
        QPainter(&image).fillRect(area, Qt::white);
}

// The overlay and its panel hidden, the radar stopped, the weather dialog back at the left edge.
void HideRadarOverlay()
{
    if (Radar)
        Radar->hide();
    StopRadarWhileRunning();
    PlaceWeatherDialog(0);
}

}  // namespace

void TForm1::WeatherExecute()
{
    if (!WeatherBtn->isChecked()) {
        if (WeatherDlg)
            WeatherDlg->hide();
        return;
    }
    // A weather service that is not there (its start failed) stays off, its button disabled.
    if (!WeatherService) {
        WeatherBtn->setChecked(false);
        WeatherBtn->setEnabled(false);
        return;
    }
    if (WeatherService->state() == WeatherInitFailed) {
        TakeServiceOff(WeatherService->ErrorText(), "Weather Error", WeatherAvailable, WeatherBtn);
        delete WeatherService;
        WeatherService = nullptr;
        return;
    }
    if (!WeatherDlg)
        return;
    const bool radarShown = Radar && Radar->isVisible();
    PlaceWeatherDialog(radarShown ? RadarPanelWidth() : 0);
    WeatherDlg->show();
}

// The button does nothing without a radar, except that an overlay left from a radar that a chart
// restart took off goes away.
void TForm1::RadarExecute()
{
    if (!RadarAvailable || !RadarService) {
        if (Radar && !Radar->isHidden())
            HideRadarOverlay();
        return;
    }
    if (RadarBtn->isChecked()) {
        const QRect chart(chartRect.left, chartRect.top, chartRect.right - chartRect.left,
                          chartRect.bottom - chartRect.top);
        if (Radar)
            Radar->ClearPicture();
        FillWhite(RadarBitmap, chart);
        // A radar that does not start would never show a picture: the button goes up again.
        if (RadarService->Start(this) != 0) {
            RadarBtn->setChecked(false);
            HideRadarOverlay();
            ShowWarning(RadarService->ErrorText(), "Radar Error");
            return;
        }
        // The panel still shown after a chart restart runs no FormShow for the new radar.
        if (RadarCtrl && RadarCtrl->isVisible())
            RadarCtrl->GiveRadarThePanelSettings();
        else if (RadarCtrl)
            RadarCtrl->show();
        PlaceWeatherDialog(RadarPanelWidth());
        if (Radar) {
            const QRect panel(CM93->mapFrom(this, MainPanel->mapTo(this, QPoint(0, 0))), MainPanel->size());
            Radar->FormShow(ScreenWidth, panel, RadarCtrl ? RadarCtrl->size() : QSize());
            Radar->show();
        }
    } else {
        HideRadarOverlay();
    }
}
