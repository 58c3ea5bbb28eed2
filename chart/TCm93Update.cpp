/*
 * Runs the CM93 update dialog and routes the events of its updates panel. A database change looks
 * up the engine's geo database and hands it to the panel. Notices and results become message boxes
 * or the chart's "update finished" message. Out-of-sequence or remark progress asks the user
 * through UpdateMsgDlg. A frame request highlights that cell on the main view and raises
 * UpdateFrameShown. TakeUpdateFrame later consumes that flag to adopt the main view's scale, and
 * hideEvent removes the highlight it left.
 */
#include "chart/TCm93Update.h"

#include "chart/ChartHooks.h"
#include "chart/ChartLevels.h"
#include "chart/ChartWindow.h"
#include "chart/MapManager.h"
#include "chart/MapView.h"
#include "chart/TUpdateMsgDlg.h"
#include "platform/chartengine/Guid.h"
#include "platform/system/MessageBox.h"
#include "platform/system/ModeBackground.h"

#include <QLabel>
#include <QPushButton>
#include <QVBoxLayout>

namespace {

const QColor Teal(0x00, 0x80, 0x80);
constexpr char UpdateCaption[] = "CMap Update";
constexpr int32_t UpdateFinishedMessage = 7;  // "C-Map" 7

// Nothing is shown when the chart's message hook is unbound.
void ShowUpdateFinished()
{
    if (ChartHook.showMapMessage)
        ChartHook.showMapMessage(UpdateFinishedMessage, MapMessageExclamation);
}

}  // namespace

TCm93Update::TCm93Update(QWidget* owner)
    : QDialog(owner, Qt::Tool | Qt::CustomizeWindowHint | Qt::WindowTitleHint | Qt::WindowStaysOnTopHint)
{
    setObjectName("Cm93Update");
    setWindowTitle(QStringLiteral("C-Map CM93/3 update"));
    SetModeBackground(this, Teal);
    Panel1 = new QWidget(this);
    Panel1->setObjectName("Panel1");
    UpdatesPanelAX1 = new chartengine::UpdatesPanel(Panel1);
    UpdatesPanelAX1->setObjectName("UpdatesPanelAX1");
    auto* panelLayout = new QVBoxLayout(Panel1);
    panelLayout->setContentsMargins(0, 0, 0, 0);
    panelLayout->addWidget(UpdatesPanelAX1);
    btnOK = new QPushButton(QStringLiteral("OK"), this);
    btnOK->setObjectName("btnOK");
    auto* layout = new QVBoxLayout(this);
    layout->addWidget(Panel1, 1);
    layout->addWidget(btnOK, 0, Qt::AlignHCenter);
    resize(640, 200);
    connect(btnOK, &QPushButton::clicked, this, [this] { btnOKClick(); });
    UpdatesPanelAX1->databaseChanged = [this](const std::string& name) { UpdatesPanelAX1DatabaseChanged(name); };
    UpdatesPanelAX1->notify = [this](int32_t code, const chartengine::UpdateNotice& information) {
        UpdatesPanelAX1Notify(code, information);
    };
    UpdatesPanelAX1->s57Updates = [this](int32_t result) { UpdatesPanelAX1S57Updates(result); };
    UpdatesPanelAX1->s57UpdatesProgress = [this](int32_t kind, int32_t* answer, const std::string& text) {
        UpdatesPanelAX1S57UpdatesProgress(kind, answer, text);
    };
    UpdatesPanelAX1->goToFrame = [this](const std::string& frame) { UpdatesPanelAX1GoToFrame(frame); };
}

void TCm93Update::showEvent(QShowEvent* event)
{
    FormShow();
    QDialog::showEvent(event);
}

// The highlighted frame covers the whole cell: it goes with the window, unless the chart has
// highlighted another object since.
void TCm93Update::hideEvent(QHideEvent* event)
{
    // The frame's text identifier is turned into a GUID to compare with the main view's selection.
    // ShowObject with an empty identifier and 0 clears the selection, and the overlay redraw flag
    // makes the chart repaint without it.
    if (!highlightedFrame.empty() && MainMapView &&
        chartengine::GuidFromText(highlightedFrame) == MainMapView->selectedObject) {
        MainMapView->ShowObject("", 0);
        if (chart)
            chart->OverlayRedrawRequest = 1;
    }
    // This is cleared in every case, so a later hide never clears a selection this dialog did not
    // make.
    highlightedFrame.clear();
    QDialog::hideEvent(event);
}

