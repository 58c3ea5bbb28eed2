/*
 * Runs the route dialog: the constructor builds the grid, the calculator, the defaults and the
 * "Changes" group, and wires each spin box to its ChangingEx handler. Showing the dialog runs
 * FormShow, which loads the stored defaults with `shown` false so that loading counts as no user
 * change, then rebuilds the table and picks a starting cell. Keys and mouse events on the grid
 * come through eventFilter to the Grid* handlers, and a touched cell is committed with
 * StoreRouteToDatabase. Insert and delete go through UpdateObjectPoints and then rebuild the
 * table. The free functions at the end act on the global WpDlg only when it exists.
 */
#include "userdata/TWpDlg.h"

#include "frame/PixelGeometry.h"
#include "frame/PortSettings.h"
#include "frame/SetupParameters.h"
#include "frame/SharedTables.h"
#include "platform/geodesy/GeodesyStatus.h"
#include "platform/geodesy/PositionComputation.h"
#include "platform/system/NamedControl.h"
#include "userdata/ObjectPointEdits.h"
#include "userdata/PositionEditMasks.h"
#include "userdata/RouteGrid.h"
#include "userdata/RouteGridDelegate.h"
#include "userdata/RouteGridIcons.h"
#include "userdata/RouteHooks.h"
#include "userdata/RouteLegs.h"
#include "userdata/RouteLoad.h"
#include "userdata/RouteStore.h"
#include "userdata/RouteTable.h"

#include <QEvent>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QKeyEvent>
#include <QLineEdit>
#include <QMouseEvent>
#include <QPainter>
#include <QPushButton>
#include <QRadioButton>
#include <QSignalBlocker>
#include <QSpinBox>
#include <QVBoxLayout>

#include <algorithm>
#include <array>
#include <mutex>

// The hooks the main window fills. Each use checks that the std::function is set before calling
// it, so an unset hook is skipped.
RouteDialogHooks RouteDialogHook;

namespace {

// One pixel width per column, in RouteGridColumn order. The ColIcon width is set to 0 again on
// each show.
constexpr std::array<int, RouteGridColumns> ColumnWidths{26, 20, 96, 96, 63, 48, 48,
                                                         59, 58, 66, 40, 48, 20};
constexpr int RowHeight = 18;
// The count handed to the main window's grid-refresh count-down each time a calculator number or a
// default moves.
constexpr int GridRefreshHold = 2;
// Legs longer than this may be sailed as great circles.
constexpr double GreatCircleToggleMiles = 300.0;

// Creates the control with the given constructor arguments and the parent appended last, then
// names it. For example, Named<QPushButton>(this, "btnHide", "Hide") builds QPushButton("Hide",
// this), so Qt's parent owns it.
template <typename Control, typename... Arguments>
Control* Named(QWidget* parent, const char* name, Arguments&&... arguments)
{
    auto* control = new Control(std::forward<Arguments>(arguments)..., parent);
    control->setObjectName(QString::fromLatin1(name));
    return control;
}

// Table entries keep red in the low byte and blue in the third byte: 0x00FF0000 gives QColor(0, 0,
// 255). The index is not checked against the table.
QColor UserColour(int index)
{
    const uint32_t bgr = UserColourTable[size_t(index)];
    return QColor(int(bgr & 0xFF), int((bgr >> 8) & 0xFF), int((bgr >> 16) & 0xFF));
}

bool Drawing()
{
    return RouteEditMode == RouteDrawing;
}

// The cell shows the route default: the waypoint's own value is 0.
bool ShowsDefault(const WP_typ& entry, int column)
{
    switch (column) {
    case ColSpeed:
        return entry.speed == 0;
    case ColLane:
        return entry.lane == 0;
    case ColRadius:
        return entry.turnRadius == 0;
    case ColStop:
        return entry.stopMinutes == 0;
    default:
        return false;
    }
}

// Halfway along the geodesic, so a leg across the date line gets its middle on the leg.
cmgbase::GeoPoint Midpoint(const cmgbase::GeoPoint& a, const cmgbase::GeoPoint& b)
{
    // If the inverse computation fails, `middle` stays at `a`, so an inserted waypoint lands on
    // the one before it.
    double distance = 0;
    double bearing = 0;
    cmgbase::GeoPoint middle = a;
    if (cmgbase::InvPosComputation(a, b, &distance, &bearing, 0) == cmgbase::kGeoOk)
        cmgbase::DirPosComputation(a, &middle, bearing, distance / 2, 0);
    return middle;
}

// Both 0 and RouteNotStored mean there is no stored route for insert or delete to change.
bool StoredRoute()
{
    return RouteId != 0 && RouteId != RouteNotStored;
}

void RequestRedraw()
{
    if (RouteHook.requestRedraw)
        RouteHook.requestRedraw();
}

QString ZoneText(int32_t hours)
{
    // Only a non-negative value gets a written sign, because a negative one carries its own minus:
    // 3 gives "+3 h.", -5 gives "-5 h.", 0 gives "+0 h.".
    return QString::asprintf(hours >= 0 ? "+%d h." : "%d h.", int{hours});
}

}  // namespace

