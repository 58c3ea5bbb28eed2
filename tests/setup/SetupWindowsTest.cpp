// The set-up program's windows offscreen in a temporary program folder: language file, window
// position, the chart database window's options and results, User.ini, with the recording
// message box answering.

#include "setup/DatabaseOperations.h"

#include "CheckoutPaths.h"
#include "setup/SetupLanguage.h"
#include "setup/TDBWin.h"
#include "setup/TMainWindow.h"
#include "setup/TWaitWin.h"

#include "platform/chartengine/DatabaseManager.h"
#include "platform/system/IniFile.h"
#include "platform/system/MessageBox.h"

#include <QApplication>
#include <QComboBox>
#include <QLabel>
#include <QProgressBar>
#include <QPushButton>
#include <QRadioButton>
#include <QTemporaryDir>
#include <gtest/gtest.h>

#include <cstdlib>
#include <fstream>
#include <memory>

namespace {

// Every chart file used here comes from the "charts" folder of the checkout's fixtures, under its
// path relative to that folder.
std::filesystem::path FixtureChart(const std::string& file)
{
    return checkout::FixturesDir() / "charts" / file;
}

// A program folder: the registry store names its "ChartEngine" when engine is asked for.
class ProgramFolder {
public:
    // The temporary folder member is created before this body runs, so path() already names an
    // existing directory. With engine set, registry.ini points the key path at "ChartEngine". The
    // tests here then expect the install-maps button to be shown; without engine it stays hidden.
    // No "ChartEngine" directory is created.
    explicit ProgramFolder(bool engine)
    {
        // Cleared for every folder, so each test starts without this variable, whatever the
        // environment running the tests holds.
        unsetenv("VARNIK_REGISTRY");
        if (engine)
            std::ofstream(path() / "registry.ini") << "[SOFTWARE\\C-Map\\CM93v3\\Enum]\nKeyPath=ChartEngine\n";
    }
    // Converted from the temporary directory's QString on each call; the folder and all it holds
    // are removed when the ProgramFolder is destroyed.
    std::filesystem::path path() const { return folder_.path().toStdString(); }
    std::filesystem::path engine() const { return path() / "ChartEngine"; }

    // Writes the medium "Chesapeake" with the chart fixtures named into the folder "media";
    // returns the medium's folder.
    std::filesystem::path WriteMedium(std::initializer_list<const char*> files) const
    {
        // The medium always sits at media/Chesapeake. Callers take parent_path() of the result to
        // get the "media" root that the database window searches.
        const auto medium = path() / "media" / "Chesapeake";
        std::filesystem::create_directories(medium);
        for (const char* file : files)
            std::filesystem::copy_file(FixtureChart(file), medium / std::filesystem::path(file).filename());
        return medium;
    }

