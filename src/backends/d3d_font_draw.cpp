/*
 * Draws, measures and strips text on top of the shared glyph data. GRAPHEME::split_words hands out
 * graphemes, line breaks and escapes in turn; drawing moves a pen across them, and escapes change
 * the colour, place an icon or set a rotation. Glyphs come from the atlas or the cache and gather
 * as quads in a batch, which must be flushed before the texture changes, before an icon is drawn
 * and before drawing returns. Measuring follows the same advance rules without drawing, yet may
 * render cells into the cache, which the next draw uploads first.
 */
#include "backends/d3d_app.h"
#include "backends/d3d_font.h"
#include "backends/d3d_font_icons.h"
#include "backends/d3d_texture.h"
#include "foundation/grapheme.h"
#include "foundation/log.h"
#include "foundation/utf_text.h"
#include "platform/hresult.h"
#include "shell/settings.h"

#include <algorithm>
#include <cmath>
#include <optional>
#include <vector>

namespace {

using GRAPHEME::SSEGMENT;

// Rotation in radians and a shift in pixels, applied to each glyph from one '>' escape to the
// next.
struct transform_t {
  float rotation = 0;
  float x = 0;
  float y = 0;
};

// Stops at the first character that is not a hex digit, and gives 0 for an empty range. The sign
// is only reported, so callers negate: "-1F" gives 31 with negative set. Beyond eight digits the
// highest ones are shifted out.
std::uint32_t read_hex(const char16_t* t, std::int32_t b, std::int32_t e, bool* negative)
{
  *negative = false;
  if (b < e && (t[b] == u'-' || t[b] == u'+')) *negative = t[b++] == u'-';
  std::uint32_t v = 0;
  for (; b < e; ++b) {
    const char16_t c = t[b];
    int d;
    if (c >= u'0' && c <= u'9')
      d = c - u'0';
    else if (c >= u'a' && c <= u'f')
      d = c - u'a' + 10;
    else if (c >= u'A' && c <= u'F')
      d = c - u'A' + 10;
    else
      break;
    v = v * 16 + static_cast<std::uint32_t>(d);
  }
  return v;
}

// A signed decimal at `at`, moving `at` past it.
std::int32_t read_int(const char16_t* t, std::int32_t& at, std::int32_t e)
{
  bool negative = false;
  if (at < e && (t[at] == u'-' || t[at] == u'+')) negative = t[at++] == u'-';
  // Digits are taken only while the value is below 100,000,000, so it ends at 999,999,999 at most
  // and fits the result; further digits stay unread at `at`.
  std::int64_t v = 0;
  while (at < e && t[at] >= u'0' && t[at] <= u'9' && v < 100000000) v = v * 10 + (t[at++] - u'0');
  return static_cast<std::int32_t>(negative ? -v : v);
}

// Reads an angle in degrees, then optionally ":y" or ":x,y" in percent of the font height. At
// height 40, "90:10,-20" gives a quarter turn, x 4 and y -8, while "45:25" gives y 10. An empty
// escape returns nothing, which ends the transform.
std::optional<transform_t> parse_rotation(const char16_t* t, std::int32_t b, std::int32_t e, std::int32_t height)
{
  if (b >= e) return std::nullopt;
  transform_t r;
  std::int32_t at = b;
  r.rotation = static_cast<float>(read_int(t, at, e)) * 0.017453292f;
  const float unit = static_cast<float>(height) / 100.0f;
  if (at < e && t[at] == u':') {
    ++at;
    const float first = static_cast<float>(read_int(t, at, e)) * unit;
    r.y = first;
    if (at < e && t[at] == u',') {
      // The comma shows that the first number was x after all, so it moves there and the second
      // becomes y.
      ++at;
      r.x = first;
      r.y = static_cast<float>(read_int(t, at, e)) * unit;
    }
  }
  return r;
}

// Switches stage 0 to linear filtering for its own lifetime and puts the former filters back on
// every way out. The device must be valid while `active` is set.
struct sampler_override {
  IDirect3DDevice9Ex* dev;
  bool active;
  std::uint32_t mag = 0, min = 0;
  sampler_override(IDirect3DDevice9Ex* d, bool on) : dev(d), active(on)
  {
    if (!active) return;
    dev->GetSamplerState(0, D3DSAMP_MAGFILTER, &mag);
    dev->GetSamplerState(0, D3DSAMP_MINFILTER, &min);
    dev->SetSamplerState(0, D3DSAMP_MAGFILTER, D3DTEXF_LINEAR);
    dev->SetSamplerState(0, D3DSAMP_MINFILTER, D3DTEXF_LINEAR);
  }
  ~sampler_override()
  {
    if (!active) return;
    dev->SetSamplerState(0, D3DSAMP_MAGFILTER, mag);
    dev->SetSamplerState(0, D3DSAMP_MINFILTER, min);
  }
};

// Glyph quads of one draw call, gathered so that consecutive glyphs from the
// same texture reach the device in one call.
struct glyph_batch {
  // The field order and sizes must match the vertex format passed to SetFVF in flush: transformed
  // position, colour, one pair of texture coordinates.
  struct vertex {
    float x, y, z, rhw;
    D3DCOLOR colour;
    float u, v;
  };
  std::vector<vertex> vertices;
  std::vector<std::uint16_t> indices;
  // Not owned. Draw flushes before it returns, so queued quads do not outlast the call that
  // supplied the texture.
  D3DTexture* texture = nullptr;
  bool linear = false;