TWpDlg::TWpDlg(QWidget* owner) : QDialog(owner, Qt::Tool | Qt::WindowStaysOnTopHint)
{
    setObjectName("WpDlg");
    // Starts with no rows. ResetRouteDialog sets the row count later.
    Grid = Named<QTableWidget>(this, "Grid", 0, int(RouteGridColumns));
    for (int column = 0; column < RouteGridColumns; ++column) {
        Grid->setColumnWidth(column, ColumnWidths[size_t(column)]);
        // Every column gets an empty header item, so FormShow can set titles through
        // horizontalHeaderItem without a null check. Only the first four get text.
        Grid->setHorizontalHeaderItem(column, new QTableWidgetItem);
    }
    const std::array<const char*, 4> titles{"wp", "GC", "Lat.", "Lon."};
    for (int column = 0; column < int(titles.size()); ++column)
        Grid->horizontalHeaderItem(column)->setText(titles[size_t(column)]);
    Grid->verticalHeader()->setDefaultSectionSize(RowHeight);
    Grid->verticalHeader()->hide();
    Grid->horizontalHeader()->setSectionsMovable(false);
    // The name column takes the width the grid has left: no horizontal bar while the columns fit.
    Grid->horizontalHeader()->setStretchLastSection(true);
    // The vertical bar is always there, so the width left to the stretched column does not change
    // as rows fill the view.
    Grid->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
    Grid->setSelectionMode(QAbstractItemView::SingleSelection);
    Grid->setEditTriggers(QAbstractItemView::AnyKeyPressed | QAbstractItemView::DoubleClicked |
                          QAbstractItemView::EditKeyPressed);
    Grid->setItemDelegate(new RouteGridDelegate(*this));
    // Without mouse tracking, the viewport sends MouseMove only while a button is held.
    Grid->viewport()->setMouseTracking(true);
    // The grid itself gets key presses that no editor took; its viewport gets the mouse events.
    Grid->installEventFilter(this);
    Grid->viewport()->installEventFilter(this);
    // A cell refused by GridSelectCell puts the current cell back on the previous one. The signal
    // is blocked so the restore does not run this handler again. A negative row or column is let
    // through unchecked.
    connect(Grid, &QTableWidget::currentCellChanged, this,
            [this](int row, int column, int previousRow, int previousColumn) {
                if (row < 0 || column < 0 || GridSelectCell(row, column))
                    return;
                const QSignalBlocker blocker(Grid);
                Grid->setCurrentCell(previousRow, previousColumn);
            });

    btnHide = Named<QPushButton>(this, "btnHide", "Hide");
    connect(btnHide, &QPushButton::clicked, this, [this] { btnHideClick(); });

    gbCalculator = Named<QGroupBox>(this, "gbCalculator", "Calculator");
    edFrom = platform::ReadOnlyEdit(gbCalculator, "edFrom");
    udFrom = platform::ArrowUpDown(gbCalculator, "udFrom", 0, MaxRouteWaypoints);
    txArrow = Named<QLabel>(gbCalculator, "txArrow", "-->");
    edTo = platform::ReadOnlyEdit(gbCalculator, "edTo");
    udTo = platform::ArrowUpDown(gbCalculator, "udTo", 1, MaxRouteWaypoints);
    txDst = Named<QLabel>(gbCalculator, "txDst");
    txTime = Named<QLabel>(gbCalculator, "txTime");
    auto* range = new QHBoxLayout;
    for (QWidget* control : std::initializer_list<QWidget*>{edFrom, udFrom, txArrow, edTo, udTo})
        range->addWidget(control);
    auto* calculator = new QVBoxLayout(gbCalculator);
    calculator->addLayout(range);
    calculator->addWidget(txDst);
    calculator->addWidget(txTime);

    gbDefault = Named<QGroupBox>(this, "gbDefault", "Default");
    txSpd = Named<QLabel>(gbDefault, "txSpd", "Spd.");
    edSpd = platform::ReadOnlyEdit(gbDefault, "edSpd");
    // Speed counts tenths (1..500 is 0.1..50.0), as edSpd shows. Lane and turn count hundredths
    // (1..999 is 0.01..9.99).
    udSpd = platform::ArrowUpDown(gbDefault, "udSpd", 1, 500);
    txLane = Named<QLabel>(gbDefault, "txLane", "Lane");
    edIdx = platform::ReadOnlyEdit(gbDefault, "edIdx");
    udIdx = platform::ArrowUpDown(gbDefault, "udIdx", 1, 999);
    txTurn = Named<QLabel>(gbDefault, "txTurn", "Turn");
    edTurn = platform::ReadOnlyEdit(gbDefault, "edTurn");
    udTurn = platform::ArrowUpDown(gbDefault, "udTurn", 1, 999);
    auto* defaults = new QGridLayout(gbDefault);
    const std::array<std::array<QWidget*, 3>, 3> rows{{{txSpd, edSpd, udSpd},
                                                       {txLane, edIdx, udIdx},
                                                       {txTurn, edTurn, udTurn}}};
    for (int row = 0; row < 3; ++row)
        for (int column = 0; column < 3; ++column)
            defaults->addWidget(rows[size_t(row)][size_t(column)], row, column);

    rgTemp = Named<QGroupBox>(this, "rgTemp", "Changes");
    rbSave = Named<QRadioButton>(rgTemp, "rbSave", "Save");
    rbTemporary = Named<QRadioButton>(rgTemp, "rbTemporary", "Temporary");
    auto* changes = new QVBoxLayout(rgTemp);
    changes->addWidget(rbSave);
    changes->addWidget(rbTemporary);
    // This runs before the connect below, so the initial check does not write SetupParameters.
    rbSave->setChecked(true);
    // Checking an item runs the group's click handler, as choosing it does.
    connect(rbTemporary, &QRadioButton::toggled, this, [this] { rgTempClick(); });

    txZone = Named<QLabel>(this, "txZone", "Zone");
    edEta = platform::ReadOnlyEdit(this, "edEta");
    udEta = platform::ArrowUpDown(this, "udEta", -12, 12);
    auto* zone = new QHBoxLayout;
    zone->addWidget(txZone);
    zone->addWidget(edEta);
    zone->addWidget(udEta);
    auto* side = new QVBoxLayout;
    side->addWidget(rgTemp);
    side->addLayout(zone);
    side->addWidget(btnHide);

    auto* layout = new QHBoxLayout(this);
    layout->setContentsMargins(2, 2, 2, 2);
    layout->addWidget(Grid, 1);
    layout->addWidget(gbCalculator);
    layout->addWidget(gbDefault);
    layout->addLayout(side);

    // Connects a spin box's valueChanged to a handler through a member pointer. Since setUpDown
    // blocks signals, only the user's changes reach the handlers this way.
    const auto changed = [this](QSpinBox* upDown, void (TWpDlg::*handler)(int32_t)) {
        connect(upDown, &QSpinBox::valueChanged, this, [this, handler](int value) { (this->*handler)(value); });
    };
    changed(udFrom, &TWpDlg::udFromChangingEx);
    changed(udTo, &TWpDlg::udToChangingEx);
    changed(udSpd, &TWpDlg::udSpdChangingEx);
    changed(udIdx, &TWpDlg::udIdxChangingEx);
    changed(udTurn, &TWpDlg::udTurnChangingEx);
    changed(udEta, &TWpDlg::udEtaChangingEx);
}

