/*
 * Opens fonts, finds or builds the glyph data they share, and rasterises characters into Direct3D
 * 9 textures. Opening normalises the description and looks for live data made from an equal one; a
 * miss opens a face, tries an ASCII atlas unless the flags forbid it, and makes the glyph cache.
 * Coverage passes through convert_glyph_pixels into a system-memory staging texture and is then
 * uploaded, or goes straight into a dynamic texture where no staging pair could be made. Fonts are
 * counted by hand; glyph data is held by shared pointers and listed weakly, so it dies with its
 * last font.
 */
#include "backends/d3d_font.h"

#include "backends/d3d_app.h"
#include "backends/d3d_font_icons.h"
#include "backends/d3d_texture.h"
#include "backends/graphics_defaults.h"
#include "foundation/format.h"
#include "foundation/log.h"
#include "foundation/text_utils.h"
#include "platform/glyph_raster.h"
#include "platform/hresult.h"

#include <algorithm>
#include <bit>
#include <cmath>
#include <list>
#include <mutex>
#include <vector>

namespace {

std::recursive_mutex& font_lock() { return d3d_font_lock(); }
std::list<D3DFont*>& open_fonts()
{
  static std::list<D3DFont*> l;
  return l;
}
// Weak entries let Create find data to share without keeping it alive. Expired ones stay listed
// until a search in Create passes them without finding a match.
std::vector<std::weak_ptr<D3DFont::SSharedObject>>& shared_objects()
{
  static std::vector<std::weak_ptr<D3DFont::SSharedObject>> v;
  return v;
}

// The cast is valid only for a plain 2D texture, so the resource type is checked first and
// anything else gives null.
IDirect3DTexture9* texture_of(D3DTexture* t)
{
  if (!t || !t->texture || t->texture->GetType() != D3DRTYPE_TEXTURE) return nullptr;
  return static_cast<IDirect3DTexture9*>(t->texture);
}

void release(D3DTexture*& t)
{
  if (t) t->Release();
  t = nullptr;
}

bool same_description(const FontDesc& a, const FontDesc& b)
{
  return same_font_header(a.font, b.font) && a.flags == b.flags;
}

// UpdateTexture copies from a system-memory texture to a default-pool one, so the arguments must
// be a pair made by create_glyph_textures.
HRESULT upload(D3DTexture* staging, D3DTexture* target)
{
  IDirect3DDevice9Ex* dev = d3d_device();
  if (!target || !target->texture) return E_INVALIDARG;
  if (!staging || !texture_of(staging)) return E_FAIL;
  return dev ? dev->UpdateTexture(staging->texture, target->texture) : E_FAIL;
}

// A texture and its system-memory staging copy in the first format the
// device offers, in the order that suits glyph coverage.
HRESULT create_glyph_textures(std::uint32_t size, bool antialiased, D3DTexture** texture, D3DTexture** staging)
{
  *texture = nullptr;
  *staging = nullptr;
  std::vector<D3DFORMAT> formats;
  // Formats are tried front to back and the first that works wins, so alpha-only goes first when
  // the application reports support for it.
  if (g_d3d_app && (g_d3d_app->capability_flags & D3DApplication::kA8GlyphTextures)) formats.push_back(D3DFMT_A8);
  if (antialiased)
    formats.insert(formats.end(), {D3DFMT_A8L8, D3DFMT_A4L4});
  else
    formats.insert(formats.end(), {D3DFMT_A4L4, D3DFMT_A8L8});
  formats.insert(formats.end(), {D3DFMT_A4R4G4B4, D3DFMT_A8R8G8B8, D3DFMT_A2B10G10R10, D3DFMT_A1R5G5B5});
  HRESULT last = D3DERR_WRONGTEXTUREFORMAT;
  for (const D3DFORMAT format : formats) {
    D3DTexture* t = nullptr;
    D3DTexture* s = nullptr;
    HRESULT hr = D3DTexture::CreateNew(size, size, &t, 0, format, D3DPOOL_DEFAULT);
    if (SUCCEEDED(hr)) hr = D3DTexture::CreateNew(size, size, &s, 0, format, D3DPOOL_SYSTEMMEM);
    if (FAILED(hr)) {
      release(t);
      release(s);
      // Without the pair, one dynamic texture is tried in the same format. It can be locked
      // directly, so staging stays null, which write_coverage takes as the sign to write to the
      // texture itself.
      hr = D3DTexture::CreateNew(size, size, &t, D3DUSAGE_DYNAMIC, format, D3DPOOL_DEFAULT);
    }
    if (FAILED(hr)) {
      last = hr;
      continue;
    }
    D3DSURFACE_DESC desc{};
    IDirect3DTexture9* tex = texture_of(t);
    // The format actually created is compared with the one asked for, because a substitute would
    // break the promise that the first suitable format is used.
    if (!tex || FAILED(tex->GetLevelDesc(0, &desc)) || desc.Format != format) {
      release(t);
      release(s);
      last = D3DERR_WRONGTEXTUREFORMAT;
      continue;
    }
    *texture = t;
    *staging = s;
    return S_OK;
  }
  return last;
}

// Copies coverage into a rectangle of the staging texture (or the texture).
HRESULT write_coverage(D3DTexture* staging, D3DTexture* texture, const RECT& rect, const std::uint8_t* coverage,
                       int stride, std::int32_t gamma)
{
  IDirect3DTexture9* tex = texture_of(staging ? staging : texture);
  if (!tex) return E_FAIL;
  D3DSURFACE_DESC desc{};
  tex->GetLevelDesc(0, &desc);
  D3DLOCKED_RECT locked{};
  // Locking with a rectangle returns a pointer to its top left pixel, so the conversion counts
  // rows and columns from 0 while the pitch still spans the whole texture.
  HRESULT hr = tex->LockRect(0, &locked, &rect, 0);
  if (FAILED(hr)) return hr;
  hr = convert_glyph_pixels(coverage, stride, rect.right - rect.left, rect.bottom - rect.top, locked.pBits,
                            locked.Pitch, desc.Format, gamma);
  tex->UnlockRect(0);
  return hr;
}

// Lays the printable ASCII characters out in a square of `size`; with a
// coverage buffer it also draws them and fills the table.
HRESULT layout_ascii_atlas(D3DFont::SSharedObject& s, std::int32_t size, std::uint8_t* coverage)
{
  const auto& m = s.face->metrics();
  const int fixed = m.variable_pitch ? 0 : m.average_advance;
  // The gap between characters grows with the texture: 5 pixels at size 128 and 8 at 256.
  const int gap = size / 40 + 2;
  int x = 0, y = 0, row = 0;
  for (char16_t c = 0x20; c <= 0x7E; ++c) {
    const std::u16string_view unit(&c, 1);
    // Each rectangle is two pixels wider than the advance, and the glyph is drawn one pixel in.
    // Readers of the table take the 2 off again: an advance of 7.3 gives 8 + 2 = 10 here and 8
    // when drawn.
    const int width = (fixed ? fixed : static_cast<int>(std::ceil(s.face->measure(unit).advance))) + 2;
    row = std::max(row, s.glyph_height);
    if (x + gap + width > size) {
      y += row;
      x = 0;
    }
    // A null coverage buffer makes this a dry run with the same arithmetic, so a size that passes
    // the dry run also fits when the characters are drawn.
    if (y + row > size) return D3DERR_MOREDATA;
    if (coverage) {
      s.face->draw(unit, coverage, size, size, size, x + 1, y);
      s.ascii[c - 0x20] = RECT{x, y, x + width, y + s.glyph_height};
    }
    x += gap + width;
  }
  return S_OK;
}

// Leaves s.atlas null on any failure, which Create answers by calling measure_ascii. An atlas is
// thus optional, and failing to make one does not fail the font.
void make_atlas(D3DFont::SSharedObject& s)
{
  std::int32_t size = 128;
  while (size <= 4096 && layout_ascii_atlas(s, size, nullptr) == D3DERR_MOREDATA) size *= 2;
  // When even 4096 is too small, the loop's last doubling leaves 8192 here and no atlas is made.
  if (size > 4096) return;
  const bool antialiased = s.description.font.lfQuality != NONANTIALIASED_QUALITY;
  if (FAILED(create_glyph_textures(static_cast<std::uint32_t>(size), antialiased, &s.atlas, &s.atlas_staging))) return;
  const std::u16string face = face_name_of(s.description.font);
  std::u16string name;
  name = format_wide(u"ANSI:%s(%d)", face.c_str(), s.description.font.lfHeight);
  s.atlas->SetName(name.c_str());
  if (s.atlas_staging) {
    name = format_wide(u"ANSI(Tmp):%s(%d)", face.c_str(), s.description.font.lfHeight);
    s.atlas_staging->SetName(name.c_str());
  }
  std::vector<std::uint8_t> coverage(static_cast<std::size_t>(size) * size);
  HRESULT hr = layout_ascii_atlas(s, size, coverage.data());
  if (SUCCEEDED(hr))
    hr = write_coverage(s.atlas_staging, s.atlas, RECT{0, 0, size, size}, coverage.data(), size, s.gamma);
  if (SUCCEEDED(hr) && s.atlas_staging) hr = upload(s.atlas_staging, s.atlas);
  // Both textures go together, so a non-null atlas means its pixels were written and uploaded. The
  // table may already be filled, but measure_ascii then overwrites it.
  if (FAILED(hr)) {
    release(s.atlas);
    release(s.atlas_staging);
  }
}

// Fills the table with widths alone for fonts without an atlas. The rectangles keep the atlas's
// form, advance plus 2 by glyph height, so that measuring and line spacing read both kinds alike.
void measure_ascii(D3DFont::SSharedObject& s)
{
  for (char16_t c = 0x20; c <= 0x7E; ++c) {
    const platform::fonts::run_box box = s.face->measure(std::u16string_view(&c, 1));
    const int width = static_cast<int>(box.advance + 0.5f);
    s.ascii[c - 0x20] = RECT{0, 0, width + 2, s.glyph_height};
  }
}

// Sets up the cell grid and its index after the textures exist. It needs the face and
// glyph_height, so Create calls it last.
HRESULT make_glyph_cache(D3DFont::SSharedObject& s)
{
  const bool antialiased = s.description.font.lfQuality != NONANTIALIASED_QUALITY;
  HRESULT hr = create_glyph_textures(s.texture_size, antialiased, &s.cache, &s.cache_staging);
  if (FAILED(hr)) return hr;
  const std::u16string face = face_name_of(s.description.font);
  std::u16string name;
  name = format_wide(u"SJIS:%s(%d,%d)", face.c_str(), s.description.font.lfWidth, s.description.font.lfHeight);
  s.cache->SetName(name.c_str());
  if (s.cache_staging) {
    name = format_wide(u"SJIS(Tmp):%s(%d,%d)", face.c_str(), s.description.font.lfWidth, s.description.font.lfHeight);
    s.cache_staging->SetName(name.c_str());
  }
  s.em = s.description.font.lfHeight + (s.description.font.lfWeight >= 600 ? 1 : 0);
  s.cell_height = s.glyph_height;
  // A cell holds the widest advance or a full em, whichever is larger. Italics get a quarter of
  // two spaces' advance on top as room for the slant.
  s.cell_width = std::max(s.em, s.face->metrics().max_advance);
  if (s.description.font.lfItalic) s.cell_width += static_cast<int>(0.25f * s.face->measure(u"  ").advance);
  // Both sides are held at 1 or more before they are used as divisors below.
  s.cell_width = std::max(s.cell_width, 1);
  s.cell_height = std::max(s.cell_height, 1);
  // Only whole cells count. A 512 texture with cells 24 wide and 28 high has 18 rows of 21
  // columns, 378 cells.
  s.cell_count = (s.texture_size / static_cast<std::uint32_t>(s.cell_height)) *
                 (s.texture_size / static_cast<std::uint32_t>(s.cell_width));
  s.cells = std::make_unique<GlyphCell[]>(s.cell_count);
  // A power of two lets the bucket be taken with a mask: 378 cells need 756 buckets, rounded up to
  // 1024. The value -1 marks an empty bucket.
  s.cell_buckets.assign(std::bit_ceil(s.cell_count * 2), -1);
  s.row_height = std::max(s.row_height, s.cell_height);
  return S_OK;
}

}  // namespace

