#include "platform/system/ModeBackground.h"

#include <QApplication>
#include <QEvent>
#include <QPalette>
#include <QWidget>

#include <algorithm>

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
        if (event->type() == QEvent::ApplicationPaletteChange)
            Fill(static_cast<QWidget*>(watched), dayColour_);
        return false;
    }

private:
    QColor dayColour_;
};

}  // namespace

QColor ModeShade(const QColor& dayColour)
{
    const double lightness = QApplication::palette().color(QPalette::Base).lightness();
    const double factor = std::min(1.0, lightness / DayWindowLightness);
    return QColor(int(dayColour.red() * factor), int(dayColour.green() * factor), int(dayColour.blue() * factor));
}

void SetModeBackground(QWidget* widget, const QColor& dayColour)
{
    widget->installEventFilter(new ModeBackgroundFollower(widget, dayColour));
    widget->setAutoFillBackground(true);
    Fill(widget, dayColour);
}
