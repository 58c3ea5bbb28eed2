/*
 * Checks how language files are found and loaded. FindLanguages lists the .lng names in a folder,
 * and ExpandLineBreaks turns bars into line breaks for messages. LoadLanguage puts each text on
 * its control, dialog title, list entry, grid column title or message slot, and writes "!"
 * wherever the file lacks the key. LanguageLoaderTest builds a bare main window and two dialogs,
 * sets the globals Form1, ArpaDlg and WpDlg to them before loading, and writes a small language
 * file. The other tests load the shipped English file and check that no shown text is left
 * missing.
 */
#include "AppTestSupport.h"

#include "CheckoutPaths.h"

#include "app/window/LanguageLoader.h"
#include "app/window/LanguageTable.h"
#include "app/window/TForm1.h"
#include "frame/SharedTables.h"
#include "platform/system/IniFile.h"
#include "sensors/TArpaDlg.h"
#include "sensors/TSetupPort.h"
#include "userdata/TQueryDlg.h"
#include "userdata/TTrackDlg.h"
#include "userdata/TWpDlg.h"

#include <QAbstractButton>
#include <QCheckBox>
#include <QComboBox>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>
#include <QRadioButton>
#include <QTabWidget>
#include <QTableWidget>
#include <QToolBar>
#include <QToolButton>

using LanguageFilesTest = AppTest;

// Only names ending in .lng with a non-empty stem count, whatever the case of the extension, so
// notes.txt and the bare ".lng" are left out. The order ignores case, which puts "English" between
// "deutsch" and "Español".
TEST_F(LanguageFilesTest, LanguagesAreTheLngFilesSortedWithoutRegardToCase)
{
    writeFile("svenska.lng", "");
    writeFile("English.LNG", "");
    writeFile("deutsch.lng", "");
    writeFile("notes.txt", "");
    writeFile(".lng", "");
    writeFile("Español.lng", "");  // the system's file names are UTF-8
    EXPECT_EQ(FindLanguages(folder),
              (std::vector<QString>{"deutsch", "English", QStringLiteral("Español"), "svenska"}));
    // A folder that does not exist gives an empty list rather than an error.
    EXPECT_TRUE(FindLanguages(folder / "missing").empty());
}

TEST(LineBreaks, EveryBarBecomesALineBreakAndOneBlank)
{
    // Each "|" becomes CR LF followed by one blank. Two bars in a row give two such triples, and
    // text without a bar comes back unchanged.
    EXPECT_EQ(ExpandLineBreaks("Route|deleted?"), "Route\r\n deleted?");
    EXPECT_EQ(ExpandLineBreaks("||"), "\r\n \r\n ");
    EXPECT_EQ(ExpandLineBreaks("plain"), "plain");
}

// A main window and two dialogs with a few controls of the language table, loaded from a small
// language file.
class LanguageLoaderTest : public AppTest {
protected:
    // The globals are the windows that LoadLanguage fills. Each added control carries the object
    // name of a language table row, because the loader finds controls by name.
    void SetUp() override
    {
        AppTest::SetUp();
        Form1 = new TForm1;
        ArpaDlg = new TArpaDlg;
        WpDlg = new TWpDlg;

        exitButton = addTo<QToolButton>(Form1, "ExitBtn");
        daylight = addTo<QComboBox>(Form1, "Daylight");
        daylight->addItems({"a", "b", "c", "d", "e"});
        // Index 3 is chosen so the list test can check that the selection survives the entries
        // being replaced.
        daylight->setCurrentIndex(3);
        help = addTo<QListWidget>(Form1, "F1Text");
        // Twenty built-in entries, the same count the real F1Text is built with, so the help test
        // sees the same growth to 41.
        for (int i = 0; i < 20; ++i)
            help->addItem(QStringLiteral("built-in"));
        cpa = ArpaDlg->ckCpa;
        // A Grid is added only when the dialog lacks one. In either case it gets 13 columns, so
        // that columns 4 and 5 exist for the title test.
        grid = WpDlg->findChild<QTableWidget*>(QStringLiteral("Grid"));
        if (!grid)
            grid = addTo<QTableWidget>(WpDlg, "Grid");
        grid->setColumnCount(13);
        grid->setRowCount(2);
        // A cell under column 4, whose text must outlive the column's title being set.
        grid->setItem(1, 4, new QTableWidgetItem(QStringLiteral("12.5")));

        // The file uses CR LF line ends. "CPA|alarm" tests that a control keeps its bar, while the
        // Notice text has its bar expanded when it becomes a message.
        writeFile("test.lng",
                  "[BtnHint]\r\n1=Close the program\r\n"
                  "[ComboList]\r\n1=Day bright\r\n4=Dusk\r\n"
                  "[ArpaDlg]\r\n9=Target\r\n10=CPA|alarm\r\n"
                  "[WpDlg]\r\n11=Distance\r\n"
                  "[Notice]\r\n1=Pick a point|then click\r\n"
                  "[AuxText]\r\n4=never read\r\n"
                  "[F1Text]\r\n2=Zoom in\r\n28=Last line\r\n");
    }

