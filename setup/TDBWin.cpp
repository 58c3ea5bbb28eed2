/*
 * Shows the set-up program's chart database window: the installed databases, a list of media to
 * choose from, what the chosen medium holds and the operations that fit it. Choosing a medium
 * reads it on a worker behind the wait window, and IdentifyCdDatabase records the finding in the
 * main window's SetupState. Refresh then sets every text again and shows only the options that the
 * medium state allows. The execute button runs the checked visible option, reports its result with
 * the skipped files and cell warnings, compares the medium again and refreshes. The window hides
 * itself for each wait, so returningFromWait_ keeps the return from resetting the medium.
 */
#include "setup/TDBWin.h"

#include "setup/DatabaseOperations.h"
#include "setup/TMainWindow.h"
#include "setup/TWaitWin.h"

#include "platform/system/FileDialog.h"
#include "platform/system/MessageBox.h"
#include "platform/system/TextCodec.h"

#include <QComboBox>
#include <QFrame>
#include <QGridLayout>
#include <QLabel>
#include <QPushButton>
#include <QRadioButton>
#include <QShowEvent>

#include <algorithm>
#include <cstdlib>
#include <pwd.h>
#include <utility>
#include <unistd.h>

// Set by the constructor; the destructor clears it only while it still points at that window.
TDBWin* DBWin = nullptr;

namespace {

// The texts this window adds to the numbered ones of the language file.
constexpr int kChooseFolderText = 63;
constexpr int kSkippedFilesText = 64;
constexpr int kReadingMediumHeader = 65;
constexpr int kReadingMediumText = 66;
constexpr int kCellWarningsText = 67;
// Longer lists in the window and in messages are cut to this many lines, followed by "...".
constexpr size_t kListLinesShown = 20;

// After a blank line, the text of number heading and the first lines, one a line; empty without
// lines.
std::string ListText(const SetupState& s, int heading, const std::vector<std::string>& lines)
{
    // For example, 25 lines give a blank line, the heading, the first 20 lines and "...".
    if (lines.empty())
        return {};
    std::string text = "\n\n" + s.Text(heading);
    for (size_t i = 0; i < lines.size() && i < kListLinesShown; ++i)
        text += "\n" + lines[i];
    if (lines.size() > kListLinesShown)
        text += "\n...";
    return text;
}

std::string UserName()
{
    // The name comes from the password database, then from USER, and is empty when neither gives
    // one.
    if (const passwd* entry = getpwuid(getuid()))
        return entry->pw_name;
    const char* name = std::getenv("USER");
    return name ? name : "";
}

std::vector<std::filesystem::path> SubFolders(const std::filesystem::path& folder)
{
    std::vector<std::filesystem::path> folders;
    std::error_code error;
    // A folder that cannot be read gives no subfolders; the rest are returned in sorted order.
    for (const auto& entry : std::filesystem::directory_iterator(folder, error))
        if (entry.is_directory(error))
            folders.push_back(entry.path());
    std::sort(folders.begin(), folders.end());
    return folders;
}

// The state's texts are Windows-1252 and are converted before Qt shows them.
QString Text(const SetupState& state, int n) { return platform::FromCp1252(state.Text(n)); }

}  // namespace

std::vector<std::filesystem::path> MountedMedia(const std::vector<std::filesystem::path>& roots)
{
    // Each subfolder of each root is a medium, except the one named after the user, whose own
    // subfolders are listed in its place. For example, a root holding A and the user's folder with
    // B and C gives A, B, C.
    const std::string user = UserName();
    std::vector<std::filesystem::path> media;
    for (const std::filesystem::path& root : roots)
        for (const std::filesystem::path& folder : SubFolders(root)) {
            if (!user.empty() && folder.filename() == user) {
                const std::vector<std::filesystem::path> mounted = SubFolders(folder);
                media.insert(media.end(), mounted.begin(), mounted.end());
            } else {
                media.push_back(folder);
            }
        }
    return media;
}