void TWpDlg::showEvent(QShowEvent* event)
{
    QDialog::showEvent(event);
    FormShow();
}

void TWpDlg::hideEvent(QHideEvent* event)
{
    QDialog::hideEvent(event);
    FormHide();
}

void TWpDlg::FormShow()
{
    // While `shown` is false, the handlers run below neither mark defaultsChanged nor raise the
    // lane-check flags.
    shown = false;
    const std::array<const char*, 4> titles{"wp", "GC", "Lat.", "Lon."};
    for (int column = 0; column < int(titles.size()); ++column)
        Grid->horizontalHeaderItem(column)->setText(titles[size_t(column)]);
    // QRect::bottom is top + height - 1, so the frame's last pixel row lands on the area's bottom:
    // with bottom 799 and frame height 200, the top goes to 600. An area of width 0 leaves the
    // dialog where it is.
    if (RouteDialogHook.dockArea) {
        const QRect area = RouteDialogHook.dockArea();
        if (area.width() > 0) {
            resize(area.width(), height());
            move(area.left(), area.bottom() - frameGeometry().height() + 1);
        }
    }
    // The icon column only holds the number the leg-kind cell is drawn from, so it is never shown.
    Grid->setColumnWidth(ColIcon, 0);
    Grid->setColumnHidden(ColIcon, true);
    (SetupParameters.RouteChangesTemporary ? rbTemporary : rbSave)->setChecked(true);
    calculatorRanges();
    // Each value is set silently and its handler is then run by hand. That way the edit text
    // updates even when the value did not change, and the stored setting takes the spin box's
    // clamped value: a stored speed of 0 becomes 1, shown as "0.1".
    const std::array<std::pair<QSpinBox*, void (TWpDlg::*)(int32_t)>, 4> shownValues{
        {{udSpd, &TWpDlg::udSpdChangingEx},
         {udIdx, &TWpDlg::udIdxChangingEx},
         {udTurn, &TWpDlg::udTurnChangingEx},
         {udEta, &TWpDlg::udEtaChangingEx}}};
    const std::array<int32_t, 4> values{SetupParameters.DefaultRouteSpeed, SetupParameters.DefaultLane,
                                        SetupParameters.DefaultTurnRadius, SetupParameters.EtaZoneHours};
    for (size_t i = 0; i < values.size(); ++i) {
        setUpDown(shownValues[i].first, values[i]);
        (this->*shownValues[i].second)(shownValues[i].first->value());
    }
    RecalcRouteTable(*this);
    // While drawing, the cell goes to the row after the last waypoint, where the next point is
    // typed; otherwise it goes to the first row. The cell is set only when that row exists, but
    // selectedRow takes it either way.
    const int32_t row = Drawing() ? RouteEntryCount() : 0;
    if (row < Grid->rowCount())
        Grid->setCurrentCell(row, ColLatitude);
    selectedRow = row;
    selectedColumn = ColLatitude;
    shown = true;
}