  // Sends what is queued and empties the lists even on failure, so a bad batch is not tried again.
  // With nothing queued it succeeds without touching the device.
  HRESULT flush()
  {
    if (vertices.empty() || !texture) return S_OK;
    IDirect3DDevice9Ex* dev = d3d_device();
    HRESULT hr = E_FAIL;
    if (dev) {
      sampler_override filter(dev, linear);
      hr = dev->SetTexture(0, texture->texture);
      if (FAILED(hr)) log_hresult("D3D_SetTexture", hr);
      if (SUCCEEDED(hr)) hr = dev->SetFVF(D3DFVF_XYZRHW | D3DFVF_DIFFUSE | D3DFVF_TEX1);
      if (SUCCEEDED(hr))
        hr = dev->DrawIndexedPrimitiveUP(D3DPT_TRIANGLELIST, 0, static_cast<std::uint32_t>(vertices.size()),
                                         static_cast<std::uint32_t>(indices.size() / 3), indices.data(), D3DFMT_INDEX16,
                                         vertices.data(), sizeof(vertex));
    }
    vertices.clear();
    indices.clear();
    return hr;
  }

  // `d` and `s` are left, top, right, bottom, in target pixels and in texels. The result is that
  // of flushing earlier quads; this quad is only queued.
  HRESULT add(D3DTexture* t, bool filter_linear, const float* d, const float* s, D3DCOLOR colour, float angle)
  {
    HRESULT hr = S_OK;
    // 16-bit indices reach 65,535 vertices: flush before a quad would pass it.
    if (t != texture || filter_linear != linear || vertices.size() + 4 > 65535) {
      // The flush must come before the new texture and filter are stored, as the queued quads
      // belong to the old ones.
      hr = flush();
      texture = t;
      linear = filter_linear;
    }
    const float w = t->width ? static_cast<float>(t->width) : 1.0f;
    const float h = t->height ? static_cast<float>(t->height) : 1.0f;
    // Direct3D 9 puts pixel centres on whole coordinates, so moving the quad half a pixel lines
    // texels up with pixels. Corners run top left, top right, bottom left, bottom right.
    vertex q[4] = {{d[0] - 0.5f, d[1] - 0.5f, d3d_2d_depth, 1.0f, colour, s[0] / w, s[1] / h},
                   {d[2] - 0.5f, d[1] - 0.5f, d3d_2d_depth, 1.0f, colour, s[2] / w, s[1] / h},
                   {d[0] - 0.5f, d[3] - 0.5f, d3d_2d_depth, 1.0f, colour, s[0] / w, s[3] / h},
                   {d[2] - 0.5f, d[3] - 0.5f, d3d_2d_depth, 1.0f, colour, s[2] / w, s[3] / h}};
    // Each glyph turns about its own centre. With y pointing down, a positive angle is clockwise:
    // at 90 degrees a corner at (-5, -10) from the centre moves to (10, -5).
    if (angle != 0.0f) {
      const float cx = (d[0] + d[2]) / 2.0f, cy = (d[1] + d[3]) / 2.0f;
      const float c = std::cos(angle), sn = std::sin(angle);
      for (vertex& v : q) {
        const float x = v.x - cx, y = v.y - cy;
        v.x = x * c - y * sn + cx;
        v.y = x * sn + y * c + cy;
      }
    }
    const auto base = static_cast<std::uint16_t>(vertices.size());
    // Two triangles that share the diagonal from top left to bottom right and have the same
    // winding.
    for (const int i : {0, 1, 3, 3, 2, 0}) indices.push_back(static_cast<std::uint16_t>(base + i));
    vertices.insert(vertices.end(), q, q + 4);
    return hr;
  }
};

// Adds a texture rectangle at the pen, once per offset, to the batch.
HRESULT draw_glyph_quads(glyph_batch& batch, const D3DFont::offset_t* offsets, int count, float pen_x, float pen_y,
                         const RECT& source, D3DCOLOR colour, const float* scale, const RECT& clip, D3DTexture* texture,
                         const std::optional<transform_t>& transform)
{
  if (!texture || !texture->texture) return E_FAIL;
  float d[4] = {pen_x, pen_y, pen_x + static_cast<float>(source.right - source.left) * scale[0],
                pen_y + static_cast<float>(source.bottom - source.top) * scale[1]};
  float s[4] = {static_cast<float>(source.left), static_cast<float>(source.top), static_cast<float>(source.right),
                static_cast<float>(source.bottom)};
  if (transform) {
    d[0] += transform->x, d[2] += transform->x;
    d[1] += transform->y, d[3] += transform->y;
  }
  // A rectangle wholly outside the target is success, not an error.
  if (d[0] >= clip.right || d[1] >= clip.bottom || d[2] <= clip.left || d[3] <= clip.top) return S_OK;
  // Trimming the target takes the matching texels off the source, so the rest is not stretched: a
  // left edge at -6 with scale 2 moves to 0 and skips 3 texels.
  if (d[0] < clip.left) s[0] += (clip.left - d[0]) / scale[0], d[0] = static_cast<float>(clip.left);
  if (d[1] < clip.top) s[1] += (clip.top - d[1]) / scale[1], d[1] = static_cast<float>(clip.top);
  if (d[2] > clip.right) s[2] -= (d[2] - clip.right) / scale[0], d[2] = static_cast<float>(clip.right);
  if (d[3] > clip.bottom) s[3] -= (d[3] - clip.bottom) / scale[1], d[3] = static_cast<float>(clip.bottom);
  // Unscaled glyphs sit on whole pixels so that each texel covers one pixel; scaled ones keep
  // their fractions.
  if (scale[0] == 1.0f && scale[1] == 1.0f)
    for (float& v : d) v = std::trunc(v);
  const bool linear = transform.has_value() || scale[0] != 1.0f || scale[1] != 1.0f;
  const float angle = transform ? transform->rotation : 0.0f;
  HRESULT hr = S_OK;
  // Without offsets the glyph is drawn once at the pen. A failed copy does not stop the others,
  // and the last failure is returned.
  for (int i = 0; i < std::max(count, 1); ++i) {
    const float ox = count > 0 ? offsets[i].x : 0.0f;
    const float oy = count > 0 ? offsets[i].y : 0.0f;
    const float moved[4] = {d[0] + ox, d[1] + oy, d[2] + ox, d[3] + oy};
    const HRESULT r = batch.add(texture, linear, moved, s, colour, angle);
    if (FAILED(r)) hr = r;
  }
  return hr;
}

// Prefers the font's own icon and falls back to the global one, so the result is not null, though
// its texture may be.
D3DFont_UserIcon* icon_of(D3DFont::icon_slot_t* slot)
{
  if (slot && *slot) return slot->get();
  return &font_icons::global();
}

bool short_unit(std::u16string_view g) { return g.size() == 1 && g[0] <= 128; }
// Must hold before ascii[g[0] - 0x20] is read, since the table covers just these 95 characters.
// short_unit also admits control characters and 128.
bool ascii_unit(std::u16string_view g) { return short_unit(g) && g[0] >= 0x20 && g[0] <= 0x7E; }

}  // namespace

