/*
 * Finds captions that a window's visible controls cut off, returning one line per cut text with
 * the control's object name, the text and the pixels it needs against those it has. CutCaptions
 * sends each widget to the check for its type; each check asks the control's style for the
 * rectangle the text is drawn in and hands needed and available width to a Report, which keeps
 * only the shortfalls.
 */
#include "CaptionWidths.h"

#include <QAbstractButton>
#include <algorithm>
#include <QCheckBox>
#include <QComboBox>
#include <QFontMetrics>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QListView>
#include <QPushButton>
#include <QRadioButton>
#include <QStyle>
#include <QStyleOption>
#include <QTabBar>
#include <QToolButton>

namespace {

// The pixels QLineEdit keeps free on either side of its text.
constexpr int LineEditTextMargin = 2;

class Report {
public:
    void check(const QWidget& control, const QString& text, int needs, int has)
    {
        // A text exactly as wide as its room fits and is not reported.
        if (needs > has)
            lines_.push_back(control.objectName().toStdString() + " \"" + text.toStdString() + "\" needs " +
                             std::to_string(needs) + " px, has " + std::to_string(has));
    }
    std::vector<std::string> lines() const { return lines_; }

private:
    std::vector<std::string> lines_;
};

int TextWidth(const QWidget& control, const QString& text)
{
    // With TextShowMnemonic the shortcut marker is not measured, so "&Save" counts as "Save".
    return control.fontMetrics().size(Qt::TextShowMnemonic, text).width();
}

void CheckLabel(const QLabel& label, Report& report)
{
    // Wrapped and rich text are not laid out on one line, so their width says nothing about
    // cutting.
    if (label.text().isEmpty() || label.wordWrap() || label.textFormat() == Qt::RichText)
        return;
    int has = label.contentsRect().width() - 2 * label.margin();
    // An indent of −1 stands for half an 'x' on a framed label and none otherwise: contents 100
    // px, margin 3 and 'x' 8 px give 94, less 4 when left- or right-aligned.
    const int indent = label.indent() >= 0 ? label.indent()
                       : label.frameWidth() > 0 ? label.fontMetrics().horizontalAdvance(QLatin1Char('x')) / 2
                                                : 0;
    if (label.alignment() & (Qt::AlignLeft | Qt::AlignRight))
        has -= indent;
    report.check(label, label.text(), TextWidth(label, label.text()), has);
}

void CheckButton(const QAbstractButton& button, Report& report)
{
    if (button.text().isEmpty())
        return;
    QStyleOptionButton option;
    option.initFrom(&button);
    option.text = button.text();
    int has = 0;
    if (qobject_cast<const QCheckBox*>(&button)) {
        // The contents rectangle leaves out the indicator, so only the caption's room is compared.
        has = button.style()->subElementRect(QStyle::SE_CheckBoxContents, &option, &button).width();
    } else if (qobject_cast<const QRadioButton*>(&button)) {
        has = button.style()->subElementRect(QStyle::SE_RadioButtonContents, &option, &button).width();
    } else if (const auto* tool = qobject_cast<const QToolButton*>(&button)) {
        // A tool button showing its icon is not judged by its text.
        if (tool->toolButtonStyle() != Qt::ToolButtonTextOnly && !tool->icon().isNull())
            return;
        has = button.width() - 2 * button.style()->pixelMetric(QStyle::PM_DefaultFrameWidth, nullptr, &button);
    } else {
        has = button.style()->subElementRect(QStyle::SE_PushButtonContents, &option, &button).width();
    }
    report.check(button, button.text(), TextWidth(button, button.text()), has);
}

// The entry a closed combo box shows, in its edit field.
void CheckCombo(const QComboBox& combo, Report& report)
{
    QStyleOptionComboBox option;
    option.initFrom(&combo);
    option.editable = combo.isEditable();
    option.frame = combo.hasFrame();
    const int has =
        combo.style()->subControlRect(QStyle::CC_ComboBox, &option, QStyle::SC_ComboBoxEditField, &combo).width();
    // An empty current text needs 0 px and is never reported.
    report.check(combo, combo.currentText(), combo.fontMetrics().horizontalAdvance(combo.currentText()), has);
}

void CheckLineEdit(const QLineEdit& edit, Report& report)
{
    // Password modes show other characters than the text, so they are not measured.
    if (edit.text().isEmpty() || edit.echoMode() != QLineEdit::Normal)
        return;
    QStyleOptionFrame option;
    option.initFrom(&edit);
    option.lineWidth = edit.hasFrame() ? edit.style()->pixelMetric(QStyle::PM_DefaultFrameWidth, &option, &edit) : 0;
    const QMargins margins = edit.textMargins();
    // An 80 px contents rectangle without text margins leaves 80 − 2·2 = 76 px.
    const int has = edit.style()->subElementRect(QStyle::SE_LineEditContents, &option, &edit).width() -
                    margins.left() - margins.right() - 2 * LineEditTextMargin;
    // An up-down control's arrows alone, its value shown elsewhere.
    if (has <= 0)
        return;
    report.check(edit, edit.text(), edit.fontMetrics().horizontalAdvance(edit.text()), has);
}

// An entry with its check box and margins as the view's delegate lays it out.
void CheckList(const QListView& list, Report& report)
{
    const QAbstractItemModel* model = list.model();
    if (!model)
        return;
    const int has = list.viewport()->width();
    for (int row = 0; row < model->rowCount(list.rootIndex()); ++row) {
        const QModelIndex index = model->index(row, list.modelColumn(), list.rootIndex());
        if (!list.isRowHidden(row))
            report.check(list, index.data().toString(), list.sizeHintForIndex(index).width(), has);
    }
}

void CheckGroupTitle(const QGroupBox& group, Report& report)
{
    if (group.title().isEmpty())
        return;
    QStyleOptionGroupBox option;
    option.initFrom(&group);
    option.text = group.title();
    option.subControls = QStyle::SC_GroupBoxLabel | QStyle::SC_GroupBoxFrame;
    option.textAlignment = group.alignment();
    const QRect title = group.style()->subControlRect(QStyle::CC_GroupBox, &option, QStyle::SC_GroupBoxLabel, &group);
    // The title's right edge plus one is the first pixel past it in the group's coordinates, so it
    // must not pass the group's width.
    report.check(group, group.title(), title.right() + 1, group.width());
}

// Each tab as wide as its caption, and the current one whole between the bar's scroll arrows: the
// tabs that do not fit the bar's width beside it are reached with the arrows.
void CheckTabs(const QTabBar& bar, Report& report)
{
    for (int i = 0; i < bar.count(); ++i)
        if (bar.isTabVisible(i))
            report.check(bar, bar.tabText(i), TextWidth(bar, bar.tabText(i)), bar.tabRect(i).width());
    int left = 0;
    int right = bar.width();
    for (const QToolButton* arrow : bar.findChildren<QToolButton*>())
        if (arrow->isVisible()) {
            // Arrows in the left half push the left bound right; the others pull the right bound
            // in.
            if (arrow->x() < bar.width() / 2)
                left = std::max(left, arrow->geometry().right() + 1);
            else
                right = std::min(right, arrow->x());
        }
    const QRect current = bar.tabRect(bar.currentIndex());
    const QString caption = bar.tabText(bar.currentIndex());
    // With the right arrow at 260, a current tab spanning 200 to 279 needs 280 and is reported.
    report.check(bar, caption, current.right() + 1, right);
    // Reported when the left arrows reach past the current tab's start.
    report.check(bar, caption, left, current.left());
}

// A popup's own views (a closed combo box's list) are not on screen.
bool OnScreen(const QWidget& widget, const QWidget& window)
{
    // A popup is a window of its own, so its views fail the window test.
    return widget.isVisible() && widget.window() == &window;
}

}  // namespace

std::vector<std::string> CutCaptions(const QWidget& window)
{
    Report report;
    for (const QWidget* widget : window.findChildren<QWidget*>()) {
        if (!OnScreen(*widget, window))
            continue;
        // A widget gets at most one check, that of the first type it matches in this order.
        if (const auto* label = qobject_cast<const QLabel*>(widget))
            CheckLabel(*label, report);
        else if (const auto* button = qobject_cast<const QAbstractButton*>(widget))
            CheckButton(*button, report);
        else if (const auto* combo = qobject_cast<const QComboBox*>(widget))
            CheckCombo(*combo, report);
        else if (const auto* edit = qobject_cast<const QLineEdit*>(widget))
            CheckLineEdit(*edit, report);
        else if (const auto* list = qobject_cast<const QListView*>(widget))
            CheckList(*list, report);
        else if (const auto* group = qobject_cast<const QGroupBox*>(widget))
            CheckGroupTitle(*group, report);
        else if (const auto* bar = qobject_cast<const QTabBar*>(widget))
            CheckTabs(*bar, report);
    }
    return report.lines();
}