TDBWin::TDBWin(QWidget* owner) : QWidget(owner)
{
    DBWin = this;
    setObjectName(QStringLiteral("DBWin"));
    // Every control is parented to the window, so Qt deletes them with it.
    const auto label = [this](const char* name, bool wrap = false) {
        auto* made = new QLabel(this);
        made->setObjectName(QString::fromLatin1(name));
        made->setWordWrap(wrap);
        return made;
    };
    const auto option = [this](const char* name) {
        auto* made = new QRadioButton(this);
        made->setObjectName(QString::fromLatin1(name));
        return made;
    };
    // Entry 0 opens a folder chooser; each later entry holds a medium's path as its data.
    DriveSelect = new QComboBox(this);
    DriveSelect->setObjectName(QStringLiteral("DriveSelect"));
    DriveSelect->setMinimumWidth(260);
    lblHeading = label("lblHeading");
    QFont bold = lblHeading->font();
    bold.setBold(true);
    lblHeading->setFont(bold);
    lblStatusCaption = label("lblStatusCaption");
    InstalledMaps = label("InstalledMaps", true);
    lblMediumHeading = label("lblMediumHeading");
    lblMediumHeading->setFont(bold);
    lblMediumExplanation = label("lblMediumExplanation", true);
    lblMediumHeader = label("lblMediumHeader");
    lblMediumHeader->setFont(bold);
    lblMediumStatus = label("lblMediumStatus", true);
    imgValid = label("imgValid");
    imgError = label("imgError");
    lblOptions = label("lblOptions");
    rbInstall = option("rbInstall");
    lblInstall = label("lblInstall", true);
    rbUpdate = option("rbUpdate");
    lblUpdate = label("lblUpdate", true);
    rbSetDefault = option("rbSetDefault");
    lblSetDefault = label("lblSetDefault", true);
    rbRemove = option("rbRemove");
    lblRemove = label("lblRemove", true);
    divider = new QFrame(this);
    divider->setFrameShape(QFrame::HLine);
    btnDBExecute = new QPushButton(this);
    btnDBExecute->setObjectName(QStringLiteral("btnDBExecute"));
    btnReturn = new QPushButton(this);
    btnReturn->setObjectName(QStringLiteral("btnReturn"));

    auto* layout = new QGridLayout(this);
    int row = 0;
    layout->addWidget(lblHeading, row++, 0, 1, 3);
    layout->addWidget(lblStatusCaption, row, 0, Qt::AlignTop);
    layout->addWidget(InstalledMaps, row++, 1, 1, 2);
    layout->addWidget(lblMediumHeading, row++, 0, 1, 3);
    layout->addWidget(lblMediumExplanation, row, 0, 1, 2);
    layout->addWidget(DriveSelect, row++, 2);
    // The two pictures share one cell; Refresh shows imgValid only for a found database and
    // imgError only for kMediumNoDatabase.
    layout->addWidget(imgValid, row, 0, 2, 1, Qt::AlignTop);
    layout->addWidget(imgError, row, 0, 2, 1, Qt::AlignTop);
    layout->addWidget(lblMediumHeader, row++, 1, 1, 2);
    layout->addWidget(lblMediumStatus, row++, 1, 1, 2);
    layout->addWidget(divider, row++, 0, 1, 3);
    layout->addWidget(lblOptions, row++, 0, 1, 3);
    for (const auto& [button, text] : {std::pair{rbInstall, lblInstall}, std::pair{rbUpdate, lblUpdate},
                                       std::pair{rbSetDefault, lblSetDefault}, std::pair{rbRemove, lblRemove}}) {
        layout->addWidget(button, row, 0, 1, 1);
        layout->addWidget(text, row++, 1, 1, 2);
    }
    layout->setRowStretch(row++, 1);
    layout->addWidget(btnDBExecute, row, 1, Qt::AlignRight);
    layout->addWidget(btnReturn, row, 2);
    layout->setColumnStretch(1, 1);
    resize(720, 520);
    setWindowTitle(QString::fromLatin1(kSetupTitle));

    // activated fires only on a user's choice, so FormShow's setCurrentIndex does not read a
    // medium.
    connect(DriveSelect, &QComboBox::activated, this, [this] { DriveSelectChange(); });
    connect(btnDBExecute, &QPushButton::clicked, this, [this] { btnDBExecuteClick(); });
    connect(btnReturn, &QPushButton::clicked, this, [this] { btnReturnClick(); });
}

