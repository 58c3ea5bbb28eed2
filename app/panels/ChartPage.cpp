/*
 * Wires the Chart page's controls to the setup parameters and the main chart view. Up-down
 * handlers rewrite their edit, then on a user step store the value and set the redraw countdown.
 * The presentation buttons choose a display category. The full presentation builds an object class
 * table from the layer list and hands it to both views. Several handlers leave the view alone
 * until start-up is done and a main view exists.
 */
#include "app/panels/ChartPage.h"

#include "app/window/ControlBehaviour.h"
#include "app/window/SettingsPageParts.h"
#include "app/window/TForm1.h"
#include "app/window/TickState.h"
#include "chart/ChartLayerClasses.h"
#include "chart/ChartPresentation.h"
#include "chart/MapView.h"
#include "frame/SetupParameters.h"
#include "frame/SharedTables.h"

#include <QComboBox>
#include <QLineEdit>
#include <QListWidget>
#include <QRadioButton>
#include <QSpinBox>

#include <algorithm>
#include <array>

namespace {

// Metres of the contours by up-down position (from 1).
constexpr std::array<int32_t, 10> ShallowContours = {1, 2, 3, 4, 5, 10, 20, 30, 40, 50};
constexpr std::array<int32_t, 6> DeepContours = {10, 20, 30, 40, 50, 100};
// Depth factors of the depth unit's items "mtr.", "feet", "fath".
constexpr std::array<float, 3> DepthFactors = {1.0f, 3.2808f, 0.5468f};

// Display categories of the presentation buttons.
constexpr int32_t BaseCategory = 0;
constexpr int32_t StandardCategory = 1;
constexpr int32_t ClassTableCategory = 3;
constexpr int32_t RebuiltClassTableCategory = 4;

// Maps an up-down position (counted from 1) to its table entry, first clamping the position into
// 1..N: in ShallowContours, 6 gives 10 m, 0 gives 1 m and 12 gives 50 m.
template <size_t N>
int32_t TableValue(const std::array<int32_t, N>& table, int position)
{
    return table[size_t(std::clamp(position, 1, int(N)) - 1)];
}

void udSafetyChangingEx(TForm1& f, UpDownDirection direction)
{
    f.edSafety->setText(QString::number(f.udSafety->value()));
    // Before StartupDone nothing is stored or redrawn, even on a step.
    if (direction == UpDownDirection::None || !StartupDone)
        return;
    SetupParameters.SafetyContour = int16_t(f.udSafety->value());
    // Besides the redraw countdown, the tick is asked to handle the safety contour change.
    Countdowns.chartRedraw = 3;
    TickRequest.safetyContourChange = true;
}

// A contour up-down: the edit shows the contour's metres; the user's step stores the position and
// the depth the engine draws (store, as the record's fields are packed).
template <size_t N, typename Store>
void ContourChangingEx(QSpinBox* upDown, QLineEdit* edit, const std::array<int32_t, N>& contours, Store store,
                       UpDownDirection direction)
{
    const int32_t metres = TableValue(contours, upDown->value());
    edit->setText(QString::number(metres));
    if (direction == UpDownDirection::None)
        return;
    // Both the position and its metres are stored: for example, deep position 6 stores 6 and 100.
    store(int16_t(upDown->value()), metres);
    Countdowns.chartRedraw = 3;
}

void udFwdChangingEx(TForm1& f, UpDownDirection direction)
{
    f.edFwd->setText(QStringLiteral("%1 m").arg(f.udFwd->value()));
    if (direction != UpDownDirection::None)
        SetupParameters.LookAheadTime = int16_t(f.udFwd->value());
}

void udSectorChangingEx(TForm1& f, UpDownDirection direction)
{
    f.edSector->setText(QString::number(f.udSector->value()) + DegreeText());
    if (direction != UpDownDirection::None)
        SetupParameters.LookAheadSector = int16_t(f.udSector->value());
}

void udResolutionChangingEx(TForm1& f, UpDownDirection direction)
{
    f.edResolution->setText(QString::number(f.udResolution->value()));
    if (direction == UpDownDirection::None)
        return;
    SetupParameters.Resolution = int16_t(f.udResolution->value());
    Countdowns.chartRedraw = 3;
}

void cmbDepthUnitChange(TForm1& f)
{
    const int item = f.cmbDepthUnit->currentIndex();
    // An index outside the three items keeps the previous factor, though the display parameters
    // are still rebuilt.
    if (item >= 0 && item < int(DepthFactors.size()))
        SetupParameters.DepthFactor = DepthFactors[size_t(item)];
    if (StartupDone) {
        BuildChartDisplayParams(f);
        Countdowns.chartRedraw = 1;
    }
    FastTick.shownDepth = -1.0f;  // the depth readout is written anew in the new unit
}

void cklChartClickCheck(TForm1& f)
{
    // Runs over the smaller of the stored layer array and the list, so any extra list items are
    // ignored.
    for (int i = 0; i < int(std::size(SetupParameters.ChartLayers)) && i < f.cklChart->count(); ++i) {
        const uint8_t checked = f.cklChart->item(i)->checkState() == Qt::Checked;
        // A class table rebuild is requested only when a layer that hides object classes actually
        // changes state; other layers need just the redraw.
        if (LayerHidesClasses(i) && checked != SetupParameters.ChartLayers[i])
            TickRequest.presentationRebuild = true;
        SetupParameters.ChartLayers[i] = checked;
    }
    Countdowns.chartRedraw = 2;
}

void ShowCategory(TForm1& f, int32_t category)
{
    // Sets the category on the main view only, then rebuilds the display parameters and sets the
    // redraw countdown.
    MainMapView->SetDisplayCategory(category);
    BuildChartDisplayParams(f);
    Countdowns.chartRedraw = 1;
}

void SetPresentationCategory(TForm1& f, int32_t category)
{
    // Ignored until start-up is done and the main view exists.
    if (!StartupDone || !MainMapView)
        return;
    ShowCategory(f, category);
}

void ApplyFullPresentation(TForm1& form)
{
    ObjectClassTable table;
    // Every class is shown first, then HideLayerClasses applies the layer list to the table.
    ShowAllObjectClasses(table);
    HideLayerClasses(table, form.cklChart);
    MainMapView->objectClassTable = table;
    if (MiniMapView)
        MiniMapView->objectClassTable = table;
    // The rebuild flag is consumed here: a pending layer change selects category 4, otherwise 3.
    const bool rebuild = TickRequest.presentationRebuild;
    TickRequest.presentationRebuild = false;
    ShowCategory(form, rebuild ? RebuiltClassTableCategory : ClassTableCategory);
}

}  // namespace