// The lock must be recursive: CloseAll holds it while calling Close, which takes it again, and so
// does the glyph data's destructor.
std::recursive_mutex& d3d_font_lock()
{
  static std::recursive_mutex m;
  return m;
}

// FNV-1a over each unit's low byte and then its high byte, so the result does not depend on the
// machine's byte order.
std::uint32_t glyph_key_hash(std::u16string_view units)
{
  std::uint32_t h = 0x811C9DC5u;
  for (const char16_t u : units) {
    h = (h ^ static_cast<std::uint8_t>(u & 0xFF)) * 16777619u;
    h = (h ^ static_cast<std::uint8_t>(u >> 8)) * 16777619u;
  }
  return h;
}

// The key only views the text, which must outlive it; RenderGlyph copies the units into the cell
// it fills.
GlyphKey::GlyphKey(std::u16string_view u, bool short_unit)
    : units(u), hash(glyph_key_hash(u)), ascii(short_unit && u.size() == 1 && u[0] >= 0x20 && u[0] <= 0x7E)
{
}

// Picks a square texture side from the font height. Fonts without an atlas or with measured
// advances step by 512, others by 256, both up to 2048. Height 30 gives 1.2 + 0.5, cut to 1, so
// 512 in the first case, and 1.5 + 0.6, cut to 2, so also 512 in the second.
std::uint32_t font_texture_size(std::int32_t h, std::int32_t flags)
{
  if (flags & (FONT_NO_ATLAS | FONT_MEASURED))
    return static_cast<std::uint32_t>(std::clamp(static_cast<int>(h / 25.0 + 0.5), 1, 4)) * 512u;
  return static_cast<std::uint32_t>(std::clamp(static_cast<int>(h / 20.0 + 0.6), 1, 8)) * 256u;
}

