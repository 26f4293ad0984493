#pragma once
// The click-wait cursor on screen: the sprite "wait" at the current window's
// enter-cursor point or after the text, playing the state of the auto and
// skip modes; without the sprite a glyph drawn as text stands in.

// Makes the sprite when the switches allow and its file exists; false when
// the file exists but does not load.
bool CreateModeIndicator();
void ReleaseModeIndicator();
// Shows or hides the cursor (the sprite's visibility and the shown bit).
void ShowModeIndicator(bool shown);
// Whether it shows: the sprite's visibility, else the shown bit.
bool ModeIndicatorShown();
// Whether a creation was tried since the last release.
bool ModeIndicatorTried();
// Places and draws the cursor; once a frame after the message windows.
void DrawModeIndicator();
// Starts the animation of the running mode (auto or skip), or ends it.
void RefreshModeIndicator();
