// Text drawing speed: cached glyphs per frame, a CJK glyph-cache miss, and
// a cached line against drawing the same line by rasterising it with
// FreeType each time.
#include "backends/d3d_app.h"
#include "backends/d3d_font.h"
#include "backends/d3d_texture.h"
#include "backends/text_startup.h"
#include "platform/glyph_raster.h"
#include "support/offscreen_device.h"

#include <benchmark/benchmark.h>

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <string>
#include <vector>

namespace {

// Makes the device and sets its state on the first call; each benchmark asks here first and skips
// itself when the answer is false. A failure is remembered, not tried again.
bool device_ready()
{
  static const bool ready = [] {
    ::setenv("SDL_VIDEODRIVER", "offscreen", 0);
    if (!create_offscreen_device()) return false;
    text_engine::Initialize();
    IDirect3DDevice9Ex* d = d3d_device();
    // Set once for all the benchmarks: no depth test, and source alpha blending, so that a glyph's
    // partly covered edge pixels mix with what lies below.
    d->SetRenderState(D3DRS_ZENABLE, FALSE);
    d->SetRenderState(D3DRS_ALPHABLENDENABLE, TRUE);
    d->SetRenderState(D3DRS_SRCBLEND, D3DBLEND_SRCALPHA);
    d->SetRenderState(D3DRS_DESTBLEND, D3DBLEND_INVSRCALPHA);
    return true;
  }();
  return ready;
}

// The caller owns the font and gives it back with D3DFont::Release.
D3DFont* open_font(const char16_t* face, int height, int charset, std::uint32_t size)
{
  FontDesc d{};
  d.font.lfHeight = height;
  d.font.lfWeight = 400;
  d.font.lfCharSet = static_cast<std::uint8_t>(charset);
  d.font.lfQuality = ANTIALIASED_QUALITY;
  // Copies at most 31 characters; the description starts zeroed, so the name stays terminated even
  // when it is cut.
  for (int i = 0; face[i] && i < 31; ++i) d.font.lfFaceName[i] = face[i];
  D3DFont* f = nullptr;
  D3DFont::Open(&f, d, size);
  return f;
}

// The pending and current colours and the icon go by address, so that a call can change them in
// the font for the next one.
HRESULT draw(D3DFont* f, float x, float y, const std::u16string& text)
{
  return D3DFont::Draw(f->shared.get(), x, y, nullptr, 0, text.data(), text.data() + text.size(), f->scale, nullptr,
                       f->flags, f->colour, &f->pending_colour, &f->current_colour, &f->icon);
}

// Consecutive code points, so no character repeats: 100 from 0x4E00 run to 0x4E63.
std::u16string cjk_line(int count, char16_t first)
{
  std::u16string s;
  for (int i = 0; i < count; ++i) s += static_cast<char16_t>(first + i);
  return s;
}

// 2,000 glyphs a frame, all already in the cache: 20 lines of 100.
void BM_DrawCachedGlyphsFrame(benchmark::State& state)
{
  if (!device_ready()) return state.SkipWithError("no device");
  D3DFont* f = open_font(u"Noto Sans CJK JP", 16, 128, 1024);
  const std::u16string line = cjk_line(100, 0x4E00);
  // Draws the frame once before timing starts, so that the loop finds its glyphs cached. The rows
  // are the same line, so 2,000 drawn glyphs need only 100 different ones.
  for (int row = 0; row < 20; ++row) draw(f, 0, static_cast<float>(row * 20), line);
  for (auto _ : state) {
    for (int row = 0; row < 20; ++row) draw(f, 0, static_cast<float>(row * 20), line);
    d3d_device()->Clear(0, nullptr, D3DCLEAR_TARGET, 0, 1.0f, 0);
  }
  // 20 rows of 100 glyphs an iteration, so the reported items per second are glyphs per second.
  state.SetItemsProcessed(state.iterations() * 2000);
  D3DFont::Release(f);
}
BENCHMARK(BM_DrawCachedGlyphsFrame)->Unit(benchmark::kMicrosecond);

// One CJK grapheme rendered into the cache (no upload, which is batched).
void BM_CjkGlyphCacheMiss(benchmark::State& state)
{
  if (!device_ready()) return state.SkipWithError("no device");
  D3DFont* f = open_font(u"Noto Sans CJK JP", 24, 128, 1024);
  char16_t c = 0x4E00;
  for (auto _ : state) {
    benchmark::DoNotOptimize(f->shared->RenderGlyph(GlyphKey(std::u16string_view(&c, 1), false)));
    // Runs from 0x4E00 to 0x9FA0 and starts over, so 20,897 characters pass before one comes
    // again. Each is a single UTF-16 unit, which is why a view of length 1 over c holds a whole
    // character.
    c = static_cast<char16_t>(c == 0x9FA0 ? 0x4E00 : c + 1);
  }
  D3DFont::Release(f);
}
BENCHMARK(BM_CjkGlyphCacheMiss)->Unit(benchmark::kMicrosecond);

const std::u16string kLine = u"\u65e5\u672c\u8a9e\u306e\u6587\u5b57\u3068 English text, 1234.";

// Ends an iteration as a frame ends, so that the device sends the line's
// quads to GL each time.
void end_frame() { d3d_device()->Clear(0, nullptr, D3DCLEAR_TARGET, 0, 1.0f, 0); }

// The same line drawn from the glyph cache, and drawn by rasterising it with
// FreeType each time into a texture shown as one quad; both end a frame.
void BM_LineFromCache(benchmark::State& state)
{
  if (!device_ready()) return state.SkipWithError("no device");
  D3DFont* f = open_font(u"Noto Sans CJK JP", 24, 128, 1024);
  // Fills the cache before timing, so that the loop measures only the cached path.
  draw(f, 0, 0, kLine);
  for (auto _ : state) {
    benchmark::DoNotOptimize(draw(f, 0, 0, kLine));
    end_frame();
  }
  D3DFont::Release(f);
}
BENCHMARK(BM_LineFromCache)->Unit(benchmark::kMicrosecond);

// Each iteration draws the whole line into a coverage buffer, converts it into the texture and
// shows that as one quad. The D3DFont serves only for its cache's pixel format, its vertical
// adjustment and its colour.
void BM_LineRasterisedEachTime(benchmark::State& state)
{
  if (!device_ready()) return state.SkipWithError("no device");
  D3DFont* f = open_font(u"Noto Sans CJK JP", 24, 128, 1024);
  auto face = platform::fonts::glyph_face::open(u"Noto Sans CJK JP", 24, 400, false, true, 128);
  IDirect3DDevice9Ex* dev = d3d_device();
  // A texture of the glyph cache's format, kept across frames.
  D3DSURFACE_DESC cache_desc{};
  static_cast<IDirect3DTexture9*>(f->shared->cache->texture)->GetLevelDesc(0, &cache_desc);
  const int width = 1024, height = 64;
  IDirect3DTexture9* texture = nullptr;
  if (FAILED(dev->CreateTexture(width, height, 1, D3DUSAGE_DYNAMIC, cache_desc.Format, D3DPOOL_DEFAULT, &texture,
                                nullptr)))
    return state.SkipWithError("no texture");
  // The height and weight must stay those given to open_font() and glyph_face::open(), or the two
  // line benchmarks no longer draw alike.
  const int gamma = font_gamma(24, 400);
  const float top = static_cast<float>(f->shared->vertical_adjust);
  std::vector<std::uint8_t> coverage(static_cast<std::size_t>(width) * height);
  // The order of the fields must match the vertex format set below: transformed position, diffuse
  // colour, one pair of texture coordinates.
  struct vertex {
    float x, y, z, rhw;
    D3DCOLOR colour;
    float u, v;
  };
  for (auto _ : state) {
    std::fill(coverage.begin(), coverage.end(), 0);
    const auto box = face->draw(kLine, coverage.data(), width, height, width, 0, 0);
    // The advance is rounded up so that a last partial column is kept, and held to the texture's
    // width.
    const int w = std::min(width, static_cast<int>(std::ceil(box.advance)));
    const int h = face->metrics().ascent + face->metrics().descent;
    D3DLOCKED_RECT locked{};
    const RECT area{0, 0, w, h};
    // Discarding needs the dynamic usage the texture was created with, and spares a wait for the
    // earlier contents. Only the w by h area is written again, so the quad must not sample outside
    // it.
    texture->LockRect(0, &locked, &area, D3DLOCK_DISCARD);
    convert_glyph_pixels(coverage.data(), width, w, h, locked.pBits, locked.Pitch, cache_desc.Format, gamma);
    texture->UnlockRect(0);
    const float u = static_cast<float>(w) / width, v = static_cast<float>(h) / height;
    // Direct3D 9 puts pixel centres at whole coordinates, so the shift by half a pixel lays each
    // texel exactly on one pixel.
    const float x0 = -0.5f, y0 = top - 0.5f, x1 = x0 + static_cast<float>(w), y1 = y0 + static_cast<float>(h);
    // Strip order, upper left, upper right, lower left, lower right: the two triangles share the
    // middle two corners.
    const vertex quad[4] = {{x0, y0, 0, 1, f->colour, 0, 0},
                            {x1, y0, 0, 1, f->colour, u, 0},
                            {x0, y1, 0, 1, f->colour, 0, v},
                            {x1, y1, 0, 1, f->colour, u, v}};
    dev->SetTexture(0, texture);
    dev->SetFVF(D3DFVF_XYZRHW | D3DFVF_DIFFUSE | D3DFVF_TEX1);
    dev->DrawPrimitiveUP(D3DPT_TRIANGLESTRIP, 2, quad, sizeof(vertex));
    end_frame();
  }
  // The device holds a reference to a bound texture, so it is unbound before the benchmark lets go
  // of its own.
  dev->SetTexture(0, nullptr);
  texture->Release();
  D3DFont::Release(f);
}
BENCHMARK(BM_LineRasterisedEachTime)->Unit(benchmark::kMicrosecond);

}  // namespace
