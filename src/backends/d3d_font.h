#pragma once
// Fonts as glyph textures: a font is opened from a 96-byte description and
// shares its glyph data with every font opened from an equal one. Printable
// ASCII lives in an atlas laid out once; every other grapheme is rasterised
// on demand into a glyph cache of fixed-size cells, evicted first in, first
// out. Layout and drawing of texts on top of these are in d3d_font_draw.
#include "platform/d3d9.h"
#include "platform/font_desc.h"

#include <cstdint>
#include <memory>
#include <mutex>
#include <string>
#include <string_view>
#include <vector>

class D3DTexture;
namespace platform::fonts {
class glyph_face;
}

// Description flags.
inline constexpr std::int32_t FONT_NO_ATLAS = 1;
inline constexpr std::int32_t FONT_MEASURED = 2;
inline constexpr std::int32_t FONT_AUTO_PITCH = 4;
// Drawing flags.
inline constexpr std::int32_t FONT_NO_COLOR = 0x100;
inline constexpr std::int32_t FONT_NO_ICON = 0x200;
inline constexpr std::int32_t FONT_ICON_AT_OFFSETS = 0x400;
inline constexpr std::int32_t FONT_GREY_ICON = 0x800;
inline constexpr std::int32_t FONT_MEASURE_ICON = 0x10000;
inline constexpr std::int32_t FONT_ROTATE_ESCAPE = 0x2000000;
inline constexpr std::int32_t FONT_NO_ESCAPE = 0x4000000;

struct GlyphCell {
  std::int32_t age = 0;
  std::u16string key;
  std::uint32_t hash = 0;
  std::int32_t next = -1;  // the next cell in the same index bucket
  RECT rect{};
  float advance = 0;
};

struct GlyphKey {
  std::u16string_view units;
  std::uint32_t hash;
  bool ascii;
  GlyphKey(std::u16string_view u, bool short_unit);
};

std::uint32_t glyph_key_hash(std::u16string_view units);

struct D3DFont_UserIcon;

struct D3DFont {
  struct SSharedObject;

  std::int32_t references = 0;
  std::shared_ptr<SSharedObject> shared;
  std::int32_t flags = 0;
  D3DCOLOR colour = 0xFFFFFFFF;
  D3DCOLOR pending_colour = 0;
  D3DCOLOR current_colour = 0xFFFFFFFF;
  std::shared_ptr<D3DFont_UserIcon> icon;
  float scale[2] = {1.0f, 1.0f};

  static HRESULT Open(D3DFont** out, FontDesc desc, std::uint32_t texture_size);
  static HRESULT OpenLogFont(D3DFont** out, const LOGFONTW& font, std::uint32_t texture_size, std::int32_t flags);
  static HRESULT OpenShared(FontDesc& desc, D3DFont** out, std::uint32_t texture_size);
  static HRESULT Create(D3DFont* font, const FontDesc& desc, std::uint32_t texture_size, std::int32_t drawing_flags);
  static void Close(D3DFont* font);
  static void CloseAll();
  static void OnDeviceEvent(int phase, int ok, void* arg);
  // Drops a reference and closes and deletes the font at zero.
  static void Release(D3DFont* font);

  struct offset_t {
    float x, y;
  };
  using icon_slot_t = std::shared_ptr<D3DFont_UserIcon>;
  static HRESULT Draw(SSharedObject* data, float x, float y, const offset_t* offsets, int offset_count,
                      const char16_t* begin, const char16_t* end, const float* scale, const void* ignored,
                      std::int32_t flags, D3DCOLOR base, D3DCOLOR* pending, D3DCOLOR* current, icon_slot_t* icon);
  struct measure_t {
    SIZE size;
    const char16_t* begin;
    const char16_t* end;
    std::int32_t flags;
    std::int32_t* line_count;
    icon_slot_t* icon;
  };
  static measure_t& Measure(SSharedObject* data, measure_t& m);
  static SIZE* MeasureAnsi(D3DFont* font, SIZE* size, const char* begin, const char* end);
  static bool LoadUserIcon(const char16_t* path, std::int32_t columns, std::int32_t rows, std::int32_t cell);
  static void ReleaseUserIcon();
};

