/*
 * Builds and runs the weather dialog: a checklist of six forecast layers beside a stack of three
 * panels (time choice, update requests, legend), above a graph of the forecast. The time controls
 * share firstTime, lastTime, smoothing, stepCount and stepLength, which FormShow reads from
 * WeatherService. tbShow is the master control: the date edit and hour arrows only move it, and
 * tbShowChange derives shownIndex and shownTime and passes the index to the service.
 * updatingTrack_ keeps the slider and date handlers from running while the code sets those
 * controls itself. cklItemClick brings each group's shown state into line with its tick, and the
 * main window is reached only through hooks, each checked before it is called.
 */
#include "radarweather/TWeatherDlg.h"

#include "frame/SharedTables.h"
#include "platform/system/TextCodec.h"
#include "radarweather/WeatherDates.h"
#include "radarweather/WeatherGraphView.h"
#include "radarweather/WeatherManager.h"

#include <QAbstractAxis>
#include <QAreaSeries>
#include <QChart>
#include <QDateTimeAxis>
#include <QDateTimeEdit>
#include <QEvent>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QLineSeries>
#include <QListWidget>
#include <QPainter>
#include <QPalette>
#include <QProgressBar>
#include <QPushButton>
#include <QRadioButton>
#include <QSlider>
#include <QSpinBox>
#include <QStackedWidget>
#include <QToolButton>
#include <QVBoxLayout>
#include <QValueAxis>

#include <cmath>

namespace {

// Sets the object name and hands back the same pointer, so a widget can be made, named and stored
// in one expression.
template <typename T>
T* Named(T* widget, const char* name)
{
    widget->setObjectName(QString::fromLatin1(name));
    return widget;
}

}  // namespace