// Returns an exponent in hundredths, where 0 means no curve. Heights up to 25 give 60, height 30
// gives 80, and from 35 on, or at weight 600 and above, the result is 0.
std::int32_t font_gamma(std::int32_t height, std::int32_t weight)
{
  if (weight >= 600) return 0;
  const double v = std::max(height - 25, 0) / 10.0 * 0.4 + 0.6;
  return v >= 1.0 ? 0 : static_cast<std::int32_t>(v * 100);
}

// Brings descriptions that mean the same to the same bytes, since sharing compares them. Flags
// 0x104 return 0x100, and the remaining auto-pitch bit is resolved here and cleared.
std::int32_t normalize_font_desc(FontDesc& d)
{
  const std::int32_t drawing = d.flags & ~7;
  d.flags &= 7;
  d.font.lfHeight = std::abs(d.font.lfHeight);
  // Must follow the line that makes the height absolute: a height of -20 gives a width of 10.
  if (d.font.lfWidth == 0) d.font.lfWidth = std::max(d.font.lfHeight / 2, 1);
  if (d.font.lfQuality != NONANTIALIASED_QUALITY) d.font.lfQuality = ANTIALIASED_QUALITY;
  if (d.flags & FONT_AUTO_PITCH) {
    d.flags &= ~FONT_AUTO_PITCH;
    if (!(d.flags & FONT_MEASURED)) {
      // A face is opened just to ask whether its pitch varies. If it does, the font goes without
      // an atlas and uses measured advances; if it cannot be opened, the fixed layout stays.
      const auto face =
          platform::fonts::glyph_face::open(face_name_of(d.font), std::max(d.font.lfHeight, 1), d.font.lfWeight,
                                            d.font.lfItalic != 0, true, d.font.lfCharSet);
      if (face && face->metrics().variable_pitch) d.flags |= FONT_NO_ATLAS | FONT_MEASURED;
    }
  }
  return drawing;
}

