/*
 * Reproduces the old framework's control behaviours on Qt widgets: button clicks driven by the
 * toggled signal, an event filter for panel and label clicks, radio groups addressed by child
 * order, a spin box that records the direction of the step in progress, and a list that marks the
 * time user input is handled. ConnectUpDown and ConnectClickCheck read that direction or mark only
 * from controls made by NewUpDown and NewCheckList. Any other spin box reports
 * UpDownDirection::None, and any other list never runs its handler.
 */
#include "app/window/ControlBehaviour.h"

#include <QGroupBox>
#include <QCoreApplication>
#include <QMouseEvent>
#include <QKeyEvent>
#include <QLineEdit>
#include <QListWidget>
#include <QProxyStyle>
#include <QStyleOptionSpinBox>
#include <QRadioButton>
#include <QSpinBox>
#include <QWidget>

#include <algorithm>
#include <memory>
#include <vector>

namespace {

// Takes the left button's press and release over the control it watches and runs the handler
// when the release is still over it.
class ClickFilter : public QObject {
public:
    // Parented to the control, so the filter is deleted together with it.
    ClickFilter(QWidget* control, std::function<void()> handler) : QObject(control), handler_(std::move(handler)) {}

protected:
    // Both the press and the release of the left button are consumed, so neither reaches the
    // control's own handling nor the controls under it. Other buttons and other events pass on
    // untouched. The handler runs only on a release inside the control's rect, in the control's
    // own coordinates, so a press that is dragged off and released outside does nothing.
    bool eventFilter(QObject* watched, QEvent* event) override
    {
        if (event->type() != QEvent::MouseButtonPress && event->type() != QEvent::MouseButtonRelease)
            return false;
        const auto* mouse = static_cast<QMouseEvent*>(event);
        if (mouse->button() != Qt::LeftButton)
            return false;
        const auto* control = static_cast<QWidget*>(watched);
        if (event->type() == QEvent::MouseButtonRelease && control->rect().contains(mouse->position().toPoint()))
            handler_();
        return true;
    }

private:
    std::function<void()> handler_;
};

}  // namespace

void ConnectClick(QAbstractButton* button, std::function<void()> handler)
{
    // toggled fires both when a radio button gains its check and when it loses it. Only gaining
    // runs the handler for radio buttons, while any other button runs it on every change,
    // including changes the program makes.
    const bool radio = qobject_cast<QRadioButton*>(button) != nullptr;
    QObject::connect(button, &QAbstractButton::toggled, button,
                     [radio, handler = std::move(handler)](bool checked) {
                         if (checked || !radio)
                             handler();
                     });
}

void ConnectWidgetClick(QWidget* control, std::function<void()> handler)
{
    control->installEventFilter(new ClickFilter(control, std::move(handler)));
}

namespace {

QList<QRadioButton*> RadioGroupItems(const QGroupBox* group)
{
    // Only direct children count, in the order of the group's child list, so a radio button inside
    // a nested frame or widget is not an item.
    return group->findChildren<QRadioButton*>(Qt::FindDirectChildrenOnly);
}

}  // namespace

void SetRadioGroupItem(QGroupBox* group, int index)
{
    const QList<QRadioButton*> items = RadioGroupItems(group);
    // Indexes out of range, negative ones included, are ignored.
    if (index >= 0 && index < items.size())
        items[index]->setChecked(true);
}

int RadioGroupItem(const QGroupBox* group)
{
    const QList<QRadioButton*> items = RadioGroupItems(group);
    for (int index = 0; index < items.size(); ++index)
        if (items[index]->isChecked())
            return index;
    return -1;
}

void ShowForm(QWidget* form)
{
    if (!form)
        return;
    form->show();
    form->raise();
    form->activateWindow();
}

namespace {

// An up-down is its two arrows alone: they share the control's inside, up over down, and no
// edit field lies beside them.
class ArrowsOnlyStyle : public QProxyStyle {
public:
    // Only spin boxes get this layout. The inside is the rect less the frame width on every side.
    // The edit field gets zero width at its left edge, and the arrows split the inside's height,
    // the down arrow taking the odd pixel: an inside 21 high gives up 10 and down 11.
    QRect subControlRect(ComplexControl control, const QStyleOptionComplex* option, SubControl part,
                         const QWidget* widget) const override
    {
        if (control != CC_SpinBox)
            return QProxyStyle::subControlRect(control, option, part, widget);
        const int frame = pixelMetric(PM_SpinBoxFrameWidth, option, widget);
        const QRect inside = option->rect.adjusted(frame, frame, -frame, -frame);
        const int half = inside.height() / 2;
        switch (part) {
        case SC_SpinBoxEditField: return {inside.left(), inside.top(), 0, inside.height()};
        case SC_SpinBoxUp: return {inside.left(), inside.top(), inside.width(), half};
        case SC_SpinBoxDown: return {inside.left(), inside.top() + half, inside.width(), inside.height() - half};
        default: return QProxyStyle::subControlRect(control, option, part, widget);
        }
    }
};

class UpDownControl : public QSpinBox {
public:
    explicit UpDownControl(QWidget* parent) : QSpinBox(parent)
    {
        // One style for all up-downs, living as long as the application.
        static ArrowsOnlyStyle* const arrowsOnly = [] {
            auto* made = new ArrowsOnlyStyle;
            made->setParent(QCoreApplication::instance());
            return made;
        }();
        setStyle(arrowsOnly);
        // With the text read-only, the value changes only through steps, never through typing.
        lineEdit()->setReadOnly(true);
    }