TWeatherDlg::TWeatherDlg(QWidget* owner) : QDialog(owner, Qt::Tool | Qt::WindowStaysOnTopHint)
{
    setObjectName("WeatherDlg");
    setWindowTitle("Weather");
    cklItem = Named(new QListWidget(this), "cklItem");
    // The order must match WeatherItemGroupIndex and the code that uses fixed rows: row 1 is
    // Temperature and row 5 is Current.
    for (const char* text : {"Wind", "Temperature", "Percipitation", "Pressure", "Waves", "Current"}) {
        auto* item = new QListWidgetItem(QString::fromLatin1(text), cklItem);
        item->setFlags(Qt::ItemIsEnabled | Qt::ItemIsSelectable | Qt::ItemIsUserCheckable);
        item->setCheckState(Qt::Unchecked);
    }

    panels = Named(new QStackedWidget(this), "panels");
    pnShow = Named(new QFrame, "pnShow");
    pnFrom = Named(new QLabel(pnShow), "pnFrom");
    pnTo = Named(new QLabel(pnShow), "pnTo");
    tbShow = Named(new QSlider(Qt::Horizontal, pnShow), "tbShow");
    // Placeholder range; FormShow replaces the maximum whenever the service has forecast times.
    tbShow->setRange(0, 480);
    tbShow->setPageStep(48);
    tbShow->setTickInterval(48);
    tbShow->setTickPosition(QSlider::TicksBelow);
    btnChart = Named(new QPushButton("Chart", pnShow), "btnChart");
    btnChart->setCheckable(true);
    btnChart->setChecked(true);
    btnNow = Named(new QPushButton("Now", pnShow), "btnNow");
    dtShowDay = Named(new QDateTimeEdit(pnShow), "dtShowDay");
    dtShowDay->setDisplayFormat("dd. MMM. yy");
    edShowHour = Named(new QLineEdit(pnShow), "edShowHour");
    edShowHour->setReadOnly(true);
    udShowHourUp = Named(new QToolButton(pnShow), "udShowHour");
    udShowHourUp->setArrowType(Qt::UpArrow);
    udShowHourDown = Named(new QToolButton(pnShow), "udShowHourDown");
    udShowHourDown->setArrowType(Qt::DownArrow);
    btnUpdate = Named(new QPushButton("Update", pnShow), "btnUpdate");
    btnHelp = Named(new QPushButton("?", pnShow), "btnHelp");
    btnEsc = Named(new QPushButton(pnShow), "btnEsc");
    // A 2 by 2 pixel button; its click closes the dialog through btnEscClick.
    btnEsc->setFixedSize(2, 2);
    auto* showLayout = new QGridLayout(pnShow);
    showLayout->addWidget(pnFrom, 0, 0);
    showLayout->addWidget(pnTo, 0, 3, Qt::AlignRight);
    showLayout->addWidget(tbShow, 1, 0, 1, 4);
    showLayout->addWidget(dtShowDay, 2, 0);
    showLayout->addWidget(edShowHour, 2, 1);
    auto* upDown = new QVBoxLayout;
    upDown->setSpacing(0);
    upDown->addWidget(udShowHourUp);
    upDown->addWidget(udShowHourDown);
    showLayout->addLayout(upDown, 2, 2);
    auto* showButtons = new QHBoxLayout;
    for (QWidget* w : std::initializer_list<QWidget*>{btnChart, btnNow, btnUpdate, btnHelp, btnEsc})
        showButtons->addWidget(w);
    showLayout->addLayout(showButtons, 3, 0, 1, 4);

    pnUpdate = Named(new QFrame, "pnUpdate");
    btnGetStatus = Named(new QPushButton("Get Status", pnUpdate), "btnGetStatus");
    btnGetUpdate = Named(new QPushButton("Get Update", pnUpdate), "btnGetUpdate");
    rbMax = Named(new QRadioButton("Max", pnUpdate), "rbMax");
    rbMax->setChecked(true);
    rbMax->setToolTip("Get all available predictions (Best quality)");
    rbMin = Named(new QRadioButton("Min", pnUpdate), "rbMin");
    rbMin->setToolTip("Get one prediction per day (Lowest datasize)");
    txSelUpd = Named(new QLabel("<-- Update include", pnUpdate), "txSelUpd");
    txInfo = Named(new QLabel(pnUpdate), "txInfo");
    txInfo->setWordWrap(true);
    // A reason takes two lines in the panel's width.
    txInfo->setMinimumHeight(2 * txInfo->fontMetrics().lineSpacing());
    ProgressBar = Named(new QProgressBar(pnUpdate), "ProgressBar");
    ProgressBar->setRange(0, 100);
    csDays = Named(new QSpinBox(pnUpdate), "csDays");
    // btnGetUpdateClick turns the day count into hours as days * 24 + 12, so the default 10 asks
    // for 252 hours.
    csDays->setRange(1, 10);
    csDays->setValue(10);
    txDays = Named(new QLabel("Days", pnUpdate), "txDays");
    btnOk = Named(new QPushButton("OK", pnUpdate), "btnOk");
    auto* updateLayout = new QGridLayout(pnUpdate);
    updateLayout->addWidget(txSelUpd, 0, 0, 1, 2);
    updateLayout->addWidget(rbMax, 1, 0);
    updateLayout->addWidget(rbMin, 1, 1);
    updateLayout->addWidget(csDays, 2, 0);
    updateLayout->addWidget(txDays, 2, 1);
    updateLayout->addWidget(btnGetStatus, 3, 0);
    updateLayout->addWidget(btnGetUpdate, 3, 1);
    updateLayout->addWidget(txInfo, 4, 0, 1, 2);
    updateLayout->addWidget(ProgressBar, 5, 0, 1, 2);
    updateLayout->addWidget(btnOk, 6, 1);

    pnHelp = Named(new QFrame, "pnHelp");
    imgHelp = Named(new QLabel(pnHelp), "imgHelp");
    btnOk2 = Named(new QPushButton("OK", pnHelp), "btnOk2");
    auto* helpLayout = new QVBoxLayout(pnHelp);
    helpLayout->addWidget(imgHelp);
    helpLayout->addWidget(btnOk2);
    panels->addWidget(pnShow);
    panels->addWidget(pnUpdate);
    panels->addWidget(pnHelp);

    Series1 = new QLineSeries;
    Series1->setObjectName("Series1");
    Series1->setPen(QPen(Qt::red, 2));
    Series2 = new QAreaSeries(new QLineSeries);
    // The area series is made the upper line's QObject parent, so that line is deleted along with
    // the area series.
    Series2->upperSeries()->setParent(Series2);
    Series2->setObjectName("Series2");
    Series2->setColor(Qt::green);
    Series2->setBorderColor(Qt::darkGreen);
    auto* chart = new QChart;
    chart->legend()->hide();
    chart->addSeries(Series1);
    chart->addSeries(Series2);
    auto* dates = new QDateTimeAxis;
    dates->setFormat("dd.MM");
    auto* values = new QValueAxis;
    chart->addAxis(dates, Qt::AlignBottom);
    chart->addAxis(values, Qt::AlignLeft);
    // Both series share one date axis and one value axis; m_ChartAfterDraw maps the shown time
    // through Series1 onto them.
    Series1->attachAxis(dates);
    Series1->attachAxis(values);
    Series2->attachAxis(dates);
    Series2->attachAxis(values);
    m_Chart = Named(new WeatherGraphView(chart, this), "m_Chart");
    // After each paint of the graph, the marker line at the shown time is drawn over it.
    m_Chart->afterDraw = [this](QPainter& painter) { m_ChartAfterDraw(painter); };
    m_Chart->setMinimumHeight(160);
    // Must come after the axes are added, because colourGraph colours only the axes the chart
    // already has.
    colourGraph();
    // The status box is a child of the graph, so it lies over the graph rather than in the layout;
    // it stays hidden until status is shown, and FormShow hides it again.
    pnStatus = Named(new QGroupBox(m_Chart), "pnStatus");
    Label3 = Named(new QLabel("Subscriptions:", pnStatus), "Label3");
    lbStatus = Named(new QListWidget(pnStatus), "lbStatus");
    auto* statusLayout = new QVBoxLayout(pnStatus);
    statusLayout->addWidget(Label3);
    statusLayout->addWidget(lbStatus);
    pnStatus->hide();

    auto* top = new QHBoxLayout;
    top->addWidget(cklItem);
    top->addWidget(panels, 1);
    auto* layout = new QVBoxLayout(this);
    layout->addLayout(top);
    layout->addWidget(m_Chart, 1);

    // Constructor state: list item 0 selected, items 0 to 4 ticked, nothing selected.
    cklItem->setCurrentRow(0);
    // These ticks are set before the connects below, so they run no cklItemClick.
    for (int i = 0; i < 5; ++i)
        cklItem->item(i)->setCheckState(Qt::Checked);
    selectedItem = -1;

    // itemChanged fires on flag edits as well as ticks, which is why FormShow, btnUpdateClick and
    // the radio handlers block the list's signals while they edit items.
    connect(cklItem, &QListWidget::itemChanged, this, [this] { cklItemClick(); });
    connect(cklItem, &QListWidget::currentRowChanged, this, [this] { cklItemClick(); });
    // Skipped while updatingTrack_ is set, so the code's own setValue calls on the slider and date
    // edit do not feed back into each other.
    connect(tbShow, &QSlider::valueChanged, this, [this] {
        if (!updatingTrack_)
            tbShowChange();
    });
    connect(dtShowDay, &QDateTimeEdit::dateTimeChanged, this, [this] {
        if (!updatingTrack_)
            dtShowDayChange();
    });
    connect(udShowHourUp, &QToolButton::clicked, this, [this] { udShowHourChangingEx(true); });
    connect(udShowHourDown, &QToolButton::clicked, this, [this] { udShowHourChangingEx(false); });
    connect(btnChart, &QPushButton::clicked, this, [this] { btnChartClick(); });
    connect(btnNow, &QPushButton::clicked, this, [this] { btnNowClick(); });
    connect(btnUpdate, &QPushButton::clicked, this, [this] { btnUpdateClick(); });
    connect(btnHelp, &QPushButton::clicked, this, [this] { btnHelpClick(); });
    connect(btnEsc, &QPushButton::clicked, this, [this] { btnEscClick(); });
    connect(btnGetStatus, &QPushButton::clicked, this, [this] { btnGetStatusClick(); });
    connect(btnGetUpdate, &QPushButton::clicked, this, [this] { btnGetUpdateClick(); });
    connect(rbMax, &QRadioButton::clicked, this, [this] { rbMaxClick(); });
    connect(rbMin, &QRadioButton::clicked, this, [this] { rbMinClick(); });
    // Both OK buttons return to the time panel by running the whole of FormShow again.
    connect(btnOk, &QPushButton::clicked, this, [this] { FormShow(); });
    connect(btnOk2, &QPushButton::clicked, this, [this] { FormShow(); });
}

