/*
 * Checks how item texts are measured, aligned, shrunk and prepared for drawing, using real fonts.
 * Most cases draw an item and then read the offset and scale left in its text_cache, so a layout
 * is judged by its numbers and not by pixels. Line-end substitution is covered twice: as a plain
 * string function, and through drawing, where a narrower text shows up as a larger right-aligned
 * offset. SetUp starts the text engine before it opens the font.
 */
#include "backends/d3d_font.h"
#include "backends/text_startup.h"
#include "menu_fixture.h"
#include "menu_toolkit/line_end_language.h"
#include "menu_toolkit/list_menu.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>

using menu2::CMenu2Item;

namespace {

D3DFont* open_font(std::u16string_view face = u"DejaVu Sans")
{
  FontDesc d{};
  d.font.lfHeight = 20;
  d.font.lfWeight = 400;
  d.font.lfQuality = ANTIALIASED_QUALITY;
  // The copy adds no terminator; the zeroed description supplies it, so the face name must stay
  // shorter than lfFaceName.
  std::copy(face.begin(), face.end(), d.font.lfFaceName);
  D3DFont* font = nullptr;
  if (FAILED(D3DFont::Open(&font, d, 256))) D3DFont::Release(font);
  return font;
}

}  // namespace

class ItemText : public MenuFixture {
 protected:
  void SetUp() override
  {
    MenuFixture::SetUp();
    text_engine::Initialize();
    font_ = open_font();
    ASSERT_NE(font_, nullptr);
  }
  void TearDown() override
  {
    D3DFont::Release(font_);
    MenuFixture::TearDown();
  }
  // Lays the item's text out in a cell of w x 20 at (10, 10).
  CMenu2Item::STextCache& layout(const CMenu2Item& item, float w, std::uint32_t color = 0xFFFFFFFFu)
  {
    const CMenu2Item::SDrawParam cell{font_, &item, 0, 0, 0, 10, 10, w, 20, nullptr};
    CMenu2Item::DrawItemText(cell, *font_, color, 0, nullptr, item.text.c_str(), -1);
    // The item must have flags that make drawing keep a layout. A plain top-aligned item leaves
    // text_cache null, and this would then dereference null.
    return *item.text_cache;
  }
  D3DFont* font_ = nullptr;
};

TEST_F(ItemText, AlignmentPlacesTheTextInTheCell)
{
  CMenu2Item item(menu2::kTextRight, u"Wide");
  const float width = float(menu2::MeasureItemText(*font_, item));
  ASSERT_GT(width, 0.0f);
  // The cell is 60 pixels wider than the text. Right alignment puts all 60 in front of it,
  // centring puts half, 30.
  EXPECT_EQ(layout(item, width + 60).offset_x, 60.0f);

  CMenu2Item centred(menu2::kTextCentre | menu2::kTextBottom, u"Wide");
  EXPECT_EQ(layout(centred, width + 60).offset_x, 30.0f);
}

TEST_F(ItemText, OnlyAChangedItemIsMeasuredAgain)
{
  CMenu2Item item(menu2::kTextRight, u"Wide");
  layout(item, 100).offset_x = 1234.0f;  // a value only a new measurement replaces
  // Another colour doesn't make the layout stale, so the planted offset survives.
  EXPECT_EQ(layout(item, 100, 0xFF808080u).offset_x, 1234.0f);
  item = CMenu2Item(menu2::kTextRight, u"Other");
  EXPECT_NE(layout(item, 100).offset_x, 1234.0f);
}

TEST_F(ItemText, TopAlignedPlainTextsKeepNoLayout)
{
  CMenu2Item item(menu2::kTextTop, u"Plain");
  const CMenu2Item::SDrawParam cell{font_, &item, 0, 0, 0, 10, 10, 100, 20, nullptr};
  CMenu2Item::DrawItemText(cell, *font_, 0xFFFFFFFFu, 0, nullptr, item.text.c_str(), -1);
  EXPECT_EQ(item.text_cache, nullptr);
}

TEST_F(ItemText, ShadowAlphaFollowsTheTextAlpha)
{
  // The shadow fades faster than the text: in proportion, alpha 128 would give 128 * 90 / 255,
  // about 45, but 14 is expected.
  const struct {
    std::uint32_t text, shadow;
  } cases[] = {{255, 90}, {0, 0}, {128, 14}};
  for (const auto& c : cases) EXPECT_EQ(menu2::ShadowAlpha(c.text), c.shadow) << c.text;
}