    // The dialogs are deleted before the window, and each global is reset to null so a later test
    // cannot reach freed widgets.
    void TearDown() override
    {
        delete WpDlg;
        delete ArpaDlg;
        delete Form1;
        WpDlg = nullptr;
        ArpaDlg = nullptr;
        Form1 = nullptr;
        AppTest::TearDown();
    }

    // The new widget is parented to form, so it is freed together with that form in TearDown. It
    // is named so that the loader can find it.
    template <typename Widget>
    Widget* addTo(QWidget* form, const char* name)
    {
        auto* widget = new Widget(form);
        widget->setObjectName(QString::fromLatin1(name));
        return widget;
    }

    QToolButton* exitButton;
    QComboBox* daylight;
    QListWidget* help;
    QCheckBox* cpa;
    QTableWidget* grid;
};

TEST_F(LanguageLoaderTest, TextsGoToTheirControlsAndMissingKeysShowABang)
{
    // RadarBtn has no BtnHint key in this file and message slot 1 has no Notice text, so both read
    // "!". Slots 16, 17, 23 and 37 must stay empty even after a load.
    LoadLanguage(folder / "test.lng");

    EXPECT_EQ(exitButton->toolTip(), "Close the program");
    EXPECT_EQ(ArpaDlg->windowTitle(), "Target");
    EXPECT_EQ(cpa->text(), "CPA|alarm");  // a control shows the bar as it is
    EXPECT_EQ(Form1->RadarBtn->toolTip(), "!");
    EXPECT_EQ(MessageTexts[0], "Pick a point\r\n then click");
    EXPECT_EQ(MessageTexts[1], "!");
    for (int slot : {16, 17, 23, 37})
        EXPECT_EQ(MessageTexts[slot], "") << slot;
}

TEST_F(LanguageLoaderTest, ListsAreReplacedByPositionAndKeepTheirSelection)
{
    // ComboList keys 1 and 4 land on indexes 0 and 3, so entries are matched by position. Missing
    // keys give "!", the count stays at 5 and the chosen index 3 is kept.
    LoadLanguage(folder / "test.lng");

    EXPECT_EQ(daylight->itemText(0), "Day bright");
    EXPECT_EQ(daylight->itemText(1), "!");
    EXPECT_EQ(daylight->itemText(3), "Dusk");
    EXPECT_EQ(daylight->count(), 5);
    EXPECT_EQ(daylight->currentIndex(), 3);
}

TEST_F(LanguageLoaderTest, AGridTitleLeavesTheColumnsCellsAlone)
{
    LoadLanguage(folder / "test.lng");

    // WpDlg key 11 titles column 4, while column 5 has no key and shows "!". The cell at row 1,
    // column 4 keeps "12.5".
    EXPECT_EQ(grid->horizontalHeaderItem(4)->text(), "Distance");
    EXPECT_EQ(grid->horizontalHeaderItem(5)->text(), "!");
    ASSERT_NE(grid->item(1, 4), nullptr);
    EXPECT_EQ(grid->item(1, 4)->text(), "12.5");
}

