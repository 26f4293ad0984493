/*
 * Pins the save header's 272-byte layout and the rules of the functions that encode, check and
 * copy it. After one test against literal bytes, the others walk the table from
 * SaveHeaderFields(), so a field added there is covered without a new test. The helpers reach a
 * field through FieldBytes, by its offset, size and kind. A header travels from the struct through
 * EncodeSaveHeader to a byte image, and back through CheckSaveHeader.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <cstring>
#include <string_view>
#include <vector>

#include "platform/little_endian.h"
#include "system_menus/save/save_header.h"

namespace {

// The header's bytes are the file format: they are pinned here, so that no
// change to how the header is written moves a field.
TEST(SaveHeader, KnownValuesEncodeToTheseBytes)
{
  SaveHeader h;
  h.size = 0x11223344;
  h.marker = kSaveMarker;
  h.ProductVer = 0x01020003;
  // The texts are copied without a terminator; the zeros after them must come from the header's
  // own defaults. The version is not set either, yet byte 4 is expected to be 6.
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
  // Numbers are little-endian, so 0x01020003 is stored as 03 00 02 01. The title is UTF-16 in the
  // same order: U+7B2C becomes 2C 7B.
  const run runs[] = {
      {0, {0x44, 0x33, 0x22, 0x11, 0x06, 0, 0, 0, 0xFF, 0xFF, 0xFF, 0xFF, 0x03, 0x00, 0x02, 0x01}},
      {16, {'d', 'o', 'r', 'v', 'a', 'n', 'i', '_', '3'}},
      {80, {0x2C, 0x7B, 0x00, 0x4E, 0xE0, 0x7A}},
      {208, {'t', 'r', 'i', 'a', 'l'}},
      {240, {'t', 'o', 'p'}},
  };
  for (const run& r : runs) std::copy(r.bytes.begin(), r.bytes.end(), expected.begin() + r.offset);
  // Starting from 0xCC instead of zero shows up padding that the encoder fails to write.
  std::vector<uint8_t> written(kSaveHeaderSize, 0xCC);
  EncodeSaveHeader(h, written.data());
  EXPECT_EQ(written, expected);
}

// Fills a field to the brim with a value unlike its default: texts one
// short of their width, numbers with four different bytes.
void fill(SaveHeader& h, const SaveHeaderField& f)
{
  uint8_t* bytes = FieldBytes(h, f);
  switch (f.kind) {
    case SaveFieldKind::Number:
      // Adding the offset gives each number its own value, so two swapped fields cannot pass for
      // each other.
      store_le32(bytes, 0xA1B2C3D4u + f.offset);
      break;
    case SaveFieldKind::Version:
      // The version has to stay a valid one, since CheckSaveHeader would refuse the image
      // otherwise.
      store_le32(bytes, kSaveVersion);
      break;
    case SaveFieldKind::Text:
      for (size_t i = 0; i + 1 < f.size; ++i) bytes[i] = static_cast<uint8_t>('a' + i % 26);
      break;
    case SaveFieldKind::WideText:
      // The size is in bytes, so the 128-byte title gets 63 units and its last one stays zero.
      for (size_t i = 0; i + 1 < f.size / 2; ++i) store_le16(bytes + 2 * i, static_cast<uint16_t>(u'字' + i));
      break;
  }
}

// Compares the whole width of the field, so leftovers behind a text's terminator count as a
// difference.
bool same(const SaveHeader& a, const SaveHeader& b, const SaveHeaderField& f)
{
  return std::memcmp(FieldBytes(a, f), FieldBytes(b, f), f.size) == 0;
}

TEST(SaveHeader, EveryFieldRoundTripsAndLeavesTheOthersAlone)
{
  for (const SaveHeaderField& f : SaveHeaderFields()) {
    SaveHeader written;
    fill(written, f);
    std::vector<uint8_t> image(kSaveHeaderSize);
    EncodeSaveHeader(written, image.data());
    SaveHeader read;
    // On success the check returns where the header ends. Number fields hold arbitrary values here
    // and still pass, so the check does not tie them to the image's length.
    ASSERT_EQ(CheckSaveHeader(&read, image.data(), image.size(), 65001), kSaveHeaderSize) << f.name;
    for (const SaveHeaderField& g : SaveHeaderFields())
      EXPECT_TRUE(same(read, written, g)) << g.name << " after writing " << f.name;
  }
}

TEST(SaveHeader, CheckRefusesABadValueOfEveryFieldWithARule)
{
  // 5 is not in the list because the check accepts it as the older header.
  const uint32_t refused[] = {0, 4, 7, 0xFFFFFFFFu};
  int fields_with_rules = 0;
  for (const SaveHeaderField& f : SaveHeaderFields()) {
    if (f.kind != SaveFieldKind::Version) continue;
    ++fields_with_rules;
    std::vector<uint8_t> image(kSaveHeaderSize);
    EncodeSaveHeader(SaveHeader{}, image.data());
    for (const uint32_t value : refused) {
      store_le32(image.data() + f.offset, value);
      SaveHeader out;
      EXPECT_FALSE(CheckSaveHeader(&out, image.data(), image.size(), 65001)) << f.name << " " << value;
      // A null output asks for the verdict alone and must get the same answer.
      EXPECT_FALSE(CheckSaveHeader(nullptr, image.data(), image.size(), 65001)) << f.name << " " << value;
    }
  }
  // Keeps the loop from passing with nothing tested, and fails when a second field gets a rule
  // this test does not know.
  EXPECT_EQ(fields_with_rules, 1);
}

TEST(SaveHeader, CopyTakesTheContentFieldsAndKeepsSizeAndVersion)
{
  SaveHeader from;
  // 0x11 in each byte differs from the defaults; without that, the two comparisons below could not
  // tell a copied field from a kept one.
  for (const SaveHeaderField& f : SaveHeaderFields()) std::memset(FieldBytes(from, f), 0x11, f.size);
  SaveHeader to;
  const SaveHeader before = to;
  CopySaveContent(to, from);
  for (const SaveHeaderField& f : SaveHeaderFields()) {
    EXPECT_EQ(same(to, from, f), f.content) << f.name;
    EXPECT_EQ(same(to, before, f), !f.content) << f.name;
  }
}

}  // namespace
