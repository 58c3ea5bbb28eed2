/*
 * Builds the window's controls through Named, which parents each one and names it from its Latin-1
 * name. Where a control has text, Text converts that text from code page 1252. The layout helpers
 * append rows below a grid's current rows, and two more helpers fit a button's text and a check
 * list's height to their content. Check lists and up-downs come from the ControlBehaviour
 * factories, so ConnectClickCheck and ConnectUpDown work on them.
 */
#include "app/window/ControlFactory.h"

#include "app/window/ControlBehaviour.h"

#include "platform/system/NarrowControlStyle.h"
#include "platform/system/TextCodec.h"

#include <QCheckBox>
#include <QComboBox>
#include <QDate>
#include <QDateEdit>
#include <QFrame>
#include <QGridLayout>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>
#include <QRadioButton>
#include <QSlider>
#include <QSpinBox>
#include <QStyle>
#include <QStyleOption>
#include <QStyledItemDelegate>
#include <QToolBar>
#include <QToolButton>
#include <QVBoxLayout>

namespace controls {

namespace {

// The fixed width in pixels that FitReadoutButton gives.
constexpr int ReadoutButtonWidth = 36;

// Rows as high as a line of the text, as the rows of a check-list box in the forms' font.
class LineHighRows : public QStyledItemDelegate {
public:
    using QStyledItemDelegate::QStyledItemDelegate;
    // Keeps the default width but takes the font's line height as the row height, which
    // ShowEveryRow relies on when it multiplies by the item count.
    QSize sizeHint(const QStyleOptionViewItem& option, const QModelIndex& index) const override
    {
        return {QStyledItemDelegate::sizeHint(option, index).width(), option.fontMetrics.height()};
    }
};

}  // namespace

QString Text(const char* text)
{
    // Built-in texts are code page 1252 bytes, while object names are read as Latin-1 instead.
    return platform::FromCp1252(text);
}

QLabel* Label(QWidget* parent, const char* name, const char* text)
{
    auto* label = Named<QLabel>(parent, name);
    label->setText(Text(text));
    return label;
}

QCheckBox* Check(QWidget* parent, const char* name, const char* text)
{
    auto* box = Named<QCheckBox>(parent, name);
    box->setText(Text(text));
    return box;
}

QRadioButton* Radio(QWidget* parent, const char* name, const char* text)
{
    auto* button = Named<QRadioButton>(parent, name);
    button->setText(Text(text));
    return button;
}

QPushButton* Button(QWidget* parent, const char* name, const char* text, Press press)
{
    auto* button = Named<QPushButton>(parent, name);
    button->setText(Text(text));
    // Only Press::Toggle makes the button checkable; Press::Once leaves a plain push button.
    button->setCheckable(press == Press::Toggle);
    return button;
}

QGroupBox* Group(QWidget* parent, const char* name, const char* title)
{
    auto* group = Named<QGroupBox>(parent, name);
    group->setTitle(Text(title));
    return group;
}

QFrame* Panel(QWidget* parent, const char* name)
{
    auto* panel = Named<QFrame>(parent, name);
    panel->setFrameStyle(QFrame::Panel | QFrame::Raised);
    panel->setAutoFillBackground(true);  // panels over the chart hide it
    return panel;
}

QComboBox* Combo(QWidget* parent, const char* name, std::initializer_list<const char*> entries)
{
    auto* combo = Named<QComboBox>(parent, name);
    for (const char* entry : entries)
        combo->addItem(Text(entry));
    return combo;
}

QListWidget* CheckList(QWidget* parent, const char* name,
                       std::initializer_list<const char*> entries)
{
    QListWidget* list = NewCheckList(parent);
    // NewCheckList makes the control, so the name is set here the same way Named would set it.
    list->setObjectName(QString::fromLatin1(name));
    platform::UseNarrowControlStyle(list);
    for (const char* entry : entries) {
        auto* item = new QListWidgetItem(Text(entry), list);
        // Each entry becomes user-checkable and starts unchecked.
        item->setFlags(item->flags() | Qt::ItemIsUserCheckable);
        item->setCheckState(Qt::Unchecked);
    }
    return list;
}

QSpinBox* UpDown(QWidget* parent, const char* name, int minimum, int maximum)
{
    QSpinBox* upDown = NewUpDown(parent);
    upDown->setObjectName(QString::fromLatin1(name));
    upDown->setRange(minimum, maximum);
    // 20 pixels fit the arrows alone, because ArrowsOnlyStyle gives the edit field no width.
    upDown->setFixedWidth(20);
    return upDown;
}

QSpinBox* SpinEdit(QWidget* parent, const char* name, int minimum, int maximum)
{
    auto* spin = Named<QSpinBox>(parent, name);
    spin->setRange(minimum, maximum);
    return spin;
}

QLineEdit* ValueEdit(QWidget* parent, const char* name)
{
    auto* edit = Named<QLineEdit>(parent, name);
    edit->setReadOnly(true);
    return edit;
}

QDateEdit* DatePicker(QWidget* parent, const char* name, const char* format)
{
    auto* picker = Named<QDateEdit>(parent, name);
    picker->setDisplayFormat(Text(format));
    picker->setCalendarPopup(true);
    // A date picker starts at today's date until a date is put into it.
    picker->setDate(QDate::currentDate());
    return picker;
}

QSlider* TrackBar(QWidget* parent, const char* name, int minimum, int maximum)
{
    auto* bar = Named<QSlider>(parent, name);
    bar->setOrientation(Qt::Horizontal);
    bar->setRange(minimum, maximum);
    bar->setTickPosition(QSlider::TicksBelow);
    return bar;
}

QToolButton* AddToolButton(QToolBar* bar, const QString& name, const char* text, const char* hint,
                           Press press, QSize size)
{
    // Named parents the button to the bar before addWidget puts it at the bar's end. A null hint
    // leaves the button without a tool tip.
    auto* button = Named<QToolButton>(bar, name);
    button->setText(Text(text));
    if (hint)
        button->setToolTip(Text(hint));
    button->setCheckable(press == Press::Toggle);
    button->setFixedSize(size);
    bar->addWidget(button);
    return button;
}

QToolButton* AddToolButton(QToolBar* bar, const char* name, const char* text, const char* hint,
                           Press press, QSize size)
{
    return AddToolButton(bar, QString::fromLatin1(name), text, hint, press, size);
}

QGridLayout* Grid(QWidget* parent)
{
    auto* grid = new QGridLayout(parent);
    grid->setContentsMargins(2, 2, 2, 2);
    grid->setSpacing(2);
    return grid;
}

void AddRow(QGridLayout* grid, std::initializer_list<QWidget*> cells)
{
    // An empty grid starts at row 0; otherwise the cells go to the row numbered rowCount, below
    // the others.
    const int row = grid->count() == 0 ? 0 : grid->rowCount();
    int column = 0;
    for (QWidget* cell : cells) {
        // A null cell still uses up its column, so the later cells keep their positions.
        if (cell)
            grid->addWidget(cell, row, column);
        ++column;
    }
}

void AddWide(QGridLayout* grid, std::initializer_list<QWidget*> widgets)
{
    for (QWidget* widget : widgets)
        grid->addWidget(widget, grid->count() == 0 ? 0 : grid->rowCount(), 0, 1, 3);
}

void AddAll(QBoxLayout* box, std::initializer_list<QWidget*> widgets)
{
    for (QWidget* widget : widgets)
        box->addWidget(widget);
}

void EndPage(QGridLayout* grid)
{
    // Meant to be called after the page's last row has been added.
    grid->setRowStretch(grid->rowCount(), 1);
}

QVBoxLayout* Column(QWidget* parent)
{
    auto* column = new QVBoxLayout(parent);
    column->setContentsMargins(2, 2, 2, 2);
    column->setSpacing(1);
    return column;
}

QLabel* Readout(QWidget* parent, const char* name)
{
    return Label(parent, name, "---");
}

void FitReadoutButton(QPushButton* button)
{
    button->setFixedWidth(ReadoutButtonWidth);
}

void SetWrappedText(QPushButton* button, const QString& text)
{
    QStyleOption option;
    option.initFrom(button);
    const QFontMetrics metrics = button->fontMetrics();
    // The usable width is the contents rect less one space's width on each side.
    const int width = button->style()->subElementRect(QStyle::SE_PushButtonContents, &option, button).width() -
                      2 * metrics.horizontalAdvance(QLatin1Char(' '));
    const QStringList words = text.split(QLatin1Char(' '));
    // An empty text still splits into one empty word, so front always exists. Lines grow word by
    // word. A word starts a new line only when the current line already holds visible text and
    // adding the word would overflow it, so a word wider than the button stands alone on a line.
    // For example, with "Set", "new" and "route" and only "Set new" fitting, the result is "Set
    // new\nroute".
    QStringList lines{words.front()};
    for (qsizetype i = 1; i < words.size(); ++i) {
        QString& line = lines.back();
        const QString longer = line + QLatin1Char(' ') + words[i];
        if (!line.trimmed().isEmpty() && metrics.horizontalAdvance(longer) > width)
            lines << words[i];
        else
            line = longer;
    }
    button->setText(lines.join(QLatin1Char('\n')));
}

void ShowEveryRow(QListWidget* list)
{
    list->setItemDelegate(new LineHighRows(list));
    list->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    // A horizontal bar would lie over the last row.
    list->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    // The height covers the items present now at the line height LineHighRows gives, plus the
    // frame at top and bottom, so this must be called after all the entries are added.
    list->setFixedHeight(list->count() * list->fontMetrics().height() + 2 * list->frameWidth());
}

}  // namespace controls
