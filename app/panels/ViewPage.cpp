/*
 * Ties the 2D/3D page's controls to SetupParameters. The depth up-downs store 10 per position and
 * keep "from" below a real "to" limit: each pushes the other and calls its handler with a
 * direction, so the pushed value is stored too. Most changes ask for a 3D refresh through a
 * countdown. The data choice and the dot size instead ask for a chart redraw, but only once
 * start-up is done. The tide port button opens the port found by the hourly search.
 */
#include "app/panels/ViewPage.h"

#include "app/panels/TideButton.h"
#include "app/window/ControlBehaviour.h"
#include "app/window/SettingsPageParts.h"
#include "app/window/TForm1.h"
#include "app/window/TickState.h"
#include "frame/SetupParameters.h"
#include "frame/SharedTables.h"
#include "sensors/SensorSettings.h"

#include <QCheckBox>
#include <QComboBox>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QSpinBox>

#include <algorithm>
#include <array>

namespace {

// Contour intervals by up-down position (from 1).
constexpr std::array<int16_t, 8> ContourIntervals = {1, 2, 5, 10, 20, 50, 100, 200};
// The "to" position that means no lower limit.
constexpr int NoDepthLimitPosition = 101;
// Example: position 12 stands for a depth of 120.
constexpr int32_t DepthPerPosition = 10;

void RequestThreeDRefresh()
{
    // Assigning the countdown rather than adding to it means changes in quick succession give one
    // refresh.
    Countdowns.threeDRefresh = 3;
}

QString DepthText(int32_t depth)
{
    // Depth 0 reads "auto": "from" at position 0, or "to" at position 0 or 101.
    return depth == 0 ? QStringLiteral("auto") : QString::number(depth);
}

// Declared ahead because the two handlers call each other.
void ud3DToChangingEx(TForm1& f, UpDownDirection direction);

void ud3DFromChangingEx(TForm1& f, UpDownDirection direction)
{
    const int p = f.ud3DFrom->value();
    f.ed3DFrom->setText(DepthText(p * DepthPerPosition));
    // Without a direction only the text is rewritten; nothing is stored.
    if (direction == UpDownDirection::None)
        return;
    SetupParameters.ThreeDFromPosition = int16_t(p);
    SetupParameters.ThreeDDepthFrom = p * DepthPerPosition;
    RefreshSensorSettings();
    const int to = f.ud3DTo->value();
    // Example: with "to" at 5 and "from" stepped up to 5, "to" becomes 6 and its handler stores
    // 60. That handler then finds "from" below 6 and stops, ending the chain. When "to" is already
    // at its maximum, nothing is pushed.
    if (to > 0 && to <= p && p + 1 <= f.ud3DTo->maximum()) {
        f.ud3DTo->setValue(p + 1);
        ud3DToChangingEx(f, UpDownDirection::Up);
    }
    RequestThreeDRefresh();
}

void ud3DToChangingEx(TForm1& f, UpDownDirection direction)
{
    const int p = f.ud3DTo->value();
    const int32_t depth = p == NoDepthLimitPosition ? 0 : p * DepthPerPosition;
    f.ed3DTo->setText(DepthText(depth));
    if (direction == UpDownDirection::None)
        return;
    SetupParameters.ThreeDToPosition = int16_t(p);
    SetupParameters.ThreeDDepthTo = depth;
    RefreshSensorSettings();
    // "To" at 0 sets no limit either; only a real lower limit pushes "from" up.
    const int from = f.ud3DFrom->value();
    // Example: with "from" at 8 and "to" stepped down to 8, "from" becomes 7 and stores 70.
    if (p > 0 && from > 0 && from >= p && p - 1 >= f.ud3DFrom->minimum()) {
        f.ud3DFrom->setValue(p - 1);
        ud3DFromChangingEx(f, UpDownDirection::Down);
    }
    RequestThreeDRefresh();
}

void ud3DContChangingEx(TForm1& f)
{
    // Clamping keeps position - 1 inside the table; for example, position 4 gives an interval of
    // 10.
    const int position = std::clamp(f.ud3DCont->value(), 1, int(ContourIntervals.size()));
    SetupParameters.ThreeDContourPosition = int16_t(position);
    SetupParameters.ThreeDContourInterval = ContourIntervals[size_t(position - 1)];
    f.ed3DCont->setText(QString::number(SetupParameters.ThreeDContourInterval));
    RequestThreeDRefresh();
}

void ud3DTideChangingEx(TForm1& f)
{
    SetupParameters.ThreeDTide = int16_t(f.ud3DTide->value());
    // The value counts tenths of a metre: 15 shows as 1.5, and ShowNearestTide adds it to the
    // depth correction as 0.1 per step.
    f.ed3DTide->setText(QString::asprintf("%.1f", f.ud3DTide->value() * 0.1));
}

void rb3DDotClick(TForm1& f)
{
    // rb3DDot20 wins over rb3DDot10; when neither is checked the size is 5.
    SetupParameters.ThreeDDotSize = f.rb3DDot20->isChecked() ? 20 : f.rb3DDot10->isChecked() ? 10 : 5;
    // Before start-up is done, only the setting is stored.
    if (StartupDone)
        f.chartRedrawRequest = true;
}

}  // namespace

