/*
 * Checks the program's start-up pieces through what they visibly do: how the command line is
 * searched for the splash switch, which forms CreateForms builds and in what order, how
 * HandleEntryException treats a failure while settings are applied versus any other failure, and
 * how the application name, tooltip timing and C number format are set. The EntryTest fixture
 * supplies the scratch folder, writeFile and the recorded message boxes that the exception tests
 * inspect. The other tests run on the bare QApplication. Tests that change global state, such as
 * the application name or the C locale, put it back before returning.
 */
#include "AppTestSupport.h"

#include "app/start/AppEntry.h"
#include "app/start/Forms.h"
#include "app/window/TForm1.h"
#include "frame/SharedTables.h"

#include <QAbstractEventDispatcher>
#include <QApplication>
#include <QHelpEvent>
#include <QPushButton>
#include <QTimer>
#include <QToolTip>

#include <clocale>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <stdexcept>
#include <vector>

using EntryTest = AppTest;

TEST(SplashOption, NoSplashIsFoundInAnyCaseAnywhereOnTheCommandLine)
{
    // Each case pairs a whole command line with whether the splash is expected to be suppressed;
    // the last two show that the slash is required, while anything may come before or after the
    // word, and case does not matter.
    const struct {
        const char* commandLine;
        bool suppressed;
    } cases[] = {
        {"varnikapp", false},
        {"varnikapp /NOSPLASH", true},
        {"varnikapp /nosplash", true},
        {"varnikapp -x /NoSplash -y", true},
        {"varnikapp/nosplashes", true},
        {"varnikapp NOSPLASH", false},
    };
    for (const auto& c : cases)
        EXPECT_EQ(SplashSuppressed(c.commandLine), c.suppressed) << c.commandLine;
}

TEST_F(EntryTest, FormsAreCreatedInTheirOrderAndDestroyedWithTheirPointers)
{
    CreateForms();
    // The full list of 24 names in creation order, with Form1 first; Timer2 must already run at a
    // one-second interval while Timer1 stays stopped.
    const std::vector<std::string> expected{
        "Form1",   "OffDlg",      "SymbDlg",   "ArpaDlg",      "TrackDlg",   "SetupPort",
        "SetupSensor", "DbObj",   "QueryDlg",  "PositionDlg",  "SimDlg",     "DptEdit",
        "SarDlg",  "WpDlg",       "Radar",     "RadarCtrl",    "TideWin",    "CM93Inspector",
        "ListDlg", "ReplayDlg",   "AisDbDlg",  "WeatherDlg",   "UpdateMsgDlg", "DlgFileEdit"};
    EXPECT_EQ(CreatedFormNames(), expected);
    ASSERT_NE(Form1, nullptr);
    EXPECT_TRUE(Form1->Timer2->isActive());
    EXPECT_FALSE(Form1->Timer1->isActive());
    EXPECT_EQ(Form1->Timer2->interval(), 1000);

    // Destruction must both null the global Form1 pointer and empty the record of created forms.
    DestroyForms();
    EXPECT_EQ(Form1, nullptr);
    EXPECT_TRUE(CreatedFormNames().empty());
}

TEST_F(EntryTest, AnExceptionWhileSettingsAreAppliedMovesThemAsideAndReportsThem)
{
    // An 18586-byte file lets the test confirm that the moved file keeps its full size; with
    // SetupLoadMarker at 99 the handler treats the exception as a settings failure.
    writeFile("dta.res", std::string(18586, '\x5a'));
    SetupLoadMarker = 99;
    const std::runtime_error error("bad value");
    HandleEntryException(&error);

    ASSERT_EQ(boxes.shown.size(), 1u);
    EXPECT_EQ(boxes.shown[0].caption, "Corrupted setup parameters");
    EXPECT_EQ(boxes.shown[0].text, "Loading defaut. RESTART Varnik !");
    EXPECT_EQ(boxes.shown[0].icon, platform::MsgIcon::Stop);
    EXPECT_TRUE(boxes.shown[0].topMost);
    EXPECT_FALSE(std::filesystem::exists(folder / "dta.res"));
    // The record is kept for inspection instead of being deleted.
    EXPECT_EQ(std::filesystem::file_size(folder / "dta.res.bad"), 18586u);
}

TEST_F(EntryTest, AnyOtherExceptionLeavesTheSettingsFileAlone)
{
    // With SetupLoadMarker at 0 the exception's own message becomes the box text, and the settings
    // file is neither moved nor renamed.
    writeFile("dta.res", "x");
    SetupLoadMarker = 0;
    const std::runtime_error error("disk on fire");
    HandleEntryException(&error);

    ASSERT_EQ(boxes.shown.size(), 1u);
    EXPECT_EQ(boxes.shown[0].text, "disk on fire");
    EXPECT_TRUE(std::filesystem::exists(folder / "dta.res"));
    EXPECT_FALSE(std::filesystem::exists(folder / "dta.res.bad"));
}