void TWpDlg::FormHide()
{
    shown = false;
    if (RouteDialogHook.releaseCalculatorButton)
        RouteDialogHook.releaseCalculatorButton();
}

void TWpDlg::btnHideClick()
{
    hide();
}

void TWpDlg::rgTempClick()
{
    // Stored as 1 or 0.
    SetupParameters.RouteChangesTemporary = rbTemporary->isChecked() ? 1 : 0;
}

void TWpDlg::setUpDown(QSpinBox* upDown, int32_t value)
{
    // The blocker keeps this programmatic change from re-entering the spin box's ChangingEx
    // handler.
    const QSignalBlocker blocker(upDown);
    upDown->setValue(value);
}

void TWpDlg::holdGridRefresh()
{
    if (RouteDialogHook.holdGridRefresh)
        RouteDialogHook.holdGridRefresh(GridRefreshHold);
}

// The calculator's waypoint numbers: from 0 with the own position inserted, else from 1.
void TWpDlg::calculatorRanges()
{
    // With the own position inserted, a count of 5 gives From 0..3 and To 1..4. Without it, 5
    // gives From 1..4 and To 2..5, and the max() keeps short routes valid: a count of 1 still
    // gives From 1..2 and To 2..2.
    const int32_t count = RouteEntryCount();
    if (OwnPositionInserted) {
        udFrom->setRange(0, std::max(count - 2, 0));
        udTo->setRange(1, std::max(count - 1, 1));
    } else {
        // From 0 refers to the own position, so without it the setting moves to 1.
        if (SetupParameters.CalcFrom == 0)
            SetupParameters.CalcFrom = 1;
        udFrom->setRange(1, std::max(2, count - 1));
        udTo->setRange(2, std::max(2, count));
    }
    // CalcTo is capped at the count first. showTo then lifts it to udTo's minimum if the count is
    // smaller, as with an empty route.
    SetupParameters.CalcTo = static_cast<int16_t>(std::min<int32_t>(SetupParameters.CalcTo, count));
    showFrom(SetupParameters.CalcFrom);
    showTo(SetupParameters.CalcTo);
}