// Draw, Measure and strip_text_escapes all ask here, so they agree on what is an escape as long as
// they are given the same flags. Without FONT_ROTATE_ESCAPE a '<' is ordinary text.
int D3DFont_QualifySelector(int c, std::int32_t flags)
{
  if (flags & FONT_NO_ESCAPE) return 0;
  if (c == '[') return ']';
  if (c == '{') return '}';
  if (c == '<' && (flags & FONT_ROTATE_ESCAPE)) return '>';
  return 0;
}

// Normally white with the colour's alpha, so the icon keeps its own colours. Grey takes the
// midpoint of the smallest and largest channel: 0xFF204060 gives (0x20 + 0x60) / 2, so 0xFF404040.
D3DCOLOR icon_tint(D3DCOLOR colour, bool grey)
{
  if (!grey) return colour | 0x00FFFFFFu;
  const std::uint32_t r = (colour >> 16) & 0xFF, g = (colour >> 8) & 0xFF, b = colour & 0xFF;
  const std::uint32_t level = (std::min({r, g, b}) + std::max({r, g, b})) / 2;
  return (colour & 0xFF000000u) | (level << 16) | (level << 8) | level;
}

void parse_colour_escape(D3DCOLOR base, D3DCOLOR* current, std::int32_t flags, const char16_t* text, std::int32_t begin,
                         std::int32_t end)
{
  // An empty escape, or any escape under FONT_NO_COLOR, returns to the base colour.
  if ((flags & FONT_NO_COLOR) || begin >= end) {
    *current = base;
    return;
  }
  bool negative = false;
  std::uint32_t c = read_hex(text, begin, end, &negative);
  // Signed notation works too: "-10000" becomes 0xFFFF0000, opaque red.
  if (negative) c = 0u - c;
  // A zero top byte counts as no alpha given and becomes opaque. The base alpha then scales it:
  // "FF0000" over a base alpha of 0x80 gives 0x80FF0000.
  if (c < 0x1000000u) c |= 0xFF000000u;
  const std::uint32_t alpha = ((c >> 24) * (base >> 24)) / 255;
  *current = (alpha << 24) | (c & 0x00FFFFFFu);
}

