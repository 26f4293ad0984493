/*
 * Checks how a text widget picks its font, places its lines and draws its effect colour. prepare
 * takes a draw state, derives the pixel size from its vertical scale and obtains a font, which
 * equal texts share; only after it can font() and the offsets be read. The placement and colour
 * tests then compare offsets with a measured height or count pixels on the screen.
 */
#include "runtime/widget_fixture.h"

#include "backends/d3d_font.h"
#include "backends/text_startup.h"
#include "runtime/widget/font_text.h"

#include <cmath>
#include <cstdlib>

using namespace tobiro;

namespace {

class FontText : public WidgetFixture {
 protected:
  void SetUp() override
  {
    WidgetFixture::SetUp();
    text_engine::Initialize();
  }
  static int32_t pixels_of(const widget::font_text_t& t)
  {
    // In a font description a negative height means character height and a positive one cell
    // height, so the sign is dropped. Valid only after prepare, as the font is dereferenced.
    return std::abs(t.font()->shared->description.font.lfHeight);
  }

  static draw::draw_state_t moved_and_scaled(float s, float dx)
  {
    draw::draw_state_t state = scaled_state(s);
    // _41 is the matrix's x translation; the scale stays as it was.
    state.transform->_41 = dx;
    return state;
  }

  // Pixels of the screen that are mostly red.
  static int reddish(const std::vector<uint32_t>& s)
  {
    int n = 0;
    for (uint32_t c : s)
      if (((c >> 16) & 0xFF) > 60 && (c & 0xFF) < 30 && ((c >> 8) & 0xFF) < 30) ++n;
    return n;
  }
};

}  // namespace

TEST_F(FontText, ThePixelSizeFollowsTheVerticalScaleNotTheMove)
{
  widget::font_text_t text(20, {100, 100}, 0xFFFFFFFFu, 1.0);
  text.set_text(u"scaled");
  text.prepare(scaled_state(1.5f));
  ASSERT_TRUE(text.font());
  // 20 x 1.5 = 30. A move alone must keep the very same font object, and 20 x 0.01 = 0.2 is raised
  // to 1, since a height of 0 would ask for a default size.
  EXPECT_EQ(pixels_of(text), 30);
  const std::shared_ptr<D3DFont> font = text.font();
  text.prepare(moved_and_scaled(1.5f, 40.0f));
  EXPECT_EQ(text.font(), font);
  text.prepare(scaled_state(0.01f));
  EXPECT_EQ(pixels_of(text), 1);
}

TEST_F(FontText, TextsOfOneSizeFaceAndWeightShareAFontWhileOneLives)
{
  auto a = std::make_unique<widget::font_text_t>(18, D3DXVECTOR2{0, 0}, 0xFFFFFFFFu, 1.0);
  auto b = std::make_unique<widget::font_text_t>(18, D3DXVECTOR2{0, 50}, 0xFFFFFFFFu, 1.0);
  a->prepare(plain_state());
  b->prepare(plain_state());
  EXPECT_EQ(a->font(), b->font());
  // A weak pointer watches the font without holding it: once both texts are gone it must expire,
  // so whatever lets texts share fonts may not own them.
  std::weak_ptr<D3DFont> shared = a->font();
  a.reset();
  b.reset();
  EXPECT_TRUE(shared.expired());
  widget::font_text_t bold(18, {0, 0}, 0xFFFFFFFFu, 1.0);
  bold.bold = true;
  widget::font_text_t regular(18, {0, 0}, 0xFFFFFFFFu, 1.0);
  bold.prepare(plain_state());
  regular.prepare(plain_state());
  EXPECT_NE(bold.font(), regular.font());
}

TEST_F(FontText, VerticalAlignmentsSitAtTheirShareOfTheHeight)
{
  widget::font_text_t text(20, {100, 100}, 0xFFFFFFFFu, 1.0);
  text.set_text(u"Align");
  text.set_align(-1, -1);
  text.prepare(plain_state());
  ASSERT_TRUE(text.font());
  SIZE size{};
  D3DFont::MeasureAnsi(text.font().get(), &size, "Align", nullptr);
  const float height = float(size.cy);
  // The offsets are compared to within 0.5, so the height has to be large enough to keep the three
  // shares apart: at 20 they would be 0, 9 and 16.
  ASSERT_GT(height, 10.0f);
  EXPECT_EQ(text.offset_x(), 0.0f);
  struct Case {
    int32_t align;
    float share;
  };
  for (const Case& c : {Case{-1, 0.0f}, Case{0, 0.45f}, Case{1, 0.8f}}) {
    text.set_align(-1, c.align);
    text.prepare(plain_state());
    EXPECT_NEAR(-text.offset_y(), c.share * height, 0.5f) << c.align;
  }
}

// A bottom-aligned line ends above its position with its descenders: the
// battle log's newest line stands on the screen's bottom edge.
TEST_F(FontText, ABottomAlignedLineHangsNoGlyphBelowItsPosition)
{
  for (const int32_t size : {17, 20, 27}) {
    widget::font_text_t text(size, {100, 400}, 0xFFFFFFFFu, 1.0);
    text.set_text(u"Gained gjpqy, Ready");
    text.set_align(-1, 2);
    draw_node(text, plain_state());
    const std::vector<uint32_t> s = screen();
    int lowest = -1;
    // Rows are scanned from the top, so the last hit is the lowest lit row. It must fall in 396 to
    // 399; a blank screen leaves -1 and fails the second check.
    for (int y = 0; y < 720; ++y)
      for (int x = 0; x < 1280; ++x)
        if (!is_black(s[size_t(y) * 1280 + x])) lowest = y;
    EXPECT_LT(lowest, 400) << size;
    EXPECT_GE(lowest, 400 - 4) << size;
  }
}

TEST_F(FontText, AnEffectColourWithoutAlphaDrawsNoEffect)
{
  widget::font_text_t text(30, {200, 200}, 0xFFFFFFFFu, 1.0);
  text.set_text(u"WM");
  text.effect_kind = 2;
  text.effect_colour = 0xFFFF0000u;
  draw_node(text, plain_state());
  EXPECT_GT(reddish(screen()), 20);
  text.effect_colour = 0x00FF0000u;
  draw_node(text, plain_state());
  const std::vector<uint32_t> plain = screen();
  EXPECT_EQ(reddish(plain), 0);
  // A blank screen would have no red either, so the white glyphs themselves must still be there.
  int lit = 0;
  for (uint32_t c : plain) lit += !is_black(c);
  EXPECT_GT(lit, 20);
}
