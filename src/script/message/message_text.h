#pragma once
// Writing a message into the current window: laid out below the lines the
// page already holds and drawn into the window's message texture at once,
// or, when it is revealed gradually, queued as one record per grapheme that
// the scene's reveal clock draws later.
#include "script/message/message_layout.h"

#include <cstdint>
#include <string_view>

struct D3DFont;

// The layout rules of the current language, settings and window.
MessageLayoutRules CurrentLayoutRules();

// Lays the text out into the current window (null font: the window's
// default font); false when the layers cannot be made or the layout failed.
bool WriteMessageText(std::u16string_view text, bool& page, D3DFont* font);

// Draws a run into the current window's message texture: its coverage in
// the upper half, its coloured glyphs in the lower half.
void DrawMessageRun(std::int32_t x, std::int32_t y, const MessageFontMetrics& font, std::uint32_t colour,
                    std::u16string_view text);

// Draws every pending character whose time has come on the clock.
void RevealDueCharacters(double clock);
