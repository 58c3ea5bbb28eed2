/*
 * Drives the Data page. The radio groups and scope buttons write DataChoice, DataScope,
 * DataSetsShown and DataSetsExchanged into SetupParameters, and SyncDataTab then works out which
 * kinds, scope buttons and date field can be used. The data-set buttons choose the database opened
 * through SelectUserDatabase. Execute may take two presses when an area is wanted: the first only
 * asks for the area, and the second collects the password and file and hands them to
 * TransferUserData through the shared TransferFile, TransferPassword and TransferFromTime.
 * ConnectDataPage wires each control to its handler.
 */
#include "app/panels/DataPage.h"

#include "app/logs/DataSets.h"
#include "app/panels/FilesPanel.h"
#include "app/panels/TDlgFileEdit.h"
#include "app/window/ControlBehaviour.h"
#include "app/window/EditingState.h"
#include "app/window/TForm1.h"
#include "app/window/TickState.h"
#include "frame/DateConversion.h"
#include "frame/PickerDate.h"
#include "frame/SetupParameters.h"
#include "frame/SharedTables.h"
#include "platform/system/FileDialog.h"
#include "platform/system/MessageBox.h"
#include "platform/system/TextQuery.h"
#include "userdata/RouteTable.h"
#include "userdata/SeabedExport.h"
#include "userdata/SeabedTiles.h"
#include "userdata/TransferUserData.h"

#include <QApplication>
#include <QCheckBox>
#include <QCursor>
#include <QDateEdit>
#include <QGroupBox>
#include <QListWidget>
#include <QPushButton>
#include <QRadioButton>
#include <QToolButton>

#include <algorithm>
#include <array>
#include <filesystem>
#include <memory>

namespace {

// DataChoice values are the item indexes of rgDataData, and DataKind values are the rows of
// cklDataCopy; the Scope bits are ORed into DataScope.
enum DataChoice : int32_t { DataCopyOut = 0, DataCopyIn = 1, DataDelete = 2 };
enum DataKind : int { KindRoutes = 0, KindTracks = 1, KindSymbols = 2, KindLines = 3, KindDepths = 4 };
constexpr int32_t ScopeAll = 1;
constexpr int32_t ScopeShown = 2;
constexpr int32_t ScopeArea = 4;
// Index into MessageTexts of the question asked before an area is marked.
constexpr int AreaQuestionText = 27;

// Element i is data set i, so the order fixes the bit 1 << i used for it in DataSetsShown and
// DataSetsExchanged.
std::array<QRadioButton*, 6> DataSetButtons(TForm1& f)
{
    return {f.ckDbA, f.ckDbB, f.ckDbC, f.ckDbD, f.ckDbE, f.ckDbF};
}

std::array<QCheckBox*, 6> DrawnTooBoxes(TForm1& f)
{
    return {f.ckDbxA, f.ckDbxB, f.ckDbxC, f.ckDbxD, f.ckDbxE, f.ckDbxF};
}

bool KindChecked(const TForm1& f, int kind)
{
    return f.cklDataCopy->item(kind)->checkState() == Qt::Checked;
}

// A row counts as usable only while it carries ItemIsEnabled; SyncDataTab unchecks rows that lose
// it.
bool KindEnabled(const TForm1& f, int kind)
{
    return f.cklDataCopy->item(kind)->flags().testFlag(Qt::ItemIsEnabled);
}

void EnableKind(TForm1& f, int kind, bool enabled)
{
    QListWidgetItem* item = f.cklDataCopy->item(kind);
    // Only the enabled flag is toggled; the row's other flags, including its checkability, are
    // kept.
    item->setFlags(enabled ? item->flags() | Qt::ItemIsEnabled : item->flags() & ~Qt::ItemIsEnabled);
}

// Set 0..5 maps to one bit, e.g. set 2 gives bit 4; the bit follows the box, and the redraw
// countdown starts at 3 ticks.
void ckDbxClick(TForm1& f, int set)
{
    const int32_t bit = 1 << set;
    if (DrawnTooBoxes(f)[size_t(set)]->isChecked())
        SetupParameters.DataSetsExchanged |= bit;
    else
        SetupParameters.DataSetsExchanged &= ~bit;
    Countdowns.chartRedraw = 3;
}

}  // namespace