TEST_F(ItemText, LineEndSubstitutionReplacesOnlyTheLastCharacter)
{
  // The two strings pair up by position: U+3001 becomes U+FF64 and U+3002 becomes U+FF61.
  const menu2::LineEndRules rules = menu2::MakeLineEndRules(u"\u3001\u3002", u"\uFF64\uFF61");
  // Blanks after the mark are stepped over and kept, a mark inside the text stays as it is, and an
  // empty text comes back empty.
  const struct {
    std::u16string text, measured;
  } cases[] = {
      {u"abc\u3001", u"abc\uFF64"},
      {u"abc\u3002 \t", u"abc\uFF61 \t"},
      {u"a\u3001b", u"a\u3001b"},
      {u"a\nb\u3002", u"a\nb\u3002"},  // a line break ends the pattern's reach
      {u"", u""},
  };
  for (const auto& c : cases) EXPECT_EQ(menu2::SubstituteLineEnd(c.text, rules), c.measured);
}

TEST_F(ItemText, LanguageDataCannotChangeWhatThePatternMeans)
{
  // Both characters have a special meaning in regular expressions. Were the dot a wildcard, the
  // final b of "a.b" would be replaced.
  const menu2::LineEndRules rules = menu2::MakeLineEndRules(u".(", u"!?");
  EXPECT_EQ(menu2::SubstituteLineEnd(u"a.b", rules), u"a.b");
  EXPECT_EQ(menu2::SubstituteLineEnd(u"end.", rules), u"end!");
  EXPECT_EQ(menu2::SubstituteLineEnd(u"open(", rules), u"open?");
  // The mark sits behind 100000 characters, a length at which a matcher that recursed once per
  // character could run out of stack.
  const std::u16string long_text = std::u16string(100000, u'x') + u"\u3002";
  EXPECT_EQ(menu2::SubstituteLineEnd(long_text, menu2::MakeLineEndRules(u"\u3002", u"\uFF61")),
            std::u16string(100000, u'x') + u"\uFF61");
}

TEST_F(ItemText, ShrinkFitsAWideTextIntoTheCell)
{
  CMenu2Item item(menu2::kTextShrinkX | menu2::kTextRight, u"A rather long text");
  const float width = float(menu2::MeasureItemText(*font_, item));
  ASSERT_GT(width, 100.0f);
  const float cell = width / 2 + 2;  // 2 pixels of the cell stay free
  // The text has to fit into cell - 2, which is half its width. A width of 160 gives a cell of 82,
  // a scale of 80 / 160 = 0.5 and an offset of 82 - 80 = 2.
  const CMenu2Item::STextCache& fitted = layout(item, cell);
  EXPECT_FLOAT_EQ(fitted.scale_x, (cell - 2) / width);
  EXPECT_EQ(fitted.scale_y, 1.0f);
  EXPECT_FLOAT_EQ(fitted.offset_x, 2.0f) << "right-aligned: the fitted width ends at the cell's right";
}

namespace {
// Lets a test flip the language's answer while the object stays installed.
class test_language final : public menu2::line_end_language_t {
 public:
  bool substitutes_line_ends() override { return substitutes; }
  bool substitutes = false;
};
}  // namespace

TEST_F(ItemText, SubstitutionNeedsTheLanguageAndTheItemFlag)
{
  D3DFont* cjk = open_font(u"Noto Sans CJK JP");
  ASSERT_NE(cjk, nullptr);
  test_language language_in_use;
  // The language is declared before this guard, so it is destroyed after it.
  const scoped_install<menu2::line_end_language_t> installed(menu2::line_end_language(), language_in_use);
  // Right-aligned in 200 pixels: the offset shows the measured width.
  const auto offset = [cjk](std::uint32_t flags) {
    // A fresh item per call, so no layout is carried over from the previous combination.
    CMenu2Item item(menu2::kTextRight | flags, u"abc\u3001");
    const CMenu2Item::SDrawParam cell{cjk, &item, 0, 0, 0, 10, 10, 200, 20, nullptr};
    CMenu2Item::DrawItemText(cell, *cjk, 0xFFFFFFFFu, 0, nullptr, item.text.c_str(), -1);
    return item.text_cache->offset_x;
  };
  // The reference offset, taken while the language still refuses to substitute.
  const float fullwidth = offset(0);
  for (bool language : {false, true})
    for (std::uint32_t flag : {0u, std::uint32_t(menu2::kItemLineEndSubstitution)}) {
      language_in_use.substitutes = language;
      const bool substituted = language && flag;
      // The halfwidth mark makes the text narrower and so pushes the right-aligned start further
      // right. With the language or the flag missing, the offset must equal the reference.
      EXPECT_EQ(offset(flag) > fullwidth, substituted) << language << " " << flag;
    }
  D3DFont::Release(cjk);
}
