#pragma once
// Screenshots: the game area of the back buffer saved to a file named by
// the local date and time in the user folder "ss".
#include <cstdint>
#include <ctime>
#include <string>

// The extension of a `CaptureFormat` value: 0 ".bmp", 1 ".jpg", 3 ".png",
// 4 ".dds", 6 ".dib", anything else ".".
const char16_t* CaptureExtension(int32_t format);
// The screenshot folder, with no trailing separator.
std::u16string ScreenshotFolder();
// "<folder>\yymmdd_hhmmss<ext>", or with "(1)", "(2)"… before the extension
// while such a file exists.
std::u16string ScreenshotFileName(const std::u16string& folder, const std::tm& when, const char16_t* extension);
// Saves the game area in the `CaptureFormat` format: to `name` (its
// extension added when it has none) or, when it is empty, to a new file
// whose name it then receives. False when nothing was written.
bool SaveScreenshot(std::u16string& name);
