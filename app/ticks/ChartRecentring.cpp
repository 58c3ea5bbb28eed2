// The one-second tick's recentring of both charts on the own ship: the main chart ahead of a
// moving ship or around a still one, the mini chart on its course, and the mouse kept on its chart
// point while the chart moves.

#include "app/ticks/ChartRecentring.h"

#include "app/ticks/TickControls.h"
#include "app/window/TForm1.h"
#include "app/window/TickState.h"
#include "chart/ChartRedraw.h"
#include "chart/MapView.h"
#include "sensors/OwnShipState.h"
#include "userdata/TSymbDlg.h"
#include "userdata/TTrackDlg.h"

#include <QApplication>
#include <QComboBox>
#include <QCursor>
#include <QSlider>
#include <QToolButton>

#include <algorithm>
#include <cmath>
#include <numbers>

namespace {

constexpr double RadiansPerDegree = std::numbers::pi / 180.0;

WindowRect MiniRect(const TForm1& f)
{
    return {0, 0, f.CM93mini->width(), f.CM93mini->height()};
}

// The pointer rests on the chart itself: no window, bar or panel lies over it there, no list is
// open and no button is held. The program's other windows all lie over the main window.
bool PointerRestsOnChart(const TForm1& f, const QPoint& global)
{
    if (QGuiApplication::mouseButtons() != Qt::NoButton || QApplication::activePopupWidget() ||
        QApplication::activeModalWidget())
        return false;
    for (const QWidget* window : QApplication::topLevelWidgets())
        if (window != &f && window->isVisible() && window->windowType() != Qt::ToolTip &&
            window->frameGeometry().contains(global))
            return false;
    const QWidget* under = f.childAt(f.mapFromGlobal(global));
    return under && (under == f.CM93 || f.CM93->isAncestorOf(under));
}

// The mouse stays on the chart point it was on while the chart moves under it; a pointer that
// works a control or a window is left where the user put it.
void MouseFollowsChartPoint(TForm1& f)
{
    if (!MainMapView || !PointerRestsOnChart(f, QCursor::pos()))
        return;
    ScreenPoint pixel{};
    if (!MainMapView->GeoToScreen(ChartRect(f), f.cursorChartPoint, pixel))
        return;
    if (pixel.x >= 0 && pixel.x < f.CM93->width() && pixel.y >= 0 && pixel.y < f.CM93->height())
        QCursor::setPos(f.CM93->mapToGlobal(QPoint(pixel.x, pixel.y)));
}

// True when the own ship has moved past the recentre margin from the chart centre in the
// direction it is heading.
bool IsOwnShipOffCentreAt(const ScreenPoint& own, const ScreenPoint& centre, float course, float rotation,
                          int32_t margin)
{
    float a = course - rotation;
    if (a < 0.0f)
        a += 360.0f;
    const int32_t dx = own.x - centre.x;
    const int32_t dy = own.y - centre.y;
    if (a > 350.0f || a < 10.0f)
        return dy < margin;
    if (a > 170.0f && a < 190.0f)
        return dy > -margin;
    if (a > 80.0f && a < 100.0f)
        return dx > -margin;
    if (a > 260.0f && a < 280.0f)
        return dx < margin;
    const float k = a * float(RadiansPerDegree);
    const float t = std::tan(k);
    const float c = float(margin) / std::cos(k);
    if (a > 90.0f && a < 270.0f)
        return float(dy) > float(dx) * t + c;
    return float(dy) < float(dx) * t + c;
}

}  // namespace

void RecentreMainChart(TForm1& f)
{
    if (!Down(f.AutoBtn) || !MainMapView)
        return;
    const float speed = OwnShip.speedOverGround;
    const float course = OwnShip.courseOverGround;
    const ScreenPoint own = TickRequest.ownShipPixel;
    const WindowRect rect = ChartRect(f);
    const ScreenPoint centre = WindowCentre(rect);
    const int32_t width = rect.right;
    const int32_t height = rect.bottom;
    const int32_t offset = f.tbBoatOff->value();
    if (speed >= 1.2f && f.chartLevel < 13)
        SecondTick.movingRecentre = true;
    if (speed <= 0.8f || f.chartLevel >= 13)
        SecondTick.movingRecentre = false;
    const float rotation = f.viewRotation;

    if (SecondTick.movingRecentre) {
        SecondTick.recentreMargin =
            std::max(1, int32_t(f.tbBoatSens->value() * height * offset * 0.004));
        const bool recentre = IsOwnShipOffCentreAt(own, centre, course, rotation, SecondTick.recentreMargin) ||
                              f.ForceRecentre || std::abs(own.x - centre.x) > int32_t(0.45 * width) ||
                              std::abs(own.y - centre.y) > int32_t(0.45 * height);
        if (recentre) {
            const double a = (course - rotation) * RadiansPerDegree;
            const int32_t dy = int32_t((offset + 1) * height * 0.04);
            const int32_t dx = f.DispMode->currentIndex() != 0 ? dy : int32_t((offset + 1) * width * 0.04);
            const ScreenPoint target{own.x + int32_t(std::sin(a) * dx), own.y - int32_t(std::cos(a) * dy)};
            if (MainMapView->CentreAtScreenPoint(rect, target))
                RedrawChart(f, true);
        }
        MouseFollowsChartPoint(f);
        return;
    }
    const int32_t s = f.tbBoatSens->value();
    if (f.ForceRecentre || std::abs(own.x - centre.x) > int32_t(width * 0.02 * (11 - s)) ||
        std::abs(own.y - centre.y) > int32_t(height * 0.02 * (11 - s))) {
        if (MainMapView->SetCentre(OwnShip.referencePosition))
            RedrawChart(f, true);
    }
    if (!DialogVisible(SymbDlg) && !DialogVisible(TrackDlg))
        MouseFollowsChartPoint(f);
}

void RecentreMiniChart(TForm1& f)
{
    const int32_t height = f.CM93mini->height();
    if (!Down(f.btnMiniAuto) || !MiniMapView || height <= 10 || f.cursor().shape() == Qt::WaitCursor)
        return;
    const float course = OwnShip.courseOverGround;
    const float rotation = f.miniViewRotation;
    float d = std::abs(rotation - course);
    if (d > 180.0f)
        d = 360.0f - d;
    const int32_t r = height * 10 / 23;
    const ScreenPoint own = TickRequest.ownShipMiniPixel;
    const bool recentre = (own.y < height - r && OwnShip.speedOverGround > 1.0f) || own.x < 50 || own.x > 105 ||
                          d > 15.0f || own.y > height;
    if (!recentre)
        return;
    const double a = (course - rotation) * RadiansPerDegree;
    const ScreenPoint target{own.x + int32_t(std::sin(a) * r), own.y - int32_t(std::cos(a) * r)};
    if (MiniMapView->CentreAtScreenPoint(MiniRect(f), target))
        RedrawMiniChart(f);
}
