#pragma once
// The image table "btImage" (pictures cut from image files, with their
// anchors) and the character-code table "btChCode" (per image font: glyph
// entries and kerning pairs), and the per-font glyph and kerning tables
// built from the latter.
#include "tlib/fld_table.h"

#include <cstdint>
#include <map>
#include <memory>
#include <string>
#include <vector>

namespace tobiro {

namespace graphic {
class file_texture_t;
}

struct imageinf_t {
  int32_t id;
  int32_t glyph;   // the icon glyph that item names show
  float anchor_x;  // NaN: minus half the width
  float anchor_y;  // NaN: minus half the height
  float left, top;
  float right, bottom;  // NaN: the texture's content width or height
  char file[32];        // narrow, NUL-terminated within the field

  struct fld_less {
    bool operator()(const imageinf_t& a, const imageinf_t& b) const { return a.id < b.id; }
  };
};
static_assert(sizeof(imageinf_t) == 64);

struct charcodeinf_t {
  // A glyph entry (code >= 0) or a kerning entry (code -1: `image_id`
  // holds the first code in its low and the second in its high 16 bits,
  // `offset` the amount).
  struct entry_t {
    int32_t code;
    int32_t image_id;
    float offset;
    float advance;
    float width;
  };
  int32_t font_id;
  entry_t entries[6];

  struct fld_less {
    bool operator()(const charcodeinf_t& a, const charcodeinf_t& b) const { return a.font_id < b.font_id; }
  };
};
static_assert(sizeof(charcodeinf_t) == 124);

using image_table_t = fld_t<imageinf_t, imageinf_t::fld_less>;
using charcode_table_t = fld_t<charcodeinf_t, charcodeinf_t::fld_less>;

image_table_t& image_table();
charcode_table_t& charcode_table();

// The record of an image id, or null.
const imageinf_t* find_image(int32_t id);

// The path of a record's image file: a bitmap, or a sprite when the name
// begins with "..\sprite\"; empty when the name would leave the data.
std::u16string image_file_path(const imageinf_t& record);

// The loaded texture of a record's image file, shared by every widget that
// shows it while any holds it; null when the name is refused.
std::shared_ptr<graphic::file_texture_t> image_texture(const imageinf_t& record);

namespace widget {

// One image font: glyph entries by code (unfilled codes hold code -1) and
// kerning amounts by first and second code.
struct image_font_t {
  std::vector<charcodeinf_t::entry_t> glyphs;
  std::map<int32_t, std::map<int32_t, float>> kerning;
};

// Built once per font id and kept; an unknown id gives an empty font.
std::shared_ptr<const image_font_t> image_font(int32_t font_id);

}  // namespace widget
}  // namespace tobiro
