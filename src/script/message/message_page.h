#pragma once
// The message commands of scripts: lines queued for the current window,
// laid out and shown at the page end with the speaker's name plate once per
// page, the page's waits, the window's frame and back picture, its speaker,
// font and colour.
#include "platform/font_desc.h"

#include <cstdint>
#include <string>
#include <string_view>

struct D3DFont;

// The texts of the current page joined, for the read marks.
const std::u16string& PageText();
void ClearPageText();

void QueueMessageText(std::u16string text);
// Lays out and shows one line in the current window; false when it could
// not be drawn (logged with the backlog).
bool ShowMessageText(std::u16string_view text);
void FlushPendingTexts();
// Frame and back picture names (UTF-8, null for none); unless forced,
// equal names keep the frame.
void SetMessageFrame(const char* frame, const char* back, bool force);
// Ends the page: its lines shown, the page counted and marked read when
// asked, the waits set (a positive time ends it that many seconds after its
// text has appeared).
void EndPage(std::int32_t page, double time, bool record);

// The font of the current window's description: the window's default font
// when the description is the default one, else a cached one (null: no
// font could open).
D3DFont* GetMessageFont();
// Closes the cached fonts of the windows' own descriptions.
void ClearMessageFontCache();

// "#N" gives global word N, '*' first no name; the window's text, page and
// face are cleared either way.
void SetSpeakerName(std::u16string_view name);

struct MessageFontRequest {
  double scale = 1.0;
  std::int32_t weight = -1;  // negative keeps the language font's
  bool italic = false, underline = false, strike_out = false;
  std::u16string face;  // empty: the default message font
  std::int32_t red = 255, green = 255, blue = 255;
};
void SetMessageFont(const MessageFontRequest& request);
// The player chose a message font: the windows that follow the default
// take it from their next message on, keeping their size and style.
void ApplyMessageFont(const FontDesc& font);
// The current window's font height, or F when below 1.
std::int32_t CurrentTextFontSize();
