/*
 * Thin readers of button, control and dialog state, and of the chart's rectangle, used by both
 * ticks.
 */
#include "app/ticks/TickControls.h"

#include "app/window/TForm1.h"

#include <QAbstractButton>
#include <QWidget>

bool Down(const QAbstractButton* button)
{
    return button->isChecked();
}

bool Shown(const QWidget* control)
{
    return !control->isHidden();
}

bool DialogVisible(const QWidget* dialog)
{
    // A null dialog counts as not visible.
    return dialog && dialog->isVisible();
}

WindowRect ChartRect(const TForm1& f)
{
    return {0, 0, f.CM93->width(), f.CM93->height()};
}
