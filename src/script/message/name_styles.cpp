/*
 * Turns the records of "mainName.dat" into a table of styles, finds a speaker's style in it and
 * applies the format to the name. In a record the name starts at byte 0, the format at 64, the
 * offset at 128 and the colour at 132; reader and writer must agree on this. The reader never
 * returns an empty table, which the lookup relies on.
 */
#include "script/message/name_styles.h"

#include "foundation/file_layer.h"
#include "foundation/format.h"
#include "foundation/log.h"

#include <algorithm>
#include <cstring>

namespace {

constexpr std::size_t kNameChars = 32;

// Stops at the first zero or after 32 characters, so a field without a terminator does not run
// into the next one.
std::u16string read_text(const std::uint8_t* field)
{
  std::u16string text;
  for (std::size_t i = 0; i < kNameChars; ++i) {
    char16_t c;
    std::memcpy(&c, field + 2 * i, 2);
    if (c == 0) break;
    text += c;
  }
  return text;
}

// Copied bytewise, so the field needs no alignment.
template <class T>
T read_word(const std::uint8_t* p)
{
  T v;
  std::memcpy(&v, p, sizeof v);
  return v;
}

}  // namespace

std::vector<NameStyle> ReadNameStyles(const std::uint8_t* data, std::size_t size)
{
  std::vector<NameStyle> styles;
  // A partial record at the end is dropped: 300 bytes give 2 records and 28 unused bytes. Null
  // data gives none.
  const std::size_t count = data ? size / kNameStyleRecordBytes : 0;
  styles.reserve(count);
  for (std::size_t i = 0; i < count; ++i) {
    const std::uint8_t* record = data + i * kNameStyleRecordBytes;
    styles.push_back({read_text(record), read_text(record + 64), read_word<std::int32_t>(record + 128),
                      read_word<std::uint32_t>(record + 132)});
  }
  if (styles.empty()) styles.push_back({u"*", u"%s", 0, 0xFFFFFFFF});
  return styles;
}

std::vector<std::uint8_t> WriteNameStyles(const std::vector<NameStyle>& styles)
{
  std::vector<std::uint8_t> bytes(styles.size() * kNameStyleRecordBytes, 0);
  // The buffer starts zeroed, so copying at most 31 characters always leaves a terminator.
  const auto put_text = [](std::uint8_t* field, const std::u16string& text) {
    std::memcpy(field, text.data(), std::min(text.size(), kNameChars - 1) * 2);
  };
  for (std::size_t i = 0; i < styles.size(); ++i) {
    std::uint8_t* record = bytes.data() + i * kNameStyleRecordBytes;
    put_text(record, styles[i].name);
    put_text(record + 64, styles[i].format);
    std::memcpy(record + 128, &styles[i].offset, 4);
    std::memcpy(record + 132, &styles[i].colour, 4);
  }
  return bytes;
}

const std::vector<NameStyle>& NameStyles()
{
  static const std::vector<NameStyle> styles = [] {
    std::size_t size = 0;
    const loaded_block block = read_data_file(u"mainName.dat", &size);
    if (!block) debug_log("mainName.dat: not found; speaker names are shown unchanged in white");
    return ReadNameStyles(block ? block.data() : nullptr, block ? block.size() : 0);
  }();
  return styles;
}

// The table must not be empty. The search starts at 1 because the first record is the fallback
// whatever its name; among duplicates the earliest wins. The reference is into the caller's vector
// and lives no longer than its element.
const NameStyle& GetNameStyle(const std::vector<NameStyle>& styles, std::u16string_view speaker)
{
  for (std::size_t i = 1; i < styles.size(); ++i)
    if (styles[i].name == speaker) return styles[i];
  return styles.front();
}

std::u16string FormatSpeakerName(const NameStyle& style, const std::u16string& name)
{
  if (style.format.empty()) return name;
  return format_checked(std::u16string_view(style.format), name);
}
