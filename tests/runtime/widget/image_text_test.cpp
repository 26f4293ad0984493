/*
 * Checks how a number turns into a row of image glyphs. set_number and set_prefix only state what
 * is wanted; prepare splits the number into codes, looks each up in the font's table and places
 * one box per known code with advance and kerning. The tests read those boxes and their positions,
 * and the last one also draws them.
 */
#include "runtime/widget_fixture.h"

#include "runtime/widget/image_box.h"
#include "runtime/widget/image_text.h"

#include <vector>

using namespace tobiro;

namespace {

class ImageText : public WidgetFixture {
 protected:
  static std::vector<int32_t> codes(const widget::image_text_t& t)
  {
    std::vector<int32_t> out;
    for (const auto& g : t.glyphs()) out.push_back(g.entry.code);
    return out;
  }
};

}  // namespace

TEST_F(ImageText, NumbersBecomeTheDigitsOfTheirUnsignedReading)
{
  struct Case {
    int32_t value;
    int32_t prefix;
    std::vector<int32_t> codes;
  };
  const Case cases[] = {
      {0, -1, {0}},
      {-1, -1, {4, 2, 9, 4, 9, 6, 7, 2, 9, 5}},
      {305, 10, {10, 3, 0, 5}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.value);
    widget::image_text_t text(91, {0, 0}, 1.0, 1.0f);
    text.set_number(c.value).set_prefix(c.prefix);
    text.prepare(plain_state());
    EXPECT_EQ(codes(text), c.codes);
  }
  widget::image_text_t without_number(91, {0, 0}, 1.0, 1.0f);
  without_number.prepare(plain_state());
  EXPECT_TRUE(without_number.glyphs().empty());
}

TEST_F(ImageText, ACodeBeyondTheTableAddsNoAdvanceButCountsForKerning)
{
  widget::image_text_t text(92, {0, 0}, 1.0, 1.0f);  // font 92 knows 0 to 5; 7 then 3 kerns by -4
  text.set_number(73);
  text.prepare(plain_state());
  // The 7 has no glyph but is still remembered as the code before the 3. The width is -4 + 10 - 2
  // = 4, as the last glyph counts with its width of 8 instead of its advance of 10.
  ASSERT_EQ(codes(text), std::vector<int32_t>{3});
  EXPECT_EQ(text.glyphs()[0].kerning, -4.0f);
  EXPECT_EQ(text.laid_out_width(), -4.0f + 10.0f - 2.0f);  // kerning + advance, then width - advance
}

TEST_F(ImageText, GlyphsStartFromTheNudgedPositionWithKerning)
{
  struct Case {
    float x;
    float first_x;
  };
  // Both starts move half way to the nearest whole number: (10.3 + 10) / 2 = 10.15 and (10.7 + 11)
  // / 2 = 10.85. The second glyph follows after an advance of 10 and a kerning of -2.
  for (const Case& c : {Case{10.3f, 10.15f}, Case{10.7f, 10.85f}}) {
    widget::image_text_t text(91, {c.x, 20.0f}, 1.0, 1.0f);
    text.set_align(-1, -1).set_number(11);
    text.prepare(plain_state());
    ASSERT_EQ(text.glyphs().size(), 2u);
    EXPECT_FLOAT_EQ(text.glyphs()[0].box->position().x, c.first_x);
    EXPECT_FLOAT_EQ(text.glyphs()[1].box->position().x, c.first_x + 10.0f - 2.0f);
    EXPECT_FLOAT_EQ(text.glyphs()[0].box->position().y, 20.0f);
  }
}

TEST_F(ImageText, AnEqualNumberDoesNoWorkAndTheGlyphsDraw)
{
  widget::image_text_t text(91, {100, 100}, 1.0, 2.0f);
  text.set_align(-1, -1).set_number(7);
  text.prepare(plain_state());
  // Holding the old box keeps its address in use, so a rebuilt box could not pass as the same one.
  const std::shared_ptr<widget::image_box_t> first = text.glyphs()[0].box;
  text.set_number(7);
  text.prepare(plain_state());
  EXPECT_EQ(text.glyphs()[0].box, first);
  draw_node(text, plain_state());
  // At twice its size the glyph covers 16 x 20 pixels from (100, 100), so 108 is its middle and
  // 118 lies beyond its right edge.
  EXPECT_EQ(pixel(108, 110), 0xFFFFFFFFu);  // the 8 x 10 glyph at twice its size
  EXPECT_TRUE(is_black(pixel(118, 110)));
}
