/*
 * Fills the route panel. ShowRouteEtaPanel gathers the own ship's speed and course, the clock, the
 * ETA settings and the waypoint dialog's reference row and time, and ComposeRouteEtaPanel turns
 * them into texts. The texts go to the labels, and PaintCrs and paintXTE are asked to repaint.
 * Through the painters installed here, those paint boxes draw the steering arrow, turned by the
 * deviation of course over ground from the bearing to steer, and the cross-track bar, scaled by
 * the current leg's lane.
 */
#include "app/route/RouteEtaPanel.h"

#include "app/window/MainWindowControls.h"
#include "app/window/TForm1.h"
#include "chart/OverlayColours.h"
#include "chart/PaintBox.h"
#include "frame/SetupParameters.h"
#include "frame/SharedTables.h"
#include "platform/system/TextCodec.h"
#include "sensors/OwnShipState.h"
#include "userdata/RouteEtaPanel.h"
#include "userdata/RouteFollowing.h"
#include "userdata/RouteTable.h"
#include "userdata/TWpDlg.h"

#include <QApplication>
#include <QGroupBox>
#include <QLabel>
#include <QPainter>
#include <QPalette>
#include <QPolygon>

#include <algorithm>
#include <array>
#include <cmath>
#include <numbers>

namespace {

constexpr int ArrowCentre = 22;
constexpr int PortColour = 1;
constexpr int StarboardColour = 3;
constexpr int TypedEtaColour = 2;

struct ArrowPoint {
    double radius;
    double angle;  // radians, 0 to the right, clockwise on the screen
};
// Five points of the arrow outline in polar form around ArrowCentre; PaintSteeringArrow adds the
// turn to each angle before converting to pixels.
constexpr std::array<ArrowPoint, 5> Arrow{{{20, -1.5707964},
                                           {13, -0.98279375},
                                           {20.615528, 1.19029},
                                           {20.615528, 1.9513026},
                                           {13, -2.1587989}}};

QColor ButtonFace()
{
    return QApplication::palette().color(QPalette::Button);
}

void SetText(QLabel* label, const std::string& text)
{
    label->setText(QString::fromStdString(text));
}

// The lane of the leg sailed, 0.01 nm.
int CurrentLane()
{
    const int32_t count = RouteEntryCount();
    // Outside the table, or with a leg lane of 0, the default lane is used; a negative default
    // gives 0, which PaintCrossTrackBar treats as no lane.
    const uint16_t lane = CurrentWaypoint >= 0 && CurrentWaypoint < count ? RouteTable[size_t(CurrentWaypoint)].lane : 0;
    return lane ? lane : std::max<int>(SetupParameters.DefaultLane, 0);
}

double Deviation()
{
    // fmod keeps the sign of the difference, so the result lies in (-360, 360) and is then folded
    // into [-180, 180]: course 10 and bearing 350 give -340, then 20.
    double degrees = std::fmod(double(OwnShip.courseOverGround) - double(BearingToSteer), 360.0);
    if (degrees > 180.0)
        degrees -= 360.0;
    else if (degrees < -180.0)
        degrees += 360.0;
    return degrees;
}

}  // namespace

void ShowRouteEtaPanel(TForm1& f)
{
    RouteEtaPanelState state;
    state.speedOverGround = OwnShip.speedOverGround;
    state.courseOverGround = OwnShip.courseOverGround;
    state.now = ClockSeconds;
    state.zoneHours = SetupParameters.EtaZoneHours;
    state.currentSpeed = SetupParameters.EtaPanelMode == 1;
    // Without the waypoint dialog the reference row and time keep the state's defaults.
    if (WpDlg) {
        state.referenceRow = WpDlg->EtaReferenceRow;
        state.referenceTime = WpDlg->EtaReferenceTime;
    }
    const RouteEtaPanelTexts texts = ComposeRouteEtaPanel(state);
    f.boxETA->setTitle(platform::FromCp1252(texts.boxETA));  // a waypoint's name is Windows-1252
    SetText(f.txDTGend, texts.txDTGend);
    SetText(f.txETA, texts.txETA);
    // A fresh palette each time, with the window text colour changed only for a typed ETA, so a
    // computed ETA goes back to the normal colour.
    QPalette palette;  // the window text colour
    if (texts.etaTyped)
        palette.setColor(QPalette::WindowText, UserColour(TypedEtaColour));
    f.txETA->setPalette(palette);
    SetText(f.txTTG, texts.txTTG);
    f.boxCTS->setTitle(QString::fromStdString(texts.boxCTS));
    SetText(f.txCTS, texts.txCTS);
    SetText(f.txCTS2, texts.txCTS2);
    SetText(f.txDTGwp, texts.txDTGwp);
    SetText(f.txXTE, texts.txXTE);
    SetText(f.txDev, texts.txDev);
    f.PaintCrs->update();
    f.paintXTE->update();
}

void InstallRoutePanelPainters(MainWindowControls& c)
{
    PaintBox::Install(
        c.PaintCrs, [](QPainter& canvas, const QRect&) { PaintSteeringArrow(canvas, Deviation(), WindowTextColour()); },
        nullptr);
    QWidget* bar = c.paintXTE;
    // The bar's own rect is read at every paint, so a resized bar is filled to its new width.
    PaintBox::Install(
        bar, [bar](QPainter& canvas, const QRect&) { PaintCrossTrackBar(canvas, bar->rect(), CrossTrackError, CurrentLane()); },
        nullptr);
}

void PaintSteeringArrow(QPainter& canvas, double deviation, const QColor& colour)
{
    // Clears the 45 x 45 square around the centre before the turned arrow is drawn over it.
    canvas.fillRect(0, 0, 2 * ArrowCentre + 1, 2 * ArrowCentre + 1, ButtonFace());
    const double turn = deviation * std::numbers::pi / 180.0;
    QPolygon polygon;
    // Screen y grows downward, so with cos for x and sin for y a growing angle turns clockwise, as
    // the table's angles assume.
    for (const ArrowPoint& point : Arrow)
        polygon << QPoint(int(std::cos(point.angle + turn) * point.radius + ArrowCentre),
                          int(std::sin(point.angle + turn) * point.radius + ArrowCentre));
    canvas.setPen(colour);
    canvas.setBrush(colour);
    canvas.drawPolygon(polygon);
}

void PaintCrossTrackBar(QPainter& canvas, const QRect& box, double crossTrack, int lane)
{
    canvas.fillRect(box, ButtonFace());
    const int half = box.width() / 2;
    // Beyond the lane's edge, and without a lane, the bar fills its half.
    const double share = lane > 0 ? crossTrack * 100.0 / lane : std::copysign(1.0, crossTrack);
    // Clamped to the half width: in a 100-pixel box half is 50, so a share of 0.5 gives 25 pixels
    // and anything past ±1 gives ±50.
    const int length = int(std::clamp(half * share, -double(half), double(half)));
    if (length == 0)
        return;
    // A positive length starts left of the middle (left + 25 to left + 50 for length 25); a
    // negative one starts at the middle and runs right.
    const int left = box.left() + std::min(half, half - length);
    canvas.fillRect(QRect(left, box.top(), std::abs(length), box.height()),
                    UserColour(crossTrack > 0 ? PortColour : StarboardColour));
}
