#pragma once
// What the message window asks of parts not built beside it yet: the save
// points' page count and snapshot mark, and the pop-up message box of
// `_Message`. Each part installs its operation; while one is missing its
// step is skipped.
#include <cstdint>

struct MessageWindowHooks {
  // Save points: one more page since the last one, and the snapshot mark.
  void (*count_page)() = nullptr;
  void (*mark_snapshot)() = nullptr;
  // The script message box of `_Message` (text, style flag, y).
  void (*show_message_box)(const char16_t* text, bool style, std::int32_t y) = nullptr;
};
MessageWindowHooks& MessageWindowHooksInstance();
