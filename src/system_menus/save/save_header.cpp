/*
 * Converts save headers between their bytes in a file and the struct in memory, driven by one
 * table that gives each field its place in both layouts. Reading accepts versions 5 and 6 and
 * turns either into the version-6 form; writing produces version 6 alone. Build-time checks hold
 * the table to the layouts' sizes, so a changed field stops the build until offsets and totals
 * agree.
 */
#include "system_menus/save/save_header.h"

#include <algorithm>
#include <cstring>

#include "platform/code_page.h"
#include "platform/little_endian.h"
#include "shell/language_table.h"

namespace {

using enum SaveFieldKind;

// The layouts part at the title: 64 UTF-16 units take 128 bytes, so filename starts at 208, while
// version 5 has 64 narrow bytes there and filename starts at 144.
constexpr SaveHeaderField kFields[] = {
    {"size", Number, 0, 4, 0, 4, offsetof(SaveHeader, size), false},
    {"version", Version, 4, 4, 4, 4, offsetof(SaveHeader, version), false},
    {"marker", Number, 8, 4, 8, 4, offsetof(SaveHeader, marker), true},
    {"ProductVer", Number, 12, 4, 12, 4, offsetof(SaveHeader, ProductVer), true},
    {"ProductName", Text, 16, sizeof(SaveHeader::ProductName), 16, 64, offsetof(SaveHeader, ProductName), true},
    {"title", WideText, 80, sizeof(SaveHeader::title), 80, 64, offsetof(SaveHeader, title), true},
    {"filename", Text, 208, sizeof(SaveHeader::filename), 144, 32, offsetof(SaveHeader, filename), true},
    {"label", Text, 240, sizeof(SaveHeader::label), 176, 32, offsetof(SaveHeader, label), true},
};

// The fields lie end to end from the start of each layout to its size.
constexpr bool tiles(uint32_t SaveHeaderField::*offset, uint32_t SaveHeaderField::*size, uint32_t total)
{
  uint32_t at = 0;
  for (const SaveHeaderField& f : kFields) {
    // A gap or an overlap shows here as an offset that differs from the sum of the sizes before
    // it.
    if (f.*offset != at) return false;
    at += f.*size;
  }
  return at == total;
}
static_assert(tiles(&SaveHeaderField::offset, &SaveHeaderField::size, kSaveHeaderSize));
static_assert(tiles(&SaveHeaderField::offset_v5, &SaveHeaderField::size_v5, kSaveHeaderSizeV5));
// With the fields adding up to the same 272 bytes, the struct has no room for padding.
static_assert(sizeof(SaveHeader) == kSaveHeaderSize);

constexpr uint32_t kVersionOffset = 4;

// A byte text of a field: at most width - 1 bytes, then NULs.
void copy_text(uint8_t* to, size_t room, const uint8_t* from, size_t width)
{
  std::memset(to, 0, room);
  // The smaller of the two sizes less one, so neither buffer is overrun and the last byte stays
  // NUL. Both sizes must be at least 1.
  const size_t most = std::min(room, width) - 1;
  const void* end = std::memchr(from, 0, most);
  std::memcpy(to, from, end ? static_cast<const uint8_t*>(end) - from : most);
}

char16_t unit_at(const uint8_t* units, size_t i)
{
  char16_t unit;
  std::memcpy(&unit, units + 2 * i, 2);
  return unit;
}

void read_field(const SaveHeaderField& f, uint8_t* to, const uint8_t* image, bool v5, UINT code_page)
{
  const uint8_t* from = image + (v5 ? f.offset_v5 : f.offset);
  switch (f.kind) {
    case Number: {
      const uint32_t value = load_le32(from);
      std::memcpy(to, &value, 4);
      break;
    }
    case Version:
      // The struct is in the current form whatever was read, so the version is set and not copied.
      std::memcpy(to, &kSaveVersion, 4);
      break;
    case Text:
      copy_text(to, f.size, from, v5 ? f.size_v5 : f.size);
      break;
    case WideText: {
      std::memset(to, 0, f.size);
      const size_t units = f.size / 2;
      if (!v5) {
        // Stops at 63 units or the first NUL; the rest is already zero, so stray units behind the
        // text are not carried over.
        for (size_t i = 0; i + 1 < units; ++i) {
          const char16_t unit = static_cast<char16_t>(load_le16(from + 2 * i));
          if (unit == 0) break;
          std::memcpy(to + 2 * i, &unit, 2);
        }
        break;
      }
      char narrow[sizeof(SaveHeader::title) / 2];
      // Gives the text a sure NUL, which the conversion needs because its length is passed as -1.
      copy_text(reinterpret_cast<uint8_t*>(narrow), sizeof narrow, from, f.size_v5);
      char16_t wide[sizeof(SaveHeader::title) / 2] = {};
      const TRANS_CODE::result r =
          TRANS_CODE::to_wide(SaveCodePage(code_page), narrow, -1, wide, static_cast<int>(units));
      // If the conversion fails, the title stays empty and the header is still accepted.
      if (SUCCEEDED(r.hr)) std::memcpy(to, wide, f.size);
      break;
    }
  }
}

}  // namespace

