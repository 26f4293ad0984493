// Writes the demo cursors: a table of three shapes (the system arrow, a
// still arrow and an arrow whose tip blinks in two frames) and the sheets
// they draw from. A sheet has one 32x32 column per state and one row per
// frame; the arrow is drawn from its outline here, so the data needs no
// checked-in image.
#include "cursor_writer.h"

#include <stb_image_write.h>

#include <cstdio>
#include <filesystem>
#include <fstream>
#include <vector>

namespace {

constexpr int kCell = 32;

// Inside the arrow: a triangle from the tip with a short tail.
bool in_arrow(int x, int y)
{
  if (y < 20) return x <= y * 2 / 3;
  return x >= 4 && x <= 8 && y < 28 && x <= y - 14;
}

bool on_edge(int x, int y)
{
  if (!in_arrow(x, y)) return false;
  return !in_arrow(x - 1, y) || !in_arrow(x + 1, y) || !in_arrow(x, y - 1) || !in_arrow(x, y + 1);
}

// RGBA, one column per state in `fills`, `frames` rows; the second row's
// tip is lit.
std::vector<uint8_t> sheet(const uint32_t (&fills)[4], int frames)
{
  const int width = kCell * 4, height = kCell * frames;
  std::vector<uint8_t> rgba(std::size_t(width * height * 4), 0);
  for (int frame = 0; frame < frames; ++frame)
    for (int state = 0; state < 4; ++state)
      for (int y = 0; y < kCell; ++y)
        for (int x = 0; x < kCell; ++x) {
          if (!in_arrow(x, y)) continue;
          uint32_t c = on_edge(x, y) ? 0x101010u : fills[state];
          if (frame == 1 && y < 8 && !on_edge(x, y)) c = 0xFFF080u;
          uint8_t* p = &rgba[std::size_t(((frame * kCell + y) * width + state * kCell + x) * 4)];
          p[0] = uint8_t(c >> 16);
          p[1] = uint8_t(c >> 8);
          p[2] = uint8_t(c);
          p[3] = 255;
        }
  return rgba;
}

bool write_png(const std::filesystem::path& path, const std::vector<uint8_t>& rgba, int frames)
{
  return stbi_write_png(path.c_str(), kCell * 4, kCell * frames, 4, rgba.data(), kCell * 4 * 4) != 0;
}

}  // namespace

int main(int argc, char** argv)
{
  if (argc != 2) {
    std::fprintf(stderr, "usage: cursor_sheet OUT_DIR\n");
    return 2;
  }
  const std::filesystem::path out = argv[1];
  std::filesystem::create_directories(out / "data");
  std::filesystem::create_directories(out / "bmp");
  const uint32_t fills[4] = {0xF0F0F0u, 0xF0F0F0u, 0x80D0FFu, 0xFFB070u};
  if (!write_png(out / "bmp" / "cursor.png", sheet(fills, 1), 1) ||
      !write_png(out / "bmp" / "cursor_blink.png", sheet(fills, 2), 2)) {
    std::fprintf(stderr, "cursor_sheet: cannot write the sheets\n");
    return 1;
  }
  cursor_source arrow;
  arrow.kind = u"*";
  cursor_source still;
  still.image = u"cursor";
  cursor_source blinking;
  blinking.image = u"cursor_blink";
  for (auto& a : blinking.animation) a[0] = 2, a[1] = 400;
  std::ofstream file(out / "data" / "mainCursor.dat", std::ios::binary);
  file << cursor_table_bytes({arrow, still, blinking});
  return file.good() ? 0 : 1;
}
