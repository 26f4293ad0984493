// Text drawing speed: cached glyphs per frame, a CJK glyph-cache miss, and
// a cached line against rasterising the same line with FreeType each time.
#include "backends/d3d_app.h"
#include "backends/d3d_font.h"
#include "backends/text_startup.h"
#include "platform/gl_window.h"
#include "platform/glyph_raster.h"

#include <benchmark/benchmark.h>

#include <cstdlib>
#include <string>
#include <vector>

namespace {

bool device_ready()
{
  static const bool ready = [] {
    ::setenv("SDL_VIDEODRIVER", "offscreen", 0);
    std::string error;
    static GlWindow* window = GlWindow::Create("bench", 1280, 720, false, &error).release();
    if (!window) return false;
    if (!D3DApplication::Create(false)) return false;
    D3DPRESENT_PARAMETERS pp{};
    pp.BackBufferWidth = 1280;
    pp.BackBufferHeight = 720;
    pp.BackBufferFormat = D3DFMT_X8R8G8B8;
    pp.BackBufferCount = 1;
    pp.Windowed = TRUE;
    pp.SwapEffect = D3DSWAPEFFECT_DISCARD;
    if (FAILED(D3DApp::SetDevice(&pp, window, D3DDEVTYPE_HAL))) return false;
    text_engine::Initialize();
    IDirect3DDevice9Ex* d = d3d_device();
    d->SetRenderState(D3DRS_ZENABLE, FALSE);
    d->SetRenderState(D3DRS_ALPHABLENDENABLE, TRUE);
    d->SetRenderState(D3DRS_SRCBLEND, D3DBLEND_SRCALPHA);
    d->SetRenderState(D3DRS_DESTBLEND, D3DBLEND_INVSRCALPHA);
    return true;
  }();
  return ready;
}

D3DFont* open_font(const char16_t* face, int height, int charset, std::uint32_t size)
{
  FontDesc d{};
  d.font.lfHeight = height;
  d.font.lfWeight = 400;
  d.font.lfCharSet = static_cast<std::uint8_t>(charset);
  d.font.lfQuality = ANTIALIASED_QUALITY;
  for (int i = 0; face[i] && i < 31; ++i) d.font.lfFaceName[i] = face[i];
  D3DFont* f = nullptr;
  D3DFont::Open(&f, d, size);
  return f;
}

HRESULT draw(D3DFont* f, float x, float y, const std::u16string& text)
{
  return D3DFont::Draw(f->shared.get(), x, y, nullptr, 0, text.data(), text.data() + text.size(), f->scale, nullptr,
                       f->flags, f->colour, &f->pending_colour, &f->current_colour, &f->icon);
}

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
  for (int row = 0; row < 20; ++row) draw(f, 0, static_cast<float>(row * 20), line);
  for (auto _ : state) {
    for (int row = 0; row < 20; ++row) draw(f, 0, static_cast<float>(row * 20), line);
    d3d_device()->Clear(0, nullptr, D3DCLEAR_TARGET, 0, 1.0f, 0);
  }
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
    c = static_cast<char16_t>(c == 0x9FA0 ? 0x4E00 : c + 1);
  }
  D3DFont::Release(f);
}
BENCHMARK(BM_CjkGlyphCacheMiss)->Unit(benchmark::kMicrosecond);

const std::u16string kLine = u"\u65e5\u672c\u8a9e\u306e\u6587\u5b57\u3068 English text, 1234.";

// The same line drawn from the cache, and rasterised anew each time.
void BM_LineFromCache(benchmark::State& state)
{
  if (!device_ready()) return state.SkipWithError("no device");
  D3DFont* f = open_font(u"Noto Sans CJK JP", 24, 128, 1024);
  draw(f, 0, 0, kLine);
  for (auto _ : state) benchmark::DoNotOptimize(draw(f, 0, 0, kLine));
  D3DFont::Release(f);
}
BENCHMARK(BM_LineFromCache)->Unit(benchmark::kMicrosecond);

void BM_LineRasterisedEachTime(benchmark::State& state)
{
  if (!device_ready()) return state.SkipWithError("no device");
  auto face = platform::fonts::glyph_face::open(u"Noto Sans CJK JP", 24, 400, false, true, 128);
  std::vector<std::uint8_t> coverage(1024 * 40);
  for (auto _ : state) {
    std::fill(coverage.begin(), coverage.end(), 0);
    face->draw(kLine, coverage.data(), 1024, 40, 1024, 0, 0);
    benchmark::DoNotOptimize(coverage.data());
  }
}
BENCHMARK(BM_LineRasterisedEachTime)->Unit(benchmark::kMicrosecond);

}  // namespace
