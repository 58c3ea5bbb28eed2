/*
 * Ties the "Target" page's controls to SetupParameters. Each combo box item is looked up in a
 * table here, and both the item index and the looked-up value are stored. Check boxes store
 * straight into their record field, some with a follow-up call. The CPA up-down rewrites its text
 * every time but stores the distance only on a real step. A range change refreshes the sensor
 * settings, and a track change asks for a chart redraw. An item outside its table is ignored, so
 * the stored settings stay as they were.
 */
#include "app/panels/TargetPage.h"

#include "app/window/ControlBehaviour.h"
#include "app/window/SettingsPageParts.h"
#include "app/window/TForm1.h"
#include "app/window/TickState.h"
#include "frame/SetupParameters.h"
#include "sensors/SensorSettings.h"

#include <QCheckBox>
#include <QComboBox>
#include <QLineEdit>
#include <QSpinBox>

#include <array>

namespace {

// Nautical miles by item; the last, "no limit", is 9999.
constexpr std::array<int16_t, 8> AisRanges = {5, 10, 15, 20, 30, 40, 50, 9999};
// The item of 9999 in AisRanges; choosing it turns the AIS tracks off and disables their check
// box.
constexpr int NoRangeLimitItem = 7;

// Minutes of track kept, and minutes between its points (0: every point), by item. The long
// tracks keep 120 points, one per 2, 3, 6 or 12 minutes.
struct AisTrackChoice {
    int16_t minutes;
    int16_t interval;
};
// AisTrackPoints receives the minutes column, not a count of points; the interval column goes to
// AisTrackInterval.
constexpr std::array<AisTrackChoice, 13> AisTracks = {{{3, 0},
                                                       {6, 0},
                                                       {12, 0},
                                                       {20, 0},
                                                       {30, 0},
                                                       {45, 0},
                                                       {60, 0},
                                                       {90, 0},
                                                       {120, 0},
                                                       {120, 1},
                                                       {120, 2},
                                                       {120, 5},
                                                       {120, 11}}};

// The CPA time stored for each cmbCpaTime item.
constexpr std::array<int16_t, 5> CpaTimes = {3, 6, 12, 20, 30};

void cmbAisRangeChange(TForm1& f, int item)
{
    // Any index outside the table, including -1, leaves every setting untouched.
    if (item < 0 || item >= int(AisRanges.size()))
        return;
    SetupParameters.AisRangeIndex = int16_t(item);
    SetupParameters.AisRange = AisRanges[size_t(item)];
    // Example: item 7 stores 9999, unchecks ckAisTracks and disables it; a later item 3 stores 20
    // and enables the box again, still unchecked.
    if (item == NoRangeLimitItem)
        f.ckAisTracks->setChecked(false);
    f.ckAisTracks->setEnabled(item != NoRangeLimitItem);
    RefreshSensorSettings();
}

void cmbAisTrackChange(int item)
{
    if (item < 0 || item >= int(AisTracks.size()))
        return;
    SetupParameters.AisTrackIndex = int16_t(item);
    // Example: item 11 stores 120 minutes with an interval of 5.
    SetupParameters.AisTrackPoints = AisTracks[size_t(item)].minutes;
    SetupParameters.AisTrackInterval = AisTracks[size_t(item)].interval;
    // The new track length shows only once the chart is drawn again.
    Countdowns.chartRedraw = 1;
}

void udCpaDistChangingEx(TForm1& f, UpDownDirection direction)
{
    // The up-down counts tenths of a mile and is shown through the 0.1 scale.
    f.edCpaDist->setText(ScaledValueText(f.udCpaDist->value(), 0.1) + QStringLiteral(" Nm"));
    // A refresh with no direction only rewrites the text, so showing the page never changes the
    // stored distance.
    if (direction != UpDownDirection::None)
        SetupParameters.CpaDistance = int16_t(f.udCpaDist->value());
}

void cmbCpaTimeChange(int item)
{
    if (item < 0 || item >= int(CpaTimes.size()))
        return;
    SetupParameters.CpaTimeIndex = int16_t(item);
    SetupParameters.CpaTime = CpaTimes[size_t(item)];
}

}  // namespace

void ConnectTargetPage(TForm1& form)
{
    TForm1* f = &form;
    // activated fires only on a user's choice, not on setCurrentIndex, so filling the page in code
    // stores nothing.
    QObject::connect(form.cmbAisRange, &QComboBox::activated, f, [f](int item) { cmbAisRangeChange(*f, item); });
    QObject::connect(form.cmbAisTrack, &QComboBox::activated, f, [](int item) { cmbAisTrackChange(item); });
    ConnectClick(form.ckAisTracks, [f] {
        SetupParameters.AisTracks = f->ckAisTracks->isChecked();
        Countdowns.chartRedraw = 1;
    });
    // StoreCheck writes the box's state into the named field of SetupParameters.
    StoreCheck(form.ckAisNames, &SetupParametersRecord::AisNames);
    ConnectUpDown(form.udCpaDist, [f](UpDownDirection d) { udCpaDistChangingEx(*f, d); });
    QObject::connect(form.cmbCpaTime, &QComboBox::activated, f, [](int item) { cmbCpaTimeChange(item); });
    StoreCheck(form.ckCpaShow, &SetupParametersRecord::CpaShown);
    // The third argument runs after the state is stored, here so the sensors take the new warning
    // setting.
    StoreCheck(form.ckAisWarnings, &SetupParametersRecord::AisWarnings, RefreshSensorSettings);
    StoreCheck(form.ckAisMsgs, &SetupParametersRecord::AisMessages, RefreshSensorSettings);
}
