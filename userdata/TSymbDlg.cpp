/*
 * Builds the user-objects dialog. It has buttons to show or hide the objects and to open the
 * symbol or line bars, a FilterSelection group, check boxes for symbols, lines and symbol dates, a
 * line list, a point-list print and a sounding-mark row. The sounding row stays hidden until
 * ShowSoundingPanel is called. FormShow loads the check boxes from SetupParameters, and each click
 * writes its choice back at once and asks the chart to refresh. ObjectDialogHook's members reach
 * the main window and are each tested before use.
 */
#include "userdata/TSymbDlg.h"

#include "frame/SetupParameters.h"
#include "platform/system/MessageBox.h"
#include "platform/system/NamedControl.h"
#include "userdata/FilterSelection.h"
#include "userdata/ObjectDialogHooks.h"
#include "userdata/PointList.h"
#include "userdata/TDbObj.h"

#include <QCheckBox>
#include <QCursor>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QSpinBox>

#include <algorithm>

namespace {

constexpr int32_t LineList = 3;  // the object list's kind for lines

}  // namespace

TSymbDlg::TSymbDlg(QWidget* owner) : FormDialog(owner)
{
    using platform::Captioned;
    using platform::Named;
    setObjectName(QStringLiteral("SymbDlg"));
    setWindowTitle(QStringLiteral("User Objects"));
    setWindowFlags(windowFlags() | Qt::WindowStaysOnTopHint);

    btnShow = Captioned<QPushButton>(this, "btnShow", "Show");
    btnHide = Captioned<QPushButton>(this, "btnHide", "Hide");
    btnEditSymb = Captioned<QPushButton>(this, "btnEditSymb", "Edit Symbol");
    btnEditLine = Captioned<QPushButton>(this, "btnEditLine", "Edit Line/Area");
    btnEditLine->setToolTip(QStringLiteral("Store new or edit old "));
    // The filter group is named cklSelObjColor and given the Symbols kind; the Time*Change and
    // colour handlers below only forward to it.
    gbSelection = new FilterSelection(this, "cklSelObjColor", FilterKind::Symbols);
    ckSymbols = Captioned<QCheckBox>(this, "ckSymbols", "Symbols");
    ckLines = Captioned<QCheckBox>(this, "ckLines", "Lines / areas");
    ckShowDate = Captioned<QCheckBox>(this, "ckShowDate", "Show time");
    btnSelect = Captioned<QPushButton>(this, "btnSelect", "Select");
    btnSelect->setToolTip(QStringLiteral("Select important line"));
    btnPrint = Captioned<QPushButton>(this, "btnPrint", "Print");
    btnPrint->setToolTip(QStringLiteral("Make, edit and print line pos. list"));
    // Stays disabled until FormShow finds a current line.
    btnPrint->setEnabled(false);

    SoundingPanel = Named<QFrame>(this, "SoundingPanel");
    txSounding = Captioned<QLabel>(SoundingPanel, "txSounding", "Autosave soundings every");
    edSounding = Named<QLineEdit>(SoundingPanel, "edSounding");
    edSounding->setReadOnly(true);
    // Matches udSounding's starting value 0, which udSoundingChangingEx also shows as off; nothing
    // calls that handler before the first change.
    edSounding->setText(QStringLiteral("off"));
    udSounding = Named<QSpinBox>(SoundingPanel, "udSounding");
    // Tenths of a mile, so at most 10.0 Nm.
    udSounding->setRange(0, 100);
    udSounding->setButtonSymbols(QAbstractSpinBox::UpDownArrows);
    udSounding->setFixedWidth(20);
    auto* sounding = new QHBoxLayout(SoundingPanel);
    sounding->setContentsMargins(0, 0, 0, 0);  // a row of the dialog's grid
    sounding->addWidget(txSounding);
    sounding->addWidget(edSounding);
    sounding->addWidget(udSounding);
    SoundingPanel->hide();

    auto* grid = new QGridLayout(this);
    grid->addWidget(btnShow, 0, 0);
    grid->addWidget(btnHide, 0, 1);
    grid->addWidget(btnEditSymb, 1, 0);
    grid->addWidget(btnEditLine, 1, 1);
    grid->addWidget(gbSelection, 2, 0, 1, 2);
    grid->addWidget(ckSymbols, 3, 0);
    grid->addWidget(ckLines, 3, 1);
    grid->addWidget(ckShowDate, 4, 0);
    grid->addWidget(btnSelect, 5, 0);
    grid->addWidget(btnPrint, 5, 1);
    // The sounding row spans both columns below every other row, so showing it only adds height.
    grid->addWidget(SoundingPanel, 6, 0, 1, 2);

    connect(btnShow, &QPushButton::clicked, this, [this] { btnShowClick(); });
    connect(btnHide, &QPushButton::clicked, this, [this] { btnHideClick(); });
    connect(btnEditSymb, &QPushButton::clicked, this, [this] { btnEditSymbClick(); });
    connect(btnEditLine, &QPushButton::clicked, this, [this] { btnEditLineClick(); });
    connect(ckSymbols, &QCheckBox::clicked, this, [this] { ckSymbolsClick(); });
    connect(ckLines, &QCheckBox::clicked, this, [this] { ckLinesClick(); });
    connect(ckShowDate, &QCheckBox::clicked, this, [this] { ckShowDateClick(); });
    connect(btnSelect, &QPushButton::clicked, this, [this] { btnSelectClick(); });
    connect(btnPrint, &QPushButton::clicked, this, [this] { btnPrintClick(); });
    connect(udSounding, &QSpinBox::valueChanged, this, [this] { udSoundingChangingEx(); });
}