std::span<const SaveHeaderField> SaveHeaderFields() { return kFields; }

uint8_t* FieldBytes(SaveHeader& header, const SaveHeaderField& field)
{
  return reinterpret_cast<uint8_t*>(&header) + field.member;
}

const uint8_t* FieldBytes(const SaveHeader& header, const SaveHeaderField& field)
{
  return reinterpret_cast<const uint8_t*>(&header) + field.member;
}

UINT SaveCodePage(UINT code_page)
{
  // The language is asked at each call, so a change of language takes effect on the next header
  // read.
  return code_page != 0 ? code_page : INTERNATIONAL::LocalizeInfoEx::instance().codepage;
}

void EncodeSaveHeader(const SaveHeader& h, uint8_t* out)
{
  // The text cases write only up to the NUL, so the zeros here close each text and fill its field.
  std::memset(out, 0, kSaveHeaderSize);
  for (const SaveHeaderField& f : kFields) {
    const uint8_t* from = FieldBytes(h, f);
    uint8_t* to = out + f.offset;
    switch (f.kind) {
      case Number:
      case Version: {
        uint32_t value;
        std::memcpy(&value, from, 4);
        store_le32(to, value);
        break;
      }
      case Text:
        std::memcpy(to, from, strnlen(reinterpret_cast<const char*>(from), f.size - 1));
        break;
      case WideText:
        // The bound leaves the 64th unit unwritten, so even a title without a NUL is closed.
        for (size_t i = 0; i + 1 < f.size / 2 && unit_at(from, i) != 0; ++i) store_le16(to + 2 * i, unit_at(from, i));
        break;
    }
  }
}

std::optional<size_t> CheckSaveHeader(SaveHeader* out, const uint8_t* image, size_t length, UINT code_page)
{
  // The version word at 4 to 7 must be present before it can choose the layout, and with it the
  // full length needed.
  if (!image || length < kVersionOffset + 4) return std::nullopt;
  const uint32_t version = load_le32(image + kVersionOffset);
  if (version != kSaveVersion && version != 5) return std::nullopt;
  const bool v5 = version == 5;
  const size_t size = v5 ? kSaveHeaderSizeV5 : kSaveHeaderSize;
  if (length < size) return std::nullopt;
  // A null out asks only for the check and the position after the header: 208 or 272.
  if (!out) return size;
  SaveHeader h;
  for (const SaveHeaderField& f : kFields) read_field(f, FieldBytes(h, f), image, v5, code_page);
  *out = h;
  return size;
}

void CopySaveContent(SaveHeader& to, const SaveHeader& from)
{
  for (const SaveHeaderField& f : kFields)
    if (f.content) std::memcpy(FieldBytes(to, f), FieldBytes(from, f), f.size);
}