HRESULT convert_glyph_pixels(const std::uint8_t* coverage, int coverage_stride, int width, int height, void* bits,
                             int pitch, D3DFORMAT format, std::int32_t gamma)
{
  // The number of alpha bits taken from coverage. Eight-bit alpha uses six, since the table has 64
  // entries.
  int k = 0;
  switch (format) {
    case D3DFMT_A8R8G8B8:
    case D3DFMT_A8:
    case D3DFMT_A8L8:
      k = 6;
      break;
    case D3DFMT_A4R4G4B4:
    case D3DFMT_A4L4:
      k = 4;
      break;
    case D3DFMT_A2B10G10R10:
      k = 2;
      break;
    case D3DFMT_A1R5G5B5:
      k = 1;
      break;
    default:
      return E_FAIL;
  }
  std::uint32_t table[64];
  for (std::uint32_t g = 0; g < 64; ++g) {
    const std::uint32_t t = g >> (6 - k);
    std::uint32_t a = t;
    if (gamma != 0) {
      const double full = std::pow(2.0, k);
      // An exponent below 1 lifts partial coverage: with gamma 60 and six bits, 16 becomes
      // 0.25^0.6 * 64, cut to 27. In A8 that is stored as 27 * 4 + 3 = 111 instead of 67.
      a = static_cast<std::uint32_t>(std::pow(t / full, gamma / 100.0) * full);
      a = std::min<std::uint32_t>(a, (1u << k) - 1);
    }
    // Coverage 0 to 3 clears the whole pixel, colour included; every other entry is white with its
    // alpha in the top bits.
    if (g == 0) {
      table[g] = 0;
      continue;
    }
    switch (format) {
      case D3DFMT_A8R8G8B8:
        table[g] = 0x03FFFFFFu | (a << 26);
        break;
      case D3DFMT_A8:
        table[g] = a * 4 + 3;
        break;
      case D3DFMT_A8L8:
        table[g] = 0x03FFu | (a << 10);
        break;
      case D3DFMT_A4R4G4B4:
        table[g] = 0x0FFFu | (a << 12);
        break;
      case D3DFMT_A4L4:
        table[g] = 0x0Fu | (a << 4);
        break;
      case D3DFMT_A2B10G10R10:
        table[g] = 0x3FFFFFFFu | (a << 30);
        break;
      default:
        table[g] = 0x7FFFu | (a << 15);
        break;
    }
  }
  for (int y = 0; y < height; ++y) {
    const std::uint8_t* src = coverage + static_cast<std::ptrdiff_t>(y) * coverage_stride;
    auto* row = static_cast<std::uint8_t*>(bits) + static_cast<std::ptrdiff_t>(y) * pitch;
    for (int x = 0; x < width; ++x) {
      const std::uint32_t v = table[src[x] >> 2];
      switch (format) {
        case D3DFMT_A8:
        case D3DFMT_A4L4:
          row[x] = static_cast<std::uint8_t>(v);
          break;
        case D3DFMT_A8L8:
        case D3DFMT_A4R4G4B4:
        case D3DFMT_A1R5G5B5: {
          const auto p = static_cast<std::uint16_t>(v);
          // The format decides how many bytes a pixel takes: one, two or four. Copying with memcpy
          // puts no alignment demand on the locked row.
          std::memcpy(row + x * 2, &p, 2);
          break;
        }
        default:
          std::memcpy(row + x * 4, &v, 4);
          break;
      }
    }
  }
  return S_OK;
}