void TWpDlg::showFrom(int32_t from)
{
    // Holds the number inside the spin box range: asking for 9 with a range of 1..4 stores and
    // shows 4.
    const int32_t value = std::clamp(from, udFrom->minimum(), udFrom->maximum());
    setUpDown(udFrom, value);
    SetupParameters.CalcFrom = static_cast<int16_t>(value);
    edFrom->setText(QString::number(value));
}

void TWpDlg::showTo(int32_t to)
{
    const int32_t value = std::clamp(to, udTo->minimum(), udTo->maximum());
    setUpDown(udTo, value);
    SetupParameters.CalcTo = static_cast<int16_t>(value);
    edTo->setText(QString::number(value));
}

void TWpDlg::udFromChangingEx(int32_t value)
{
    // The route can grow or shrink while it is drawn or edited, so From's maximum is recomputed
    // from the current count before the value is clamped.
    if (RouteEditMode == RouteDrawing || RouteEditMode == RouteEditing)
        udFrom->setMaximum(std::max(2, RouteEntryCount() - 1));
    showFrom(value);
    // To is pushed one past a From that reached it: with From moved to 3 while To is 3, To becomes
    // 4, still clamped to its range.
    if (SetupParameters.CalcFrom >= SetupParameters.CalcTo)
        showTo(SetupParameters.CalcFrom + 1);
    holdGridRefresh();
}

// From follows a To that falls to it or below, never left above To - 1.
void TWpDlg::udToChangingEx(int32_t value)
{
    if (RouteEditMode == RouteDrawing || RouteEditMode == RouteEditing)
        udTo->setMaximum(std::max(2, RouteEntryCount()));
    showTo(value);
    // Example: with From 5, To lowered to 2 pulls From down to 1.
    const int32_t to = SetupParameters.CalcTo;
    if (to <= SetupParameters.CalcFrom)
        showFrom(std::min<int32_t>(SetupParameters.CalcFrom, to - 1));
    holdGridRefresh();
}

// A default moved by the user (not by FormShow) is stored with the route at the next refresh.
void TWpDlg::defaultChanged()
{
    // Changes made while FormShow loads the setup values are not the user's, so they neither mark
    // the defaults for storing nor hold the refresh.
    if (!shown)
        return;
    defaultsChanged = true;
    holdGridRefresh();
}

void TWpDlg::udSpdChangingEx(int32_t value)
{
    SetupParameters.DefaultRouteSpeed = static_cast<int16_t>(value);
    // Tenths: 125 shows as "12.5".
    edSpd->setText(QString::asprintf("%.1f", value * 0.1));
    defaultChanged();
}

void TWpDlg::udIdxChangingEx(int32_t value)
{
    SetupParameters.DefaultLane = static_cast<int16_t>(value);
    // Hundredths: 150 shows as "1.50".
    edIdx->setText(QString::asprintf("%.2f", value * 0.01));
    if (shown) {
        // The lanes are checked against the chart again: the loaded route's at its next paint,
        // those of a route being drawn or a waypoint dragged with the next rubber band.
        RouteLegGeometryPending = true;
        RouteLegCheckRequest = true;
    }
    defaultChanged();
}

void TWpDlg::udTurnChangingEx(int32_t value)
{
    SetupParameters.DefaultTurnRadius = static_cast<int16_t>(value);
    edTurn->setText(QString::asprintf("%.2f", value * 0.01));
    defaultChanged();
}

void TWpDlg::udEtaChangingEx(int32_t value)
{
    SetupParameters.EtaZoneHours = static_cast<int16_t>(value);
    edEta->setText(ZoneText(value));
    holdGridRefresh();
}

QString TWpDlg::GridGetEditMask(int32_t column)
{
    switch (column) {
    case ColLatitude:
        return LatitudeEditMask();
    case ColLongitude:
        return LongitudeEditMask();
    case ColEta:
        return QStringLiteral("99.  99:99");  // day of month (1-2), hours (6-7), minutes (9-10)
    default:
        return {};
    }
}

void TWpDlg::GridGetEditText()
{
    // The flag is cleared before storing, so each touched edit is stored once even if the editor
    // leaves the cell again.
    if (!cellTouched)
        return;
    cellTouched = false;
    StoreRouteToDatabase(*this);
}

void TWpDlg::GridSetEditText(int32_t row, int32_t column, const QString& text)
{
    // Only records the cell and text. Storing happens later, in GridGetEditText or GridKeyPress.
    editRow = row;
    editColumn = column;
    editText = text;
}