struct D3DFont::SSharedObject {
  D3DTexture* atlas_staging = nullptr;
  D3DTexture* cache_staging = nullptr;
  bool cache_dirty = false;
  D3DTexture* atlas = nullptr;
  D3DTexture* cache = nullptr;
  FontDesc description{};
  std::int32_t row_height = 0;
  std::uint32_t texture_size = 0;
  std::int32_t rendering_hint = 4;
  std::int32_t gamma = 0;
  std::int32_t vertical_adjust = static_cast<std::int32_t>(0x80000000u);
  RECT ascii[95]{};
  std::int32_t cell_width = 0, cell_height = 0;
  std::int32_t em = 0;
  std::int32_t glyph_height = 0;
  std::uint32_t cell_count = 0;
  std::unique_ptr<GlyphCell[]> cells;
  std::unique_ptr<platform::fonts::glyph_face> face;
  std::vector<std::uint8_t> coverage;  // one cell's rasterised pixels
  // Cells by key hash: the first cell of each bucket, chained through
  // GlyphCell::next; twice as many buckets as cells.
  std::vector<std::int32_t> cell_buckets;

  SSharedObject() = default;
  SSharedObject(const SSharedObject&) = delete;
  SSharedObject& operator=(const SSharedObject&) = delete;
  ~SSharedObject();

  // Renders a grapheme into a cell; the cell's index, or -1.
  std::int32_t RenderGlyph(const GlyphKey& key);
  // The cell of a grapheme, rendered on a miss; -1 when it cannot be made.
  std::int32_t FindOrRenderGlyph(const GlyphKey& key);
  // Uploads rendered cells before the cache is drawn from.
  void UploadCache();
};

// Options derived from a description.
std::uint32_t font_texture_size(std::int32_t height, std::int32_t flags);
std::int32_t font_gamma(std::int32_t height, std::int32_t weight);
// Normalises a description as opening does: absolute height, width, quality;
// returns the drawing flags and leaves bits 0 to 2 in the description.
std::int32_t normalize_font_desc(FontDesc& desc);

// Coverage (0..255) written into a locked texture of `format` as white with
// alpha; E_FAIL for a format without alpha handling here.
HRESULT convert_glyph_pixels(const std::uint8_t* coverage, int coverage_stride, int width, int height, void* bits,
                             int pitch, D3DFORMAT format, std::int32_t gamma);

// Copies a text without its escapes into `capacity` units (terminated).
char16_t* strip_text_escapes(char16_t* destination, std::size_t capacity, const char16_t* begin, const char16_t* end,
                             std::int32_t flags);
// A colour escape's effect on the current colour.
void parse_colour_escape(D3DCOLOR base, D3DCOLOR* current, std::int32_t flags, const char16_t* text, std::int32_t begin,
                         std::int32_t end);
D3DCOLOR icon_tint(D3DCOLOR colour, bool grey);
// The closing character of an escape opened by `c`, or 0.
int D3DFont_QualifySelector(int c, std::int32_t flags);
// The font lock, held where fonts, glyph data and icons change.
std::recursive_mutex& d3d_font_lock();

// Drops the rasterising faces of glyph data that outlives the text session
// (their glyphs already in the cache still draw).
void release_font_faces();

// How far a line's glyphs reach below the line's measured height, in
// pixels: the measure gives every line the font's height, while a face's
// descenders may hang deeper than the room that height leaves under the
// baseline. 0 when the glyphs stay within the line or there is no data.
std::int32_t glyph_depth_below_line(const D3DFont::SSharedObject* data);

// The number of live glyph data objects (for tests of sharing).
std::size_t live_font_data_count();
