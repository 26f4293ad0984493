#pragma once
// What the message window asks of the parts built beside it: the backlog
// and its current record, the read marks, the window's buttons, the pop-up
// message box and the save points' page count. Each part installs its
// operations; while one is missing its step is skipped and a query gives
// the answer of a game without that part.
#include <cstdint>

struct FontDesc;

struct MessageWindowHooks {
  // The backlog's current record.
  void (*set_record_speaker)(const char16_t* name) = nullptr;  // empty clears it
  void (*append_record_line)(const char16_t* text) = nullptr;
  void (*set_record_font)(const FontDesc& desc) = nullptr;
  void (*set_record_face)(const char16_t* name) = nullptr;  // null empties it
  // Each frame the current page is shown; the backlog takes it in once.
  void (*record_page)() = nullptr;
  // A record added by a script: text, name, voice, face.
  void (*record_log)(const char16_t* text, const char16_t* name, const char16_t* voice,
                     const char16_t* face) = nullptr;
  // The backlog written to the log after a text failed to show.
  void (*dump_backlog)() = nullptr;
  // Read marks: the page being shown was read before; mark the page read.
  bool (*page_already_read)() = nullptr;
  void (*mark_page_read)(const char16_t* script, std::int32_t page, std::int32_t index) = nullptr;
  // The eight buttons: made from the lower window's frame, dropped, updated
  // at a page end, drawn with an alpha factor.
  void (*make_buttons)() = nullptr;
  void (*delete_buttons)() = nullptr;
  void (*update_buttons)() = nullptr;
  void (*draw_buttons)(double alpha) = nullptr;
  // Save points: one more page since the last one, and the snapshot mark.
  void (*count_page)() = nullptr;
  void (*mark_snapshot)() = nullptr;
  // The script message box of `_Message` (text, style flag, y).
  void (*show_message_box)(const char16_t* text, bool style, std::int32_t y) = nullptr;
};
MessageWindowHooks& MessageWindowHooksInstance();
