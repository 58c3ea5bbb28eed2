#include "platform/system/ModeBackground.h"

#include <QApplication>
#include <QEvent>
#include <QPalette>
#include <QWidget>

#include <algorithm>
#include <cmath>

namespace {

// The window colour of the day mode, 0xF0F0F0: the brightness the day colours are made for.
constexpr double DayWindowLightness = 240.0;

void Fill(QWidget* widget, const QColor& dayColour)
{
    QPalette colours = widget->palette();
    colours.setColor(QPalette::Window, ModeShade(dayColour));
    widget->setPalette(colours);
}

class ModeBackgroundFollower : public QObject {
public:
    ModeBackgroundFollower(QWidget* widget, const QColor& dayColour) : QObject(widget), dayColour_(dayColour) {}

    bool eventFilter(QObject* watched, QEvent* event) override
    {
        // A window hears of the application palette's change; a control within one, of the
        // palette its window passes on. Filling again with the same colour changes nothing, so
        // the fill's own palette change ends there.
        if (event->type() == QEvent::ApplicationPaletteChange || event->type() == QEvent::PaletteChange)
            Fill(static_cast<QWidget*>(watched), dayColour_);
        return false;
    }

private:
    QColor dayColour_;
};

// How bright the window colour is against the day's: 1 by day, towards 0 at night.
double ModeBrightness()
{
    const double lightness = QApplication::palette().color(QPalette::Base).lightness();
    return std::min(1.0, lightness / DayWindowLightness);
}

}  // namespace

QColor ModeShade(const QColor& dayColour)
{
    const double factor = ModeBrightness();
    return QColor(int(dayColour.red() * factor), int(dayColour.green() * factor), int(dayColour.blue() * factor));
}

QColor ModeInk(const QColor& dayInk)
{
    // The day ink's share falls with the square of the brightness: at night the ink stands out
    // from the darkened background nearly as well as the text does, at dusk it keeps its hue.
    const double factor = ModeBrightness() * ModeBrightness();
    const QColor text = QApplication::palette().color(QPalette::WindowText);
    const auto mix = [factor](int day, int night) { return int(std::lround(night + (day - night) * factor)); };
    return QColor(mix(dayInk.red(), text.red()), mix(dayInk.green(), text.green()), mix(dayInk.blue(), text.blue()));
}

void SetModeBackground(QWidget* widget, const QColor& dayColour)
{
    widget->installEventFilter(new ModeBackgroundFollower(widget, dayColour));
    widget->setAutoFillBackground(true);
    Fill(widget, dayColour);
}