// A pending area selection is dropped and the group is forced back to copy in whatever was
// clicked. Copy in then unchecks the area box, delete checks it, and copy out leaves it alone.
void rgDataDataClick(TForm1& f)
{
    if (DataAreaSelection) {
        DataAreaSelection = false;
        SetRadioGroupItem(f.rgDataData, DataCopyIn);
    }
    const int choice = RadioGroupItem(f.rgDataData);
    SetupParameters.DataChoice = choice;
    if (choice == DataCopyIn)
        f.ckDataArea->setChecked(false);
    else if (choice == DataDelete)
        f.ckDataArea->setChecked(true);
    SyncDataTab(f);
}

void LeaveDataDelete(TForm1& f)
{
    // Acts when delete is either stored or shown, so the stored choice and the group cannot stay
    // apart.
    if (SetupParameters.DataChoice != DataDelete && RadioGroupItem(f.rgDataData) != DataDelete)
        return;
    SetRadioGroupItem(f.rgDataData, DataCopyIn);
    // Running the click handler makes DataChoice, the area box and the page follow, as a real
    // click would.
    rgDataDataClick(f);
}

namespace {

void rbDataAllClick(TForm1& f)
{
    // Each checked control adds its bit, e.g. area box checked with All selected gives 4 | 1 = 5.
    SetupParameters.DataScope = (f.ckDataArea->isChecked() ? ScopeArea : 0) |
                                (f.rbDataShown->isChecked() ? ScopeShown : 0) |
                                (f.rbDataAll->isChecked() ? ScopeAll : 0);
    SyncDataTab(f);
}

// The limited area is marked on the chart after this question; "Execute" is pressed again then.
void AskForArea(TForm1& f)
{
    QCursor::setPos(f.CM93->mapToGlobal(QPoint(30, 55)));
    platform::MessageBoxRequest question;
    question.owner = &f;
    question.text = MessageTexts[AreaQuestionText];
    question.caption = "Area";
    question.icon = platform::MsgIcon::Exclamation;
    question.buttons = platform::MsgButtons::OkCancel;
    question.systemModal = true;
    question.topMost = true;
    if (platform::ShowMessageBox(question) == platform::MsgAnswer::Ok)
        DataAreaSelection = true;
}

// The archive's password; none when the question is cancelled or answered with nothing, and
// then the box is unchecked.
std::string AskForPassword(TForm1& f)
{
    platform::TextQueryRequest question;
    question.owner = &f;
    question.caption = "Password";
    question.prompt = "Enter password!";
    question.hidden = true;
    const platform::TextQueryAnswer answer = platform::ShowTextQuery(question);
    // A cancelled query has no value; an empty answer is treated the same way.
    if (!answer || answer->empty()) {
        f.ckDataPass->setChecked(false);
        return {};
    }
    return *answer;
}

platform::FileDialogAnswer ChooseTransferFile(TForm1& f, int32_t choice)
{
    platform::FileDialogRequest request;
    request.owner = &f;
    request.folder = DataPaths[DataPathData];
    // Copy in opens a .zip archive or a .lst import list; copy out saves a .zip.
    if (choice == DataCopyIn) {
        request.kind = platform::FileDialogKind::Open;
        request.filter = "Varnik data|*.zip|Import data|*.lst";
        return platform::ShowFileDialog(request);
    }
    request.kind = platform::FileDialogKind::Save;
    request.filter = "Varnik data|*.zip";
    request.confirmReplace = false;  // the backup asks itself before it replaces an archive
    platform::FileDialogAnswer answer = platform::ShowFileDialog(request);
    // The suffix is added when ".zip" occurs nowhere in the path, e.g. "trip" becomes "trip.zip";
    // "trip.zip.old" is left as it is.
    if (answer && answer->string().find(".zip") == std::string::npos)
        *answer += ".zip";
    return answer;
}

}  // namespace