// Walks the text once, drawing as it goes. A non-zero pending colour replaces the base for the
// start of this text and is used up even if the text is empty; `current` receives the colour in
// force at the end.
HRESULT D3DFont::Draw(SSharedObject* data, float x, float y, const offset_t* offsets, int offset_count,
                      const char16_t* begin, const char16_t* end, const float* scale, const void*, std::int32_t flags,
                      D3DCOLOR base, D3DCOLOR* pending, D3DCOLOR* current, icon_slot_t* icon_slot)
{
  D3DCOLOR colour = base;
  if (pending && *pending != 0) {
    colour = *pending;
    *pending = 0;
  }
  if (current) *current = colour;
  if (!data || !begin || !end || begin >= end) return S_OK;
  static const float unit_scale[2] = {1.0f, 1.0f};
  if (!scale) scale = unit_scale;
  IDirect3DDevice9Ex* dev = d3d_device();
  IDirect3DSurface9* target = nullptr;
  D3DSURFACE_DESC desc{};
  // GetRenderTarget adds a reference, so the surface is released as soon as its size is known.
  if (!dev || FAILED(dev->GetRenderTarget(0, &target)) || !target) {
    log_hresult("D3DFont::Draw", E_FAIL);
    return E_FAIL;
  }
  target->GetDesc(&desc);
  target->Release();
  float pen_x = x;
  // Moves from the line's top to the top of the glyph cells, as worked out in D3DFont::Create.
  float pen_y = y + static_cast<float>(data->vertical_adjust);
  if (x > static_cast<float>(desc.Width) || pen_y > static_cast<float>(desc.Height)) return S_OK;
  const RECT clip{0, 0, static_cast<LONG>(desc.Width), static_cast<LONG>(desc.Height)};
  D3DCOLOR tint = icon_tint(colour, flags & FONT_GREY_ICON);
  std::optional<transform_t> transform;
  HRESULT result = S_OK;
  const bool measured = (data->description.flags & FONT_MEASURED) != 0;
  const bool charset0 = data->description.font.lfCharSet == 0;
  // Static, so its buffers keep their capacity between calls. All calls share it, so no two may
  // overlap.
  static glyph_batch batch;
  const auto keep = [&](HRESULT hr) {
    // A later success does not hide an earlier failure, and a later failure replaces it.
    if (hr != S_OK || result == S_OK) result = hr;
  };
  // Measure may have left new cells waiting. Sending them now, while the batch is empty, means
  // that a dirty cache further on comes from this call.
  data->UploadCache();
  const auto draw_cached = [&](std::u16string_view g, bool is_short) -> float {
    const std::int32_t cell = data->FindOrRenderGlyph(GlyphKey(g, is_short));
    // A grapheme that cannot be rendered still takes up an em, so the text after it keeps its
    // place.
    if (cell < 0) return static_cast<float>(data->em);
    if (data->cache_dirty) {
      // The new glyph may have taken the cell of a queued one. Queued quads must be drawn while
      // the texture still holds the old pixels, and only then may the upload replace them.
      keep(batch.flush());
      data->UploadCache();
    }
    keep(draw_glyph_quads(batch, offsets, offset_count, pen_x, pen_y, data->cells[cell].rect, colour, scale, clip,
                          data->cache, transform));
    return data->cells[cell].advance;
  };
  const auto draw_atlas = [&](char16_t c) {
    const RECT& r = data->ascii[c - 0x20];
    keep(draw_glyph_quads(batch, offsets, offset_count, pen_x, pen_y, r, colour, scale, clip, data->atlas, transform));
    return static_cast<float>(r.right - r.left - 2);
  };
  GRAPHEME::split_words(
      begin, static_cast<std::int32_t>(end - begin),
      [&](SSEGMENT s) {
        const std::u16string_view g(begin + s.begin, static_cast<std::size_t>(s.end - s.begin));
        float advance = 0;
        // Measured fonts move the pen by the glyph's own advance. The branches below follow a
        // fixed scheme, where what the draw calls return for short units is ignored.
        if (measured) {
          advance = ascii_unit(g) && data->atlas ? draw_atlas(g[0]) : draw_cached(g, short_unit(g));
        } else if (short_unit(g)) {
          if (ascii_unit(g) && data->atlas)
            draw_atlas(g[0]);
          else if (data->cache)
            draw_cached(g, true);
          // Short units take half an em, 12 at an em of 24, except that charset 0 uses the table
          // widths for printable ASCII.
          advance = (!charset0 || !ascii_unit(g))
                        ? static_cast<float>(data->em / 2)
                        : static_cast<float>(data->ascii[g[0] - 0x20].right - data->ascii[g[0] - 0x20].left - 2);
        } else {
          // A Latin font draws what its atlas lacks through the cache, with
          // the grapheme's own advance; other fonts advance by a full width.
          const float own = data->cache ? draw_cached(g, false) : static_cast<float>(data->em);
          advance = charset0 ? own : static_cast<float>(data->em);
        }
        if (advance > 0) pen_x += advance * scale[0];
        return true;
      },
      [&](SSEGMENT) {
        pen_x = x;
        // Any entry would do: the atlas and measure_ascii both make their rectangles glyph_height
        // tall.
        pen_y += static_cast<float>(data->ascii[0].bottom - data->ascii[0].top) * scale[1];
        return true;
      },
      [flags](int c) { return D3DFont_QualifySelector(c, flags); },
      [&](int closing, SSEGMENT s) {
        if (closing == ']') {
          parse_colour_escape(base, &colour, flags, begin, s.begin, s.end);
          tint = icon_tint(colour, flags & FONT_GREY_ICON);
        } else if (closing == '}') {
          D3DFont_UserIcon* icon = icon_of(icon_slot);
          if (icon->texture) {
            if (!(flags & FONT_NO_ICON)) {
              // Icons go to the device at once, so the glyphs before them must be drawn first to
              // keep the order of the text.
              keep(batch.flush());
              bool negative = false;
              std::int32_t n = static_cast<std::int32_t>(read_hex(begin, s.begin, s.end, &negative));
              if (negative) n = -n;
              // The icon is a square of the smaller side, centred in the cell: with em 24 and
              // glyph height 28 it is 24 wide and sits 2 pixels down.
              const float e = static_cast<float>(std::min(data->glyph_height, data->em));
              const bool every = (flags & FONT_ICON_AT_OFFSETS) && offset_count > 0;
              for (int i = 0; i < (every ? offset_count : 1); ++i) {
                const float ox = every ? offsets[i].x : 0.0f, oy = every ? offsets[i].y : 0.0f;
                const float left = std::floor((data->em - e) * 0.5f + pen_x + ox + 0.5f);
                const float top = std::floor((data->glyph_height - e) * 0.5f + pen_y + oy + 0.5f);
                const float dest[4] = {left, top, left + e * scale[0], top + e * scale[1]};
                icon->DrawIcon(n, dest, tint);
              }
            }
            // Outside the FONT_NO_ICON test, so hiding icons does not shift the text that follows.
            // Without an icon texture the escape takes no room.
            if (data->em > 0) pen_x += static_cast<float>(data->em) * scale[0];
          }
        } else if (closing == '>') {
          transform = parse_rotation(begin, s.begin, s.end, data->description.font.lfHeight);
        }
        return true;
      });
  keep(batch.flush());
  if (current) *current = colour;
  if (FAILED(result)) log_hresult("D3DFont::Draw", result);
  return result;
}