    // A language file whose texts are "T<number>" in "Test", and a second language.
    void WriteLanguages(const std::string& chosen) const
    {
        // Written in binary so the byte in the Norsk text reaches the file unchanged rather than
        // as UTF-8.
        std::ofstream out(path() / kSetupIniFileName, std::ios::binary);
        // Left is the window's x and Top its y, so this file places the window at QPoint(70, 40).
        out << "[Config]\nTop=40\nLeft=70\nLanguage=" << chosen << "\n[Test]\n";
        for (int n = 0; n < kSetupTextCount; ++n)
            out << n << "=T" << n << "\n";
        out << "[Norsk]\n1=Status\n12=F\xf8rste linje\\nandre linje\n";
    }

private:
    QTemporaryDir folder_;
};

// The three forms as the entry creates them, with message boxes recorded.
struct SetupForms {
    // Members are built in declaration order (boxes, main, database, wait), and the recording
    // service is installed once all forms exist. Every message box raised afterwards is appended
    // to boxes.shown.
    explicit SetupForms(const std::filesystem::path& folder) : main(folder)
    {
        platform::InstallMessageBoxService(&boxes);
    }
    // Uninstalled in the destructor body, which runs while boxes is still alive, so no box can be
    // recorded into a destroyed object.
    ~SetupForms() { platform::InstallMessageBoxService(nullptr); }
    platform::RecordingMessageBoxService boxes;
    TMainWindow main;
    TDBWin database;
    TWaitWin wait;
};

// "(none)" as the default tells a missing key apart from a key written with an empty value.
std::string Read(const std::filesystem::path& file, const std::string& section, const std::string& key)
{
    return platform::IniFile(file).readString(section, key, "(none)");
}

TEST(SetupMainWindow, FirstRunWithoutLanguageFile)
{
    ProgramFolder folder(false);
    SetupForms forms(folder.path());
    forms.main.show();
    // Without a language file there is no Config section, so the window falls back to (100, 100).
    EXPECT_EQ(forms.main.pos(), QPoint(100, 100));
    EXPECT_EQ(forms.main.m_comboLanguage->count(), 0);
    EXPECT_EQ(forms.main.lblStatus->text(), "??") << "text 12 of no language";
    EXPECT_EQ(forms.main.btnExit->text(), "??");
    EXPECT_TRUE(forms.main.btnInstallMaps->isHidden()) << "no engine folder, no database button";
    EXPECT_EQ(forms.main.state()->texts.size(), size_t(kSetupTextCount));
    // Exit writes the language file even though none existed, storing the language name and the
    // current position.
    forms.main.btnExitClick();
    const auto file = folder.path() / kSetupIniFileName;
    EXPECT_EQ(Read(file, "Config", "Language"), "Norsk");
    EXPECT_EQ(Read(file, "Config", "Top"), "100");
    EXPECT_EQ(Read(file, "Config", "Left"), "100");
}

// The inner block destroys the first set of forms, and with it their message-box service, before
// the second set is built. The second instance then starts only from what btnExitClick saved.
TEST(SetupMainWindow, LanguageChosenIsUsedAtTheNextStart)
{
    ProgramFolder folder(true);
    folder.WriteLanguages("Norsk");
    {
        SetupForms forms(folder.path());
        forms.main.show();
        EXPECT_EQ(forms.main.pos(), QPoint(70, 40));
        // The combo lists the file's sections except Config, so "Test" and "Norsk" give 2.
        EXPECT_EQ(forms.main.m_comboLanguage->count(), 2) << "Config is no language";
        EXPECT_EQ(forms.main.m_comboLanguage->currentText(), "Norsk");
        EXPECT_EQ(forms.main.lblStatusCaption->text(), "Status");
        EXPECT_EQ(forms.main.lblStatus->text(), "??") << "an engine folder without databases: text 15, not in Norsk";
        EXPECT_FALSE(forms.main.btnInstallMaps->isHidden());
        EXPECT_TRUE(forms.main.imgMapsInstalled->isHidden());

        // Returns 1 when the section is missing and leaves the loaded texts and name as they were.
        EXPECT_EQ(LoadLanguage(*forms.main.state(), "Missing"), 1);
        EXPECT_EQ(forms.main.state()->languageName, "Norsk") << "a missing section changes nothing";
        // Changing the combo reloads the texts at once: text 15 becomes "T15" without reopening
        // the window.
        forms.main.m_comboLanguage->setCurrentText("Test");
        EXPECT_EQ(forms.main.lblStatus->text(), "T15");
        // The moved position and the combo's language are saved on exit. The next instance shows
        // (30, 20) and the "Test" texts, e.g. btnExit's text 10 as "T10".
        forms.main.move(30, 20);
        forms.main.btnExitClick();
    }
    SetupForms again(folder.path());
    again.main.show();
    EXPECT_EQ(again.main.pos(), QPoint(30, 20));
    EXPECT_EQ(again.main.m_comboLanguage->currentText(), "Test");
    EXPECT_EQ(again.main.btnExit->text(), "T10");
}

TEST(SetupMainWindow, LineBreaksAndWindows1252Texts)
{
    ProgramFolder folder(false);
    folder.WriteLanguages("Norsk");
    SetupForms forms(folder.path());
    forms.main.show();
    // With no engine folder lblStatus shows text 12. Its literal backslash-n has become a newline,
    // and its Windows-1252 byte has become U+00F8.
    EXPECT_EQ(forms.main.lblStatus->text(), QString::fromUtf8("F\u00f8rste linje\nandre linje"));
}

// shown lists the visible option buttons in the order install, update, set default, remove.
// checked names the visible checked one, or is empty. status is the expected medium status text.
// mediumIsDefault marks the Chesapeake entry as the default one.
struct OptionCase {
    int32_t state;
    bool mediumIsDefault;
    std::vector<std::string> shown;
    std::string checked;
    std::string status;
};

TEST(SetupDatabaseWindow, OptionsByMediumState)
{
    ProgramFolder folder(true);
    folder.WriteLanguages("Test");
    SetupForms forms(folder.path());
    SetupState& state = *forms.main.state();
    const std::vector<OptionCase> cases = {
        {kMediumNotRead, false, {}, "", ""},
        {kMediumNoDatabase, false, {}, "", "T37"},
        {kMediumNotInstalled, false, {"rbInstall"}, "rbInstall", "T38"},
        {kMediumSameVersion, false, {"rbSetDefault", "rbRemove"}, "rbSetDefault", "T40"},
        {kMediumSameVersion, true, {"rbRemove"}, "rbRemove", "T40"},
        {kMediumNewer, false, {"rbUpdate", "rbSetDefault", "rbRemove"}, "rbUpdate", "T41"},
        {kMediumNewer, true, {"rbUpdate", "rbRemove"}, "rbUpdate", "T41"},
        {kMediumOlder, false, {"rbSetDefault", "rbRemove"}, "rbSetDefault", "T39"},
    };
    for (const OptionCase& c : cases) {
        // The third field marks the default entry, and exactly one entry gets it. The list text at
        // the end shows the default marked with text 35: "World(20240101,T35)".
        state.installed = {{"World", 20240101, c.mediumIsDefault ? 0 : 1}, {"Chesapeake", 20250730, c.mediumIsDefault}};
        state.mediumState = c.state;
        // The medium points at installed entry 1 only for the states from kMediumSameVersion on,
        // the ones that have a matching installed database.
        state.mediumIndex = c.state >= kMediumSameVersion ? 1 : -1;
        state.mediumDatabaseName = "Chesapeake";
        // The medium's version is newer than the installed 20250730 in every case, yet
        // kMediumOlder must show T39. The window goes by mediumState and does not compare versions
        // itself.
        state.mediumDatabaseVersion = 20250923;
        forms.database.Refresh();
        std::vector<std::string> shown;
        std::string checked;
        // Checked in this fixed order, so shown is compared as an ordered list.
        for (QRadioButton* option : {forms.database.rbInstall, forms.database.rbUpdate, forms.database.rbSetDefault,
                                     forms.database.rbRemove}) {
            if (!option->isHidden())
                shown.push_back(option->objectName().toStdString());
            if (!option->isHidden() && option->isChecked())
                checked = option->objectName().toStdString();
        }
        EXPECT_EQ(shown, c.shown) << c.state;
        EXPECT_EQ(checked, c.checked) << c.state;
        EXPECT_EQ(forms.database.lblMediumStatus->text().toStdString(), c.status) << c.state;
        // The execute button is expected hidden for every state at or below zero and shown for the
        // rest.
        EXPECT_EQ(forms.database.btnDBExecute->isHidden(), c.state <= 0) << c.state;
        EXPECT_EQ(forms.database.imgError->isHidden(), c.state != kMediumNoDatabase) << c.state;
        if (c.state > 0) {
            // For positive states the header is text 42 followed by "name(version)" of the medium.
            EXPECT_EQ(forms.database.lblMediumHeader->text(), "T42Chesapeake(20250923)");
        }
    }
    // The last case leaves World as the default. Each entry is written as "name(version)", the
    // default adding ",T35", followed by three spaces, after text 34 and three spaces.
    EXPECT_EQ(forms.database.InstalledMaps->text().toStdString(), "T34   World(20240101,T35)   Chesapeake(20250730)   ");
    state.installed.clear();
    forms.database.Refresh();
    // An empty list shows text 33 alone.
    EXPECT_EQ(forms.database.InstalledMaps->text(), "T33");
}

TEST(SetupDatabaseWindow, ResultMessagesByNumber)
{
    const std::vector<std::pair<chartengine::HResult, int>> statuses = {
        {chartengine::kOk, 0},           {chartengine::kNothingToInstall, 2}, {chartengine::kMediumUnreadable, 3},
        {chartengine::kNoSuchDatabase, 4}, {chartengine::kStoreNotWritable, 5}, {chartengine::kListNotWritable, 6},
        {chartengine::kListUnreadable, 7}, {chartengine::kFail, 1},            {1, 1}};
    // An unknown status such as 1 maps to 1, the same as kFail.
    for (const auto& [status, result] : statuses)
        EXPECT_EQ(ResultOfStatus(status), result) << std::hex << status;
    // kStoreNotWritable maps to 5 on its own. With only 4, 6 and 7 allowed, 5 is not among them
    // and falls back to 1.
    EXPECT_EQ(ResultOfStatus(chartengine::kStoreNotWritable, {4, 6, 7}), 1) << "remove knows 4, 6 and 7 only";
    // 7 is in the allowed list, so kListUnreadable keeps its own result.
    EXPECT_EQ(ResultOfStatus(chartengine::kListUnreadable, {4, 7}), 7);

    // Through the window: an install from a medium that went away, and an update after a
    // failed install, which must not run the update.
    ProgramFolder folder(true);
    folder.WriteLanguages("Test");
    SetupForms forms(folder.path());
    SetupState& state = *forms.main.state();
    // This folder is never created, so reading the medium for the install fails.
    state.mediumPath = folder.path() / "gone" / "Chesapeake";
    state.mediumDatabaseName = "Chesapeake";
    state.mediumState = kMediumNotInstalled;
    forms.database.Refresh();
    forms.database.btnDBExecuteClick();
    ASSERT_EQ(forms.boxes.shown.size(), 1u);
    EXPECT_EQ(forms.boxes.shown[0].caption, "T45");
    EXPECT_EQ(forms.boxes.shown[0].text, "T104");

    // boxes.shown keeps accumulating. Entry 1 is the question answered by the one preset Yes, and
    // entry 2 is the result of the failed step.
    state.installed = {{"Chesapeake", 20250730, 1}};
    state.mediumIndex = 0;
    state.mediumState = kMediumNewer;
    forms.database.Refresh();
    forms.boxes.presetAnswers = {platform::MsgAnswer::Yes};
    forms.database.btnDBExecuteClick();
    ASSERT_EQ(forms.boxes.shown.size(), 3u);
    EXPECT_EQ(forms.boxes.shown[1].text, "T51");
    EXPECT_EQ(forms.boxes.shown[2].text, "T99");
    // User.ini is written only after a successful operation, so its absence shows that nothing
    // succeeded.
    EXPECT_FALSE(std::filesystem::exists(folder.path() / kUserIniFileName)) << "no success, no User.ini";
}

TEST(SetupDatabaseWindow, InstallRemoveAndUserIni)
{
    ProgramFolder folder(true);
    folder.WriteLanguages("Test");
    const auto media = folder.WriteMedium({"s58/AA500001.000", "s58/AA500003.000", "s58/AA500003.001"}).parent_path();
    // The image the window shows for a valid medium is looked up in the program folder; it is
    // expected at 48 by 48 pixels.
    std::filesystem::copy_file(checkout::SourceDir() / "data" / "Valid.png", folder.path() / "Valid.png");
    SetupForms forms(folder.path());
    SetupState& state = *forms.main.state();
    // Replaces the drive search with the test's "media" folder only.
    forms.database.mediaRoots = {media};
    forms.main.show();
    forms.main.btnInstallMapsClick();
    EXPECT_TRUE(forms.main.isHidden());
    // Entry 0 is the folder chooser and entry 1 the one medium found, which is selected.
    ASSERT_EQ(forms.database.DriveSelect->count(), 2);
    EXPECT_EQ(forms.database.DriveSelect->currentIndex(), 1);
    EXPECT_EQ(state.mediumState, kMediumNotRead) << "selecting by program reads nothing";
    // Called directly, the change handler has read the medium by the time it returns: 20171213
    // comes from the copied cells.
    forms.database.DriveSelectChange();
    ASSERT_EQ(state.mediumState, kMediumNotInstalled);
    EXPECT_EQ(state.mediumDatabaseVersion, 20171213);
    EXPECT_FALSE(forms.database.imgValid->isHidden());
    EXPECT_EQ(forms.database.imgValid->pixmap().size(), QSize(48, 48));

    forms.database.btnDBExecuteClick();
    ASSERT_EQ(forms.boxes.shown.size(), 1u);
    EXPECT_EQ(forms.boxes.shown[0].caption, "T48");
    // The skipped cell under "Files skipped:", the installed cell's warnings under their own text.
    const std::string& result = forms.boxes.shown[0].text;
    // The result reads: text 49, a blank line, text 64 with the skipped cells, then a blank line
    // and text 67 with the warnings. "\n\nT67\n" is 6 characters, so the AA500001 warning must
    // start exactly at warnings + 6.
    const size_t warnings = result.find("\n\nT67\n");
    ASSERT_NE(warnings, std::string::npos) << result;
    EXPECT_EQ(result.substr(0, warnings),
              "T49\n\nT64\nAA500003: intended usage 65 is not one of 1 to 6; the cell is skipped");
    EXPECT_EQ(result.find("AA500001: ", warnings), warnings + 6) << result;
    EXPECT_EQ(forms.wait.ProgressBar1->value(), 100);
    EXPECT_FALSE(forms.wait.windowFlags().testFlag(Qt::WindowCloseButtonHint)) << "an install cannot be stopped";
    EXPECT_TRUE(forms.wait.isHidden());
    EXPECT_FALSE(forms.database.isHidden());
    EXPECT_EQ(forms.database.DriveSelect->currentIndex(), 1) << "the window comes back on its medium";
    const auto userIni = folder.path() / kUserIniFileName;
    // Keys are checked in stored order, the database name first and DEFAULT second. DEFAULT holds
    // "name(version)".
    EXPECT_EQ(platform::IniFile(userIni).keys(kUserIniSection), (std::vector<std::string>{"Chesapeake", "DEFAULT"}));
    EXPECT_EQ(Read(userIni, kUserIniSection, "Chesapeake"), "20171213");
    EXPECT_EQ(Read(userIni, kUserIniSection, "DEFAULT"), "Chesapeake(20171213)");
    // After the install the medium is read again and matches the installed version. Being the
    // default, it hides set-default, as in the option table.
    EXPECT_EQ(state.mediumState, kMediumSameVersion);
    EXPECT_TRUE(forms.database.rbSetDefault->isHidden()) << "it is the default";

    // With the medium as default, the checked option is Remove. It asks text 60 first, and No
    // stops there with the database still installed.
    forms.boxes.presetAnswers = {platform::MsgAnswer::No};
    forms.database.btnDBExecuteClick();
    ASSERT_EQ(forms.boxes.shown.size(), 2u) << "No on Remove ends there";
    EXPECT_EQ(forms.boxes.shown[1].text, "T60");
    EXPECT_EQ(state.installed.size(), 1u);
    forms.boxes.presetAnswers = {platform::MsgAnswer::Yes};
    // Yes on the repeated question gives boxes 2 and 3. Box 3 is the result, text 62, after which
    // the list, the User.ini section and the medium's state are all back to nothing installed.
    forms.database.btnDBExecuteClick();
    ASSERT_EQ(forms.boxes.shown.size(), 4u);
    EXPECT_EQ(forms.boxes.shown[3].text, "T62");
    EXPECT_TRUE(state.installed.empty());
    EXPECT_TRUE(platform::IniFile(userIni).keys(kUserIniSection).empty());
    EXPECT_EQ(state.mediumState, kMediumNotInstalled);

    // Returning hides the chart database window and brings back the main window.
    forms.database.btnReturnClick();
    EXPECT_TRUE(forms.database.isHidden());
    EXPECT_FALSE(forms.main.isHidden());
}

// A medium whose only cells are damaged or of a foreign usage holds no database: the window says
// so and names each file with the reason it is left out.
TEST(SetupDatabaseWindow, AMediumOfUnusableFilesNamesThemWithTheirReasons)
{
    ProgramFolder folder(true);
    folder.WriteLanguages("Test");
    const auto medium = folder.WriteMedium({"s58/AA500003.000"});
    const auto media = medium.parent_path();
    std::ifstream whole(FixtureChart("US4MD81M/US4MD81M.000"), std::ios::binary);
    // Preallocated with NUL bytes, so if the source is shorter than 4000 bytes the rest of the
    // file stays zero. Either way the copy is a cut-off chart.
    std::string cut(4000, '\0');
    whole.read(cut.data(), std::streamsize(cut.size()));
    std::ofstream(medium / "US4MD81M.000", std::ios::binary) << cut;
    SetupForms forms(folder.path());
    forms.database.mediaRoots = {media};
    forms.main.show();
    forms.main.btnInstallMapsClick();
    forms.database.DriveSelectChange();

    // Neither file yields a cell, so the header is text 36 and the status is text 37, then text 64
    // with one line per file and its reason.
    ASSERT_EQ(forms.main.state()->mediumState, kMediumNoDatabase);
    EXPECT_EQ(forms.database.lblMediumHeader->text(), "T36");
    const QString status = forms.database.lblMediumStatus->text();
    EXPECT_TRUE(status.startsWith("T37\n\nT64\n")) << status.toStdString();
    EXPECT_TRUE(status.contains("AA500003: intended usage 65 is not one of 1 to 6")) << status.toStdString();
    EXPECT_TRUE(status.contains("US4MD81M.000: not readable as an S-57 file")) << status.toStdString();
}

// What the user sees while a medium is read: a step of the main loop queued before the choice
// runs while the choice's handler still reads, with the wait window up in its place.
struct SeenWhileReading {
    // Set by the queued call, so it shows that the call ran at all.
    bool ran = false;
    bool waitShown = false;
    bool databaseShown = false;
    QString header;
    QString text;
    // Whether the wait window offered a close button while the medium was read.
    bool closeButton = false;
};

// Choosing a medium reads it on a worker thread behind the wait window: the main loop goes on,
// the wait window names the medium and its bar shows the manager's progress, and the window
// comes back with what was found.
TEST(SetupDatabaseWindow, AMediumIsReadBehindTheWaitWindow)
{
    ProgramFolder folder(true);
    folder.WriteLanguages("Test");
    const auto medium = folder.WriteMedium({"s58/AA500001.000", "s58/AA500003.000", "s58/AA500003.001"});
    SetupForms forms(folder.path());
    forms.database.mediaRoots = {medium.parent_path()};
    forms.main.show();
    forms.main.btnInstallMapsClick();
    const QPoint place = forms.database.pos();
    // The lambda holds its own reference to the struct, so the snapshot stays valid whenever the
    // queued call runs.
    auto seen = std::make_shared<SeenWhileReading>();
    // A queued call runs only when events are processed. The expectations after the emit need it
    // to have run before activated(1) returns, that is, during the read.
    QMetaObject::invokeMethod(
        &forms.wait,
        [&forms, seen] {
            *seen = {true, forms.wait.isVisible(), forms.database.isVisible(), forms.wait.lblHeader->text(),
                     forms.wait.lblText->text(), forms.wait.windowFlags().testFlag(Qt::WindowCloseButtonHint)};
        },
        Qt::QueuedConnection);
    // Emitted as a user choice would be, unlike the direct DriveSelectChange calls elsewhere;
    // index 1 is the medium.
    emit forms.database.DriveSelect->activated(1);

    EXPECT_TRUE(seen->ran) << "the main loop went on while the medium was read";
    EXPECT_TRUE(seen->waitShown);
    EXPECT_FALSE(seen->databaseShown);
    EXPECT_EQ(seen->header, "T65");
    // Text 66, a space, then the medium's folder.
    EXPECT_EQ(seen->text.toStdString(), "T66 " + medium.string());
    EXPECT_TRUE(seen->closeButton) << "the reading can be stopped";
    EXPECT_EQ(forms.wait.ProgressBar1->value(), 100);
    EXPECT_TRUE(forms.wait.isHidden());
    EXPECT_TRUE(forms.database.isVisible());
    EXPECT_EQ(forms.database.pos(), place) << "the window comes back where it stood";
    EXPECT_NE(forms.wait.pos(), place);
    EXPECT_EQ(forms.main.state()->mediumState, kMediumNotInstalled);
    EXPECT_EQ(forms.main.state()->mediumDatabaseVersion, 20171213);
    EXPECT_FALSE(forms.database.rbInstall->isHidden());
}

// Closing the wait window while the medium is read stops the reading: the program goes on, the
// chart database window comes back with the medium not read, and a new choice reads it.
TEST(SetupDatabaseWindow, ClosingTheWaitWindowStopsReadingTheMedium)
{
    ProgramFolder folder(true);
    folder.WriteLanguages("Test");
    const auto medium = folder.WriteMedium({"s58/AA500001.000", "s58/AA500003.000", "s58/AA500003.001"});
    SetupForms forms(folder.path());
    forms.database.mediaRoots = {medium.parent_path()};
    forms.main.show();
    forms.main.btnInstallMapsClick();
    bool programEnds = false;
    // Connected with the database window as context, so the connection ends with the forms. A true
    // value would mean closing the wait window counted as the last window closing.
    QObject::connect(qApp, &QGuiApplication::lastWindowClosed, &forms.database, [&] { programEnds = true; });
    bool stayedOpen = false;
    QMetaObject::invokeMethod(
        &forms.wait,
        [&] {
            forms.wait.close();
            // Read right after close(), while the read is still stopping.
            stayedOpen = forms.wait.isVisible();
        },
        Qt::QueuedConnection);
    emit forms.database.DriveSelect->activated(1);

    EXPECT_TRUE(stayedOpen) << "the window waits for the reading to stop";
    EXPECT_FALSE(programEnds);
    // A stopped read leaves the medium unread, with no options and an empty header.
    EXPECT_EQ(forms.main.state()->mediumState, kMediumNotRead);
    EXPECT_TRUE(forms.wait.isHidden());
    EXPECT_TRUE(forms.database.isVisible());
    EXPECT_TRUE(forms.database.rbInstall->isHidden());
    EXPECT_TRUE(forms.database.lblMediumHeader->text().isEmpty());

    // A new choice reads the medium fully.
    emit forms.database.DriveSelect->activated(1);
    EXPECT_EQ(forms.main.state()->mediumState, kMediumNotInstalled);
}

// Restored from minimised, the window keeps the medium read; shown anew, it reads it again.
TEST(SetupDatabaseWindow, RestoringTheMinimisedWindowKeepsTheMedium)
{
    ProgramFolder folder(true);
    const auto media = folder.WriteMedium({"s58/AA500001.000"}).parent_path();
    SetupForms forms(folder.path());
    SetupState& state = *forms.main.state();
    forms.database.mediaRoots = {media};
    // Shown directly, without the main window.
    forms.database.show();
    forms.database.DriveSelectChange();
    ASSERT_EQ(state.mediumState, kMediumNotInstalled);

    forms.database.setWindowState(Qt::WindowMinimized);
    // A minimise and restore keeps the medium as read.
    forms.database.setWindowState(Qt::WindowNoState);
    EXPECT_EQ(state.mediumState, kMediumNotInstalled);
    EXPECT_FALSE(forms.database.rbInstall->isHidden());

    forms.database.hide();
    forms.database.show();
    // Hidden and shown again, the window drops the medium back to not read.
    EXPECT_EQ(state.mediumState, kMediumNotRead);
}

TEST(SetupDatabaseWindow, DriveListAndProgress)
{
    ProgramFolder folder(true);
    SetupForms forms(folder.path());
    // A folder that does not exist yields no medium entry.
    forms.database.mediaRoots = {folder.path() / "none"};
    forms.database.show();
    EXPECT_EQ(forms.database.DriveSelect->count(), 1) << "the folder chooser only";
    EXPECT_EQ(forms.database.DriveSelect->currentIndex(), -1);

    // The bar is left untouched while the wait window is hidden.
    const int before = forms.wait.ProgressBar1->value();
    forms.wait.ShowInstallProgress(40);
    EXPECT_EQ(forms.wait.ProgressBar1->value(), before) << "hidden: nothing";
    forms.wait.show();
    // Only 0 to 100 are taken. 101 and -1 leave the previous 40, then 100 and 0 are shown as
    // given.
    for (const auto& [percent, shown] : std::vector<std::pair<int, int>>{{40, 40}, {101, 40}, {-1, 40}, {100, 100}, {0, 0}}) {
        forms.wait.ShowInstallProgress(percent);
        EXPECT_EQ(forms.wait.ProgressBar1->value(), shown) << percent;
    }
}

}  // namespace