// Along the bottom of the main window, as wide as the chart.
void TCm93Update::FormShow()
{
    // The width comes from the chart's CM93 control. Subtracting the dialog's outer frame height,
    // title bar included, from the main window's bottom aligns the two bottom edges. Without a
    // chart or that control, the dialog keeps its place and size.
    if (chart && chart->controls.CM93) {
        const QWidget* box = chart->controls.CM93;
        const QRect main = box->window()->geometry();
        resize(box->width(), height());
        move(main.left(), main.top() + main.height() - frameGeometry().height());
    }
    // This is reset so that TakeUpdateFrame does not adopt a scale for a frame shown before this
    // showing.
    UpdateFrameShown = 0;
    if (ChartEngine)
        if (const auto folder = ChartEngine->EngineFolder())
            UpdatesPanelAX1->SetEngineFolder(*folder);
}

void TCm93Update::btnOKClick()
{
    UpdateFrameShown = 0;
    close();
}

// A database the engine has not open is not handed over: the panel then applies nothing.
void TCm93Update::UpdatesPanelAX1DatabaseChanged(const std::string& name)
{
    if (!ChartEngine || !UpdatesPanelAX1)
        return;
    databaseName = name;
    // The pointer starts null, so a lookup that sets nothing hands the panel a null database.
    chartengine::GeoDatabase* database = nullptr;
    ChartEngine->FindGeoDatabase(name, &database, nullptr);
    UpdatesPanelAX1->SetGeoDatabase(database);
}

void TCm93Update::UpdatesPanelAX1Notify(int32_t code, const chartengine::UpdateNotice& information)
{
    // Only the done code and remark-kind information notices show anything; an empty remark shows
    // as "No Remark".
    if (code == chartengine::kUpdateNotifyDone)
        ShowUpdateFinished();
    else if (code == chartengine::kUpdateNotifyInformation && information.kind == chartengine::kUpdateNoticeRemark)
        platform::ShowMessageBox(
            {this, information.remark.empty() ? "No Remark" : information.remark, UpdateCaption});
}

void TCm93Update::UpdatesPanelAX1S57Updates(int32_t result)
{
    // A stopped run shows nothing. A failure appears in a task-modal, topmost box with the
    // engine's status text. Any other result counts as finished.
    if (result == chartengine::kUpdatesStopped)
        return;
    if (chartengine::Failed(result)) {
        platform::MessageBoxRequest box{this, chartengine::StatusText(result), UpdateCaption,
                                        platform::MsgIcon::Exclamation};
        box.taskModal = true;
        box.topMost = true;
        platform::ShowMessageBox(box);
        return;
    }
    ShowUpdateFinished();
}

void TCm93Update::UpdatesPanelAX1S57UpdatesProgress(int32_t kind, int32_t* answer, const std::string& text)
{
    // The answer is left untouched unless the kind asks the user, there is text, an answer slot
    // exists and the message dialog exists.
    if ((kind != chartengine::kUpdateProgressOutOfSequence && kind != chartengine::kUpdateNoticeRemark) ||
        text.empty() || !answer || !UpdateMsgDlg)
        return;
    UpdateMsgDlg->txInfo->setText(QString::fromStdString(text));
    // exec blocks until the dialog closes. Accepted continues, Rejected skips, and any other
    // result code stops the updates.
    const int result = UpdateMsgDlg->exec();
    *answer = result == QDialog::Accepted ? chartengine::kUpdateContinue
              : result == QDialog::Rejected ? chartengine::kUpdateSkip
                                            : chartengine::kUpdateStop;
}

void TCm93Update::UpdatesPanelAX1GoToFrame(const std::string& frameIdentifier)
{
    // The frame is remembered only when the main view actually showed it. The redraw and the flag
    // follow in any case.
    if (MainMapView && MainMapView->state == 1 && MainMapView->ShowObject(frameIdentifier, 1))
        highlightedFrame = frameIdentifier;
    if (chart)
        chart->chartRedrawRequest = true;
    UpdateFrameShown = 1;
}

void TakeUpdateFrame(ChartWindow& chart)
{
    // The flag is cleared first, so one frame request adopts the scale once. The main view's scale
    // becomes both arguments of UpdateScaleButtons and sets the chart level.
    if (!Cm93Update || !Cm93Update->UpdateFrameShown || !MainMapView)
        return;
    Cm93Update->UpdateFrameShown = 0;
    const int32_t scale = MainMapView->scale;
    chart.mainScale = scale;
    UpdateScaleButtons(chart, scale, scale);
    chart.chartLevel = LevelShowing(scale);
}