QString TWeatherDlg::CaptionText(int key)
{
    // Keys are offset by 17 into MessageTexts, so key 18 reads slot 35. A key below -17 wraps to a
    // huge size_t and, like any slot past the end, gives an empty string.
    const size_t slot = static_cast<size_t>(key + 17);
    return slot < MessageTexts.size() ? platform::FromCp1252(MessageTexts[slot]) : QString();
}

bool TWeatherDlg::ItemTicked(int item) const
{
    // A row that does not exist counts as unticked.
    const QListWidgetItem* entry = cklItem->item(item);
    return entry && entry->checkState() == Qt::Checked;
}

int32_t TWeatherDlg::ItemGroup(int item) const
{
    // Group 0 means no group, and cklItemClick skips it. Otherwise the row goes through
    // WeatherItemGroupIndex, so Wind (row 0) reads group record 2.
    if (!WeatherService || item < 0 || item >= WeatherItemCount)
        return 0;
    return WeatherService->GroupCode(WeatherItemGroupIndex[item]);
}

bool TWeatherDlg::HasTimes() const
{
    // Every division by stepLength and every time calculation sits behind this check.
    return stepCount > 0 && smoothing > 0 && stepLength > 0 && firstTime > 0 && lastTime > firstTime;
}

// The graph in the colours of the display mode: the window colour as its paper, the text colour
// for its title, axes and labels, the grid between the two.
void TWeatherDlg::colourGraph()
{
    QChart* chart = m_Chart->chart();
    const QPalette& colours = palette();
    const QColor text = colours.color(QPalette::Text);
    chart->setBackgroundBrush(colours.color(QPalette::Base));
    chart->setTitleBrush(text);
    for (QAbstractAxis* axis : chart->axes()) {
        axis->setLabelsColor(text);
        axis->setLinePenColor(text);
        axis->setGridLineColor(colours.color(QPalette::Mid));
    }
}