TDBWin::~TDBWin()
{
    if (DBWin == this)
        DBWin = nullptr;
}

// Null without a main window; every handler except ReportResult checks for it.
SetupState* TDBWin::state() const { return MainWindow ? MainWindow->state() : nullptr; }

void TDBWin::showEvent(QShowEvent* event)
{
    QWidget::showEvent(event);
    // Only when the window is shown, not when the window system restores it from minimised.
    if (!event->spontaneous())
        FormShow();
}

void TDBWin::FillDriveSelect()
{
    DriveSelect->clear();
    const SetupState* setup = state();
    DriveSelect->addItem(setup ? Text(*setup, kChooseFolderText) : QString());
    for (const std::filesystem::path& medium : MountedMedia(mediaRoots))
        DriveSelect->addItem(QString::fromStdString(medium.string()), QString::fromStdString(medium.string()));
}

void TDBWin::FormShow()
{
    SetupState* setup = state();
    // The flag is cleared here, and a show that returns from the wait window keeps the medium
    // state DriveSelectChange has just set.
    if (!setup || std::exchange(returningFromWait_, false))
        return;
    FillDriveSelect();
    // Selecting by program runs no change handler: the medium is read when the user chooses it.
    DriveSelect->setCurrentIndex(DriveSelect->count() >= 2 ? 1 : -1);
    // Until a medium is chosen no options or pictures show.
    setup->mediumState = kMediumNotRead;
    Refresh();
}

void TDBWin::DriveSelectChange()
{
    SetupState* setup = state();
    const int index = DriveSelect->currentIndex();
    if (!setup || index < 0)
        return;
    std::filesystem::path path;
    // The folder chooser starts at the last medium, or at the set-up folder before any; cancelling
    // changes nothing.
    if (index == 0) {
        platform::FileDialogRequest request;
        request.owner = this;
        request.kind = platform::FileDialogKind::Folder;
        request.folder = setup->mediumPath.empty() ? setup->setupFolder : setup->mediumPath;
        const platform::FileDialogAnswer chosen = platform::ShowFileDialog(request);
        if (!chosen)
            return;
        path = *chosen;
    } else {
        path = DriveSelect->itemData(index).toString().toStdString();
    }
    // Reading the medium takes as long as reading each of its cells: it runs behind the wait
    // window, and closing that window leaves the medium not read.
    const chartengine::DatabaseManager* manager = setup->manager.get();
    MediumFinding found;
    const bool read = RunBehindWaitWindow(
        Text(*setup, kReadingMediumHeader), Text(*setup, kReadingMediumText) + " " + QString::fromStdString(path.string()),
        [&](const std::atomic<bool>& stop) { found = FindMediumDatabase(manager, path, stop); }, true);
    // Closing the wait window discards any partial finding and keeps the path, so the next folder
    // chooser starts there. IdentifyCdDatabase then gives kMediumNoDatabase, which the next step
    // replaces with kMediumNotRead, so no error is shown.
    if (!read) {
        found = MediumFinding{};
        found.path = path;
    }
    IdentifyCdDatabase(*setup, found);
    if (!read)
        setup->mediumState = kMediumNotRead;
    Refresh();
}

bool TDBWin::RunBehindWaitWindow(const QString& header, const QString& text,
                                 const std::function<void(const std::atomic<bool>& stop)>& work, bool stoppable)
{
    // The wait window shows before this one hides, so one window stays on screen, and it gets a
    // close button only when stoppable. The function returns RunBehind's answer; DriveSelectChange
    // takes false as the window having been closed early.
    WaitWin->lblHeader->setText(header);
    WaitWin->lblText->setText(text);
    WaitWin->setWindowFlag(Qt::WindowCloseButtonHint, stoppable);
    WaitWin->show();
    hide();
    const bool done = WaitWin->RunBehind(work);
    // Set before show(), whose showEvent calls FormShow, so that FormShow skips its reset.
    returningFromWait_ = true;
    show();
    WaitWin->hide();
    return done;
}