// A second load must still leave 41 entries. Entry 2 pairs the number 3 with RadarBtn's hint,
// which is "!" here. Entry 10 is empty, and F1Text keys 2 and 28 reach entries 11 and 40.
TEST_F(LanguageLoaderTest, TheKeyboardHelpGrowsTo41EntriesWithTheButtonHints)
{
    LoadLanguage(folder / "test.lng");
    LoadLanguage(folder / "test.lng");  // a second load rewrites, it does not grow further

    ASSERT_EQ(help->count(), 41);
    EXPECT_EQ(help->item(2)->text(), "3   !");  // RadarBtn's hint from this load
    EXPECT_EQ(help->item(10)->text(), "");
    EXPECT_EQ(help->item(11)->text(), "Zoom in");
    EXPECT_EQ(help->item(12)->text(), "!");
    EXPECT_EQ(help->item(40)->text(), "Last line");
}

TEST_F(LanguageLoaderTest, WithoutALanguageFileEveryTextIsABang)
{
    // No ".lng" file was written for this fixture, so every lookup fails and each text, hint and
    // message slot reads "!".
    LoadLanguage(folder / ".lng");

    EXPECT_EQ(exitButton->toolTip(), "!");
    EXPECT_EQ(cpa->text(), "!");
    EXPECT_EQ(MessageTexts[38], "!");
}

// Every text the program reads from a language file must be in the English file it ships.
TEST(EnglishLanguageFile, HoldsEverySectionAndKeyTheProgramReads)
{
    // Each language table row that names a section must find its key in the file. F1Text keys 2 to
    // 28 and C-Map keys 4 to 13 are checked by range in addition to the table rows.
    const platform::IniFile english(checkout::SourceDir() / "data/english.lng");
    ASSERT_TRUE(english.hasSection("BtnHint"));
    auto expectKey = [&](const std::string& section, int key) {
        EXPECT_TRUE(english.hasKey(section, std::to_string(key))) << section << " " << key;
    };
    for (const LanguageRow& row : LanguageRows())
        if (row.section)
            expectKey(row.section, row.key);
    for (int key = 2; key <= 28; ++key)
        expectKey("F1Text", key);
    for (int key = 4; key <= 13; ++key)
        expectKey("C-Map", key);
}

// Every text of the main window and its controls comes from the shipped English file.
TEST_F(LanguageFilesTest, TheEnglishFileLeavesNoMissingTextInTheMainWindow)
{
    // The load reaches the window through the global Form1. It therefore points at the local form
    // only for the load and is cleared before the form goes out of scope.
    TForm1 form;
    Form1 = &form;
    LoadLanguage(checkout::SourceDir() / "data/english.lng");
    Form1 = nullptr;

    int checked = 0;
    for (QWidget* widget : form.findChildren<QWidget*>()) {
        for (const QString& text : ShownTexts(widget))
            EXPECT_NE(text, "!") << widget->objectName().toStdString();
        ++checked;
    }
    // Requiring more than 300 widgets keeps the check from passing when the search finds almost no
    // controls.
    EXPECT_GT(checked, 300);
    for (int slot = 0; slot < 40; ++slot)
        EXPECT_NE(MessageTexts[slot], "!") << slot;
}

// The port set-up takes its texts from the shipped English file by its controls' names.
TEST_F(LanguageFilesTest, TheEnglishFileLeavesNoMissingTextInThePortSetup)
{
    // No global is set to this dialog, yet its texts still arrive, matched by its controls' names.
    TSetupPort dialog;
    LoadLanguage(checkout::SourceDir() / "data/english.lng");

    EXPECT_EQ(dialog.windowTitle(), "Setup Ports");
    EXPECT_EQ(dialog.txUse->text(), "<-- Use");
    EXPECT_EQ(dialog.txTransmit->text(), "<-- Tramsmit");
    EXPECT_EQ(dialog.ckAutoRTE->text(), "Auto RTE route");
    EXPECT_EQ(dialog.ckSave->text(), "Save to file");
    EXPECT_FALSE(dialog.ckAutoRTE->toolTip().isEmpty());
    EXPECT_FALSE(dialog.cmbPort->toolTip().isEmpty());
    for (QWidget* widget : dialog.findChildren<QWidget*>())
        for (const QString& text : ShownTexts(widget))
            EXPECT_NE(text, "!") << widget->objectName().toStdString();
}

