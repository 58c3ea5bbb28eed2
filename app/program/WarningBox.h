#pragma once
// A warning box without owner, in front of everything, shown without waiting for its button: the
// chart engine's start raises it inside the ticks too.

#include <string>

void ShowWarning(std::string text, std::string caption);