// Repeats Draw's choice of advances at scale 1, so a change to one needs the same change in the
// other. The width is that of the widest line, and missing data or text gives a zero size with one
// line.
D3DFont::measure_t& D3DFont::Measure(SSharedObject* data, measure_t& m)
{
  m.size = SIZE{0, 0};
  std::int32_t lines = 1;
  if (m.line_count) *m.line_count = 1;
  if (!data || !m.begin || !m.end || m.begin >= m.end) return m;
  const std::int32_t line_height = std::abs(data->description.font.lfHeight);
  const bool measured = (data->description.flags & FONT_MEASURED) != 0;
  const bool charset0 = data->description.font.lfCharSet == 0;
  float pen = 0;
  std::int32_t current_line = 0;
  const auto extend = [&](float padding) {
    m.size.cx = std::max<LONG>(m.size.cx, static_cast<LONG>(padding + pen));
    // current_line records what this line has already added to the height, so the height is added
    // once, at its first grapheme or measured icon.
    if (current_line < line_height) {
      m.size.cy += line_height - current_line;
      current_line = line_height;
    }
  };
  const char16_t* text = m.begin;
  GRAPHEME::split_words(
      text, static_cast<std::int32_t>(m.end - m.begin),
      [&](SSEGMENT s) {
        const std::u16string_view g(text + s.begin, static_cast<std::size_t>(s.end - s.begin));
        float padding = 0;
        float advance = 0;
        if (measured) {
          if (ascii_unit(g) && data->atlas) {
            const RECT& r = data->ascii[g[0] - 0x20];
            advance = static_cast<float>(r.right - r.left - 2);
            // The two extra columns of an ASCII rectangle count only at the line's end and not in
            // the pen: two letters with advance 8 give a width of 16 + 2 = 18.
            padding = 2;
          } else {
            // The advance is known only once the grapheme has been rendered, so measuring can fill
            // cells and evict others.
            const std::int32_t cell = data->FindOrRenderGlyph(GlyphKey(g, short_unit(g)));
            advance = cell < 0 ? static_cast<float>(data->em) : data->cells[cell].advance;
          }
        } else if (short_unit(g)) {
          if (charset0 && ascii_unit(g)) {
            const RECT& r = data->ascii[g[0] - 0x20];
            advance = static_cast<float>(r.right - r.left - 2);
            padding = 2;
          } else {
            advance = static_cast<float>(data->em / 2);
          }
        } else if (charset0 && data->cells) {
          const std::int32_t cell = data->FindOrRenderGlyph(GlyphKey(g, false));
          advance = cell < 0 ? static_cast<float>(data->em) : data->cells[cell].advance;
        } else {
          advance = static_cast<float>(data->em);
        }
        if (advance > 0) pen += advance;
        extend(padding);
        return true;
      },
      [&](SSEGMENT) {
        pen = 0;
        current_line = 0;
        ++lines;
        return true;
      },
      [&](int c) { return D3DFont_QualifySelector(c, m.flags); },
      [&](int closing, SSEGMENT) {
        // Icons add width only on request and only when there is a texture, which matches Draw's
        // rule for moving the pen.
        if (closing == '}' && (m.flags & FONT_MEASURE_ICON) && icon_of(m.icon)->texture) {
          pen += static_cast<float>(data->em);
          extend(0);
        }
        return true;
      });
  if (m.line_count) *m.line_count = lines;
  return m;
}