D3DFont::SSharedObject::~SSharedObject()
{
  std::lock_guard guard(font_lock());
  release(atlas_staging);
  release(cache_staging);
  release(atlas);
  release(cache);
}

// Takes the cell with the least age, draws the grapheme into it and moves it to its new bucket.
// Indices returned earlier may from then on name another grapheme.
std::int32_t D3DFont::SSharedObject::RenderGlyph(const GlyphKey& key)
{
  if (!cells || cell_count == 0 || !face) return -1;
  std::int32_t victim = -1;
  // Each render ages all cells by one, and a new cell starts at 32766, so after three more renders
  // it stands at 32763. Unused cells have age 0 and are taken first; after them the lowest age is
  // the oldest.
  for (std::uint32_t i = 0; i < cell_count; ++i)
    if (cells[i].age != 0) --cells[i].age;
  for (std::uint32_t i = 0; i < cell_count && victim < 0; ++i)
    if (cells[i].age == 0) victim = static_cast<std::int32_t>(i);
  if (victim < 0) {
    victim = 0;
    for (std::uint32_t i = 1; i < cell_count; ++i)
      if (cells[i].age < cells[victim].age) victim = static_cast<std::int32_t>(i);
  }
  const std::int32_t columns = static_cast<std::int32_t>(texture_size) / cell_width;
  // Cells are numbered row by row: with 21 columns of 24 by 28, cell 25 is column 4 of row 1, at x
  // 96 to 120 and y 28 to 56.
  const RECT rect{cell_width * (victim % columns), cell_height * (victim / columns),
                  cell_width * (victim % columns) + cell_width, cell_height * (victim / columns) + cell_height};
  coverage.assign(static_cast<std::size_t>(cell_width) * cell_height, 0);
  const float width = face->draw(key.units, coverage.data(), cell_width, cell_height, cell_width, 0, 0).advance;
  float advance = static_cast<float>(em);
  const bool measured = (description.flags & FONT_MEASURED) != 0;
  // Spaces keep a full em unless the font is measured; a plain U+0020 then gets half an em.
  if (is_wide_space(key.units[0])) {
    if (measured)
      advance = std::min(std::floor(width), advance);
    else if (key.units == u" ")
      advance = static_cast<float>(em / 2);
  } else {
    const bool single =
        key.units.size() == 1 || (key.units.size() == 2 && key.units[0] >= 0xD800 && key.units[0] <= 0xDBFF);
    // One character, including a surrogate pair, advances by whole pixels, while longer graphemes
    // keep their fraction. Neither goes beyond an em.
    advance = std::min(single ? std::floor(width) : width, advance);
  }
  // The pixels come before the index, so that a failed write leaves the cell filed under its old
  // key.
  if (FAILED(write_coverage(cache_staging, cache, rect, coverage.data(), cell_width, gamma))) return -1;
  if (cache_staging) cache_dirty = true;
  GlyphCell& cell = cells[victim];
  const std::size_t mask = cell_buckets.size() - 1;
  // The old entry must be unlinked while cell.hash still names its bucket. An empty key marks a
  // cell that was never filed.
  if (!cell.key.empty()) {
    std::int32_t* link = &cell_buckets[cell.hash & mask];
    while (*link != victim) link = &cells[*link].next;
    *link = cell.next;
  }
  cell.next = cell_buckets[key.hash & mask];
  cell_buckets[key.hash & mask] = victim;
  cell.age = 32766;
  cell.key.assign(key.units);
  cell.hash = key.hash;
  cell.rect = rect;
  cell.advance = advance;
  return victim;
}