void TWpDlg::centreIfOutside(int32_t row)
{
    // Needs both centring hooks set, auto-centring on and an existing waypoint row. A waypoint
    // still equal to a default GeoPoint is not centred on.
    if (!RouteDialogHook.autoCentring || !RouteDialogHook.autoCentring() ||
        !RouteDialogHook.centreChartOn || row < 0 || row >= RouteEntryCount())
        return;
    const WP_typ& entry = RouteTable[size_t(row)];
    const cmgbase::GeoPoint position = entry.position;
    if (position == cmgbase::GeoPoint{})
        return;
    const ScreenPoint point = entry.screenPoint;
    // Without the chartSize hook, the size is an invalid QSize of -1 by -1, so every non-negative
    // screen point counts as outside and the chart is centred on it.
    const QSize chart = RouteDialogHook.chartSize ? RouteDialogHook.chartSize() : QSize();
    if (point.x < 0 || point.y < 0 || point.x >= chart.width() || point.y >= chart.height())
        RouteDialogHook.centreChartOn(position);
}

bool TWpDlg::GridKeyPress(QChar key)
{
    // Any typed key counts as touching the cell, so leaving it later commits.
    cellTouched = true;
    // Other characters are left to the editor: false lets the key go on, and editPending keeps the
    // grid from being rewritten meanwhile.
    if (key != QChar('\r')) {
        editPending = true;
        return false;
    }
    // Enter stores at once and then moves the cell: from latitude to the same row's longitude, and
    // from longitude to the next row's latitude, so positions can be typed one after another.
    StoreRouteToDatabase(*this);
    const int32_t row = editRow;
    centreIfOutside(row);
    if (editColumn == ColLatitude)
        Grid->setCurrentCell(row, ColLongitude);
    else if (editColumn == ColLongitude && row + 1 < Grid->rowCount())
        Grid->setCurrentCell(row + 1, ColLatitude);
    return true;
}

bool TWpDlg::GridKeyDown(int key)
{
    // Insert and Delete change the stored route only once a cell was touched: a key pressed
    // by chance on the grid deletes no waypoint.
    switch (key) {
    case Qt::Key_Insert:
        // The key is used up even when nothing is inserted, so the grid never handles Insert
        // itself.
        if (cellTouched)
            insertWaypoint(selectedRow);
        return true;
    case Qt::Key_Delete:
        if (cellTouched)
            deleteWaypoint(selectedRow);
        return true;
    // On a touched cell, Up, Down and Right commit the edit and are used up, so the current cell
    // does not move. Untouched, they go on to the grid. Left is never caught here.
    case Qt::Key_Up:
    case Qt::Key_Down:
    case Qt::Key_Right:
        if (!cellTouched)
            return false;
        GridGetEditText();
        return true;
    default:
        return false;
    }
}

// Between the row's waypoint and the one before it; the first row has none before it.
void TWpDlg::insertWaypoint(int32_t row)
{
    // The row must be an existing waypoint other than row 0, which has no waypoint before it to
    // halve the leg with.
    if (!StoredRoute() || row < 1 || row >= RouteEntryCount())
        return;
    const cmgbase::GeoPoint middle =
        Midpoint(RouteTable[size_t(row) - 1].position, RouteTable[size_t(row)].position);
    // If UpdateObjectPoints returns false, the table and the ETA reference stay as they were.
    if (!UpdateObjectPoints(RouteId, row, true, middle))
        return;
    // The ETA reference follows its waypoint: with the reference at 4, inserting at 3 moves it to
    // 5, while inserting at 5 leaves it at 4.
    if (EtaReferenceRow >= row)
        ++EtaReferenceRow;
    RecalcRouteTable(*this);
    RequestRedraw();
}

// Any waypoint but the first that is a stored point of the route.
void TWpDlg::deleteWaypoint(int32_t row)
{
    if (!StoredRoute() || row < 1 || row >= RouteEntryCount())
        return;
    if (!UpdateObjectPoints(RouteId, row + 1, false, {}))
        return;
    // A deleted reference waypoint takes the reference with it (-1). Later ones move down: with
    // the reference at 6, deleting row 3 makes it 5.
    if (EtaReferenceRow == row)
        EtaReferenceRow = -1;
    else if (EtaReferenceRow > row)
        --EtaReferenceRow;
    RecalcRouteTable(*this);
    RequestRedraw();
}

void TWpDlg::GridMouseMove()
{
    PointerLocation = PointerOverRouteGrid;
}

