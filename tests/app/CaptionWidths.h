#pragma once
// Finds the texts a window shows cut: each label, button, check box, radio button, group box
// title, combo box entry, list entry and tab on screen whose text, measured with the font metrics
// of its control, is wider than the room the control's style gives it.

#include <string>
#include <vector>

class QWidget;

// One line per cut text: the control's name, the text, the width it needs and the width it has.
std::vector<std::string> CutCaptions(const QWidget& window);