void TWeatherDlg::changeEvent(QEvent* event)
{
    // When the dialog's palette changes, the graph is recoloured so it follows the new colours.
    if (event->type() == QEvent::PaletteChange)
        colourGraph();
    QDialog::changeEvent(event);
}

void TWeatherDlg::showEvent(QShowEvent* event)
{
    QDialog::showEvent(event);
    // FormShow runs on every show, after the base class has handled the event.
    FormShow();
}

void TWeatherDlg::hideEvent(QHideEvent* event)
{
    QDialog::hideEvent(event);
    FormHide();
}

void TWeatherDlg::FormShow()
{
    // Signals stay blocked while flags and ticks are edited; cklItemClick runs once at the end
    // instead.
    const QSignalBlocker blockList(cklItem);
    for (int i = 0; i < 5; ++i) {
        QListWidgetItem* item = cklItem->item(i);
        // Rows 0 to 4 are enabled only when their group has data, and lose their tick when it has
        // none. Current (row 5) is always enabled.
        const bool data = WeatherService && WeatherService->GroupHasData(ItemGroup(i));
        item->setFlags(data ? item->flags() | Qt::ItemIsEnabled : item->flags() & ~Qt::ItemIsEnabled);
        if (!data)
            item->setCheckState(Qt::Unchecked);
    }
    cklItem->item(5)->setFlags(cklItem->item(5)->flags() | Qt::ItemIsEnabled);
    panels->setCurrentWidget(pnShow);
    pnStatus->hide();
    // Help is enabled when there is no palette hook or the main window's palette index is below 3.
    btnHelp->setEnabled(!hooks.dayNightIndex || hooks.dayNightIndex() < 3);
    selectedItem = std::max(0, cklItem->currentRow());

    firstTime = WeatherService ? WeatherService->forecastStart : 0;
    lastTime = WeatherService ? WeatherService->forecastEnd : 0;
    smoothing = WeatherService ? WeatherService->GetSmooth() : 0;
    const int32_t count = WeatherService ? WeatherService->GetPredictionsCount() : 0;
    // Computed in 64 bits: 41 predictions with smoothing 15 give 41 * 15 / 30 = 20 steps. With
    // first 10.25 and last 20.25 days over 40 steps, stepLength is 0.25 day.
    stepCount = smoothing > 0 ? static_cast<int32_t>(static_cast<int64_t>(count) * smoothing / 30) : 0;
    stepLength = stepCount > 0 ? (lastTime - firstTime) / stepCount : 0;
    // Without times, steps and smoothing there is nothing to choose: the time controls rest.
    const bool times = HasTimes();
    for (QWidget* w : std::initializer_list<QWidget*>{tbShow, dtShowDay, edShowHour, udShowHourUp, udShowHourDown, btnNow})
        w->setEnabled(times);
    m_Chart->setEnabled(times);
    if (!times) {
        pnFrom->clear();
        pnTo->clear();
        edShowHour->clear();
    } else {
        pnFrom->setText(WeatherDateText(firstTime, "dd.MM.yyyy hh:mm"));
        pnTo->setText(WeatherDateText(lastTime, "dd.MM.yyyy hh:mm"));
        const double now = WeatherNowDays();
        // Set while the date range and slider maximum change, so no handler runs on half-set
        // state.
        updatingTrack_ = true;
        dtShowDay->setMinimumDateTime(WeatherDateTime(std::floor(firstTime)));
        dtShowDay->setMaximumDateTime(WeatherDateTime(std::floor(lastTime) + 0.99999));
        // The date edit opens on the current time, or on the forecast's last time once that lies
        // in the past.
        dtShowDay->setDateTime(WeatherDateTime(lastTime > now ? now : lastTime));
        const double day = std::floor(firstTime);
        // Slider positions count steps from midnight of the first day. With firstTime 10.25 and
        // stepLength 0.25, the first valid position is 1 and the maximum is 1 + 40 - 1 = 40.
        tbShow->setMaximum(static_cast<int>((firstTime - day) / stepLength) + stepCount - 1);
        updatingTrack_ = false;
        // The flag is cleared first so a moved value runs tbShowChange. The explicit call below
        // covers an unchanged value, which emits no signal. A current time of 12.6 gives position
        // (12.6 - 10) / 0.25 = 10.4, truncated to 10.
        tbShow->setValue(static_cast<int>((now - day) / stepLength));
        tbShowChange();
    }
    btnChartClick();
    // Group 0 receives the Temperature tick here and 0 in FormHide.
    if (WeatherService)
        WeatherService->ShowGroup(0, ItemTicked(1) ? 1 : 0);
    cklItemClick();
    // Each show, including OK from the update panel, cancels a weather request that is still
    // pending.
    if (WeatherService && WeatherService->weatherRequestPending)
        WeatherService->CancelWeatherRequest();
}