void TWpDlg::GridMouseDown(int32_t row, int32_t column)
{
    mouseDownRow = row;
    mouseDownColumn = column;
    const int32_t count = RouteEntryCount();
    // A press on the last waypoint's row clears the table entry just past the end under
    // ComOutStateLock and rewrites that grid row, so the row for the next waypoint starts empty.
    if (row >= 0 && row == count - 1) {
        {
            const std::lock_guard lock(ComOutStateLock);
            RouteTable[size_t(count)] = WP_typ();
        }
        FillRouteGridRow(*this, count);
    }
    // Only presses on the columns after the leg kind can centre the chart. centreIfOutside drops a
    // press outside the cells, which has row -1.
    if (column > ColLegKind)
        centreIfOutside(row);
}

void TWpDlg::GridMouseUp(Qt::MouseButton button, int32_t row, int32_t column)
{
    // The toggle needs a full left click: press and release in the same leg-kind cell.
    if (button == Qt::LeftButton && row == mouseDownRow && column == mouseDownColumn &&
        column == ColLegKind)
        toggleLegKind(row);
}

// A long leg becomes a great circle, anything else a rhumb line; committed like an edit. A
// step of a divided great circle keeps its kind: it is no stored point and must not look like
// one.
void TWpDlg::toggleLegKind(int32_t row)
{
    if (row < 0 || row >= RouteEntryCount())
        return;
    WP_typ& entry = RouteTable[size_t(row)];
    if (entry.legKind == LoadedGreatCircleStep)
        return;
    // A rhumb line of 450 miles becomes a great circle. A great circle, or a rhumb line of 200
    // miles, becomes a rhumb line.
    const bool toGreatCircle =
        entry.legKind != GreatCircleLeg && entry.legDistance > GreatCircleToggleMiles;
    {
        const std::lock_guard lock(ComOutStateLock);
        entry.legKind = toGreatCircle ? GreatCircleLeg : RhumbLineLeg;
    }
    FillRouteGridRow(*this, row);
    // The toggle is committed as an edit of the leg-kind cell with empty text: the cell is marked
    // touched and GridGetEditText stores the route.
    GridSetEditText(row, ColLegKind, QString());
    cellTouched = true;
    editPending = true;
    GridGetEditText();
}

bool TWpDlg::GridSelectCell(int32_t row, int32_t column)
{
    // Distance, bearing and the icon columns are computed, and the leg kind changes by click only,
    // so none of these can be chosen; the currentCellChanged handler then puts the cell back.
    if (column == ColLegKind || column == ColDistance || column == ColBearing || column == ColIcon)
        return false;
    // While a loaded great-circle route is only shown, only the columns from speed to stop can be
    // chosen, ETA included.
    if (RouteEditMode == RouteShown && GreatCircleRouteLoaded && (column < ColSpeed || column > ColStop))
        return false;
    selectedRow = row;
    selectedColumn = column;
    return true;
}

void TWpDlg::KeepChangesChoice(bool temporaryOnly)
{
    if (temporaryOnly)
        rbTemporary->setChecked(true);
    rbSave->setEnabled(!temporaryOnly);
    // "Temporary" is enabled only while a route is shown, whatever `temporaryOnly` is.
    rbTemporary->setEnabled(RouteEditMode == RouteShown);
}

