/*
 * Shows one stored object, or a track sample, for reading and editing. FormShow copies
 * IdShownBuffer into shown_, or shows sample TrackSample when that is not -1. showObject then
 * fills the name, the summary, the check boxes and the info text of the kind TextKindOf picks.
 * Every hide runs SaveObjectInfo, which stores only what the user changed and passes the result
 * back to IdShownBuffer and the route table. filling_ is set while the controls are filled, so
 * that only the user's edits set textEdited_. The pointer is moved onto the dialog on show and
 * activation and put back on hide, except while a route is drawn.
 */
#include "userdata/TQueryDlg.h"

#include "frame/PortSettings.h"
#include "frame/SetupParameters.h"
#include "frame/SharedTables.h"
#include "platform/system/FileDialog.h"
#include "platform/system/TextCodec.h"
#include "userdata/AnchorGuard.h"
#include "userdata/InfoTexts.h"
#include "userdata/LinkedDocument.h"
#include "userdata/ObjectDialogHooks.h"
#include "userdata/ObjectInfoStore.h"
#include "userdata/ObjectSummary.h"
#include "userdata/RouteHooks.h"
#include "userdata/RouteLoad.h"
#include "userdata/RouteTable.h"
#include "userdata/ScreenKeyboard.h"
#include "userdata/UserDatabase.h"

#include <QApplication>
#include <QCheckBox>
#include <QCursor>
#include <QDesktopServices>
#include <QEvent>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QUrl>

#include <mutex>

namespace {

// Pointer places relative to the dialog's top left corner.
constexpr QPoint ShowPointer{90, 75};  // y below the top of OKBtn
constexpr QPoint ActivatePointer{80, 180};

// Layout: the name and the summary on the left, the text on the right, buttons along the bottom.
constexpr int Margin = 5;
constexpr int LeftWidth = 190;
// At the default 560 x 280, ObjInfo starts at x 200 and is 355 wide, just right of Text, which
// spans 5 to 195.
constexpr int InfoOffset = 205;  // ObjInfo takes the width less this
constexpr int RowHeight = 22;
constexpr int ButtonHeight = 25;
constexpr int ButtonGap = 15;
constexpr int SummaryPointSize = 8;

template <typename Control>
Control* Named(QWidget* parent, const char* name, const char* caption = nullptr)
{
    auto* control = new Control(parent);
    control->setObjectName(QString::fromLatin1(name));
    // Only controls with a setText take the caption; QPlainTextEdit has none, so a memo is made
    // without a caption even if one is passed.
    if constexpr (requires { control->setText(QString()); }) {
        if (caption)
            control->setText(QString::fromLatin1(caption));
    }
    return control;
}

// Texts are stored with CR LF line ends; the memos work with LF.
QString Displayed(const std::string& text)
{
    return platform::FromCp1252(text).replace(QStringLiteral("\r\n"), QStringLiteral("\n"));
}

// The kind of the text of what is shown: a route waypoint's is the sequence of its own stored
// point, whatever place it has in the table; the object's own text is kind 0.
std::optional<uint16_t> TextKindOf(const IdRecord& object, int32_t waypoint)
{
    // A non-route object, or a route with no waypoint selected (-1), uses kind 0. nullopt, for a
    // waypoint that is not a stored point of this route, leaves the text box and Info file
    // disabled in showObject.
    if (object.objectType != ObjectType::ROUTE || waypoint < 0)
        return 0;
    const WP_typ* entry = ShownWaypoint(object, waypoint);
    if (!entry || !entry->isStoredPoint() || entry->objectId != uint32_t(object.id))
        return std::nullopt;
    return entry->sequence;
}

// The route table's waypoint of the stored point (id, sequence), wherever the table holds it,
// takes the text as its name.
void NameWaypoint(int32_t id, uint16_t sequence, const std::string& text)
{
    const std::lock_guard lock(ComOutStateLock);
    // Under ComOutStateLock every matching entry takes the name, cut to WaypointNameMaximum
    // characters, since the same stored point can sit at more than one place.
    for (int32_t i = 0; i < RouteEntryCount(); ++i) {
        WP_typ& entry = RouteTable[size_t(i)];
        if (entry.isStoredPoint() && entry.objectId == uint32_t(id) && entry.sequence == sequence)
            entry.setName(text.substr(0, WaypointNameMaximum));
    }
}

void RequestRedraw()
{
    if (RouteHook.requestRedraw)
        RouteHook.requestRedraw();
}

}  // namespace

