/*
 * Packs each cursor record into its own 360-byte block at fixed offsets and appends the blocks in
 * input order, with no header or count.
 */
#include "cursor_writer.h"

namespace {

void put_i32(std::string& out, std::size_t at, int32_t v)
{
  for (int i = 0; i < 4; ++i) out[at + std::size_t(i)] = char(uint32_t(v) >> (8 * i));
}

// Up to the field's size; a text that fills it has no terminator.
void put_text(std::string& out, std::size_t at, const std::u16string& text, std::size_t field)
{
  // A 32-byte field takes 16 units: i = 15 gives 31 < 32, i = 16 gives 33 and stops before the
  // next field.
  for (std::size_t i = 0; i < text.size() && i * 2 + 1 < field; ++i) {
    out[at + i * 2] = char(text[i] & 0xFF);
    out[at + i * 2 + 1] = char(text[i] >> 8);
  }
}

}  // namespace

std::string cursor_table_bytes(const std::vector<cursor_source>& records)
{
  std::string out;
  for (const cursor_source& r : records) {
    // The zero fill terminates and pads shorter texts.
    std::string one(360, '\0');
    put_text(one, 0, r.image, 64);
    put_text(one, 64, r.kind, 32);
    put_i32(one, 96, r.width);
    put_i32(one, 100, r.height);
    for (std::size_t s = 0; s < 4; ++s) {
      put_i32(one, 104 + s * 8, r.hot[s][0]);
      put_i32(one, 108 + s * 8, r.hot[s][1]);
      put_i32(one, 232 + s * 8, r.animation[s][0]);
      put_i32(one, 236 + s * 8, r.animation[s][1]);
    }
    out += one;
  }
  return out;
}
