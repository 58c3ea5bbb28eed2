/*
 * A group box of six colour check items and three date pickers that show and edit one display
 * filter, for symbols or for tracks, held in the global SetupParameters record. ShowFilter copies
 * the record's colour mask and From, To and After dates into the controls, with their signals
 * blocked. Each later user edit runs a handler that writes that one field back into the record and
 * asks the chart to select its objects again. The kind given at construction decides which set of
 * record fields every read and write uses.
 */
#include "userdata/FilterSelection.h"

#include "frame/PickerDate.h"
#include "frame/SetupParameters.h"
#include "platform/system/NamedControl.h"
#include "platform/system/NarrowControlStyle.h"
#include "userdata/DisplayFilter.h"
#include "userdata/ObjectDialogHooks.h"

#include <QDateEdit>
#include <QGridLayout>
#include <QLabel>
#include <QListWidget>
#include <QSignalBlocker>

#include <cstddef>
#include <cstring>

namespace {

// Item i of the list stands for bit i of the stored colour mask, so this order must not change:
// "green" is bit 2, value 4.
constexpr const char* ColourNames[] = {"red", "blue", "green", "yellow", "magenta", "black"};

QDateEdit* DatePicker(QWidget* parent, const char* name)
{
    auto* picker = platform::Named<QDateEdit>(parent, name);
    picker->setCalendarPopup(true);
    picker->setDisplayFormat(QStringLiteral("dd.MM.yyyy"));
    return picker;
}

// Where a filter's fields lie in the settings record, which is packed: they are read and written
// through their bytes.
struct FilterPlace {
    std::size_t colours;
    // Index 0, 1 and 2 is also the index storeDate receives and the order ShowFilter walks the
    // pickers in.
    std::size_t dates[3];  // From, To, After
};
constexpr FilterPlace SymbolFilterPlace{offsetof(SetupParametersRecord, SymbolFilterColours),
                                        {offsetof(SetupParametersRecord, SymbolFilterFrom),
                                         offsetof(SetupParametersRecord, SymbolFilterTo),
                                         offsetof(SetupParametersRecord, SymbolFilterAfter)}};
constexpr FilterPlace TrackFilterPlace{offsetof(SetupParametersRecord, TrackFilterColours),
                                       {offsetof(SetupParametersRecord, TrackFilterFrom),
                                        offsetof(SetupParametersRecord, TrackFilterTo),
                                        offsetof(SetupParametersRecord, TrackFilterAfter)}};

// Any kind other than Tracks reads and writes the symbol filter's fields.
const FilterPlace& PlaceOf(FilterKind kind)
{
    return kind == FilterKind::Tracks ? TrackFilterPlace : SymbolFilterPlace;
}

// Copies sizeof(Value) bytes at the offset, so the caller must name the type the record field
// actually has.
template <typename Value>
Value ReadField(std::size_t offset)
{
    Value value;
    std::memcpy(&value, reinterpret_cast<const std::byte*>(&SetupParameters) + offset, sizeof value);
    return value;
}

template <typename Value>
void WriteField(std::size_t offset, Value value)
{
    std::memcpy(reinterpret_cast<std::byte*>(&SetupParameters) + offset, &value, sizeof value);
}

}  // namespace

// listName gives each instance's colour list its own object name.
FilterSelection::FilterSelection(QWidget* parent, const char* listName, FilterKind kind)
    : QGroupBox(parent), kind_(kind)
{
    setObjectName(QStringLiteral("gbSelection"));
    setTitle(QStringLiteral("Selection"));
    colourList = platform::Named<QListWidget>(this, listName);
    platform::UseNarrowControlStyle(colourList);
    for (const char* name : ColourNames) {
        // Items are parented to the list, which then owns them.
        auto* item = new QListWidgetItem(QString::fromLatin1(name), colourList);
        item->setFlags(Qt::ItemIsEnabled | Qt::ItemIsUserCheckable);
        item->setCheckState(Qt::Unchecked);
    }
    // Six rows plus the top and bottom frame, so all colours show without scrolling: rows of 17 px
    // and a 1 px frame give 17 * 6 + 2 = 104 px.
    colourList->setFixedHeight(colourList->sizeHintForRow(0) * 6 + 2 * colourList->frameWidth());
    txFrom = platform::Captioned<QLabel>(this, "txFrom", "From");
    TimeFrom = DatePicker(this, "TimeFrom");
    txTo = platform::Captioned<QLabel>(this, "txTo", "To");
    TimeTo = DatePicker(this, "TimeTo");
    txAfter = platform::Captioned<QLabel>(this, "txAfter", "After");
    TimeAfter = DatePicker(this, "TimeAfter");

    auto* grid = new QGridLayout(this);
    grid->addWidget(colourList, 0, 0, 6, 1);
    grid->addWidget(txFrom, 0, 1);
    grid->addWidget(TimeFrom, 1, 1);
    grid->addWidget(txTo, 2, 1);
    grid->addWidget(TimeTo, 3, 1);
    grid->addWidget(txAfter, 4, 1);
    grid->addWidget(TimeAfter, 5, 1);

    connect(colourList, &QListWidget::itemChanged, this, [this] { ColourClick(); });
    connect(TimeFrom, &QDateEdit::dateChanged, this, [this] { TimeFromChange(); });
    connect(TimeTo, &QDateEdit::dateChanged, this, [this] { TimeToChange(); });
    connect(TimeAfter, &QDateEdit::dateChanged, this, [this] { TimeAfterChange(); });
}

// Without the blockers, loading a value would fire itemChanged or dateChanged and write the same
// value straight back, each time with a chart refresh.
void FilterSelection::ShowFilter()
{
    const FilterPlace& place = PlaceOf(kind_);
    const QSignalBlocker listBlock(colourList);
    const auto mask = ReadField<uint32_t>(place.colours);
    for (int i = 0; i < colourList->count(); ++i)
        colourList->item(i)->setCheckState(((mask >> i) & 1u) != 0 ? Qt::Checked : Qt::Unchecked);
    // The date index advances with the picker, pairing TimeFrom, TimeTo and TimeAfter with
    // dates[0], [1] and [2].
    for (int date = 0; QDateEdit* picker : {TimeFrom, TimeTo, TimeAfter}) {
        const QSignalBlocker block(picker);
        picker->setDate(DateFromDays(ReadField<double>(place.dates[date++])));
    }
}

// The whole mask is rebuilt from every item's state, so it does not matter which item changed:
// blue and yellow checked give 2 | 8 = 10.
void FilterSelection::ColourClick()
{
    int32_t mask = 0;
    for (int i = 0; i < colourList->count(); ++i)
        if (colourList->item(i)->checkState() == Qt::Checked)
            mask |= int32_t(1) << i;
    WriteField(PlaceOf(kind_).colours, mask);
    AskChart(ChartRefresh::SelectObjects);
}

// The indices match FilterPlace::dates: From 0, To 1, After 2.
void FilterSelection::TimeFromChange() { storeDate(0, TimeFrom); }
void FilterSelection::TimeToChange() { storeDate(1, TimeTo); }
void FilterSelection::TimeAfterChange() { storeDate(2, TimeAfter); }

// The record is written before UpdateFilterTimes and the chart request run, so both come after the
// new date is in place.
void FilterSelection::storeDate(int date, const QDateEdit* picker)
{
    WriteField(PlaceOf(kind_).dates[date], DaysFromDate(picker->date()));
    UpdateFilterTimes();
    AskChart(ChartRefresh::SelectObjects);
}