void ConnectViewPage(TForm1& form)
{
    TForm1* f = &form;
    // The item index is stored as it comes, with no range check.
    QObject::connect(form.cmb3Ddata, &QComboBox::activated, f, [f](int item) {
        SetupParameters.ThreeDData = int16_t(item);
        if (StartupDone)
            f->chartRedrawRequest = true;
    });
    QObject::connect(form.cmb3DPal, &QComboBox::activated, f, [](int item) {
        SetupParameters.ThreeDPalette = int16_t(item);
        RequestThreeDRefresh();
    });
    ConnectUpDown(form.ud3DFrom, [f](UpDownDirection d) { ud3DFromChangingEx(*f, d); });
    ConnectUpDown(form.ud3DTo, [f](UpDownDirection d) { ud3DToChangingEx(*f, d); });
    StoreCheck(form.ck3DCont, &SetupParametersRecord::ThreeDContours, RequestThreeDRefresh);
    // The direction is ignored, so every change is stored, including a refresh.
    ConnectUpDown(form.ud3DCont, [f](UpDownDirection) { ud3DContChangingEx(*f); });
    QObject::connect(form.cmb3DCont, &QComboBox::activated, f, [](int item) {
        SetupParameters.ThreeDContourChoice = item;
        RequestThreeDRefresh();
    });
    StoreCheck(form.ck3DRelief, &SetupParametersRecord::ThreeDRelief, RequestThreeDRefresh);
    StoreCheck(form.ck3DMark, &SetupParametersRecord::ThreeDMarks, [f] {
        RequestThreeDRefresh();
        // btn3DCheck is shown only while the marks are on.
        f->btn3DCheck->setVisible(f->ck3DMark->isChecked());
    });
    ConnectUpDown(form.ud3DDepth, [f](UpDownDirection) {
        SetupParameters.ThreeDDepthScale = int16_t(f->ud3DDepth->value());
        f->ed3DDepth->setText(QString::number(f->ud3DDepth->value()));
        RequestThreeDRefresh();
    });
    ConnectUpDown(form.ud3DTide, [f](UpDownDirection) { ud3DTideChangingEx(*f); });
    // The three buttons share one handler, which reads all three, so the order of clicks does not
    // matter.
    for (QRadioButton* dot : {form.rb3DDot5, form.rb3DDot10, form.rb3DDot20})
        ConnectClick(dot, [f] { rb3DDotClick(*f); });
    QObject::connect(form.btn3DTide, &QPushButton::clicked, f, [f] { btn3DTideClick(*f); });
    // The chart objects, the recorded depths' 3D marks among them, are drawn anew at the next
    // 100 ms tick.
    QObject::connect(form.btn3DCheck, &QPushButton::clicked, f, [f] { f->OverlayRedrawRequest = 1; });
}
