#pragma once
// The cursor table "mainCursor.dat": one 360-byte record per cursor shape,
// naming the image that holds the shape's cells (one column per state, one
// row per animation frame), the cell size, and per state the hot spot, the
// frame count and the frame interval.
#include <cstddef>
#include <cstdint>
#include <string>
#include <vector>

constexpr std::size_t kCursorRecordSize = 360;

struct cursor_record {
  std::u16string image;
  // Drawn with the system arrow instead of an image (kind "*").
  bool system_kind = false;
  int32_t width = 0;
  int32_t height = 0;
  int32_t hot_x[4] = {};
  int32_t hot_y[4] = {};
  // At least 1; a count or interval of 0 or less reads as one still frame.
  int32_t frames[4] = {1, 1, 1, 1};
  int32_t interval_ms[4] = {};
};

// The records of a file's bytes: size / 360 of them; a trailing part record
// is ignored. Texts end at their terminator or at their field's end.
std::vector<cursor_record> parse_cursor_table(const uint8_t* data, std::size_t size);

// The table start-up read; empty until then or when there is no file.
const std::vector<cursor_record>& cursor_table();
void set_cursor_table(std::vector<cursor_record> table);

// Reads "mainCursor.dat" and replaces the table; when it was read,
// `CursorImage` is clamped below the record count and becomes the default
// the settings page offers. False when there is no file.
bool LoadCursorTable();