void TDBWin::Refresh()
{
    const SetupState* setup = state();
    if (!setup)
        return;
    const SetupState& s = *setup;
    // All texts are set again from the state on every refresh.
    lblHeading->setText(Text(s, 20));
    lblStatusCaption->setText(Text(s, 21));
    lblMediumHeading->setText(Text(s, 22));
    lblMediumExplanation->setText(Text(s, 23));
    lblOptions->setText(Text(s, 24));
    rbInstall->setText(Text(s, 25));
    lblInstall->setText(Text(s, 26));
    rbUpdate->setText(Text(s, 27));
    lblUpdate->setText(Text(s, 28));
    rbSetDefault->setText(Text(s, 29));
    lblSetDefault->setText(Text(s, 30));
    rbRemove->setText(Text(s, 31));
    lblRemove->setText(Text(s, 32));
    btnDBExecute->setText(Text(s, 9));
    btnReturn->setText(Text(s, 11));
    if (DriveSelect->count() > 0)
        DriveSelect->setItemText(0, Text(s, kChooseFolderText));
    // Everything optional is hidden first; the switch below shows what fits the medium state.
    for (QWidget* control : std::initializer_list<QWidget*>{rbInstall, lblInstall, rbUpdate, lblUpdate, rbSetDefault,
                                                           lblSetDefault, rbRemove, lblRemove, imgValid, imgError,
                                                           lblOptions, btnDBExecute, divider})
        control->hide();

    std::string installed;
    if (s.installed.empty()) {
        // For example, the list reads "name(version,default text)   " for each database, with the
        // default text only on the current one.
        installed = s.Text(33);
    } else {
        installed = s.Text(34) + "   ";
        for (const InstalledDatabase& entry : s.installed) {
            installed += entry.name + "(" + std::to_string(entry.version);
            if (entry.isDefault)
                installed += "," + s.Text(35);
            installed += ")   ";
        }
    }
    InstalledMaps->setText(platform::FromCp1252(installed));

    // The options share the window as parent and are exclusive, so the option offered last ends
    // checked: for kMediumNewer that is Update.
    const auto offer = [](QRadioButton* button, QLabel* text) {
        button->show();
        text->show();
        button->setChecked(true);
    };
    // The index is bounds-checked against the list; set-default is not offered for the database
    // that is already the default.
    const bool mediumIsDefault = s.mediumIndex >= 0 && s.mediumIndex < static_cast<int32_t>(s.installed.size()) &&
                                 s.installed[s.mediumIndex].isDefault;
    lblMediumHeader->clear();
    lblMediumStatus->clear();
    switch (s.mediumState) {
    case kMediumNotInstalled:
        offer(rbInstall, lblInstall);
        lblMediumStatus->setText(Text(s, 38));
        break;
    case kMediumSameVersion:
    case kMediumOlder:
        offer(rbRemove, lblRemove);
        if (!mediumIsDefault)
            offer(rbSetDefault, lblSetDefault);
        lblMediumStatus->setText(Text(s, s.mediumState == kMediumSameVersion ? 40 : 39));
        break;
    case kMediumNewer:
        offer(rbRemove, lblRemove);
        if (!mediumIsDefault)
            offer(rbSetDefault, lblSetDefault);
        offer(rbUpdate, lblUpdate);
        lblMediumStatus->setText(Text(s, 41));
        break;
    case kMediumNoDatabase:
        lblMediumHeader->setText(Text(s, 36));
        lblMediumStatus->setText(platform::FromCp1252(s.Text(37) + ListText(s, kSkippedFilesText, s.mediumSkippedFiles)));
        imgError->setPixmap(SetupPicture(s, "Error.png"));
        imgError->show();
        break;
    default:
        break;
    }
    // Positive states mean the medium holds a database, so the valid picture, the options, the
    // execute button and the database header appear.
    if (s.mediumState > 0) {
        imgValid->setPixmap(SetupPicture(s, "Valid.png"));
        imgValid->show();
        lblOptions->show();
        btnDBExecute->show();
        divider->show();
        lblMediumHeader->setText(platform::FromCp1252(s.Text(42) + s.mediumDatabaseName + "(" +
                                                      std::to_string(s.mediumDatabaseVersion) + ")"));
    }
}

