/*
 * Runs the program from main. A named single-instance guard lets only the first instance go on.
 * RunApplication builds the QApplication, applies the process-wide settings, shows the splash
 * unless the command line suppresses it, creates the forms and runs the event loop. An exception
 * escaping the loop goes to HandleEntryException. Afterwards the input and output are shut down,
 * and the forms, the splash and any parentless windows are deleted while the QApplication still
 * exists.
 */
#include "app/start/AppEntry.h"

#include "app/program/ProgramExit.h"
#include "app/program/ShutdownIo.h"
#include "app/program/TfrmSplash.h"
#include "app/start/Forms.h"
#include "app/window/ApplicationHints.h"
#include "app/window/TForm1.h"
#include "frame/SharedTables.h"
#include "platform/chartengine/GribCheckFailure.h"
#include "platform/system/MessageBox.h"
#include "platform/system/SingleInstance.h"
#include "platform/system/WindowsFonts.h"

#include <QApplication>

#include <algorithm>
#include <cctype>
#include <clocale>
#include <filesystem>

namespace {

constexpr const char* ApplicationTitle = "Varnik V3";

// Joins the arguments, argv[0] included, with single spaces so that SplashSuppressed can search
// one string.
std::string JoinedCommandLine(int argc, char** argv)
{
    std::string line;
    for (int i = 0; i < argc; ++i) {
        if (i)
            line += ' ';
        line += argv[i];
    }
    return line;
}

void MoveSettingsAside()
{
    // With no program folder yet, the bare name resolves against the current directory.
    const std::filesystem::path settings = ProgramFolder.empty() ? "dta.res" : ProgramFolder / "dta.res";
    std::error_code ignored;
    // Errors land in the ignored error code: a missing file or a failed rename leaves things as
    // they are.
    if (std::filesystem::exists(settings, ignored))
        std::filesystem::rename(settings, std::filesystem::path(settings) += ".bad", ignored);
}

// Boxes shown without waiting for their button, and any other window without a parent, go before
// the application object does.
void DeleteParentlessWindows()
{
    // Each call searches the current top-level list anew, because deleting one window can delete
    // others and leave a kept list stale.
    const auto parentless = [] {
        const QWidgetList windows = QApplication::topLevelWidgets();
        const auto found = std::find_if(windows.begin(), windows.end(),
                                        [](const QWidget* window) { return !window->parentWidget(); });
        return found == windows.end() ? nullptr : *found;
    };
    while (QWidget* window = parentless())
        delete window;
}

int RunApplication(int argc, char** argv)
{
    // The QApplication must exist before any widget is made and lives until this function returns,
    // after every window is gone.
    QApplication application(argc, argv);
    // This runs after the QApplication is built, since building it is what sets the locale this
    // call overrides.
    KeepDecimalPoint();
    chartengine::StopOnGribCheckFailure();
    NameApplication(application);
    UseHintHidePause();
    UseFormFont();
    ConnectProgramEnd(application);

    if (!SplashSuppressed(JoinedCommandLine(argc, argv))) {
        frmSplash = new TfrmSplash;
        frmSplash->show();
        // Lets the splash paint before the slow creation of the forms.
        QApplication::processEvents();
    }

    // The main window opens at the splash window's size; the first tick after the start-up
    // maximises it and places its panels.
    CreateForms();
    Form1->setWindowTitle(QString::fromLatin1(ApplicationTitle));
    Form1->show();
    if (frmSplash)
        frmSplash->raise();  // stays in front without a window manager's help too
    AppRunning = true;

    int result = 0;
    try {
        result = application.exec();
    } catch (const std::exception& error) {
        HandleEntryException(&error);
    } catch (...) {
        HandleEntryException(nullptr);
    }
    // An exception ends the loop without its aboutToQuit; after a normal end this finds its work
    // done.
    ShutdownIo();
    // ShutdownIo comes before DestroyForms, because the main window's destructor expects the input
    // and output to have ended. The splash and leftover windows go last.
    DestroyForms();
    delete frmSplash;
    frmSplash = nullptr;
    DeleteParentlessWindows();
    return result;
}

}  // namespace

void NameApplication(QCoreApplication& application)
{
    application.setApplicationName(QString::fromLatin1(ApplicationTitle));
}

void KeepDecimalPoint()
{
    std::setlocale(LC_NUMERIC, "C");
}

void UseHintHidePause()
{
    constexpr int HintHidePause = 8000;
    SetHintHidePause(HintHidePause);
}

void UseFormFont()
{
    QApplication::setFont(platform::FormFont());
}

bool SplashSuppressed(const std::string& commandLine)
{
    std::string upper = commandLine;
    std::transform(upper.begin(), upper.end(), upper.begin(),
                   [](unsigned char c) { return char(std::toupper(c)); });
    // For example, "prog /nosplash" uppercases to contain "/NOSPLASH". A longer word that starts
    // with it, such as "/NOSPLASHX", matches too.
    return upper.find("/NOSPLASH") != std::string::npos;
}

void HandleEntryException(const std::exception* error)
{
    platform::MessageBoxRequest request;
    request.icon = platform::MsgIcon::Stop;
    request.taskModal = true;
    request.topMost = true;
    // With the marker at 99, the exception is taken for corrupt settings and its own text is not
    // shown. StartupSetup sets the marker to 0 once the controls have taken the settings.
    if (SetupLoadMarker == 99) {
        request.text = "Loading defaut. RESTART Varnik !";
        request.caption = "Corrupted setup parameters";
        platform::ShowMessageBox(request);
        MoveSettingsAside();
        return;
    }
    request.text = error ? error->what() : "Unknown error";
    request.caption = ApplicationTitle;
    platform::ShowMessageBox(request);
}

int VarnikMain(int argc, char** argv)
{
    // The guard lives until RunApplication returns, so it is held for the whole run. A second
    // start returns 0 without opening a window.
    const platform::SingleInstance instance(ApplicationTitle);
    if (!instance.isFirst())
        return 0;
    return RunApplication(argc, argv);
}
