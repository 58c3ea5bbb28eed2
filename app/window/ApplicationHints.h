#pragma once
// The application's hints: while the hint switch is off, no window of the program shows a tool
// tip; while it is on, a control's hint stays up for the hint hide pause.

void SetApplicationHints(bool shown);
bool ApplicationHintsShown();

// How long a control's hint stays up, in milliseconds; 0 or less leaves it to Qt.
void SetHintHidePause(int milliseconds);