void TWeatherDlg::FormHide()
{
    if (hooks.releaseButton)
        hooks.releaseButton();
    // -1 marks the dialog as hidden until FormShow sets the row again.
    selectedItem = -1;
    if (WeatherService) {
        // Temperature lies in the chart bitmap itself: the client's notice then asks for a
        // redraw rather than a repaint from that bitmap.
        if (WeatherService->IsGroupShown(0x300))
            temperatureChanged = 1;
        WeatherService->ShowGroup(0, 0);
    }
    if (hooks.repaintChart)
        hooks.repaintChart();
}

void TWeatherDlg::btnEscClick()
{
    close();
}

void TWeatherDlg::btnNowClick()
{
    // Now reruns FormShow, which moves the slider back to the current time.
    FormShow();
}

void TWeatherDlg::cklItemClick()
{
    btnChartClick();
    // The legend follows the new current row only while the help panel is showing.
    if (panels->currentWidget() == pnHelp)
        loadLegend();
    selectedItem = std::max(0, cklItem->currentRow());
    weatherChangedMark = 1;
    bool anyTicked = false, anyChanged = false, temperatureTurned = false;
    for (int i = 0; i < WeatherItemCount; ++i) {
        const bool ticked = ItemTicked(i);
        // Only rows 0 to 4 count toward enabling Get Update, because Current is not part of an
        // update request.
        anyTicked = anyTicked || (i < 5 && ticked);
        const int32_t group = ItemGroup(i);
        // Only groups whose shown state differs from their tick are sent, so a pass with nothing
        // changed sends nothing.
        if (WeatherService && group != 0 && ticked != WeatherService->IsGroupShown(group)) {
            anyChanged = true;
            temperatureTurned = temperatureTurned || i == 1;
            WeatherService->ShowGroup(group, ticked ? 1 : 0);
        }
    }
    // Temperature lies in the chart bitmap itself: a pass that turned it, among other layers
    // after it ("Min" unticks four at once), still has the client's notice redraw the chart.
    if (anyChanged)
        temperatureChanged = temperatureTurned ? 1 : 0;
    btnGetUpdate->setEnabled(anyTicked);
    if (hooks.showAtCursor)
        hooks.showAtCursor();
}

