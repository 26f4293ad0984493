#pragma once
// Where the click-wait cursor (the mode indicator) stands: at the window's
// enter-cursor point, or following the text; without its sprite a glyph
// drawn as text stands in and bobs.
#include "script/message/message_geometry.h"

#include <cstdint>

// The switches scripts set with `_SetEnterCursor`.
struct EnterCursorSwitches {
  bool shown = true;
  bool follow_text = false;
  bool removed = false;
};

struct ModeIndicatorPlace {
  MessagePoint enter_point;         // point 1 of the current window
  bool follow_text = false;         // following the text, and no skip requested
  MessagePoint enter_cursor;        // where the text left the cursor
  double plane_x = 0, plane_y = 0;  // the word plane's position, else (X0, Y0)
  bool has_sprite = false;
  bool face_on_right = false;  // a face is shown on the right
};

MessagePoint ModeIndicatorPosition(const ModeIndicatorPlace& place, std::int32_t base_size);

// The stand-in glyph's point at system time `t_ms`: it bobs by up to 4·S
// pixels.
MessagePoint ModeIndicatorGlyphPosition(MessagePoint position, std::int32_t base_size, double scale,
                                        std::uint32_t t_ms);

EnterCursorSwitches& GetEnterCursorSwitches();
