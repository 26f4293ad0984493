#pragma once
// The game's mouse cursor, drawn from the cursor table either as the
// device's colour cursor or as a texture the frame draws last, and animated
// per state. States 1 to 3 are the visible variants (image columns); 0 hides
// the cursor (a software cursor is still drawn with column 0); 4 means that
// no image is applied yet.
#include <cstdint>

// 4 applies at once (the cursor update runs with step 0); any other state
// becomes the requested one.
void SetCursorShape(int32_t state);
// The state last requested (never 4).
int32_t CurrentCursorShape();
// How often state 4 was applied.
uint32_t ImmediateCursorApplications();

// The `HWCursor` setting is on and the device can show colour cursors.
bool IsHardwareCursor();
// The device's cursor shows when visible and the table has an image shape
// in a state other than 0; the device is told only on a change or when
// forced.
void SetCursorVisible(bool visible, bool force);
// The per-frame update: the shape, state and animation frame of this moment
// applied to the device or the software texture. True when up to date.
bool UpdateCursor(double step);
// Drops the images; the next update applies the shape afresh.
void ReleaseCursor();
// The software cursor at the mouse minus the hot spot, when it exists and
// no dialog is shown over the device.
void DrawSoftwareCursor();

// The mouse moved over the client area: the desktop's arrow gives way to
// the game's cursor, and a hardware cursor is shown.
void CursorMouseMoved();

// What the cursor shows now, for the settings page and tests.
struct applied_cursor {
  int32_t shape;
  int32_t state;
  int32_t frame;
  bool software;
};
applied_cursor AppliedCursor();