    // The direction is set only while the base step runs, and the base step emits valueChanged, so
    // connected handlers see Up or Down. Restoring the earlier value instead of None keeps nested
    // steps correct, and a setValue made outside any step reports None.
    void stepBy(int steps) override
    {
        const UpDownDirection before = direction_;
        direction_ = steps > 0 ? UpDownDirection::Up : UpDownDirection::Down;
        QSpinBox::stepBy(steps);
        direction_ = before;
    }

    UpDownDirection direction() const { return direction_; }

private:
    UpDownDirection direction_ = UpDownDirection::None;
};

}  // namespace

QSpinBox* NewUpDown(QWidget* parent)
{
    return new UpDownControl(parent);
}

void ConnectUpDown(QSpinBox* upDown, std::function<void(UpDownDirection)> handler)
{
    QObject::connect(upDown, &QSpinBox::valueChanged, upDown, [upDown, handler = std::move(handler)](int) {
        // Any spin box not made by NewUpDown fails this cast and reports None.
        const auto* control = dynamic_cast<const UpDownControl*>(upDown);
        handler(control ? control->direction() : UpDownDirection::None);
    });
}

void SetUpDownPosition(QSpinBox* upDown, int position)
{
    // A position out of range is taken at the nearer end, as the up-down itself does.
    const int bounded = std::clamp(position, upDown->minimum(), upDown->maximum());
    // setValue emits nothing for an unchanged value, so the signal is emitted by hand to run the
    // handler anyway.
    if (upDown->value() == bounded)
        emit upDown->valueChanged(bounded);
    else
        upDown->setValue(bounded);
}

namespace {

// Marks the time the user's own mouse and key input is handled.
class CheckListControl : public QListWidget {
public:
    using QListWidget::QListWidget;

    bool userActing() const { return userActing_; }

protected:
    void mousePressEvent(QMouseEvent* event) override { asUser([&] { QListWidget::mousePressEvent(event); }); }
    void mouseReleaseEvent(QMouseEvent* event) override { asUser([&] { QListWidget::mouseReleaseEvent(event); }); }
    void mouseDoubleClickEvent(QMouseEvent* event) override
    {
        asUser([&] { QListWidget::mouseDoubleClickEvent(event); });
    }
    void keyPressEvent(QKeyEvent* event) override { asUser([&] { QListWidget::keyPressEvent(event); }); }

private:
    template <typename Handling>
    void asUser(Handling handling)
    {
        // Restoring the earlier value rather than clearing it keeps the flag set until the
        // outermost handling returns.
        const bool before = userActing_;
        userActing_ = true;
        handling();
        userActing_ = before;
    }

    bool userActing_ = false;
};

}  // namespace

QListWidget* NewCheckList(QWidget* parent)
{
    return new CheckListControl(parent);
}

void ConnectClickCheck(QListWidget* list, std::function<void()> handler)
{
    // The list reports every change of an item, its enabled state too: only a changed check mark
    // is a click-check, and the handler's own changes to the marks do not run it again.
    struct Watch {
        // marks holds the check states last seen, one per item, compared as a whole. running stops
        // the handler from being entered again.
        std::vector<Qt::CheckState> marks;
        bool running = false;
    };
    // Shared with the connected lambda, so this state lives as long as the connection does.
    const auto watch = std::make_shared<Watch>();
    const auto marks = [list] {
        std::vector<Qt::CheckState> states;
        for (int i = 0; i < list->count(); ++i)
            states.push_back(list->item(i)->checkState());
        return states;
    };
    watch->marks = marks();
    QObject::connect(list, &QListWidget::itemChanged, list,
                     [list, watch, marks, handler = std::move(handler)](QListWidgetItem*) {
                         // The whole list is read again on every itemChanged, and the snapshot is
                         // replaced before any test. Marks set by the program are therefore
                         // absorbed at once and never reported later. A different item count also
                         // compares unequal.
                         std::vector<Qt::CheckState> now = marks();
                         const bool changed = now != watch->marks;
                         watch->marks = std::move(now);
                         const auto* control = dynamic_cast<const CheckListControl*>(list);
                         if (!changed || watch->running || !control || !control->userActing())
                             return;
                         watch->running = true;
                         handler();
                         watch->running = false;
                     });
}