TQueryDlg::TQueryDlg(QWidget* owner) : FormDialog(owner)
{
    setObjectName(QStringLiteral("QueryDlg"));
    setWindowFlag(Qt::WindowStaysOnTopHint);
    Text = Named<QLineEdit>(this, "Text");
    Text->setMaxLength(int(ObjectNameMaximum));
    ObjInfo = Named<QPlainTextEdit>(this, "ObjInfo");
    ObjData = Named<QPlainTextEdit>(this, "ObjData");
    ObjData->setReadOnly(true);
    // Summary lines are laid out for a narrow column: they are not wrapped.
    ObjData->setLineWrapMode(QPlainTextEdit::NoWrap);
    QFont small = ObjData->font();
    small.setPointSize(SummaryPointSize);
    ObjData->setFont(small);
    OKBtn = Named<QPushButton>(this, "OKBtn", "OK");
    QueryBtn = Named<QPushButton>(this, "QueryBtn", "Query chart");
    FileBtn = Named<QPushButton>(this, "FileBtn", "Info file");
    WpBtn = Named<QPushButton>(this, "WpBtn", "Info wp 1");
    ckAnchor = Named<QCheckBox>(this, "ckAnchor", "Anchor guard");
    ckAisLog = Named<QCheckBox>(this, "ckAisLog", "Ais activity log");
    ckAnchor->hide();
    ckAisLog->hide();
    for (QPushButton* button : {OKBtn, QueryBtn, FileBtn, WpBtn})
        button->setAutoDefault(false);

    connect(OKBtn, &QPushButton::clicked, this, [this] { OKBtnClick(); });
    connect(QueryBtn, &QPushButton::clicked, this, [this] { QueryBtnClick(); });
    connect(FileBtn, &QPushButton::clicked, this, [this] { FileBtnClick(); });
    connect(WpBtn, &QPushButton::clicked, this, [this] { WpBtnClick(); });
    connect(ckAnchor, &QCheckBox::clicked, this, [this] { ckAnchorClick(); });
    // Text set from code runs with filling_ set, so textEdited_ records only changes made after
    // the dialog is filled; the link that FileBtnClick inserts also counts as an edit.
    connect(ObjInfo, &QPlainTextEdit::textChanged, this, [this] {
        if (!filling_)
            textEdited_ = true;
    });
    setMinimumSize(400, 200);
    resize(560, 280);
}

void TQueryDlg::FormShow()
{
    // SavedPointer is where FormHide puts the pointer back.
    SavedPointer = QCursor::pos();
    const QRect frame = frameGeometry();
    QCursor::setPos(frame.left() + ShowPointer.x(), frame.top() + OKBtn->y() + ShowPointer.y());
    // A track sample replaces the object view: QueryPoint is not refreshed and the screen keyboard
    // is not started.
    if (TrackSample != -1) {
        showTrackSample();
        return;
    }
    QueryPoint = HookedCursorChartPoint();
    shown_ = IdShownBuffer;
    showObject();
    if (SetupParameters.ScreenKeyboard)
        StartScreenKeyboard();
}

void TQueryDlg::showTrackSample()
{
    // Name and text are emptied and greyed and only the sample's summary is shown; SaveObjectInfo
    // stores nothing for a sample.
    filling_ = true;
    setWindowTitle(QString::fromLatin1(CurrentTrackCaption));
    Text->clear();
    ObjInfo->clear();
    setEditable(false);
    ObjData->setPlainText(Displayed(CurrentTrackSummary(TrackSample)));
    ckAnchor->hide();
    ckAisLog->hide();
    textKind_.reset();
    textEdited_ = false;
    FormResize();
    filling_ = false;
}

void TQueryDlg::showObject()
{
    filling_ = true;
    setEditable(true);
    const ObjectType type = shown_.objectType;
    // The selected waypoint and track point, and whether a second route is set, decide both the
    // caption and the summary.
    const ShownPart part{SelectedWaypoint, SelectedTrackPoint, SecondRoute != 0};
    setWindowTitle(platform::FromCp1252(ObjectCaption(shown_, part)));
    ObjData->setPlainText(Displayed(ObjectSummary(shown_, part)));
    Text->setText(platform::FromCp1252(FixedText(shown_.name)));
    Text->setModified(false);

    const bool zone = type == ObjectType::ZONE;
    // ZoneRadiusMiles keeps the zone's radius for ckAnchorClick; it is 0 for any other type.
    ZoneRadiusMiles = zone ? ZoneRadius(shown_) : 0.0f;
    ckAnchor->setChecked(zone && AnchorGuard.zoneId == shown_.id);
    ckAnchor->setVisible(zone);
    const bool line = type == ObjectType::LINE;
    // For a line, the box shows whether its colour is GuardZoneColour; SaveObjectInfo stores the
    // box back as guardZone.
    ckAisLog->setChecked(line && shown_.colour == GuardZoneColour);
    ckAisLog->setVisible(line);

    textKind_ = TextKindOf(shown_, SelectedWaypoint);
    const std::optional<std::string> text = textKind_ ? ReadObjectText(shown_.id, *textKind_) : std::nullopt;
    // NewText is true when no text of this kind is stored, or no kind applies, so the box starts
    // empty.
    NewText = !text;
    setInfoText(text.value_or(std::string()));
    ObjInfo->setEnabled(textKind_.has_value());
    FileBtn->setEnabled(textKind_.has_value());
    textEdited_ = false;
    FormResize();
    Text->setFocus();
    filling_ = false;
}

