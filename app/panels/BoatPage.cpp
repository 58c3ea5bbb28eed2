/*
 * Wires the Boat page's controls to the setup parameters. Sliders and radio buttons store their
 * values directly. Each up-down handler first rewrites its edit's text, then stores the value only
 * on a user step. The magnetic variation handler stores on every call and also refreshes the
 * sensor settings copy.
 */
#include "app/panels/BoatPage.h"

#include "app/window/ControlBehaviour.h"
#include "app/window/SettingsPageParts.h"
#include "app/window/TForm1.h"
#include "frame/SetupParameters.h"
#include "sensors/SensorSettings.h"

#include <QCheckBox>
#include <QLineEdit>
#include <QRadioButton>
#include <QSlider>
#include <QSpinBox>

#include <cstdlib>

namespace {

const QString Miles = QStringLiteral(" Nm");

void udBoatVectorChangingEx(TForm1& f, UpDownDirection direction)
{
    // A call with direction None only refreshes the edit text; an up or down step also stores the
    // value.
    f.edBoatVector->setText(QString::number(f.udBoatVector->value()));
    if (direction != UpDownDirection::None)
        SetupParameters.BoatVector = int16_t(f.udBoatVector->value());
}

void udBoatConvChangingEx(TForm1& f, UpDownDirection direction)
{
    // The edit shows the up-down value scaled by 0.01, followed by the mile suffix.
    f.edBoatConv->setText(ScaledValueText(f.udBoatConv->value(), 0.01) + Miles);
    if (direction != UpDownDirection::None)
        SetupParameters.TrackConversionTolerance = int16_t(f.udBoatConv->value());
}

void udWpLaneChangingEx(TForm1& f, UpDownDirection direction)
{
    f.edWpLane->setText(ScaledValueText(f.udWpLane->value(), 0.01) + Miles);
    if (direction == UpDownDirection::None)
        return;
    SetupParameters.WaypointLane = int16_t(f.udWpLane->value());
    // A changed lane also sets the overlay redraw request, to 10 here against 1 for the show-lane
    // check.
    f.OverlayRedrawRequest = 10;
}

void udWpRadiusChangingEx(TForm1& f, UpDownDirection direction)
{
    const int radius = f.udWpRadius->value();
    // A negative radius shows dashes instead of a distance.
    f.edWpRadius->setText(radius < 0 ? QStringLiteral("------") : ScaledValueText(radius, 0.01) + Miles);
    if (direction != UpDownDirection::None)
        SetupParameters.WaypointRadius = int16_t(radius);
}

// West is positive: the text gives the amount and the side.
void udBoatMagChangingEx(TForm1& f)
{
    // Example: -35 shows the amount 35 scaled by 0.1, the degree text and " E"; zero also shows "
    // E".
    const int variation = f.udBoatMag->value();
    f.edBoatMag->setText(ScaledValueText(std::abs(variation), 0.1) + DegreeText() +
                         (variation > 0 ? QStringLiteral(" W") : QStringLiteral(" E")));
    SetupParameters.MagneticVariation = int16_t(variation);
    // The output thread reads its copy, taken under the lock it shares.
    RefreshSensorSettings();
}

}  // namespace

void ConnectBoatPage(TForm1& form)
{
    TForm1* f = &form;
    // Slider positions go into the parameters unconverted.
    QObject::connect(form.tbBoatOff, &QSlider::valueChanged, f,
                     [](int position) { SetupParameters.BoatOffset = position; });
    QObject::connect(form.tbBoatSens, &QSlider::valueChanged, f,
                     [](int position) { SetupParameters.BoatSensitivity = position; });
    ConnectUpDown(form.udBoatVector, [f](UpDownDirection d) { udBoatVectorChangingEx(*f, d); });
    // VectorInMinutes is 1 for a vector in minutes and 0 for one in miles.
    ConnectClick(form.rbVectorMin, [] { SetupParameters.VectorInMinutes = 1; });
    ConnectClick(form.rbVectorNm, [] { SetupParameters.VectorInMinutes = 0; });
    StoreCheck(form.ckTrack2Route, &SetupParametersRecord::TrackToRoute);
    ConnectUpDown(form.udBoatConv, [f](UpDownDirection d) { udBoatConvChangingEx(*f, d); });
    ConnectUpDown(form.udWpLane, [f](UpDownDirection d) { udWpLaneChangingEx(*f, d); });
    StoreCheck(form.ckShowLane, &SetupParametersRecord::ShowLane, [f] { f->OverlayRedrawRequest = 1; });
    ConnectUpDown(form.udWpRadius, [f](UpDownDirection d) { udWpRadiusChangingEx(*f, d); });
    ConnectUpDown(form.udBoatMag, [f](UpDownDirection) { udBoatMagChangingEx(*f); });
}