// The information dialog's controls take their captions and hints by their names.
TEST_F(LanguageFilesTest, TheEnglishFileGivesTheInformationDialogItsTexts)
{
    // As with the port setup, the dialog is found without a global, and its captions and hints
    // come from the English file.
    TQueryDlg dialog;
    LoadLanguage(checkout::SourceDir() / "data/english.lng");

    EXPECT_EQ(dialog.QueryBtn->text(), "Query chart");
    EXPECT_EQ(dialog.FileBtn->text(), "Info file");
    EXPECT_EQ(dialog.ckAnchor->text(), "Anchor guard");
    EXPECT_EQ(dialog.ckAisLog->text(), "Ais activity log");
    EXPECT_EQ(dialog.Text->toolTip(), "Name of the object");
    EXPECT_EQ(dialog.WpBtn->toolTip(), "Show waypoint 1");
    for (QWidget* widget : dialog.findChildren<QWidget*>())
        for (const QString& text : ShownTexts(widget))
            EXPECT_NE(text, "!") << widget->objectName().toStdString();
}

// The Track dialog's groups are headed by what they hold: the recorded track's style, colour,
// Save and Delete under "CurrentTrack", the stored tracks' filter, Del and Cut under "Saved
// tracks".
TEST_F(LanguageFilesTest, TheTrackDialogsGroupsAreHeadedByWhatTheyHold)
{
    TTrackDlg dialog;
    LoadLanguage(checkout::SourceDir() / "data/english.lng");

    // group yields the group box that directly holds a control, or null. The assert guards the
    // dereferences in both loops.
    const auto group = [](const QWidget* control) { return qobject_cast<const QGroupBox*>(control->parentWidget()); };
    ASSERT_TRUE(group(dialog.ckTrackOff) && group(dialog.btnDel));
    for (const QWidget* control : std::initializer_list<const QWidget*>{dialog.ckTrackOff, dialog.btnSave, dialog.btnDelete})
        EXPECT_EQ(group(control)->title(), "CurrentTrack") << control->objectName().toStdString();
    EXPECT_EQ(group(dialog.ckTrackOff)->toolTip(), "Track of the own ship being recorded");
    for (const QWidget* control : std::initializer_list<const QWidget*>{dialog.ckShowFlag, dialog.btnDel, dialog.btnCut})
        EXPECT_EQ(group(control)->title(), "Saved tracks") << control->objectName().toStdString();
}

// Hints whose wording is fixed, as the shipped English file gives them.
TEST_F(LanguageFilesTest, TheEnglishFileGivesTheQuotedHints)
{
    TForm1 form;
    Form1 = &form;
    LoadLanguage(checkout::SourceDir() / "data/english.lng");
    Form1 = nullptr;

    const struct {
        const QWidget* control;
        const char* hint;
    } quoted[] = {
        {form.ZoomPanel, "Displayed scale"},
        {form.Daylight, "Day/Night mode"},
        {form.DispMode, "Chart orientation"},
        {form.cmbDepthSave, "Saving 3D depths"},
        {form.cklDataCopy, "Select objects"},
        {form.AutoBtn, "Auto"},
        {form.btnMiniAuto, "AntiGrounding"},
        {form.btnTrack, "Realtime saving track"},
        {form.btnPrintRt, "Make, edit and print waypoint list"},
        {form.SymbBar, "Select symbol and colour"},
        {form.LineBar, "Select type and colour"},
    };
    // Each hint must match its quoted wording exactly, not just be present.
    for (const auto& [control, hint] : quoted)
        EXPECT_EQ(control->toolTip().toStdString(), hint) << control->objectName().toStdString();
}