void TQueryDlg::setEditable(bool editable)
{
    for (QWidget* edit : std::initializer_list<QWidget*>{Text, ObjInfo, FileBtn}) {
        edit->setEnabled(editable);
        // Grey while a track sample is shown; after it the window colour of the display mode
        // again (white by day, dark at night), as the application palette gives it.
        if (editable) {
            edit->setPalette(QPalette());
            continue;
        }
        QPalette colours = edit->palette();
        colours.setColor(QPalette::Base, palette().color(QPalette::Button));
        edit->setPalette(colours);
    }
}

QString TQueryDlg::infoText() const
{
    // Inverse of Displayed: LF goes back to the stored CR LF.
    return ObjInfo->toPlainText().replace(QLatin1Char('\n'), QStringLiteral("\r\n"));
}

void TQueryDlg::setInfoText(const std::string& text)
{
    ObjInfo->setPlainText(Displayed(text));
}

void TQueryDlg::SaveObjectInfo()
{
    // Closing a sample only clears TrackSample and re-enables the controls, so the next show is an
    // object view.
    if (TrackSample != -1) {
        TrackSample = -1;
        setEditable(true);
        return;
    }
    ObjectInfoChange change;
    // Only what changed is set in change: the name when the line edit is modified, the guard flag
    // for lines, and the text when edited.
    if (Text->isModified())
        change.name = platform::ToCp1252(Text->text());
    if (shown_.objectType == ObjectType::LINE)
        change.guardZone = ckAisLog->isChecked();
    if (textEdited_)
        change.text = platform::ToCp1252(infoText());
    change.textKind = textKind_;
    const ObjectInfoStored stored = StoreObjectInfo(shown_, change);
    shown_ = stored.object;
    // IdShownBuffer takes the stored record only if it still holds this object (same id and type);
    // a different object placed there is left alone.
    if (IdShownBuffer.id == shown_.id && IdShownBuffer.objectType == shown_.objectType)
        IdShownBuffer = shown_;
    // A waypoint's text (kind not 0) also renames that waypoint in the route table.
    if (change.text && textKind_ && *textKind_ != 0)
        NameWaypoint(shown_.id, *textKind_, stored.text);
    if (change.text && textKind_)
        NewText = stored.text.empty();
    // The chart is redrawn only for what it shows: a changed colour or name.
    if (stored.colourChanged || change.name)
        RequestRedraw();
    Text->setModified(false);
    textEdited_ = false;
}

void TQueryDlg::FormHide()
{
    SaveObjectInfo();
    // While a route is being drawn, the pointer is not moved.
    if (RouteEditMode != RouteDrawing)
        QCursor::setPos(SavedPointer);
    if (ObjectDialogHook.focusPositionDialog)
        ObjectDialogHook.focusPositionDialog();
    EndScreenKeyboard();
}

void TQueryDlg::FormActivate()
{
    if (RouteEditMode != RouteDrawing)
        QCursor::setPos(frameGeometry().topLeft() + ActivatePointer);
}