// A data-set button: the checked one becomes the data set in use and its database is opened;
// the other sets may be drawn as well.
void TForm1::ckDbAClick()
{
    const std::array<QRadioButton*, 6> dataSets = DataSetButtons(*this);
    const std::array<QCheckBox*, 6> drawnToo = DrawnTooBoxes(*this);
    int32_t shown = 0;
    // Each drawn-too box is cleared, and the box of the checked set is disabled, since that set is
    // drawn anyway.
    for (size_t i = 0; i < dataSets.size(); ++i) {
        drawnToo[i]->setChecked(false);
        drawnToo[i]->setEnabled(!dataSets[i]->isChecked());
        // shown ends as the bit of the checked button, e.g. 4 for the third; DataSetInUse's result
        // is used as a 1-based set number.
        if (dataSets[i]->isChecked())
            shown = 1 << i;
    }
    // The held seabed tile goes into the seabed file it was recorded for as the files close.
    const int set = DataSetInUse(shown);
    SetupParameters.DataSetsShown = 1 << (set - 1);
    SelectUserDatabase(set);
    // With a 2D or 3D view shown the whole chart is redrawn; otherwise only the overlay is.
    if (Show2DBtn->isChecked() || Show3DBtn->isChecked())
        chartRedrawRequest = true;
    else
        OverlayRedrawRequest = 1;
    SyncDataTab(*this);
}

void SyncDataTab(TForm1& f)
{
    if (!StartupDone)
        return;
    const int32_t choice = SetupParameters.DataChoice;
    // Copy in always works on everything, so the tool-bar conditions below only restrict copy out
    // and delete.
    const bool allScope = choice == DataCopyIn || f.rbDataAll->isChecked();
    const bool noDepths = !KindChecked(f, KindDepths);
    f.ckDataPass->setEnabled(choice != DataDelete);
    {
        // A route counts as in use while RouteId is set and no object is loaded.
        const bool routeInUse = RouteId != 0 && !ObjectLoaded;
        // Depths and object kinds exclude each other: a checked depth row disables routes, tracks,
        // symbols and lines, and any checked object row disables depths.
        EnableKind(f, KindRoutes, noDepths && (allScope || routeInUse));
        EnableKind(f, KindTracks, noDepths && (allScope || f.TrackBtn->isChecked()));
        EnableKind(f, KindSymbols, noDepths && (allScope || f.SymbolBtn->isChecked()));
        EnableKind(f, KindLines, noDepths && (allScope || f.SymbolBtn->isChecked()));
        bool objectKindChecked = false;
        for (const int kind : {KindRoutes, KindTracks, KindSymbols, KindLines})
            objectKindChecked = objectKindChecked || KindChecked(f, kind);
        EnableKind(f, KindDepths, (allScope || f.Show2DBtn->isChecked()) && !objectKindChecked);
    }
    f.rbDataShown->setEnabled(choice != DataCopyIn);
    f.btnFiles->setEnabled(f.ckDbF->isChecked());
    // The from-date field is hidden for copy in and when depths are chosen.
    f.dtCopyFrom->setVisible(choice != DataCopyIn && noDepths);
    // Keeps one scope radio selected when the other is disabled.
    if (!f.rbDataAll->isEnabled())
        f.rbDataShown->setChecked(true);
    else if (!f.rbDataShown->isEnabled())
        f.rbDataAll->setChecked(true);
    if (choice == DataDelete)
        f.ckDataArea->setChecked(true);
    // Rows are unchecked after the enabling above has read the checks, so a row cleared here
    // re-enables the others only on the next sync.
    for (int kind = KindRoutes; kind <= KindDepths; ++kind)
        if (!KindEnabled(f, kind))
            f.cklDataCopy->item(kind)->setCheckState(Qt::Unchecked);
}

void LockDataSetButtons(TForm1& f)
{
    const bool trackRecording = f.btnTrack->isChecked();
    const bool depthRecording = SetupParameters.DepthSaveChoice > 0;
    for (QRadioButton* button : DataSetButtons(f)) {
        // True for the buttons on the same side of F as the set in use, e.g. with B in use A to E
        // stay free and F is locked.
        const bool sameSeabedFile = (button == f.ckDbF) == f.ckDbF->isChecked();
        button->setEnabled(!trackRecording && (!depthRecording || sameSeabedFile));
    }
}