TEST(ApplicationName, WindowsKeepTheirOwnCaptions)
{
    const QString previousName = QCoreApplication::applicationName();
    NameApplication(*QCoreApplication::instance());
    EXPECT_EQ(QCoreApplication::applicationName(), QStringLiteral("Varnik V3"));
    // No display name of its own, which the window system would append to every caption: the
    // display name merely follows the application's name.
    QCoreApplication::setApplicationName(QStringLiteral("another"));
    EXPECT_EQ(QGuiApplication::applicationDisplayName(), QStringLiteral("another"));

    QString title;
    // The zero-delay timer fires inside the message box's modal loop, so it can read the box's
    // title and close the box, which lets show return.
    QTimer::singleShot(0, [&title] {
        QWidget* box = QApplication::activeModalWidget();
        title = box->windowTitle();
        box->close();
    });
    platform::MessageBoxRequest request;
    request.caption = "Radar Error";
    request.text = "<RadarManager::Start()> Provided hWnd was NULL.";
    platform::QtMessageBoxService().show(request);
    EXPECT_EQ(title, QStringLiteral("Radar Error"));
    QCoreApplication::setApplicationName(previousName);
}

// A control's hint stays up for eight seconds, where Qt would keep a short one up for ten.
TEST(HintHidePause, AControlsHintStaysUpEightSeconds)
{
    UseHintHidePause();
    QWidget window;
    auto* exit = new QPushButton(QStringLiteral("Exit"), &window);
    exit->setToolTip(QStringLiteral("Exit to Windows desktop"));
    window.show();
    QHelpEvent request(QEvent::ToolTip, QPoint(2, 2), exit->mapToGlobal(QPoint(2, 2)));
    QApplication::sendEvent(exit, &request);
    ASSERT_TRUE(QToolTip::isVisible());

    // Collects the interval of every timer registered on a visible tip label; exactly one timer,
    // at 8000 ms, is expected.
    std::vector<int> intervals;
    for (QWidget* tip : QApplication::topLevelWidgets())
        if (tip->inherits("QTipLabel") && tip->isVisible())
            for (const QAbstractEventDispatcher::TimerInfo& timer :
                 QAbstractEventDispatcher::instance()->registeredTimers(tip))
                intervals.push_back(timer.interval);
    EXPECT_EQ(intervals, std::vector<int>{8000});
    QToolTip::hideText();
}

// A user's locale with a decimal comma, as Qt hands it to the C library at start, leaves the
// program's number formats with the decimal point.
TEST(DecimalPoint, AUsersDecimalCommaDoesNotReachTheNumberFormats)
{
    const std::filesystem::path locales = std::filesystem::temp_directory_path() / "varnik-locales";
    std::filesystem::create_directories(locales);
    // localedef compiles a German decimal-comma locale into a private folder, and LOCPATH then
    // points setlocale there; the test is skipped where no locale source exists.
    const std::string make = "localedef -i de_DE -f UTF-8 " + (locales / "de_DE.UTF-8").string() + " 2>/dev/null";
    if (std::system(make.c_str()) != 0)
        GTEST_SKIP() << "no locale source to make a decimal-comma locale from";
    const std::string saved = std::setlocale(LC_ALL, nullptr);
    setenv("LOCPATH", locales.c_str(), 1);
    ASSERT_NE(std::setlocale(LC_ALL, "de_DE.UTF-8"), nullptr);
    // Before KeepDecimalPoint runs, the locale is confirmed to format 2.5 as 2,5, so the later
    // check shows a real change.
    char text[16];
    std::snprintf(text, sizeof text, "%.1f", 2.5);
    EXPECT_STREQ(text, "2,5") << "the locale has the comma";

    KeepDecimalPoint();
    std::snprintf(text, sizeof text, "%.1f", 2.5);
    EXPECT_STREQ(text, "2.5");
    // Parsing is checked too: sscanf must read 3.25 with the point as one complete conversion.
    double read = 0.0;
    EXPECT_EQ(std::sscanf("3.25", "%lf", &read), 1);
    EXPECT_EQ(read, 3.25);

    // Restores the previous C locale and removes the private locale folder, so later tests see the
    // starting state.
    std::setlocale(LC_ALL, saved.c_str());
    unsetenv("LOCPATH");
    std::filesystem::remove_all(locales);
}