void TSymbDlg::FormShow()
{
    gbSelection->ShowFilter();
    // The settings hold these as integers; any nonzero value counts as checked.
    ckSymbols->setChecked(SetupParameters.FilterSymbols != 0);
    ckLines->setChecked(SetupParameters.FilterLines != 0);
    ckShowDate->setChecked(SetupParameters.SymbolDatesShown != 0);
    AskChart(ChartRefresh::Redraw);
    // Enabled only when the hook is set and reports a nonzero line, the same test btnPrintClick
    // repeats.
    btnPrint->setEnabled(ObjectDialogHook.lineId && ObjectDialogHook.lineId() != 0);
    // The pointer over the first control, which takes the focus (best effort).
    QCursor::setPos(mapToGlobal(QPoint(120, btnShow->geometry().top() + 40)));
    btnShow->setFocus();
}

void TSymbDlg::FormHide()
{
    if (ObjectDialogHook.syncDataTab)
        ObjectDialogHook.syncDataTab();
}

void TSymbDlg::ckSymbolsClick() { storeKinds(ckSymbols, ckLines); }
void TSymbDlg::ckLinesClick() { storeKinds(ckLines, ckSymbols); }

// One of symbols and lines stays shown: switching one off switches the other on.
void TSymbDlg::storeKinds(const QCheckBox* clicked, QCheckBox* other)
{
    // setChecked does not emit clicked, so switching the other box on here does not re-enter
    // storeKinds. Example: with lines off, clicking symbols off turns lines back on, and the
    // settings get FilterSymbols 0 and FilterLines 1.
    if (!clicked->isChecked())
        other->setChecked(true);
    SetupParameters.FilterSymbols = ckSymbols->isChecked();
    SetupParameters.FilterLines = ckLines->isChecked();
    AskChart(ChartRefresh::Objects);
}

void TSymbDlg::ckShowDateClick()
{
    SetupParameters.SymbolDatesShown = ckShowDate->isChecked();
    AskChart(ChartRefresh::Redraw);
}

void TSymbDlg::TimeFromChange() { gbSelection->TimeFromChange(); }
void TSymbDlg::TimeToChange() { gbSelection->TimeToChange(); }
void TSymbDlg::TimeAfterChange() { gbSelection->TimeAfterChange(); }
void TSymbDlg::cklSelObjColorClick() { gbSelection->ColourClick(); }

void TSymbDlg::btnEditSymbClick()
{
    if (ObjectDialogHook.openObjectBar)
        ObjectDialogHook.openObjectBar(ObjectBar::Symbols);
    hide();
}

void TSymbDlg::btnEditLineClick()
{
    if (ObjectDialogHook.openObjectBar)
        ObjectDialogHook.openObjectBar(ObjectBar::Lines);
    hide();
}

void TSymbDlg::btnShowClick()
{
    // Hides first, then asks the chart to redraw the objects.
    hide();
    AskChart(ChartRefresh::Objects);
}

void TSymbDlg::btnHideClick()
{
    // Unlike the other buttons, this one leaves the dialog open.
    if (ObjectDialogHook.closeObjectBars)
        ObjectDialogHook.closeObjectBars();
    AskChart(ChartRefresh::Objects);
}

void TSymbDlg::btnSelectClick()
{
    // Opens the object list on lines, refreshes the objects, then hides.
    OpenObjectList(LineList);
    AskChart(ChartRefresh::Objects);
    hide();
}

// The editor opens the file written, and only when it was written.
void TSymbDlg::btnPrintClick()
{
    // Without the hook the line is 0, and nothing is written or opened.
    const int32_t line = ObjectDialogHook.lineId ? ObjectDialogHook.lineId() : 0;
    if (line == 0)
        return;
    if (!WritePointList(line)) {
        platform::MessageBoxRequest request;
        request.owner = this;
        // The message names PointListPath so the user sees which file failed.
        request.text = "The point list could not be written to " + PointListPath().string();
        request.icon = platform::MsgIcon::Exclamation;
        platform::ShowMessageBox(request);
        return;
    }
    if (ObjectDialogHook.editFile)
        ObjectDialogHook.editFile(PointListPath(), QSize(PointListWidth, PointListHeight));
}

void TSymbDlg::ShowSoundingPanel()
{
    constexpr int SoundingRowHeight = 36;
    // Once the row is visible, later calls return here, so the dialog grows by the row only once.
    if (!SoundingPanel->isHidden())
        return;
    SoundingPanel->show();
    // A dialog not yet sized takes its layout's size, the row with it, when it is first shown.
    if (!isVisible() && !testAttribute(Qt::WA_Resized))
        return;
    // At least the row's height: the layout's minimum holds the row's controls.
    layout()->activate();
    // Example: a height of 300 with a new minimum of 320 gives 336; with a minimum of 350 it gives
    // 350.
    resize(width(), std::max(height() + SoundingRowHeight, minimumHeight()));
}

void TSymbDlg::udSoundingChangingEx()
{
    const int value = udSounding->value();
    // A value of 25 tenths shows as "2.5 Nm"; 0 shows as off.
    edSounding->setText(value == 0 ? QStringLiteral("off") : QString::asprintf("%.1f Nm", value * 0.1));
}

int32_t SoundingMarkInterval()
{
    // Returns 0 while SymbDlg is null, so callers before the dialog exists get no marks.
    return SymbDlg ? SymbDlg->udSounding->value() : 0;
}