void btnDataExecuteClick(TForm1& f)
{
    // The first press with the area box checked only asks for the area and returns, and the area
    // is then marked on the chart.
    if (f.ckDataArea->isChecked() && !DataAreaSelection) {
        AskForArea(f);
        return;
    }
    const int32_t choice = SetupParameters.DataChoice;
    // For copies the marked area is used once; for delete it stays marked.
    if (choice != DataDelete)
        DataAreaSelection = false;
    const bool depths = KindChecked(f, KindDepths);
    // Held seabed tiles are stored first whenever depths are among the kinds.
    if (depths)
        StoreHeldSeabedTiles();

    std::string password;
    // Delete never asks for a password; an empty or cancelled answer leaves the transfer
    // unencrypted, as !password.empty() below passes on.
    if (choice != DataDelete && f.ckDataPass->isChecked())
        password = AskForPassword(f);
    std::filesystem::path file;
    if (choice != DataDelete) {
        const platform::FileDialogAnswer answer = ChooseTransferFile(f, choice);
        // A cancelled or empty file choice ends Execute before anything is transferred.
        if (!answer || answer->empty())
            return;
        file = *answer;
        // A copy into set F is added to the file list at once, but the list is saved only after a
        // successful transfer.
        if (choice == DataCopyIn && f.ckDbF->isChecked())
            f.lbFiles->addItem(FileListEntry(file));
    }

    TransferFile = file;
    TransferPassword = password;
    double fromDate = DaysFromDate(f.dtCopyFrom->date());
    // Dates before the Unix epoch are clamped to 0 rather than wrapping in the unsigned field.
    TransferFromTime = static_cast<uint32_t>(std::max(DateToUnixTime(fromDate), 0));
    QApplication::setOverrideCursor(Qt::WaitCursor);
    // The arguments are delete, copy out, password, shown scope and area scope, then the kinds in
    // the order tracks, routes, symbols, lines, depths.
    const bool transferred = TransferUserData(
        choice == DataDelete, choice == DataCopyOut, !password.empty(),
        (SetupParameters.DataScope & ScopeShown) != 0, (SetupParameters.DataScope & ScopeArea) != 0,
        KindChecked(f, KindTracks), KindChecked(f, KindRoutes), KindChecked(f, KindSymbols),
        KindChecked(f, KindLines), depths);
    QApplication::restoreOverrideCursor();
    // The password is cleared from the shared field once the transfer is done.
    TransferPassword.clear();

    // Copy out leaves the data as it was, so only copy in and delete request an overlay repaint.
    if (choice != DataCopyOut)
        f.OverlayRedrawRequest = 1;
    if (transferred && choice == DataCopyIn && f.ckDbF->isChecked())
        SaveFileList(f);
}

void btnDataInfoClick(TForm1& f)
{
    platform::FileDialogRequest request;
    request.owner = &f;
    request.folder = DataPaths[DataPathData];
    request.filter = "Data info files|*.txt";
    const platform::FileDialogAnswer file = platform::ShowFileDialog(request);
    // Nothing opens when the choice is cancelled or no editor dialog exists; EditFilePath is set
    // before the dialog shows.
    if (!file || !DlgFileEdit)
        return;
    EditFilePath = *file;
    DlgFileEdit->resize(735, 250);
    DlgFileEdit->show();
}

void ConnectDataPage(TForm1& form)
{
    TForm1* f = &form;
    // Each handler captures the window; the drawn-too boxes also capture their set index.
    for (QRadioButton* dataSet : DataSetButtons(form))
        ConnectClick(dataSet, [f] { f->ckDbAClick(); });
    const std::array<QCheckBox*, 6> drawnToo = DrawnTooBoxes(form);
    for (size_t set = 0; set < drawnToo.size(); ++set)
        ConnectClick(drawnToo[set], [f, set] { ckDbxClick(*f, int(set)); });
    // Only the direct child radio buttons of rgDataData are wired.
    for (QRadioButton* item : form.rgDataData->findChildren<QRadioButton*>(Qt::FindDirectChildrenOnly))
        ConnectClick(item, [f] { rgDataDataClick(*f); });
    for (QAbstractButton* scope : std::initializer_list<QAbstractButton*>{form.rbDataAll, form.rbDataShown, form.ckDataArea})
        ConnectClick(scope, [f] { rbDataAllClick(*f); });
    ConnectClickCheck(form.cklDataCopy, [f] { SyncDataTab(*f); });
    QObject::connect(form.btnDataExecute, &QPushButton::clicked, f, [f] { btnDataExecuteClick(*f); });
    QObject::connect(form.btnDataInfo, &QPushButton::clicked, f, [f] { btnDataInfoClick(*f); });
}