void TQueryDlg::FormResize()
{
    const int w = width();
    const int h = height();
    const bool route = TrackSample == -1 && shown_.objectType == ObjectType::ROUTE;
    WpBtn->setVisible(route);
    // At 560 wide, a route's four buttons are 560/4 - 15 = 125 wide at x 5, 145, 285 and 425;
    // other types get three buttons 171 wide at 5, 191 and 377.
    const int buttonWidth = w / (route ? 4 : 3) - ButtonGap;
    const int buttonTop = h - ButtonHeight - Margin;
    int x = Margin;
    for (QPushButton* button : {OKBtn, QueryBtn, FileBtn, WpBtn}) {
        if (button == WpBtn && !route)
            continue;
        button->setGeometry(x, buttonTop, buttonWidth, ButtonHeight);
        x += buttonWidth + ButtonGap;
    }
    Text->setGeometry(Margin, Margin, LeftWidth, RowHeight);
    // At 280 high the buttons start at 250 and the check boxes (only one shown, same place) at
    // 223, and the summary fills 32 to 218.
    const int boxTop = buttonTop - Margin - RowHeight;
    ckAnchor->setGeometry(Margin, boxTop, LeftWidth, RowHeight);
    ckAisLog->setGeometry(Margin, boxTop, LeftWidth, RowHeight);
    const int summaryTop = 2 * Margin + RowHeight;
    ObjData->setGeometry(Margin, summaryTop, LeftWidth, boxTop - Margin - summaryTop);
    ObjInfo->setGeometry(InfoOffset - Margin, Margin, w - InfoOffset, buttonTop - 2 * Margin);
}

void TQueryDlg::OKBtnClick()
{
    hide();
}

void TQueryDlg::QueryBtnClick()
{
    hide();
    // Hiding first stores the object; the query is then made at the chart point taken when the
    // dialog was shown.
    if (ObjectDialogHook.queryChartObjects)
        ObjectDialogHook.queryChartObjects(QueryPoint);
}

void TQueryDlg::FileBtnClick()
{
    const std::string text = platform::ToCp1252(ObjInfo->toPlainText());
    // A text that already names a linked document opens that document with the desktop's handler,
    // or beeps when no openable file is found. Otherwise a file chosen from the info folder is
    // linked at the front of the text.
    if (const std::optional<std::string> name = LinkedDocumentName(text)) {
        const std::string native = platform::FromCp1252(*name).toStdString();
        if (const auto file = OpenableDocument(native, ProgramFolder))
            QDesktopServices::openUrl(QUrl::fromLocalFile(QString::fromStdString(file->string())));
        else
            QApplication::beep();
        return;
    }
    platform::FileDialogRequest request;
    request.owner = this;
    request.folder = ProgramFolder / InfoFolder;
    request.filter = LinkedDocumentFilter;
    const platform::FileDialogAnswer chosen = platform::ShowFileDialog(request);
    if (!chosen)
        return;
    const std::string link = LinkedDocumentPrefix(platform::ToCp1252(QString::fromStdString(chosen->string())));
    ObjInfo->setPlainText(Displayed(link) + ObjInfo->toPlainText());
    textEdited_ = true;
}

void TQueryDlg::WpBtnClick()
{
    // The text shown so far is stored before the view moves to the waypoint's own text.
    SaveObjectInfo();
    // Waypoint 1 is table index 1 when OwnPositionInserted, else index 0.
    SelectedWaypoint = OwnPositionInserted ? 1 : 0;
    // The route's waypoint 1 is the one highlighted on the chart too.
    ::SelectedWaypoint = SelectedWaypoint;
    RequestRedraw();
    showObject();
}

void TQueryDlg::ckAnchorClick()
{
    // Only a zone can be the anchor guard; checking the box arms it with the radius showObject
    // read.
    if (shown_.objectType != ObjectType::ZONE)
        return;
    if (ckAnchor->isChecked())
        SetAnchorGuard(shown_, ZoneRadiusMiles);
    else
        ClearAnchorGuard();
    RequestRedraw();
}

void TQueryDlg::resizeEvent(QResizeEvent* event)
{
    FormDialog::resizeEvent(event);
    FormResize();
}

void TQueryDlg::changeEvent(QEvent* event)
{
    FormDialog::changeEvent(event);
    // FormActivate runs only when the dialog gains activation, not when it loses it.
    if (event->type() == QEvent::ActivationChange && isActiveWindow())
        FormActivate();
}

void OfferForNaming(const IdRecord& record)
{
    // This acts only with the screen keyboard set up; IdShownBuffer is set even when there is no
    // dialog.
    if (!SetupParameters.ScreenKeyboard)
        return;
    IdShownBuffer = record;
    if (!QueryDlg)
        return;
    // A shown object is stored first, as its OK button does.
    if (QueryDlg->isVisible())
        QueryDlg->OKBtnClick();
    // These are cleared so that FormShow shows the whole object, not a sample, waypoint or track
    // point.
    QueryDlg->TrackSample = -1;
    QueryDlg->SelectedWaypoint = -1;
    QueryDlg->SelectedTrackPoint = -1;
    QueryDlg->show();
}