void TWpDlg::GridDrawCell(QPainter& painter, const QRect& rect, int32_t row, int32_t column)
{
    const int32_t count = RouteEntryCount();
    // The highlighted row is the current waypoint while a route is shown, the row after the last
    // one while drawing, and the picked waypoint while editing. In any other mode no row is
    // highlighted.
    int32_t highlighted = -1;
    if (RouteEditMode == RouteShown)
        highlighted = CurrentWaypoint;
    else if (Drawing())
        highlighted = count;
    else if (RouteEditMode == RouteEditing)
        highlighted = PickedWaypoint;
    const int32_t daylight = RouteDialogHook.daylight ? RouteDialogHook.daylight() : 0;

    QColor colour = palette().color(QPalette::Text);
    const bool waypoint = row >= 0 && row < count;
    // The highlight wins over the ETA reference, which wins over the grey of a route default. A
    // turn radius that does not fit then overrides all of these in its column. Daylight 0 or 1
    // takes user colour 2, and any higher value takes 7.
    if (row == highlighted)
        colour = UserColour(daylight < 2 ? 2 : 7);
    else if (column == ColEta && row == EtaReferenceRow)
        colour = UserColour(1);
    else if (waypoint && ShowsDefault(RouteTable[size_t(row)], column))
        colour = Qt::gray;
    if (column == ColRadius && waypoint && RouteTable[size_t(row)].turnMisfit)
        colour = UserColour(1);

    painter.save();
    painter.fillRect(rect, palette().color(QPalette::Base));
    const QTableWidgetItem* item = Grid->item(row, column);
    // A waypoint's leg-kind cell draws the icon numbered by its ColIcon text, or 0 without an
    // item. Leg-kind cells past the last waypoint show "---".
    if (column == ColLegKind && waypoint) {
        const QTableWidgetItem* icon = Grid->item(row, ColIcon);
        painter.drawImage(rect.left() + 1, rect.top(), RouteIconCell(icon ? icon->text().toInt() : 0));
    } else {
        const QString text = column == ColLegKind ? QStringLiteral("---") : item ? item->text() : QString();
        painter.setPen(colour);
        painter.drawText(rect.adjusted(2, 2, -1, 0), Qt::AlignLeft | Qt::AlignTop, text);
    }
    // The frame follows selectedRow and selectedColumn as GridSelectCell left them, not Qt's
    // current cell.
    if (row == selectedRow && column == selectedColumn) {
        painter.setPen(Qt::gray);
        painter.setBrush(Qt::NoBrush);
        painter.drawRect(rect.adjusted(0, 0, -1, -1));
    }
    painter.restore();
}

// Keys pressed in the grid outside an editor, and the mouse over its cells.
bool TWpDlg::eventFilter(QObject* watched, QEvent* event)
{
    if (watched == Grid && event->type() == QEvent::KeyPress) {
        const int key = static_cast<QKeyEvent*>(event)->key();
        // Return and keypad Enter both become '\r' for the current cell with the last recorded
        // text. GridKeyPress then returns true, so the grid never sees the key.
        if (key == Qt::Key_Return || key == Qt::Key_Enter) {
            GridSetEditText(Grid->currentRow(), Grid->currentColumn(), editText);
            return GridKeyPress(QChar('\r'));
        }
        // All other keys go to GridKeyDown; its true swallows the key, its false lets the grid
        // handle it.
        return GridKeyDown(key);
    }
    if (watched == Grid->viewport()) {
        const auto cell = [this](const QMouseEvent* mouse) {
            // A point outside every cell gives an invalid index, so row and column are -1.
            const QModelIndex index = Grid->indexAt(mouse->position().toPoint());
            return std::pair{index.row(), index.column()};
        };
        switch (event->type()) {
        case QEvent::MouseMove:
            GridMouseMove();
            break;
        case QEvent::MouseButtonPress: {
            const auto [row, column] = cell(static_cast<QMouseEvent*>(event));
            GridMouseDown(row, column);
            break;
        }
        case QEvent::MouseButtonRelease: {
            const auto* mouse = static_cast<QMouseEvent*>(event);
            const auto [row, column] = cell(mouse);
            GridMouseUp(mouse->button(), row, column);
            break;
        }
        default:
            break;
        }
    }
    // Mouse events are always passed on after handling, so the grid still selects and opens
    // editors as usual.
    return QDialog::eventFilter(watched, event);
}

void RefreshRouteGrid()
{
    // Nothing happens while the dialog does not exist or is hidden.
    if (WpDlg && WpDlg->isVisible())
        RecalcRouteTable(*WpDlg);
}

void FollowRouteGridRow(int32_t row)
{
    // The column kept is selectedColumn. setCurrentCell goes through the currentCellChanged
    // handler, so a cell that GridSelectCell refuses is put back.
    if (WpDlg && WpDlg->isVisible() && row >= 0 && row < WpDlg->Grid->rowCount())
        WpDlg->Grid->setCurrentCell(row, WpDlg->selectedColumn);
}

void ToggleRouteDialog()
{
    if (!WpDlg)
        return;
    WpDlg->setVisible(!WpDlg->isVisible());
}

void ResetRouteDialog(int32_t gridRows)
{
    if (!WpDlg)
        return;
    // Through the toggled connection, this also sets RouteChangesTemporary to 0 when "Temporary"
    // was checked.
    WpDlg->rbSave->setChecked(true);
    // A gridRows of 0 or less leaves the row count as it is.
    if (gridRows > 0)
        WpDlg->Grid->setRowCount(gridRows);
}