void TWeatherDlg::GiveWeatherTheShownLayers()
{
    // The prediction index goes first; cklItemClick then sends every group whose shown state
    // differs from its tick.
    if (WeatherService && HasTimes())
        WeatherService->SetActivePredictionIndex(shownIndex);
    cklItemClick();
}

void TWeatherDlg::tbShowChange()
{
    if (!HasTimes())
        return;
    const double day = std::floor(firstTime);
    const int start = static_cast<int>((firstTime - day) / stepLength);
    int position = tbShow->value();
    // Positions before firstTime are raised to the first valid step, with the slider's signals
    // blocked so this handler does not run again.
    if (position < start) {
        const QSignalBlocker block(tbShow);
        tbShow->setValue(start);
        position = start;
    }
    // With firstTime 10.25, stepLength 0.25 and position 10: start is 1, shownIndex is 9 and
    // shownTime is 10 + 10 * 0.25 = 12.5.
    shownIndex = position - start;
    shownTime = day + position * stepLength;
    updatingTrack_ = true;
    dtShowDay->setDateTime(WeatherDateTime(shownTime));
    updatingTrack_ = false;
    // The hour of the time shown, whatever the step length.
    edShowHour->setText(WeatherDateText(shownTime + 0.5 / 86400.0, "hh:mm"));
    if (hooks.showAtCursor)
        hooks.showAtCursor();
    if (WeatherService)
        WeatherService->SetActivePredictionIndex(shownIndex);
    // temperatureChanged follows the Temperature tick whenever the time moves.
    temperatureChanged = ItemTicked(1) ? 1 : 0;
    // A viewport update redraws the graph, and the marker with it, at the new time.
    m_Chart->viewport()->update();
}

void TWeatherDlg::m_ChartAfterDraw(QPainter& painter)
{
    // No marker is drawn without a service or while its state is 0 or below.
    if (!WeatherService || WeatherService->state() <= 0)
        return;
    QChart* chart = m_Chart->chart();
    // The x of shownTime, in milliseconds since the epoch, is mapped through Series1's axes; the
    // line spans the plot area's full height in the text colour.
    const QRectF plot = chart->mapRectToScene(chart->plotArea());
    const QPointF at = chart->mapToScene(
        chart->mapToPosition(QPointF(static_cast<qreal>(WeatherDateTime(shownTime).toMSecsSinceEpoch()), 0), Series1));
    painter.save();
    painter.setPen(QPen(palette().color(QPalette::Text), 1));
    painter.drawLine(QPointF(at.x(), plot.top()), QPointF(at.x(), plot.bottom()));
    painter.restore();
}

void TWeatherDlg::dtShowDayChange()
{
    if (!HasTimes())
        return;
    shownTime = WeatherDays(dtShowDay->dateTime());
    // The position is truncated to a step. The valueChanged that follows runs tbShowChange, which
    // snaps shownTime to that step and writes it back to the date edit while the guard is set.
    tbShow->setValue(static_cast<int>((shownTime - std::floor(firstTime)) / stepLength));
}

void TWeatherDlg::udShowHourChangingEx(bool up)
{
    if (HasTimes())
        tbShow->setValue(tbShow->value() + (up ? 1 : -1));
}

void TWeatherDlg::placeForGraph(bool graphShown)
{
    const int mainHeight = hooks.mainWindowHeight ? hooks.mainWindowHeight() : 0;
    if (mainHeight <= 0)
        return;
    // Puts the dialog's bottom at the main window's height; with the graph off it moves down by
    // the graph's height plus 5 more. Main 800, dialog 400, graph 160 give a top of 400 with the
    // graph or 565 without.
    const int top = mainHeight - height() + (graphShown ? 0 : m_Chart->height() + 5);
    move(x(), top);
}

void TWeatherDlg::btnChartClick()
{
    placeForGraph(btnChart->isChecked());
}

