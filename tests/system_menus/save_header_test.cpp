#include <gtest/gtest.h>

#include <algorithm>
#include <cstring>
#include <string_view>
#include <vector>

#include "system_menus/save/save_image.h"

namespace {

// The header's bytes are the file format: they are pinned here, so that no
// change to how the header is written moves a field.
TEST(SaveHeader, KnownValuesEncodeToTheseBytes)
{
  SaveHeader h;
  h.size = 0x11223344;
  h.marker = kSaveMarker;
  h.ProductVer = 0x01020003;
  std::memcpy(h.ProductName, "dorvani_3", 9);
  const std::u16string_view title = u"第一章";
  std::copy(title.begin(), title.end(), h.title);
  std::memcpy(h.filename, "trial", 5);
  std::memcpy(h.label, "top", 3);
  std::vector<uint8_t> expected(kSaveHeaderSize, 0);
  struct run {
    size_t offset;
    std::vector<uint8_t> bytes;
  };
  const run runs[] = {
      {0, {0x44, 0x33, 0x22, 0x11, 0x06, 0, 0, 0, 0xFF, 0xFF, 0xFF, 0xFF, 0x03, 0x00, 0x02, 0x01}},
      {16, {'d', 'o', 'r', 'v', 'a', 'n', 'i', '_', '3'}},
      {80, {0x2C, 0x7B, 0x00, 0x4E, 0xE0, 0x7A}},
      {208, {'t', 'r', 'i', 'a', 'l'}},
      {240, {'t', 'o', 'p'}},
  };
  for (const run& r : runs) std::copy(r.bytes.begin(), r.bytes.end(), expected.begin() + r.offset);
  std::vector<uint8_t> written(kSaveHeaderSize, 0xCC);
  EncodeSaveHeader(h, written.data());
  EXPECT_EQ(written, expected);
}

}  // namespace
