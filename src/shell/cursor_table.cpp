/*
 * Turns the bytes of the cursor file into records and holds the one table that the cursor code
 * reads by shape number. Parsing touches no shared state, so it also works on bytes from
 * elsewhere; loading parses, replaces the table and then clamps the setting.
 */
#include "shell/cursor_table.h"

#include "foundation/file_layer.h"
#include "foundation/resource_paths.h"
#include "shell/settings.h"
#include "platform/little_endian.h"

#include <cstring>
#include <utility>

namespace {

std::vector<cursor_record> table;

int32_t read_i32(const uint8_t* p) { return int32_t(load_le32(p)); }

std::u16string read_text(const uint8_t* p, std::size_t bytes)
{
  std::u16string text;
  // Stops at a zero unit or at the field's end, so a 64-byte field gives at most 32 units.
  for (std::size_t i = 0; i + 1 < bytes; i += 2) {
    const char16_t c = char16_t(p[i] | p[i + 1] << 8);
    if (c == 0) break;
    text.push_back(c);
  }
  return text;
}

}  // namespace

std::vector<cursor_record> parse_cursor_table(const uint8_t* data, std::size_t size)
{
  std::vector<cursor_record> records;
  if (!data) return records;
  records.reserve(size / kCursorRecordSize);
  // A file of 800 bytes gives records at 0 and 360; the last 80 bytes are left out.
  for (std::size_t at = 0; at + kCursorRecordSize <= size; at += kCursorRecordSize) {
    const uint8_t* p = data + at;
    cursor_record r;
    r.image = read_text(p, 64);
    r.system_kind = read_text(p + 64, 32) == u"*";
    r.width = read_i32(p + 96);
    r.height = read_i32(p + 100);
    // The pairs lie 8 bytes apart: state 2 has its hot spot at 120 and 124, its frame count at 248
    // and its interval at 252.
    for (int s = 0; s < 4; ++s) {
      r.hot_x[s] = read_i32(p + 104 + s * 8);
      r.hot_y[s] = read_i32(p + 108 + s * 8);
      const int32_t frames = read_i32(p + 232 + s * 8);
      const int32_t interval = read_i32(p + 236 + s * 8);
      // A sheet cannot have fewer than one row, and a frame that never ends
      // is a still one.
      if (frames > 0 && interval > 0) {
        r.frames[s] = frames;
        r.interval_ms[s] = interval;
      }
    }
    records.push_back(std::move(r));
  }
  return records;
}

const std::vector<cursor_record>& cursor_table() { return table; }

void set_cursor_table(std::vector<cursor_record> records) { table = std::move(records); }

bool LoadCursorTable()
{
  std::size_t size = 0;
  const loaded_block block = read_data_file(make_resource_path(resource_path_kinds, 4, u"mainCursor"), &size);
  // A failed read leaves the previous table and the setting as they were.
  if (!block) return false;
  table = parse_cursor_table(block.data(), size);
  settings::clamp_cursor_image(int32_t(table.size()));
  return true;
}
