#pragma once
// The time display: seven picture controls (ControlIds 501-507), one per character of the time
// text, each showing the digit picture of its character.

#include <string>

// Each digit control shows the picture of its character; characters without a picture, and
// digits past the seventh, change nothing.
void ShowTimeDigits(const std::string& text);

// The text the digits show now (" 0:00.0" before any other).
std::string TimeDigitsText();
