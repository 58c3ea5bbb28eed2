/*
 * Helpers shared by the bar handlers; each acts on the given window's chart or bar buttons and
 * keeps no state of its own.
 */
#include "app/panels/DrawingBars.h"

#include "app/window/DrawingBarControls.h"
#include "app/window/TForm1.h"
#include "chart/TCM93Inspector.h"
#include "frame/SetupParameters.h"
#include "frame/SharedTables.h"

#include <QButtonGroup>
#include <QCursor>
#include <QToolBar>
#include <QToolButton>

void PointAtChart(TForm1& f, int dx, int dy)
{
    // The chart's geometry is in the window's coordinates, so the offset is added there before
    // mapping to the screen.
    QCursor::setPos(f.mapToGlobal(f.CM93->geometry().topLeft() + QPoint(dx, dy)));
}

platform::MsgAnswer AskBarQuestion(TForm1& f, size_t text)
{
    platform::MessageBoxRequest request;
    request.owner = &f;
    // An index past the table gives an empty text instead of reading beyond it.
    request.text = text < MessageTexts.size() ? MessageTexts[text] : std::string();
    request.caption = "???";
    request.icon = platform::MsgIcon::Question;
    request.buttons = platform::MsgButtons::OkCancel;
    request.taskModal = true;
    request.topMost = true;
    return platform::ShowMessageBox(request);
}

void RaiseQueryButton(TForm1& f)
{
    if (!f.QueryBtn->isChecked())
        return;
    f.QueryBtn->setChecked(false);
    if (CM93Inspector)
        CM93Inspector->hide();
}

void RepaintChartNow(TForm1& f)
{
    f.paintCopyPending = true;
    f.CM93Paint();
}

QButtonGroup* OneDownAtATime(QToolBar* bar, int first, int count, int firstId)
{
    auto* group = new QButtonGroup(bar);
    // Being exclusive, checking one button unchecks the one down before; the ids let a handler
    // tell them apart.
    group->setExclusive(true);
    for (int i = 0; i < count; ++i)
        group->addButton(BarButton(bar, first + i), firstId + i);
    return group;
}

void Raise(QToolButton* button)
{
    button->setChecked(false);
}