std::int32_t glyph_depth_below_line(const D3DFont::SSharedObject* data)
{
  // The extreme value is the field's initial one, still there when no face could be opened.
  if (!data || data->vertical_adjust == static_cast<std::int32_t>(0x80000000u)) return 0;
  // A line's glyph cells start at its top moved by the vertical adjust.
  const std::int32_t cell_bottom = data->vertical_adjust + data->glyph_height;
  // With height 24, adjust -1 and glyph height 28 the cells end at 27, so 3 pixels hang below the
  // line.
  return std::max(0, cell_bottom - std::abs(data->description.font.lfHeight));
}

SIZE* D3DFont::MeasureAnsi(D3DFont* font, SIZE* size, const char* begin, const char* end)
{
  // A null end means the text is zero-terminated, and a null begin means no text. `wide` must stay
  // alive through Measure, which works on pointers into it.
  const std::u16string wide =
      begin ? code_page_to_u16(end ? std::string_view(begin, static_cast<std::size_t>(end - begin))
                                   : std::string_view(begin))
            : std::u16string();
  measure_t m{
      {0, 0}, wide.data(), wide.data() + wide.size(), font ? font->flags : 0, nullptr, font ? &font->icon : nullptr};
  Measure(font ? font->shared.get() : nullptr, m);
  *size = m.size;
  return size;
}

