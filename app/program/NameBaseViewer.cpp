/*
 * Starts the outside name-base viewer from its configured command, one at a time, telling the
 * bound name base first.
 */
#include "app/program/NameBaseViewer.h"

#include "app/program/ExternalLibraries.h"
#include "app/program/StartupIni.h"
#include "platform/system/MessageBox.h"

platform::ChildProcess NameBaseViewerProgram;

namespace {

constexpr int32_t ViewerStarting = 3;

}  // namespace

void ShowNameBaseViewer()
{
    if (NameBaseViewerProgram.isRunning())
        return;
    const std::string& command = OutsideProgramCommands.nameBaseViewer;
    if (command.empty())
        return;
    // Told even if the start then fails; without this optional entry the name base is not told.
    if (ExternalEntryTable.TPutActive)
        ExternalEntryTable.TPutActive(ViewerStarting);
    if (NameBaseViewerProgram.start(command))
        return;
    platform::MessageBoxRequest request;
    request.text = "The name-base viewer \"" + command + "\" cannot be started.";
    request.caption = "Varnik V3";
    request.icon = platform::MsgIcon::Exclamation;
    platform::ShowMessageBox(request);
}