void TWeatherDlg::loadLegend()
{
    static const char* const files[] = {"wind.bmp", "temperature.bmp", "precipitation.bmp", "pressure.bmp",
                                        "waves.bmp", "current.bmp"};
    const int item = cklItem->currentRow();
    // With no current row, the Wind legend is used. Files are read from ProgramFolder.
    const char* file = item >= 0 && item < WeatherItemCount ? files[item] : files[0];
    imgHelp->setPixmap(QPixmap(QString::fromStdString((ProgramFolder / file).string())));
    // For Current the dialog is placed as if the graph were hidden.
    if (item == 5)
        placeForGraph(false);
}

void TWeatherDlg::btnHelpClick()
{
    loadLegend();
    panels->setCurrentWidget(pnHelp);
}

void TWeatherDlg::btnUpdateClick()
{
    panels->setCurrentWidget(pnUpdate);
    btnGetUpdate->setText(CaptionText(18));
    txInfo->setText("Ready");
    const QSignalBlocker block(cklItem);
    // Rows 0 to 4 are enabled even without data so they can be chosen for fetching; Current is
    // disabled because the request has no flag for it. Signals are blocked, so no cklItemClick
    // runs.
    for (int i = 0; i < 5; ++i)
        cklItem->item(i)->setFlags(cklItem->item(i)->flags() | Qt::ItemIsEnabled);
    cklItem->item(5)->setFlags(cklItem->item(5)->flags() & ~Qt::ItemIsEnabled);
    ProgressBar->setValue(0);
}

void TWeatherDlg::btnGetStatusClick()
{
    ProgressBar->setValue(0);
    if (!WeatherService)
        return;
    // One button both starts and cancels: caption 19 while a request runs, and back to 17 on
    // cancel or immediate failure, with the error shown.
    if (!WeatherService->statusRequestPending) {
        btnGetStatus->setText(CaptionText(19));
        if (!WeatherService->StartStatusRequest()) {
            btnGetStatus->setText(CaptionText(17));
            txInfo->setText(QString::fromStdString(WeatherService->ErrorText()));
        }
    } else {
        btnGetStatus->setText(CaptionText(17));
        WeatherService->CancelStatusRequest();
    }
}

void TWeatherDlg::btnGetUpdateClick()
{
    ProgressBar->setValue(0);
    if (!WeatherService)
        return;
    // A second click while the request is pending cancels it.
    if (WeatherService->weatherRequestPending) {
        btnGetUpdate->setText(CaptionText(18));
        WeatherService->CancelWeatherRequest();
        txInfo->setText("Cancelled");
        return;
    }
    btnGetUpdate->setText(CaptionText(19));
    WeatherService->forecastLength = csDays->value() * 24 + 12;
    // The request flags come from rows 0 to 4; Current is not sent.
    WeatherService->layerWind = ItemTicked(0);
    WeatherService->layerTemperature = ItemTicked(1);
    WeatherService->layerPrecipitation = ItemTicked(2);
    WeatherService->layerPressure = ItemTicked(3);
    WeatherService->layerWave = ItemTicked(4);
    if (WeatherService->StartWeatherRequest()) {
        txInfo->setText("Open Comm");
    } else {
        // Refused at once: the reason, and the caption back.
        btnGetUpdate->setText(CaptionText(18));
        txInfo->setText(QString::fromStdString(WeatherService->statusText));
    }
}

void TWeatherDlg::rbMaxClick()
{
    // Max uses a 6 hour step over 10 days with all five layers ticked. The ticks are made with
    // signals blocked, so cklItemClick runs once afterwards.
    if (WeatherService)
        WeatherService->timeStep = 6;
    csDays->setValue(10);
    const QSignalBlocker block(cklItem);
    for (int i = 0; i < 5; ++i)
        cklItem->item(i)->setCheckState(Qt::Checked);
    cklItemClick();
}

void TWeatherDlg::rbMinClick()
{
    // Min uses a 24 hour step over 1 day with only Wind ticked; cklItemClick then hides the four
    // layers it unticked.
    if (WeatherService)
        WeatherService->timeStep = 24;
    csDays->setValue(1);
    const QSignalBlocker block(cklItem);
    for (int i = 0; i < 5; ++i)
        cklItem->item(i)->setCheckState(i == 0 ? Qt::Checked : Qt::Unchecked);
    cklItemClick();
}
