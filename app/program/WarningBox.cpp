/*
 * Builds an exclamation message box request, task-modal and topmost, and posts it rather than
 * waiting for its button.
 */
#include "app/program/WarningBox.h"

#include "platform/system/MessageBox.h"

void ShowWarning(std::string text, std::string caption)
{
    platform::MessageBoxRequest request;
    request.text = std::move(text);
    request.caption = std::move(caption);
    request.icon = platform::MsgIcon::Exclamation;
    request.taskModal = true;
    request.topMost = true;
    platform::PostMessageBox(request);
}