// Callers check state() first. A failure's text comes from the pair whose first number is the
// result, or else from the first pair, which each caller gives for result 1.
void TDBWin::ReportResult(int result, int successText, const std::vector<std::pair<int, int>>& errorTexts)
{
    SetupState& s = *state();
    platform::MessageBoxRequest request;
    request.owner = this;
    if (result == 0) {
        request.caption = s.Text(48);
        request.text = s.Text(successText);
        request.icon = platform::MsgIcon::Information;
    } else {
        request.caption = s.Text(45);
        request.icon = platform::MsgIcon::Exclamation;
        const auto found = std::find_if(errorTexts.begin(), errorTexts.end(),
                                        [&](const auto& entry) { return entry.first == result; });
        request.text = s.Text(found != errorTexts.end() ? found->second : errorTexts.front().second);
    }
    request.text += ListText(s, kSkippedFilesText, s.skippedFiles) + ListText(s, kCellWarningsText, s.cellWarnings);
    platform::ShowMessageBox(request);
}

void TDBWin::btnDBExecuteClick()
{
    SetupState* setup = state();
    if (!setup)
        return;
    SetupState& s = *setup;
    // Cleared so the message lists only what this operation reports; set-default and remove do not
    // fill them, so they show none.
    s.skippedFiles.clear();
    s.cellWarnings.clear();
    // The operations cannot be stopped; afterwards the window is moved to where the wait window
    // stood.
    const auto runBehindWaitWindow = [&](int header, int text, int (*operation)(SetupState&)) {
        int result = 1;
        RunBehindWaitWindow(Text(s, header), platform::FromCp1252(s.Text(text) + " " + s.mediumDatabaseName),
                            [&](const std::atomic<bool>&) { result = operation(s); }, false);
        move(WaitWin->pos());
        return result;
    };
    const auto confirmed = [&](int question) {
        platform::MessageBoxRequest request;
        request.owner = this;
        request.caption = s.Text(50);
        request.text = s.Text(question);
        request.icon = platform::MsgIcon::Question;
        request.buttons = platform::MsgButtons::YesNo;
        return platform::ShowMessageBox(request) == platform::MsgAnswer::Yes;
    };
    // A hidden option can still be checked from an earlier refresh, so only visible ones count.
    if (!rbInstall->isHidden() && rbInstall->isChecked()) {
        const int result = runBehindWaitWindow(44, 43, InstallDatabase);
        ReportResult(result, 49, {{1, 47}, {2, 46}, {3, 104}, {4, 105}, {5, 106}, {6, 107}, {7, 108}});
    } else if (!rbUpdate->isHidden() && rbUpdate->isChecked()) {
        if (!confirmed(51))
            return;
        const int result = runBehindWaitWindow(53, 52, UpdateDatabase);
        ReportResult(result, 57, {{1, 56}, {2, 55}, {3, 99}, {4, 100}, {5, 101}, {6, 102}, {7, 103}});
    } else if (!rbSetDefault->isHidden() && rbSetDefault->isChecked()) {
        // Set-default and remove run directly, without the wait window.
        ReportResult(SetDefaultDatabase(s, s.mediumIndex), 59, {{1, 58}, {4, 109}, {7, 110}});
    } else if (!rbRemove->isHidden() && rbRemove->isChecked()) {
        if (!confirmed(60))
            return;
        ReportResult(RemoveDatabase(s, s.mediumIndex), 62, {{1, 61}, {4, 111}, {6, 112}, {7, 113}});
    } else {
        // With no visible option checked nothing runs and nothing is refreshed.
        return;
    }
    // The installed list changed: the medium is compared with it again.
    CompareMediumDatabase(s);
    Refresh();
}

void TDBWin::btnReturnClick()
{
    // The main window reappears where this window stood.
    if (MainWindow) {
        MainWindow->move(pos());
        MainWindow->show();
    }
    hide();
}
