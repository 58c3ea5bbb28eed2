/*
 * Draws a day's tide curve for one port and reports the height under the mouse. SetPort and
 * Calculate fill port_ and date_, and SetScale picks the vertical range. DrawnRange, plotArea and
 * pixelY turn heights and hours into pixels for paintEvent. ValueAt runs the same mapping
 * backwards, interpolating between samples, for mouseMoveEvent. Until Calculate succeeds for the
 * current port there is no range, and only the frame is drawn.
 */
#include "platform/chartengine/TidesWindow.h"

#include "platform/system/ModeBackground.h"

#include <QMouseEvent>
#include <QPainter>
#include <QTimeZone>

#include <algorithm>
#include <cmath>

namespace chartengine {

namespace {

constexpr int kMarginLeft = 44;
constexpr int kMarginRight = 10;
constexpr int kMarginTop = 10;
constexpr int kMarginBottom = 22;
constexpr double kAutoMarginShare = 0.1;
constexpr int kHoursPerDay = 24;
constexpr int kHourLabelEvery = 3;
constexpr int kHeightLines = 5;

// The day's colours: a dark blue curve on white paper. The paper darkens with the display mode and
// the curve moves towards the mode's text colour; the frame and the figures are drawn in the text
// colour (black by day) and the grid as far from the paper towards the text as the day's light
// grey lies from white towards black.
const QColor PaperColour(Qt::white);
const QColor CurveColour(0, 0, 160);
constexpr double GridShare = (255.0 - 192.0) / 255.0;

QColor Between(const QColor& from, const QColor& to, double share)
{
    // Mixes each channel linearly and rounds it. The result is opaque, because alpha is not
    // carried over.
    const auto mix = [share](int a, int b) { return int(std::lround(a + (b - a) * share)); };
    return QColor(mix(from.red(), to.red()), mix(from.green(), to.green()), mix(from.blue(), to.blue()));
}

}  // namespace

TidesWindow::TidesWindow(QWidget* parent) : QWidget(parent)
{
    // Without tracking, move events would come only while a button is held, and mouseAction would
    // seldom fire.
    setMouseTracking(true);
    SetModeBackground(this, PaperColour);
}

void TidesWindow::SetPort(const TidesPort* port)
{
    if (port)
        port_.emplace(*port);
    else
        port_.reset();
    // Clearing the date leaves a new port blank until Calculate samples it.
    date_ = QDate();
    update();
}

HResult TidesWindow::Calculate(const QDate& date, double stepHours)
{
    if (!port_)
        return kNotReady;
    const HResult calculated = port_->Calculate(stepHours, date);
    // On failure the earlier date and step are kept.
    if (Failed(calculated))
        return calculated;
    date_ = date;
    step_ = stepHours;
    return kOk;
}

void TidesWindow::SetScale(double minimum, double maximum)
{
    scaleMinimum_ = minimum;
    scaleMaximum_ = maximum;
}

std::optional<std::pair<double, double>> TidesWindow::DrawnRange() const
{
    if (!port_ || !date_.isValid() || port_->SampleCount() == 0)
        return std::nullopt;
    // A chosen scale is used only when its maximum is above 0 and above its minimum. Otherwise the
    // range follows the samples.
    if (scaleMaximum_ > scaleMinimum_ && scaleMaximum_ > 0.0)
        return std::pair{scaleMinimum_, scaleMaximum_};
    double low = 0.0;
    double high = 0.0;
    port_->LowestHeight(&low);
    port_->HighestHeight(&high);
    // The range is widened by a tenth of its span, taking a span of at least 0.1 m. For example,
    // 0.5 to 4.5 m gives 0.1 to 4.9. A flat day at 2 m gives 1.99 to 2.01, so pixelY never divides
    // by zero.
    const double margin = std::max(high - low, 0.1) * kAutoMarginShare;
    return std::pair{low - margin, high + margin};
}

QRect TidesWindow::plotArea() const
{
    // The rectangle's corners are inclusive, so its width and height come from the two points
    // given.
    return QRect(QPoint(kMarginLeft, kMarginTop), QPoint(width() - kMarginRight, height() - kMarginBottom));
}

int TidesWindow::pixelY(double height, const QRect& area, const std::pair<double, double>& range) const
{
    // Counts up from the bottom of the area. For example, 2.5 m in a 0 to 5 m range, on an area
    // 200 px high, lies 100 px above the bottom. Heights outside the range land outside the area.
    const double share = (height - range.first) / (range.second - range.first);
    return area.bottom() - static_cast<int>(std::lround(share * area.height()));
}

std::optional<std::pair<double, QDateTime>> TidesWindow::ValueAt(int x) const
{
    const QRect area = plotArea();
    if (!DrawnRange() || area.width() <= 0 || x < area.left() || x > area.right())
        return std::nullopt;
    // For example, with a step of 0.5 h, a pixel 6.25 h along gives position 12.5, halfway between
    // samples 12 and 13.
    const double hours = double(x - area.left()) / area.width() * kHoursPerDay;
    const double position = hours / step_;
    const int32_t last = port_->SampleCount() - 1;
    const int32_t before = std::clamp(static_cast<int32_t>(std::floor(position)), 0, last);
    // Both indices are held within the samples, so at the last sample the height stays flat
    // instead of reading past the end.
    const int32_t after = std::min(before + 1, last);
    double a = 0.0;
    double b = 0.0;
    port_->HeightAt(before, &a);
    port_->HeightAt(after, &b);
    const double height = a + (b - a) * (position - before);
    // The time is the day's midnight, taken as UTC, plus the pointer's hours rounded to the
    // second.
    const QDateTime time(date_, QTime(0, 0), Qt::UTC);
    return std::pair{height, time.addSecs(static_cast<qint64>(std::lround(hours * 3600.0)))};
}

void TidesWindow::paintEvent(QPaintEvent*)
{
    QPainter painter(this);
    const QRect area = plotArea();
    const QColor ink = palette().color(QPalette::WindowText);
    painter.setPen(QPen(ink, 1));
    // The frame is drawn before the range check, so it shows even with no port or no calculation.
    painter.drawRect(area);
    const auto range = DrawnRange();
    if (!range || area.width() <= 0 || area.height() <= 0)
        return;
    const QFontMetrics metrics = painter.fontMetrics();
    // The grid lies GridShare of the way from the window colour to the ink, so it follows the
    // display mode's paper.
    painter.setPen(QPen(Between(palette().color(QPalette::Window), ink, GridShare), 1, Qt::DotLine));
    // Nine dotted hour lines are drawn, from 0 to 24 every 3 hours. Each label is centred under
    // its line, in ink, and restore brings back the dotted pen.
    for (int hour = 0; hour <= kHoursPerDay; hour += kHourLabelEvery) {
        const int x = area.left() + hour * area.width() / kHoursPerDay;
        painter.drawLine(x, area.top(), x, area.bottom());
        painter.save();
        painter.setPen(ink);
        const QString label = QString::number(hour);
        painter.drawText(x - metrics.horizontalAdvance(label) / 2, area.bottom() + metrics.ascent() + 4, label);
        painter.restore();
    }
    // Six height lines are drawn, from the bottom to the top of the range. Each is labelled to two
    // decimals and right-aligned 4 px left of the area.
    for (int line = 0; line <= kHeightLines; ++line) {
        const double height = range->first + (range->second - range->first) * line / kHeightLines;
        const int y = pixelY(height, area, *range);
        painter.drawLine(area.left(), y, area.right(), y);
        painter.save();
        painter.setPen(ink);
        const QString label = QString::asprintf("%.2f", height);
        painter.drawText(area.left() - metrics.horizontalAdvance(label) - 4, y + metrics.ascent() / 2, label);
        painter.restore();
    }
    QPolygon curve;
    for (int32_t i = 0; i < port_->SampleCount(); ++i) {
        double height = 0.0;
        port_->HeightAt(i, &height);
        // Sample times are capped at 24 hours, so any samples past the day fall on the right edge.
        const double hours = std::min(i * step_, double(kHoursPerDay));
        curve << QPoint(area.left() + static_cast<int>(std::lround(hours / kHoursPerDay * area.width())),
                        pixelY(height, area, *range));
    }
    // The clip is set only after the labels, which lie outside the area, so it cuts the curve
    // alone where it leaves the range.
    painter.setClipRect(area);
    painter.setRenderHint(QPainter::Antialiasing);
    painter.setPen(QPen(ModeInk(CurveColour), 2));
    painter.drawPolyline(curve);
}

void TidesWindow::mouseMoveEvent(QMouseEvent* event)
{
    if (!mouseAction)
        return;
    // Nothing is reported left or right of the plot area, or before a calculation.
    if (const auto value = ValueAt(static_cast<int>(event->position().x())))
        mouseAction(value->first, value->second);
}

}  // namespace chartengine