// The hash is compared first to spare most text comparisons, and the text decides. A hit leaves
// the age alone, so use does not postpone eviction.
std::int32_t D3DFont::SSharedObject::FindOrRenderGlyph(const GlyphKey& key)
{
  if (!cell_buckets.empty()) {
    for (std::int32_t i = cell_buckets[key.hash & (cell_buckets.size() - 1)]; i >= 0; i = cells[i].next) {
      const GlyphCell& c = cells[i];
      if (c.hash == key.hash && c.key == key.units) return i;
    }
  }
  return RenderGlyph(key);
}

void D3DFont::SSharedObject::UploadCache()
{
  if (cache_dirty && cache && cache_staging) {
    upload(cache_staging, cache);
    cache_dirty = false;
  }
}

// The description comes by value because OpenShared normalises its argument in place; the caller's
// copy stays as it was.
HRESULT D3DFont::Open(D3DFont** out, FontDesc desc, std::uint32_t texture_size)
{
  return OpenShared(desc, out, texture_size);
}

HRESULT D3DFont::OpenLogFont(D3DFont** out, const LOGFONTW& font, std::uint32_t texture_size, std::int32_t flags)
{
  FontDesc desc{font, flags};
  return OpenShared(desc, out, texture_size);
}

// The font is registered with one reference before Create runs, so the Release on failure takes
// the ordinary path: it leaves the list, is deleted, and the caller gets null.
HRESULT D3DFont::OpenShared(FontDesc& desc, D3DFont** out, std::uint32_t texture_size)
{
  const std::int32_t drawing = normalize_font_desc(desc);
  if (texture_size == 0) texture_size = font_texture_size(desc.font.lfHeight, desc.flags);
  auto* font = new (std::nothrow) D3DFont;
  if (!font) return E_OUTOFMEMORY;
  {
    std::lock_guard guard(font_lock());
    open_fonts().push_back(font);
    font->references = 1;
  }
  const HRESULT hr = Create(font, desc, texture_size, drawing);
  // A font that could not be made is closed here, so that no caller holds
  // a registered handle without its glyph textures.
  if (FAILED(hr)) {
    Release(font);
    font = nullptr;
  }
  *out = font;
  return hr;
}

