#pragma once
// Whether GTK dialogs and menus can be shown: not headless (the offscreen
// video driver or no display) and GTK initialised.
#include <string>

bool gtk_display_available();

// How far in pixels the pointer moves from a press before the press counts
// as a drag: the desktop's setting, read once, or 4 without one (headless,
// no toolkit).
int desktop_drag_threshold();

// UTF-8 of a wide text, for GTK.
std::string gtk_text(const std::u16string& text);

// Runs the toolkit's waiting events (the tray icon's clicks) between the
// game's own messages; nothing when the toolkit was never started.
void pump_toolkit_events();
