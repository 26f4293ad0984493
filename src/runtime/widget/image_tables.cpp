/*
 * Looks up image and glyph records by id and turns them into shared textures and per-font glyph
 * tables. An image record leads to a file path and then to a texture cached weakly by record id; a
 * font id leads to a strongly held table merged from the records that carry it. Both lookups are
 * binary searches, so they depend on records ordered by id.
 */
#include "runtime/widget/image_tables.h"

#include "backends/graphics_defaults.h"
#include "foundation/data_name.h"
#include "foundation/log.h"
#include "foundation/resource_paths.h"
#include "foundation/utf_text.h"

#include <algorithm>
#include <cstring>
#include <string_view>

namespace tobiro {
namespace {

constexpr int kSpriteKind = 5;
constexpr int kBitmapKind = 17;
constexpr std::u16string_view kSpritePrefix = u"..\\sprite\\";

// A glyph code can index a table of at most this many entries.
constexpr int32_t kMaxGlyphCode = 0xFFFF;

}  // namespace

image_table_t& image_table()
{
  static image_table_t table(u"btImage");
  return table;
}

charcode_table_t& charcode_table()
{
  static charcode_table_t table(u"btChCode");
  return table;
}

const imageinf_t* find_image(int32_t id)
{
  const auto records = image_table().records();
  const auto it = std::lower_bound(records.begin(), records.end(), id,
                                   [](const imageinf_t& r, int32_t wanted) { return r.id < wanted; });
  return it != records.end() && it->id == id ? &*it : nullptr;
}

std::u16string image_file_path(const imageinf_t& record)
{
  // The length is capped at the field size, so a name filling all 32 bytes without a NUL is not
  // read past its end.
  std::u16string wide = code_page_to_u16(std::string_view(record.file, strnlen(record.file, sizeof record.file)));
  int kind = kBitmapKind;
  // The prefix itself climbs with "..", so it is cut before the stays_below test, which then
  // judges only the remainder.
  if (data_name_starts_with(wide, kSpritePrefix)) {
    wide.erase(0, kSpritePrefix.size());
    kind = kSpriteKind;
  }
  if (wide.empty() || !stays_below(wide)) {
    debug_log("btImage: error: image %d: file name outside the data: %.32s", record.id, record.file);
    return {};
  }
  return make_resource_path(resource_path_kinds, kind, wide.c_str());
}

std::shared_ptr<graphic::file_texture_t> image_texture(const imageinf_t& record)
{
  static std::map<int32_t, std::weak_ptr<graphic::file_texture_t>> textures;
  // Two records naming the same file get separate textures, since the key is the record id. An
  // expired slot is filled again below.
  std::weak_ptr<graphic::file_texture_t>& slot = textures[record.id];
  if (auto held = slot.lock()) return held;
  const std::u16string path = image_file_path(record);
  if (path.empty()) return nullptr;
  auto texture = std::make_shared<graphic::file_texture_t>(tobiro::wstring_t(path));
  texture->acquire();
  slot = texture;
  return texture;
}

namespace widget {

std::shared_ptr<const image_font_t> image_font(int32_t font_id)
{
  static std::map<int32_t, std::shared_ptr<const image_font_t>> fonts;
  auto& slot = fonts[font_id];
  if (slot) return slot;
  auto font = std::make_shared<image_font_t>();
  const auto records = charcode_table().records();
  const auto range =
      std::equal_range(records.begin(), records.end(), charcodeinf_t{font_id, {}}, charcodeinf_t::fld_less{});
  for (auto it = range.first; it != range.second; ++it) {
    for (const charcodeinf_t::entry_t& e : it->entries) {
      if (e.code >= 0 && e.code <= kMaxGlyphCode) {
        // Grows to fit the code: a first entry with code 12 gives 13 slots, with 0 to 11 marked
        // -1. A repeated code overwrites the earlier entry.
        if (font->glyphs.size() <= std::size_t(e.code))
          font->glyphs.resize(std::size_t(e.code) + 1, charcodeinf_t::entry_t{-1, 0, 0.0f, 0.0f, 0.0f});
        font->glyphs[std::size_t(e.code)] = e;
      } else if (e.code == -1) {
        // An image_id of 0x00020005 means code 5 followed by code 2.
        const auto pair = uint32_t(e.image_id);
        const int32_t first = int32_t(pair & 0xFFFFu), second = int32_t(pair >> 16);
        if (first != 0 || second != 0) font->kerning[first][second] = e.offset;
      }
    }
  }
  slot = std::move(font);
  return slot;
}

}  // namespace widget
}  // namespace tobiro
