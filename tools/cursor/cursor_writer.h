#pragma once
// Records of the cursor table "mainCursor.dat" as the game reads them:
// 360 bytes each, little-endian.
#include <cstdint>
#include <string>
#include <vector>

struct cursor_source {
  std::u16string image;
  // "*" for a shape drawn with the system arrow.
  std::u16string kind;
  int32_t width = 32, height = 32;
  // Per state 0..3: hot spot x, y and frame count, interval in ms.
  int32_t hot[4][2] = {};
  int32_t animation[4][2] = {{1, 0}, {1, 0}, {1, 0}, {1, 0}};
};

std::string cursor_table_bytes(const std::vector<cursor_source>& records);