char16_t* strip_text_escapes(char16_t* destination, std::size_t capacity, const char16_t* begin, const char16_t* end,
                             std::int32_t flags)
{
  if (!destination || capacity == 0) return destination;
  std::size_t used = 0;
  // One unit is set aside for the terminator, so a capacity of 5 takes 4 units of text. The copy
  // may stop in the middle of a grapheme.
  const std::size_t room = capacity - 1;
  if (begin && end && begin < end) {
    GRAPHEME::split_words(
        begin, static_cast<std::int32_t>(end - begin),
        [&](SSEGMENT s) {
          for (std::int32_t i = s.begin; i < s.end && used < room; ++i) destination[used++] = begin[i];
          // False once the room is used up, as nothing more could be stored.
          return used < room;
        },
        [&](SSEGMENT) {
          if (used < room) destination[used++] = u'\n';
          return used < room;
        },
        [flags](int c) { return D3DFont_QualifySelector(c, flags); }, {});
  }
  destination[used] = 0;
  return destination;
}

// Replaces the global icon, which serves fonts without one of their own. The layout is stored even
// if loading fails; the texture is then null, and icon escapes that fall back to it draw nothing.
bool D3DFont::LoadUserIcon(const char16_t* path, std::int32_t columns, std::int32_t rows, std::int32_t cell)
{
  std::lock_guard guard(d3d_font_lock());
  D3DFont_UserIcon& g = font_icons::global();
  D3DTexture* t = nullptr;
  if (path && *path) D3DTexture::GetByPath(&t, path, 0, 0, D3DFMT_UNKNOWN, D3DPOOL_DEFAULT);
  // The icon holds one reference to its texture, so the old one is given up here before its
  // pointer is overwritten.
  if (g.texture) g.texture->Release();
  g.texture = t;
  g.columns = columns;
  g.rows = rows;
  g.cell_size = cell;
  return g.texture != nullptr;
}

void D3DFont::ReleaseUserIcon()
{
  std::lock_guard guard(d3d_font_lock());
  D3DFont_UserIcon& g = font_icons::global();
  if (g.texture) g.texture->Release();
  // Cleared so that the released texture is neither drawn nor released again by a later load.
  g.texture = nullptr;
  g.columns = g.rows = g.cell_size = 16;
}