// Gives the font its glyph data. The description, hint and gamma are filled in first because the
// search for shareable data compares them.
HRESULT D3DFont::Create(D3DFont* font, const FontDesc& desc, std::uint32_t texture_size, std::int32_t drawing_flags)
{
  auto made = std::make_shared<SSharedObject>();
  font->shared = made;
  SSharedObject& s = *made;
  s.description = desc;
  if (desc.font.lfQuality == NONANTIALIASED_QUALITY) {
    s.rendering_hint = 1;
    s.gamma = 0;
  } else {
    s.description.font.lfQuality = ANTIALIASED_QUALITY;
    s.rendering_hint = 4;
    s.gamma = font_gamma(desc.font.lfHeight, desc.font.lfWeight);
  }
  font->flags = drawing_flags;
  {
    std::lock_guard guard(font_lock());
    auto& list = shared_objects();
    bool expired = false;
    for (const auto& weak : list) {
      const auto live = weak.lock();
      if (!live) {
        expired = true;
        continue;
      }
      // Larger textures also serve smaller requests: asking for 256 can share data made with 512,
      // but not the reverse.
      if (same_description(live->description, s.description) && live->rendering_hint == s.rendering_hint &&
          live->gamma == s.gamma && live->texture_size >= texture_size) {
        font->shared = live;
        return S_OK;
      }
    }
    if (expired) std::erase_if(list, [](const auto& w) { return w.expired(); });
  }
  s.texture_size = texture_size;
  const LOGFONTW& f = s.description.font;
  s.face = platform::fonts::glyph_face::open(face_name_of(f), std::max(f.lfHeight, 1), f.lfWeight, f.lfItalic != 0,
                                             f.lfQuality != NONANTIALIASED_QUALITY, f.lfCharSet);
  HRESULT hr = S_OK;
  if (!s.face) {
    hr = E_FAIL;
  } else {
    const auto& m = s.face->metrics();
    s.glyph_height = m.ascent + m.descent;
    // With height 24, ascent 22 and descent 6 this is 6 - 3 - 4 = -1, so glyphs start one pixel
    // above the line's top.
    s.vertical_adjust = m.descent - f.lfHeight / 8 - std::max(m.ascent + m.descent - f.lfHeight, 0);
    if (!(s.description.flags & FONT_NO_ATLAS)) make_atlas(s);
    if (!s.atlas) measure_ascii(s);
    s.row_height = s.glyph_height;
    // Every font gets a glyph cache, so that an atlas font still draws what
    // lies outside printable ASCII.
    hr = make_glyph_cache(s);
  }
  {
    std::lock_guard guard(font_lock());
    shared_objects().push_back(made);
  }
  if (FAILED(hr)) log_hresult("D3DFont::Create", hr);
  return hr;
}

void D3DFont::Close(D3DFont* font)
{
  // Declared outside the locked block, so that the last owner's textures are released after this
  // guard has let go.
  std::shared_ptr<SSharedObject> shared;
  {
    std::lock_guard guard(font_lock());
    font->icon.reset();
    open_fonts().remove(font);
    shared = std::move(font->shared);
  }
}

void D3DFont::Release(D3DFont* font)
{
  if (!font || --font->references > 0) return;
  Close(font);
  delete font;
}

// Drops references from the front font until it goes, then takes the next. Fonts still referenced
// elsewhere are deleted too, so pointers to them are invalid afterwards.
void D3DFont::CloseAll()
{
  std::lock_guard guard(font_lock());
  while (!open_fonts().empty()) {
    D3DFont* font = open_fonts().front();
    if (--font->references <= 0) {
      Close(font);
      delete font;
    }
  }
  font_icons::reset_all();
}

// Passes the staging copies of all live data to the device again. Textures without a staging copy
// have no second source to send.
void D3DFont::OnDeviceEvent(int, int, void*)
{
  std::lock_guard guard(font_lock());
  for (const auto& weak : shared_objects()) {
    const auto s = weak.lock();
    if (!s) continue;
    if (s->atlas_staging && s->atlas) upload(s->atlas_staging, s->atlas);
    if (s->cache_staging && s->cache) upload(s->cache_staging, s->cache);
    s->cache_dirty = false;
  }
}

std::size_t live_font_data_count()
{
  std::lock_guard guard(font_lock());
  return static_cast<std::size_t>(
      std::count_if(shared_objects().begin(), shared_objects().end(), [](const auto& w) { return !w.expired(); }));
}

// RenderGlyph returns -1 without a face, so graphemes not yet cached can no longer be made, while
// lookups of cached ones go on as before.
void release_font_faces()
{
  std::lock_guard guard(font_lock());
  for (const auto& weak : shared_objects())
    if (const auto s = weak.lock()) s->face.reset();
}

// Gives back one reference instead of deleting, since other holders may share the font.
void smart_ptr::releaser_t::operator()(D3DFont* f) const { D3DFont::Release(f); }