void rbFullClick(TForm1& form)
{
    if (!StartupDone || !MainMapView)
        return;
    ApplyFullPresentation(form);
}

void ApplyChosenPresentation(TForm1& form)
{
    if (!MainMapView)
        return;
    if (form.rbBase->isChecked() || form.rbStd->isChecked()) {
        ShowCategory(form, form.rbBase->isChecked() ? BaseCategory : StandardCategory);
        return;
    }
    // When neither base nor standard is checked, the full button is checked and its presentation
    // applied, so a state with none of the three checked ends with full checked.
    form.rbFull->setChecked(true);
    ApplyFullPresentation(form);
}

void ConnectChartPage(TForm1& form)
{
    TForm1* f = &form;
    ConnectUpDown(form.udSafety, [f](UpDownDirection d) { udSafetyChangingEx(*f, d); });
    ConnectUpDown(form.udShallowCont, [f](UpDownDirection d) {
        const auto store = [](int16_t position, int32_t metres) {
            SetupParameters.ShallowContour = position;
            SetupParameters.ShallowContourDepth = metres;
        };
        ContourChangingEx(f->udShallowCont, f->edShallowCont, ShallowContours, store, d);
    });
    ConnectUpDown(form.udDeepCont, [f](UpDownDirection d) {
        const auto store = [](int16_t position, int32_t metres) {
            SetupParameters.DeepContour = position;
            SetupParameters.DeepContourDepth = metres;
        };
        ContourChangingEx(f->udDeepCont, f->edDeepCont, DeepContours, store, d);
    });
    ConnectUpDown(form.udFwd, [f](UpDownDirection d) { udFwdChangingEx(*f, d); });
    ConnectUpDown(form.udSector, [f](UpDownDirection d) { udSectorChangingEx(*f, d); });
    ConnectUpDown(form.udResolution, [f](UpDownDirection d) { udResolutionChangingEx(*f, d); });
    // activated fires only on a user choice, not when the index is set in code.
    QObject::connect(form.cmbDepthUnit, &QComboBox::activated, f, [f] { cmbDepthUnitChange(*f); });
    ConnectClickCheck(form.cklChart, [f] { cklChartClickCheck(*f); });
    ConnectClick(form.rbBase, [f] { SetPresentationCategory(*f, BaseCategory); });
    ConnectClick(form.rbStd, [f] { SetPresentationCategory(*f, StandardCategory); });
    ConnectClick(form.rbFull, [f] { rbFullClick(*f); });
}
