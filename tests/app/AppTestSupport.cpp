/*
 * Gives each app test its own program folder under the temporary folder as the working folder,
 * with shared tables reset, message boxes recorded and program-end requests counted; TearDown
 * undoes SetUp in turn and deletes the folder.
 */
#include "AppTestSupport.h"

#include "app/window/ApplicationHints.h"
#include "frame/SharedTables.h"
#include "platform/system/ProgramEnd.h"

#include <QAbstractButton>
#include <QComboBox>
#include <QCoreApplication>
#include <QElapsedTimer>
#include <QGroupBox>
#include <QLabel>
#include <QListWidget>
#include <QTabWidget>

#include <fstream>
#include <random>

void AppTest::SetUp()
{
    previousFolder_ = std::filesystem::current_path();
    // A random number in the name keeps runs apart.
    folder = std::filesystem::temp_directory_path() /
             ("varnik-app-" + std::to_string(std::random_device{}()));
    std::filesystem::create_directories(folder);
    std::filesystem::current_path(folder);
    InitSharedTables();
    ProgramFolder = folder;
    platform::InstallMessageBoxService(&boxes);
    platform::SetProgramEndHandler([this] { ++programEndRequests; });
}

void AppTest::TearDown()
{
    SetApplicationHints(true);
    platform::SetProgramEndHandler({});
    // The service points at this fixture's member, so it is taken out before the fixture goes.
    platform::InstallMessageBoxService(nullptr);
    InitSharedTables();
    // The old working folder comes back before the removal, so the process is not left inside a
    // deleted folder.
    std::filesystem::current_path(previousFolder_);
    std::filesystem::remove_all(folder);
}

void AppTest::writeFile(const std::string& name, const std::string& text) const
{
    // Binary mode writes the text byte for byte and replaces an existing file.
    std::ofstream(folder / name, std::ios::binary) << text;
}

bool EventsUntil(const std::function<bool()>& done)
{
    QElapsedTimer timer;
    timer.start();
    // Each pass handles events for at most 10 ms; the 5000 ms cap ends a wait for a condition that
    // never holds.
    while (!done() && timer.elapsed() < 5000)
        QCoreApplication::processEvents(QEventLoop::AllEvents, 10);
    // Checked once more, so a condition met in the last pass still counts.
    return done();
}

QStringList ShownTexts(QWidget* widget)
{
    // Tool tip and title are always listed, even when empty; the casts below are separate tests,
    // not a chain.
    QStringList shown{widget->toolTip(), widget->windowTitle()};
    if (auto* button = qobject_cast<QAbstractButton*>(widget))
        shown << button->text();
    if (auto* label = qobject_cast<QLabel*>(widget))
        shown << label->text();
    if (auto* group = qobject_cast<QGroupBox*>(widget))
        shown << group->title();
    if (auto* combo = qobject_cast<QComboBox*>(widget))
        for (int i = 0; i < combo->count(); ++i)
            shown << combo->itemText(i);
    if (auto* list = qobject_cast<QListWidget*>(widget))
        for (int i = 0; i < list->count(); ++i)
            shown << list->item(i)->text();
    if (auto* tabs = qobject_cast<QTabWidget*>(widget))
        for (int i = 0; i < tabs->count(); ++i)
            shown << tabs->tabText(i);
    return shown;
}
