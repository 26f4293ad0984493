/*
 * Turns the bytes of a save into lines of text, one property to a line. The bytes are unpacked to
 * an image and parsed into a record, whose header, script variables, game data size and extra
 * block are then described in that order. Bytes that do not unpack get a second chance as bare
 * game data before they are reported as no save. The helpers append to the caller's string, so the
 * order of the calls is the order of the output.
 */
#include "save_dump.h"

#include <cstdarg>
#include <cstdio>
#include <optional>
#include <vector>

#include "game_data/store/store_tdx.h"
#include "platform/little_endian.h"
#include "platform/utf.h"
#include "script/script_variables.h"
#include "system_menus/save/save_image.h"
#include "tlib/tdx_value.h"

namespace {

// The attribute lets the compiler check the arguments against the format, counting from the string
// as the first parameter. A line is cut at 511 bytes, and the line break is added afterwards, so a
// cut line still ends properly.
[[gnu::format(printf, 2, 3)]] void line(std::string& text, const char* format, ...)
{
  char buffer[512];
  std::va_list values;
  va_start(values, format);
  std::vsnprintf(buffer, sizeof buffer, format, values);
  va_end(values);
  text += buffer;
  text += '\n';
}

// Reads up to the terminating zero, which the text must have. The string is first sized for the
// longest possible result and then shrunk to the bytes really written.
std::string utf8(const char16_t* wide)
{
  std::u16string_view view(wide);
  std::string out(utf8_bytes_max(view.size()), '\0');
  out.resize(utf16_to_utf8(view.data(), view.size(), out.data(), out.size()));
  return out;
}

void describe_variables(const SaveRecord& record, std::string& text)
{
  ScriptVariableStore store;
  if (!LoadScriptVariables(store, record.body.data(), record.body.size())) {
    line(text, "variables: no readable \"SCR \" chunk");
    return;
  }
  // The 32-bit number at byte 8 of the body is the length of the variable chunk, measured from the
  // start of the body; what follows it is the game data. A body of 1000 bytes with a chunk of 200
  // leaves 800.
  const uint32_t chunk = record.body.size() >= 12 ? load_le32(record.body.data() + 8) : 0;
  line(text, "variables: %u bytes, %zu names", chunk, store.size());
  // A cell is 64 bits wide: its low half is shown as a signed number, then both halves in hex, low
  // half first. A cell of 0x00000001FFFFFFFF prints as -1 (ffffffff 00000001).
  for (const auto& [name, cell] : store)
    line(text, "  %s = %d (%08x %08x)", name.c_str(), static_cast<int32_t>(cell), static_cast<uint32_t>(cell),
         static_cast<uint32_t>(cell >> 32));
  line(text, "game data: %zu bytes", record.body.size() - chunk);
}

void describe_extra(const SaveRecord& record, std::string& text)
{
  const std::vector<uint8_t>& extra = record.extra;
  if (extra.size() < 12) {
    line(text, "extra: %zu bytes", extra.size());
    return;
  }
  // Three 32-bit words precede records of 8 bytes each, so 36 bytes hold (36 - 12) / 8 = 3
  // records. The stored count is printed beside this one so that a difference between them shows.
  const uint64_t held = (extra.size() - 12) / 8;
  line(text, "extra: %zu bytes, kind %u, replay position %u, %u records (%llu held)", extra.size(),
       load_le32(extra.data()), load_le32(extra.data() + 4), load_le32(extra.data() + 8),
       static_cast<unsigned long long>(held));
}

// The game data alone, as `battle_replay --save` writes it: no save header,
// only the encoded sections and the battle.
bool describe_bare_game_data(const uint8_t* bytes, size_t size, std::string& text)
{
  tdx_cursor cursor = bytes;
  const tdx_value_t root = tdx_parse(cursor, bytes + size, false);
  // Parsing to an object is not enough to be taken for game data; the root must also have the
  // "inf" array.
  if (!root.is_object() || !tobiro::data::tdx_array_member(root, tobiro::astring_t{"inf"})) return false;
  const auto [battle_begin, battle_end] = tobiro::data::tdx_bytes_member(root, tobiro::astring_t{"battle"});
  line(text, "game data without a save header (as battle_replay --save writes it): %zu bytes", size);
  line(text, "battle: %zu bytes", static_cast<size_t>(battle_end - battle_begin));
  return true;
}

}  // namespace

bool DumpSaveFile(const uint8_t* bytes, size_t size, std::string& text)
{
  text.clear();
  const char* failure = nullptr;
  const std::optional<std::vector<uint8_t>> image = UnpackSaveFile(bytes, size, &failure);
  if (!image) {
    // The failure text from unpacking is used only when the bytes are not bare game data either.
    if (describe_bare_game_data(bytes, size, text)) return true;
    line(text, "not a save file: %s", failure);
    return false;
  }
  SaveRecord record;
  // Version-5 titles are narrow text; the tool reads them as Japanese, the
  // language those saves were made in.
  if (!ParseSaveImage(image->data(), image->size(), 932, record)) {
    line(text, "not a save file: the header is not a save header");
    return false;
  }
  const SaveHeader& h = record.header;
  line(text, "image: %zu bytes, header version %u", image->size(), load_le32(image->data() + 4));
  line(text, "size: %u", h.size);
  line(text, "marker: %08x", h.marker);
  // The version packs three numbers into 32 bits, 8, 8 and 16 wide: 0x01020003 prints as 1.2.3.
  line(text, "product: \"%s\" %u.%u.%u", h.ProductName, h.ProductVer >> 24, (h.ProductVer >> 16) & 0xFF,
       h.ProductVer & 0xFFFF);
  line(text, "title: \"%s\"", utf8(h.title).c_str());
  line(text, "script: \"%s\" label \"%s\"", h.filename, h.label);
  line(text, "body: %zu bytes", record.body.size());
  if (!record.body.empty()) describe_variables(record, text);
  describe_extra(record, text);
  return true;
}
