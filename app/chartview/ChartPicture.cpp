// The composed chart picture: the static overlay, the weather layer and the dynamic overlay over
// the drawn chart, and the two chart paint boxes showing it.

#include "app/chartview/DynamicOverlay.h"
#include "app/chartview/MiniChartMarkers.h"
#include "app/chartview/StaticOverlay.h"
#include "app/chartview/WeatherDisplay.h"
#include "app/window/TForm1.h"
#include "app/window/TickState.h"
#include "chart/MapView.h"
#include "frame/SharedTables.h"
#include "radarweather/TWeatherDlg.h"
#include "radarweather/WeatherManager.h"
#include "sensors/OwnShipState.h"
#include "sensors/TargetTable.h"

#include <QApplication>
#include <QListWidget>
#include <QPainter>
#include <QPushButton>
#include <QToolButton>

#include <span>

namespace {

// The weather dialog's layers 0 and 2 to 5 are painted over the chart (layer 1, temperature,
// only gives readouts).
bool WeatherLayerTicked()
{
    if (!WeatherDlg || !WeatherDlg->isVisible())
        return false;
    const auto* layers = WeatherDlg->findChild<QListWidget*>(QStringLiteral("cklItem"));
    if (!layers)
        return false;
    for (const int item : {0, 2, 3, 4, 5}) {
        const QListWidgetItem* layer = layers->item(item);
        if (layer && layer->checkState() == Qt::Checked)
            return true;
    }
    return false;
}

// WeatherBitmap over the chart picture by its alpha: the weather client draws on a transparent
// bitmap, so every colour it draws shows, black barbs and labels too, in every colour scheme.
// The redraw's own opaque bitmap of that name (nothing painted into it yet) is never laid.
void LayWeatherOverChart(TForm1& form)
{
    if (form.WeatherBitmap.size() != form.ChartBackBitmap.size() || !form.WeatherBitmap.hasAlphaChannel())
        return;
    QPainter(&form.ChartBackBitmap).drawImage(0, 0, form.WeatherBitmap);
}

// The own ship's and the targets' pixels on the chart as it is now drawn.
void RefreshScreenPoints(TForm1& form)
{
    MainMapView->GeoToScreen(form.chartRect, OwnShip.referencePosition, TickRequest.ownShipPixel);
    for (TargetRecord& target : std::span(TargetTable).first(TargetCount)) {
        if (target.id == -1)
            continue;
        ScreenPoint pixel{};
        if (MainMapView->GeoToScreen(form.chartRect, {target.positionX, target.positionY}, pixel)) {
            target.screenX = pixel.x;
            target.screenY = pixel.y;
        }
    }
}

}  // namespace

// While an automatic zoom waits for its redraw, and while the engine is rebuilt, the picture on
// screen stays as it is. The static overlay starts each time from a fresh copy of MainChartBitmap
// (after the light flashes went into it), so it is neither drawn twice nor lost; the copy here
// only makes a new chart picture the base when no static overlay is drawn over it.
void TForm1::CM93Paint()
{
    if (!StartupDone || ZoomPaintHold > 0 || ChartRestartInProgress || !MainMapView || MainChartBitmap.isNull())
        return;
    QApplication::setOverrideCursor(Qt::WaitCursor);
    if (paintCopyPending) {
        paintCopyPending = false;
        ChartBackBitmap = MainChartBitmap;
    }
    RefreshScreenPoints(*this);
    // The chart overlay starts from a fresh copy of MainChartBitmap: the weather layer is laid on
    // each composed picture once.
    PaintChartOverlay(*this);
    if (WeatherService && WeatherLayerTicked()) {
        PaintWeatherLayer(*this);
        LayWeatherOverChart(*this);
    }
    ChartWorkBitmap = ChartBackBitmap;
    // The fresh picture holds none of the flash dots: the dynamic overlay puts the lit ones back
    // before the whole box is shown.
    markerChanged = true;
    PaintDynamicOverlay(*this, false);
    CM93->update();
    btn3DCheck->setVisible(chartLevel < 16 && Show2DBtn->isChecked() && MainMapView->centre.x > 0);
    QApplication::restoreOverrideCursor();
}

namespace {

// The exposed part of a bitmap on a paint box; what the bitmap does not cover in button face.
void ShowBitmap(QPainter& canvas, const QImage& bitmap, const QRect& exposed, const QColor& background)
{
    const QRect shown = exposed & bitmap.rect();
    if (shown != exposed)
        canvas.fillRect(exposed, background);
    if (!shown.isEmpty())
        canvas.drawImage(shown, bitmap, shown);
}

}  // namespace

void TForm1::CM93Exposed(QPainter& canvas, const QRect& exposed)
{
    ShowBitmap(canvas, ChartWorkBitmap, exposed, palette().color(QPalette::Button));
}

void TForm1::CM93miniPaint(QPainter& canvas, const QRect& exposed)
{
    ShowBitmap(canvas, MiniChartBitmap, exposed, palette().color(QPalette::Button));
    if (!MiniChartBitmap.isNull())
        DrawMiniChartMarkers(*this, canvas);
}
