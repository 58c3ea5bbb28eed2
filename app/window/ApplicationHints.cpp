#include "app/window/ApplicationHints.h"

#include <QApplication>
#include <QEvent>
#include <QHelpEvent>
#include <QPointer>
#include <QToolTip>
#include <QWidget>

namespace {

bool HintsShown = true;
int HidePause = -1;  // Qt's own duration

// Watches the application's tool-tip requests: swallows them while the hint switch is off, and
// shows a control's own hint for the hint hide pause.
class HintFilter : public QObject {
public:
    using QObject::QObject;

protected:
    bool eventFilter(QObject* watched, QEvent* event) override
    {
        if (event->type() != QEvent::ToolTip)
            return false;
        if (!HintsShown)
            return true;
        auto* control = qobject_cast<QWidget*>(watched);
        // A control without a hint of its own passes the request on to its parent, as Qt does.
        if (HidePause <= 0 || !control || control->toolTip().isEmpty() || control->toolTipDuration() > 0)
            return false;
        QToolTip::showText(static_cast<QHelpEvent*>(event)->globalPos(), control->toolTip(), control, {},
                           HidePause);
        return true;
    }
};

QPointer<HintFilter> Filter;

void WatchHints()
{
    if (Filter)
        return;
    Filter = new HintFilter(qApp);
    qApp->installEventFilter(Filter);
}

}  // namespace

void SetApplicationHints(bool shown)
{
    WatchHints();
    HintsShown = shown;
    if (!shown)
        QToolTip::hideText();
}

bool ApplicationHintsShown()
{
    return HintsShown;
}

void SetHintHidePause(int milliseconds)
{
    WatchHints();
    HidePause = milliseconds;
}
