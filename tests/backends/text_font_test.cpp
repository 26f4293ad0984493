/*
 * Checks text drawing at two levels. The TextFontRules tests call pure functions for descriptions,
 * texture sizes, pixel conversion and escapes and need no device. The TextFont tests open fonts on
 * a real Direct3D device, draw on a black back buffer, read it back and compare the bounds of lit
 * pixels. The usual path is open, clear, draw, grab, lit and then Release, because fonts are
 * shared and counted and a forgotten one would remain alive.
 */
#include "backends/d3d_font.h"
#include "backends/d3d_font_icons.h"
#include "backends/text_startup.h"
#include "d3d_fixture.h"
#include "platform/image_decode.h"
#include "shell/font_sets.h"

#include <stb_image_write.h>

#include <cstdlib>
#include <cstring>
#include <fstream>
#include <iterator>

namespace {

// The structure starts zeroed, so the copied face name is terminated as long as it is shorter than
// lfFaceName. The copy itself has no bound.
FontDesc desc_of(const char16_t* face, int height, int weight = 400, int charset = 0, int flags = 0,
                 int quality = ANTIALIASED_QUALITY)
{
  FontDesc d{};
  d.font.lfHeight = height;
  d.font.lfWeight = weight;
  d.font.lfCharSet = static_cast<std::uint8_t>(charset);
  d.font.lfQuality = static_cast<std::uint8_t>(quality);
  std::u16string_view f(face);
  std::copy(f.begin(), f.end(), d.font.lfFaceName);
  d.flags = flags;
  return d;
}

// A frame of the back buffer read back once.
struct frame {
  int width = 0, height = 0;
  std::vector<std::uint32_t> argb;
  // Alpha is forced to opaque, so comparisons depend on colour alone. There is no range check: x
  // and y must lie inside the frame.
  std::uint32_t at(int x, int y) const { return argb[static_cast<std::size_t>(y) * width + x] | 0xFF000000u; }
  // Bounds of pixels whose channel selected by `mask` is above 0x60.
  RECT lit(std::uint32_t mask, RECT area) const
  {
    // The bounds start inverted, so an area without lit pixels returns a right edge of -1, and the
    // tests use that as their sign for nothing drawn. Right and bottom are exclusive: a single lit
    // pixel at x = 5 gives left 5 and right 6.
    RECT r{10000, 10000, -1, -1};
    for (int y = area.top; y < area.bottom; ++y)
      for (int x = area.left; x < area.right; ++x) {
        const std::uint32_t v = at(x, y) & mask;
        const std::uint32_t top = std::max({v & 0xFF, (v >> 8) & 0xFF, (v >> 16) & 0xFF});
        if (top > 0x60) {
          r.left = std::min<LONG>(r.left, x);
          r.top = std::min<LONG>(r.top, y);
          r.right = std::max<LONG>(r.right, x + 1);
          r.bottom = std::max<LONG>(r.bottom, y + 1);
        }
      }
    return r;
  }
};

// The text engine starts after the base fixture has made the device and shuts down before that
// fixture takes it away. Tests own the fonts they open and release them.
class TextFont : public D3DFixture {
 protected:
  void SetUp() override
  {
    D3DFixture::SetUp();
    text_engine::Initialize();
    SetUpStatesAfterReset();
  }
  // Blending as the 2D layer sets it for texts.
  void SetUpStatesAfterReset()
  {
    // A Direct3D 9 reset loses render and texture stage states, so the reset test calls this a
    // second time before it draws again.
    IDirect3DDevice9Ex* d = dev();
    d->SetRenderState(D3DRS_ZENABLE, FALSE);
    d->SetRenderState(D3DRS_ALPHABLENDENABLE, TRUE);
    d->SetRenderState(D3DRS_SRCBLEND, D3DBLEND_SRCALPHA);
    d->SetRenderState(D3DRS_DESTBLEND, D3DBLEND_INVSRCALPHA);
    // Glyph texels are white with coverage in alpha, so multiplying by the diffuse colour tints
    // the text and keeps its smooth edges.
    d->SetTextureStageState(0, D3DTSS_COLOROP, D3DTOP_MODULATE);
    d->SetTextureStageState(0, D3DTSS_COLORARG1, D3DTA_TEXTURE);
    d->SetTextureStageState(0, D3DTSS_COLORARG2, D3DTA_DIFFUSE);
    d->SetTextureStageState(0, D3DTSS_ALPHAOP, D3DTOP_MODULATE);
    d->SetTextureStageState(0, D3DTSS_ALPHAARG1, D3DTA_TEXTURE);
    d->SetTextureStageState(0, D3DTSS_ALPHAARG2, D3DTA_DIFFUSE);
  }
  void TearDown() override
  {
    text_engine::Shutdown();
    D3DFixture::TearDown();
  }
  // EXPECT is used because ASSERT cannot leave a function that returns a value. Callers therefore
  // check the pointer themselves before they use it.
  D3DFont* open(const FontDesc& d, std::uint32_t size = 0)
  {
    D3DFont* f = nullptr;
    EXPECT_EQ(D3DFont::Open(&f, d, size), S_OK);
    return f;
  }
  HRESULT draw(D3DFont* f, float x, float y, std::u16string_view text, D3DCOLOR base = 0xFFFFFFFF,
               const D3DFont::offset_t* offsets = nullptr, int count = 0)
  {
    // Glyph data comes from the shared object, while scale, flags, colours and icon belong to the
    // handle. The colour and icon fields are passed by address, so what an escape changes can be
    // read from the handle after the call.
    return D3DFont::Draw(f->shared.get(), x, y, offsets, count, text.data(), text.data() + text.size(), f->scale,
                         nullptr, f->flags, base, &f->pending_colour, &f->current_colour, &f->icon);
  }
  void clear() { dev()->Clear(0, nullptr, D3DCLEAR_TARGET, 0xFF000000, 1.0f, 0); }
  frame grab()
  {
    frame f;
    // The size is fixed here and must equal that of the back buffer, because at() uses the width
    // as its row length.
    f.width = 1280;
    f.height = 720;
    f.argb = back_buffer_pixels(dev());
    return f;
  }
};

// The unknown bit 0x100 comes back as the return value and is removed from the flags, while
// FONT_MEASURED stays. A height of -24 becomes 24 with a width of half that, and quality 0 becomes
// antialiased. Half of height 1 would be 0, so the width is held at 1.
TEST(TextFontRules, DescriptionsNormalise)
{
  FontDesc d = desc_of(u"DejaVu Sans", -24, 400, 0, 0x100 | FONT_MEASURED, 0);
  EXPECT_EQ(normalize_font_desc(d), 0x100);
  EXPECT_EQ(d.font.lfHeight, 24);
  EXPECT_EQ(d.font.lfWidth, 12);
  EXPECT_EQ(d.font.lfQuality, ANTIALIASED_QUALITY);
  EXPECT_EQ(d.flags, FONT_MEASURED);
  FontDesc mono = desc_of(u"DejaVu Sans", 1, 400, 0, 0, NONANTIALIASED_QUALITY);
  normalize_font_desc(mono);
  EXPECT_EQ(mono.font.lfWidth, 1);
  EXPECT_EQ(mono.font.lfQuality, NONANTIALIASED_QUALITY);
}

// A measured font of height 40 needs twice the texture side of a plain one, and a font without
// atlas gets at least 512 even at height 1. The gamma cases from 25 to 34 rise by 4 per pixel of
// height: 60, then 80 at 30 and 96 at 34. Height 35 and bold weight get none.
TEST(TextFontRules, TextureSizesAndGamma)
{
  const struct {
    int height, flags;
    std::uint32_t size;
  } sizes[] = {
      {20, 0, 256}, {40, 0, 512},           {40, FONT_MEASURED, 1024}, {200, 0, 2048}, {200, FONT_NO_ATLAS, 2048},
      {1, 0, 256},  {1, FONT_NO_ATLAS, 512}};
  for (const auto& s : sizes) EXPECT_EQ(font_texture_size(s.height, s.flags), s.size) << s.height;
  const struct {
    int height, weight, gamma;
  } gammas[] = {{25, 400, 60}, {10, 400, 60}, {30, 400, 80}, {34, 400, 96}, {35, 400, 0}, {25, 700, 0}};
  for (const auto& g : gammas) EXPECT_EQ(font_gamma(g.height, g.weight), g.gamma) << g.height;
}

// Zero coverage gives an all-zero pixel, not white with zero alpha. Coverage 128 becomes alpha
// 0x83 without gamma and 0xAB with gamma 60. Narrow formats keep the top bits: 0x83 leaves 8 in
// the four-bit format, and a set bit in the one-bit format.
TEST(TextFontRules, CoverageBecomesWhiteWithAlpha)
{
  const std::uint8_t coverage[3] = {0, 255, 128};
  const struct {
    D3DFORMAT format;
    int gamma;
    std::uint32_t expected[3];
  } cases[] = {
      {D3DFMT_A8R8G8B8, 0, {0, 0xFFFFFFFFu, 0x83FFFFFFu}},
      {D3DFMT_A8L8, 0, {0, 0xFFFF, 0x83FF}},
      {D3DFMT_A4L4, 0, {0, 0xFF, 0x8F}},
      {D3DFMT_A8, 0, {0, 0xFF, 0x83}},
      {D3DFMT_A1R5G5B5, 0, {0, 0xFFFF, 0xFFFF}},
      {D3DFMT_A8L8, 60, {0, 0xFFFF, 0xABFF}},
  };
  for (const auto& c : cases) {
    // Twelve bytes hold three pixels of the widest format, four bytes each, and are passed as the
    // row pitch for all the formats.
    std::uint8_t out[12] = {};
    ASSERT_EQ(convert_glyph_pixels(coverage, 3, 3, 1, out, 12, c.format, c.gamma), S_OK);
    const int bytes = c.format == D3DFMT_A8R8G8B8 ? 4 : (c.format == D3DFMT_A8 || c.format == D3DFMT_A4L4) ? 1 : 2;
    for (int i = 0; i < 3; ++i) {
      std::uint32_t v = 0;
      // Copies just the pixel's own bytes into a zeroed word, so a single comparison serves pixels
      // of 1, 2 and 4 bytes on a little-endian host.
      std::memcpy(&v, out + i * bytes, static_cast<std::size_t>(bytes));
      EXPECT_EQ(v, c.expected[i]) << c.format << " " << i;
    }
  }
  std::uint8_t out[4];
  // R5G6B5 has no alpha channel to carry the coverage, so the conversion is refused.
  EXPECT_EQ(convert_glyph_pixels(coverage, 1, 1, 1, out, 4, D3DFMT_R5G6B5, 0), E_FAIL);
}

TEST(TextFontRules, ColourEscapesAndTint)
{
  // The cases cut this string by begin and end: characters 0 to 5 are ff0000, 6 to 13 are
  // 80ff0000, and 14 to 15 are zz. With base alpha 0x80 the eight digits give 0x80 * 0x80 / 255 =
  // 0x40.
  const char16_t text[] = u"ff000080ff0000zz";
  const struct {
    D3DCOLOR base;
    std::int32_t flags, begin, end;
    D3DCOLOR expected;
  } cases[] = {
      {0xFF00FF00u, 0, 0, 6, 0xFFFF0000u},   // six digits: opaque
      {0x80FFFFFFu, 0, 6, 14, 0x40FF0000u},  // eight digits times the base alpha
      {0xFF00FF00u, 0, 3, 3, 0xFF00FF00u},   // empty: the base colour
      {0xFF00FF00u, FONT_NO_COLOR, 0, 6, 0xFF00FF00u},
      {0x80FFFFFFu, 0, 14, 16, 0x80000000u},  // not hexadecimal: black, base alpha
  };
  for (const auto& c : cases) {
    D3DCOLOR current = 0;
    parse_colour_escape(c.base, &current, c.flags, text, c.begin, c.end);
    EXPECT_EQ(current, c.expected) << std::hex << c.expected;
  }
  // Without the flag the icon keeps its own colours and takes just the alpha of the text. With it,
  // the colour becomes a grey of 0x40, the mean of 0x20, 0x40 and 0x60.
  EXPECT_EQ(icon_tint(0x80123456u, false), 0x80FFFFFFu);
  EXPECT_EQ(icon_tint(0x80204060u, true), 0x80404040u);
}

// A doubled bracket stands for one literal bracket, and a carriage return is dropped. The capacity
// includes the terminator, so 4 leaves three characters. The cut counts 16-bit units and may split
// a surrogate pair, as the last case shows.
TEST(TextFontRules, StrippingEscapes)
{
  const struct {
    std::u16string text;
    std::size_t capacity;
    std::int32_t flags;
    std::u16string expected;
  } cases[] = {
      {u"[[x]", 16, 0, u"[x]"},    {u"a[ff0000]b[]c{0A}", 16, 0, u"abc"},    {u"a\r\nb", 16, 0, u"a\nb"},
      {u"<90>a", 16, 0, u"<90>a"}, {u"<90>a", 16, FONT_ROTATE_ESCAPE, u"a"}, {u"[x]", 16, FONT_NO_ESCAPE, u"[x]"},
      {u"abcdef", 4, 0, u"abc"},   {u"a\U0001F600", 3, 0, u"a\xD83D"},
  };
  for (const auto& c : cases) {
    char16_t out[16];
    strip_text_escapes(out, c.capacity, c.text.data(), c.text.data() + c.text.size(), c.flags);
    EXPECT_EQ(std::u16string(out), c.expected);
  }
  char16_t untouched[2] = {u'q', 0};
  // With capacity 0 there is no room even for a terminator, so the buffer must stay as it was.
  EXPECT_EQ(strip_text_escapes(untouched, 0, u"a", nullptr, 0), untouched);
  EXPECT_EQ(untouched[0], u'q');
}

// A request for a 128 texture is served by the existing 256 one, but 512 needs new data, so four
// fonts add just two shared objects. Font b must still draw after a is released, and the count
// returns to its start when the last handle is gone.
TEST_F(TextFont, EqualDescriptionsShareGlyphData)
{
  const std::size_t before = live_font_data_count();
  D3DFont* a = open(desc_of(u"DejaVu Sans", 20), 256);
  D3DFont* b = open(desc_of(u"DejaVu Sans", 20), 256);
  D3DFont* smaller = open(desc_of(u"DejaVu Sans", 20), 128);
  D3DFont* larger = open(desc_of(u"DejaVu Sans", 20), 512);
  ASSERT_TRUE(a && b && smaller && larger);
  EXPECT_EQ(a->shared, b->shared);
  EXPECT_EQ(a->shared, smaller->shared);
  EXPECT_NE(a->shared, larger->shared);
  EXPECT_EQ(live_font_data_count(), before + 2);
  D3DFont::Release(a);
  clear();
  EXPECT_EQ(draw(b, 10, 10, u"Hi"), S_OK);
  EXPECT_GT(grab().lit(0xFFFFFF, RECT{0, 0, 100, 60}).right, 10);
  D3DFont::Release(b);
  D3DFont::Release(smaller);
  D3DFont::Release(larger);
  EXPECT_EQ(live_font_data_count(), before);
}

// Calls Open directly because the open() helper expects success. A failed attempt must leave
// neither a handle nor a shared object behind.
TEST_F(TextFont, FailedOpenLeavesNoFont)
{
  const std::size_t before = live_font_data_count();
  D3DFont* f = nullptr;
  // No device makes a glyph texture this large.
  EXPECT_TRUE(FAILED(D3DFont::Open(&f, desc_of(u"DejaVu Sans", 20), 1u << 20)));
  EXPECT_EQ(f, nullptr);
  EXPECT_EQ(live_font_data_count(), before);
}

TEST_F(TextFont, GlyphCacheEvictsFirstInFirstOut)
{
  // A 64-pixel texture with 16-pixel glyphs has few cells, so a short run of characters fills the
  // cache.
  D3DFont* f = open(desc_of(u"Noto Sans CJK JP", 16, 400, 128), 64);
  ASSERT_TRUE(f && f->shared->cells);
  D3DFont::SSharedObject& s = *f->shared;
  // With a single cell the evicted character could not return to a different cell from the one it
  // lost, as the end of the test demands.
  ASSERT_GE(s.cell_count, 2u);
  std::u16string glyphs;
  for (std::uint32_t i = 0; i < s.cell_count; ++i) glyphs += static_cast<char16_t>(0x4E00 + i);
  for (char16_t g : glyphs) EXPECT_GE(s.FindOrRenderGlyph(GlyphKey(std::u16string_view(&g, 1), false)), 0);
  const char16_t first = glyphs[0];
  // Looking up the oldest glyph is a hit and gives its cell number. The hit does not make it
  // newer: the next new glyph still takes this cell, which tells first-in first-out from least
  // recently used.
  const std::int32_t first_cell = s.FindOrRenderGlyph(GlyphKey(std::u16string_view(&first, 1), false));
  const char16_t extra = 0x6F22;
  EXPECT_EQ(s.FindOrRenderGlyph(GlyphKey(std::u16string_view(&extra, 1), false)), first_cell);
  EXPECT_EQ(s.cells[first_cell].key, std::u16string(1, extra));
  // The index forgot the evicted grapheme and still finds every other one.
  for (std::size_t i = 1; i < glyphs.size(); ++i)
    EXPECT_EQ(s.cells[s.FindOrRenderGlyph(GlyphKey(std::u16string_view(&glyphs[i], 1), false))].key,
              std::u16string(1, glyphs[i]));
  // This has to follow the loop over the other glyphs, because bringing the first one back evicts
  // one of them.
  const std::int32_t again = s.FindOrRenderGlyph(GlyphKey(std::u16string_view(&first, 1), false));
  ASSERT_GE(again, 0);
  EXPECT_NE(again, first_cell);
  EXPECT_EQ(s.cells[again].key, std::u16string(1, first));
  D3DFont::Release(f);
}

TEST_F(TextFont, ColourEscapesSwitchAndRestore)
{
  D3DFont* f = open(desc_of(u"DejaVu Sans", 24), 256);
  ASSERT_TRUE(f);
  clear();
  ASSERT_EQ(draw(f, 20, 20, u"a[ff0000]b[]c", 0xFF00FF00u), S_OK);
  const frame fr = grab();
  const RECT& a = f->shared->ascii['a' - 0x20];
  const RECT& b = f->shared->ascii['b' - 0x20];
  // The cell rectangles are 2 pixels wider than the step of the pen, so the subtraction gives
  // where the next letter starts. The three areas below are laid end to end from x = 20.
  const int aw = a.right - a.left - 2, bw = b.right - b.left - 2;
  const LONG top = 0, bottom = 80;
  const RECT green_a = fr.lit(0x00FF00, RECT{20, top, 20 + aw, bottom});
  const RECT red_b = fr.lit(0xFF0000, RECT{20 + aw, top, 20 + aw + bw, bottom});
  const RECT green_c = fr.lit(0x00FF00, RECT{20 + aw + bw, top, 20 + aw + bw + 20, bottom});
  EXPECT_GE(green_a.right, 0);
  EXPECT_GE(red_b.right, 0);
  EXPECT_GE(green_c.right, 0);
  // No red may appear under the first letter. The area stops one column early to leave out the
  // border with the red one.
  EXPECT_EQ(fr.lit(0xFF0000, RECT{20, top, 20 + aw - 1, bottom}).right, -1);
  EXPECT_EQ(f->current_colour, 0xFF00FF00u);
  D3DFont::Release(f);
}

TEST_F(TextFont, IconEscapeDrawsItsCell)
{
  // The picture has 8 columns and 2 rows of 16-pixel cells. Escape 0A is index 10, which is 1 * 8
  // + 2, so the cell in row 1, column 2 is red and the others are blue.
  std::vector<std::uint32_t> img(128 * 32);
  for (int y = 0; y < 32; ++y)
    for (int x = 0; x < 128; ++x)
      img[static_cast<std::size_t>(y) * 128 + x] = (x / 16 == 2 && y / 16 == 1) ? 0xFFFF0000u : 0xFF0000FFu;
  D3DFont* f = open(desc_of(u"DejaVu Sans", 16), 256);
  ASSERT_TRUE(f);
  // Without a picture the escape draws nothing and the pen stays.
  D3DFont::ReleaseUserIcon();
  clear();
  EXPECT_EQ(draw(f, 0, 100, u"{0A}x"), S_OK);
  const RECT without_icon = grab().lit(0xFFFFFF, RECT{0, 0, 1280, 720});
  clear();
  draw(f, 0, 100, u"x");
  EXPECT_EQ(grab().lit(0xFFFFFF, RECT{0, 0, 1280, 720}).left, without_icon.left);

  ASSERT_TRUE(D3DFont::LoadUserIcon(write_png("icons.png", 128, 32, img).c_str(), 8, 2, 16));
  clear();
  EXPECT_EQ(draw(f, 200, 100, u"{0A}"), S_OK);
  const frame fr = grab();
  const RECT red = fr.lit(0xFF0000, RECT{190, 80, 260, 160});
  EXPECT_GE(red.right, 0);
  // Any blue would mean that a wrong cell was taken or that a neighbouring one showed at the edge.
  EXPECT_EQ(fr.lit(0x0000FF, RECT{190, 80, 260, 160}).right, -1);
  D3DFont::ReleaseUserIcon();
  D3DFont::Release(f);
}

// The letter l is a tall thin bar, so a quarter turn swaps its long side from vertical to
// horizontal. The second number of the escape moves the glyph down by a percentage of the height:
// 50 at height 40 is 20 pixels. The comparison uses the vertical centres, since the turn changes
// both top and bottom.
TEST_F(TextFont, RotationEscapeTurnsFollowingGlyphs)
{
  FontDesc d = desc_of(u"DejaVu Sans", 40);
  d.flags = FONT_ROTATE_ESCAPE;
  D3DFont* f = open(d, 512);
  ASSERT_TRUE(f);
  clear();
  draw(f, 300, 200, u"l");
  const RECT upright = grab().lit(0xFFFFFF, RECT{0, 0, 1280, 720});
  clear();
  draw(f, 300, 200, u"<90:50>l<>");
  const RECT turned = grab().lit(0xFFFFFF, RECT{0, 0, 1280, 720});
  EXPECT_GT(upright.bottom - upright.top, 2 * (upright.right - upright.left));
  EXPECT_GT(turned.right - turned.left, 2 * (turned.bottom - turned.top));
  const float shifted = (turned.top + turned.bottom) / 2.0f - (upright.top + upright.bottom) / 2.0f;
  EXPECT_NEAR(shifted, 20.0f, 3.0f);
  D3DFont::Release(f);
}

// Copies drawn 3 pixels to the left and right widen the lit area by 3 on each side. Text that
// starts at x = 1300, beyond the 1280-pixel target, still returns S_OK.
TEST_F(TextFont, OffsetsDrawOutlinesAndOutOfTargetDrawsNothing)
{
  D3DFont* f = open(desc_of(u"DejaVu Sans", 24), 256);
  ASSERT_TRUE(f);
  clear();
  draw(f, 100, 100, u"I", 0xFFFF0000u);
  const RECT plain = grab().lit(0xFF0000, RECT{0, 0, 1280, 720});
  clear();
  const D3DFont::offset_t around[2] = {{-3, 0}, {3, 0}};
  draw(f, 100, 100, u"I", 0xFFFF0000u, around, 2);
  const RECT outlined = grab().lit(0xFF0000, RECT{0, 0, 1280, 720});
  EXPECT_EQ(outlined.left, plain.left - 3);
  EXPECT_EQ(outlined.right, plain.right + 3);
  clear();
  EXPECT_EQ(draw(f, 1300, 100, u"I"), S_OK);
  EXPECT_EQ(grab().lit(0xFFFFFF, RECT{0, 0, 1280, 720}).right, -1);
  D3DFont::Release(f);
}

// The line count of 3 includes the empty line, but the height does not: two lines with text at 20
// pixels give 40. The width is that of the wider line, here the steps of a and b, plus 2 added
// once for the whole line.
TEST_F(TextFont, MeasuringCountsLinesWithText)
{
  D3DFont* f = open(desc_of(u"DejaVu Sans", 20), 256);
  ASSERT_TRUE(f);
  const std::u16string text = u"ab\n\ncd";
  std::int32_t lines = 0;
  D3DFont::measure_t m{{0, 0}, text.data(), text.data() + text.size(), 0, &lines, nullptr};
  D3DFont::Measure(f->shared.get(), m);
  EXPECT_EQ(m.size.cy, 40);
  EXPECT_EQ(lines, 3);
  const RECT& a = f->shared->ascii['a' - 0x20];
  const RECT& b = f->shared->ascii['b' - 0x20];
  EXPECT_EQ(m.size.cx, (a.right - a.left - 2) + (b.right - b.left - 2) + 2);
  SIZE empty{};
  D3DFont::MeasureAnsi(f, &empty, "", nullptr);
  EXPECT_EQ(empty.cx, 0);
  EXPECT_EQ(empty.cy, 0);
  D3DFont::Release(f);
}

// Uses a font that has both an atlas and a glyph cache and draws an accented letter and an
// ellipsis.
TEST_F(TextFont, AtlasFontDrawsCharactersOutsideAscii)
{
  D3DFont* f = open(desc_of(u"DejaVu Sans", 24), 256);
  ASSERT_TRUE(f && f->shared->atlas && f->shared->cache);
  clear();
  draw(f, 50, 50, u"\u00e9\u2026");
  const RECT lit = grab().lit(0xFFFFFF, RECT{0, 0, 1280, 720});
  EXPECT_GT(lit.right - lit.left, 20);
  D3DFont::Release(f);
}

// Golden lines: an English and a Japanese text compared with images made by
// this code once (GAME_WRITE_GOLDEN=1 rewrites them).
TEST_F(TextFont, GoldenLines)
{
  const struct {
    const char* file;
    FontDesc desc;
    std::u16string text;
  } lines[] = {
      {"text_line_en.png", desc_of(u"DejaVu Sans", 24), u"The quick brown fox, 1234!"},
      {"text_line_ja.png", desc_of(u"Noto Sans CJK JP", 24, 400, 128), u"\u65e5\u672c\u8a9e\u306e\u6587\u5b57\u3002"},
  };
  const int w = 400, h = 40;
  const char* data = std::getenv("GAME_TEST_DATA");
  ASSERT_TRUE(data);
  for (const auto& line : lines) {
    D3DFont* f = open(line.desc);
    ASSERT_TRUE(f);
    clear();
    draw(f, 4, 4, line.text);
    const frame fr = grab();
    std::vector<std::uint32_t> crop(static_cast<std::size_t>(w) * h);
    for (int y = 0; y < h; ++y)
      for (int x = 0; x < w; ++x) crop[static_cast<std::size_t>(y) * w + x] = fr.at(x, y);
    const std::string path = std::string(data) + "/" + line.file;
    // A rewritten image is read back and compared like any other, so this run also checks the file
    // it has just made.
    if (std::getenv("GAME_WRITE_GOLDEN")) {
      std::vector<std::uint8_t> grey(crop.size());
      // White text on black has equal channels, so the low byte serves as the grey value here and
      // in the comparison below.
      for (std::size_t i = 0; i < crop.size(); ++i) grey[i] = static_cast<std::uint8_t>(crop[i] & 0xFF);
      stbi_write_png(path.c_str(), w, h, 1, grey.data(), w);
    }
    std::ifstream in(path, std::ios::binary);
    const std::string bytes((std::istreambuf_iterator<char>(in)), {});
    DecodedImage golden;
    ASSERT_TRUE(decode_image(bytes.data(), bytes.size(), &golden)) << path;
    ASSERT_EQ(golden.info.width, static_cast<std::uint32_t>(w));
    int differing = 0;
    for (std::size_t i = 0; i < crop.size(); ++i) {
      const int got = static_cast<int>(crop[i] & 0xFF);
      const int want = static_cast<int>(golden.faces[0][i] & 0xFF);
      // Small differences in antialiasing are tolerated up to 24 levels per pixel. Beyond that a
      // pixel counts as differing, and fewer than 80 of the 16000 pixels may do so.
      if (std::abs(got - want) > 24) ++differing;
    }
    EXPECT_LT(differing, w * h / 200) << line.file;
    D3DFont::Release(f);
  }
}

}  // namespace

namespace {

// Keeps one font handle open across a device reset and draws the same ASCII and Japanese
// characters before and after. The lit bounds must agree, so the glyph textures have to be usable
// again without reopening the font.
TEST_F(TextFont, GlyphsSurviveADeviceReset)
{
  D3DFont* f = open(desc_of(u"Noto Sans CJK JP", 24, 400, 128), 256);
  ASSERT_TRUE(f);
  clear();
  draw(f, 10, 10, u"A\u65e5");
  const RECT before = grab().lit(0xFFFFFF, RECT{0, 0, 200, 80});
  ASSERT_EQ(lose_and_reset(), S_OK);
  SetUpStatesAfterReset();
  clear();
  draw(f, 10, 10, u"A\u65e5");
  const RECT after = grab().lit(0xFFFFFF, RECT{0, 0, 200, 80});
  EXPECT_EQ(after.left, before.left);
  EXPECT_EQ(after.right, before.right);
  EXPECT_EQ(after.bottom, before.bottom);
  D3DFont::Release(f);
}

}  // namespace
