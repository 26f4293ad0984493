/*
 * Tests speech balloons from placement to pixels. Create measures the text and places the
 * rectangle around its anchor, Place does it again after a change, and Draw paints the frame
 * pieces, the tail and the text. Live balloons sit in a static list that DrawAll walks, with a
 * drawn mark that ClearDrawn resets for a new frame. The frame images have one known colour per
 * cell, so a single pixel tells which piece was drawn where.
 */
#include "backends/text_startup.h"
#include "menu_fixture.h"
#include "menu_toolkit/balloon.h"

#include <gtest/gtest.h>

#include <string>

namespace {

FontDesc test_font()
{
  // Zeroing the descriptor also ends the face name: the copy below brings no terminator of its
  // own.
  FontDesc d{};
  d.font.lfHeight = 20;
  d.font.lfWeight = 700;
  d.font.lfQuality = ANTIALIASED_QUALITY;
  const std::u16string_view face = u"DejaVu Sans";
  std::copy(face.begin(), face.end(), d.font.lfFaceName);
  return d;
}

// The callback is a plain function that can't capture anything, so its count lives in a global,
// which the test sets to zero first.
int g_owner_stage_1 = 0;
int count_stage_1(CBalloon*, int stage, const POINT*, void*)
{
  g_owner_stage_1 += stage == 1;
  return 0;
}

}  // namespace

class Balloon : public MenuFixture {
 protected:
  void SetUp() override
  {
    MenuFixture::SetUp();
    text_engine::Initialize();
    clear();
  }
  // The balloons go before the base fixture tears down. The loop ends because Release takes a
  // balloon off the list.
  void TearDown() override
  {
    while (!CBalloon::List().empty()) CBalloon::Release(CBalloon::List().back());
    MenuFixture::TearDown();
  }
  CBalloon* make(int x, int y, const char16_t* text, std::uint32_t flags = 0)
  {
    const FontDesc font = test_font();
    return CBalloon::Create(x, y, text, &font, flags);
  }
  void clear() { dev()->Clear(0, nullptr, D3DCLEAR_TARGET | D3DCLEAR_ZBUFFER, 0xFF000000, 1.0f, 0); }
  void draw(CBalloon* b)
  {
    dev()->BeginScene();
    CBalloon::Draw(b);
    dev()->EndScene();
  }
  // Pixels of pure black in a band of rows across the balloon.
  static int black_pixels(const back_buffer_copy& shot, const CBalloon& b, int top, int bottom)
  {
    // Leaving out 16 pixels on both sides keeps the frame's border from counting as text, and the
    // mask ignores alpha.
    int n = 0;
    for (int y = top; y < bottom; ++y)
      for (int x = int(b.rect.left) + 16; x < int(b.rect.right) - 16; ++x) n += (shot.pixel(x, y) & 0xFFFFFFu) == 0;
    return n;
  }
};

TEST_F(Balloon, PlacedAboveItsAnchorOrBelowWhenThereIsNoRoom)
{
  // All cases use a box of 232 x 52, so left is 640 - 116 = 524. Above the anchor, top is 400 - 52
  // - 16 = 332; at y = 30 that would be -38, so the balloon goes below, to 30 + 24 = 54. Centred,
  // it is 400 - 26 = 374.
  const struct {
    int x, y;
    std::uint32_t flags;
    LONG left, top;
  } cases[] = {
      {640, 400, 0, 524, 332},                   // y - height - ch: the tail's tip on the anchor
      {640, 30, 0, 524, 54},                     // 30 + ch + line height - ch
      {640, 400, CBalloon::kCentred, 524, 374},  // centred on the anchor
  };
  for (const auto& c : cases) {
    CBalloon* b = make(c.x, c.y, u"x", c.flags);
    ASSERT_NE(b, nullptr);
    EXPECT_EQ(b->line_height, 24);
    // A fixed rectangle replaces the measured one, so the numbers don't hang on the width of the
    // font's letters.
    b->rect = RECT{0, 0, 232, 52};
    CBalloon::Place(b);
    EXPECT_EQ(b->rect.left, c.left) << c.y;
    EXPECT_EQ(b->rect.top, c.top) << c.y;
    EXPECT_EQ(b->rect.bottom - b->rect.top, 52);
  }
}

TEST_F(Balloon, NinePiecesAndATailTowardTheAnchor)
{
  CBalloon* b = make(640, 400, u"Text");
  ASSERT_NE(b, nullptr);
  draw(b);
  const RECT r = b->rect;
  EXPECT_EQ(r.bottom, 384) << "with the tail's 16 pixels below it, the tip is on the anchor";
  EXPECT_EQ(pixel(r.left + 1, r.top + 1), balloon_cell_color(0, 0));
  EXPECT_EQ(pixel(r.right - 2, r.top + 1), balloon_cell_color(2, 0));
  EXPECT_EQ(pixel(r.right - 2, r.bottom - 2), balloon_cell_color(2, 2));
  EXPECT_EQ(pixel(r.left + 1, r.bottom - 2), balloon_cell_color(0, 2));
  // 18 pixels in lies just past the 16-pixel corner, on the edge piece.
  EXPECT_EQ(pixel(r.left + 1, r.top + 18), balloon_cell_color(0, 1));
  EXPECT_EQ(pixel(r.left + 18, r.bottom - 2), balloon_cell_color(1, 2));
  EXPECT_EQ(pixel(640, 398), balloon_cell_color(3, 1)) << "the tail points down";

  clear();
  CBalloon* above = make(640, 30, u"Text");
  draw(above);
  EXPECT_EQ(above->rect.top, 54);
  // Row 40 is between the anchor at 30 and the top at 54, where only the tail can be.
  EXPECT_EQ(pixel(640, 40), balloon_cell_color(3, 1)) << "the tail is flipped to point up";
  EXPECT_EQ(pixel(640, 60), balloon_cell_color(3, 0));
}

TEST_F(Balloon, TheTitleLineHasItsOwnColour)
{
  CBalloon* b = make(640, 400, u"Text");
  b->title = u"Title";
  // The title is set after the text was measured, so the box grows by one line by hand and is
  // placed again to keep the tail on the anchor.
  b->rect.bottom += b->line_height;
  CBalloon::Place(b);
  draw(b);
  const back_buffer_copy shot;
  int title_pixels = 0;
  const int top = b->rect.top + 16;
  for (int y = top; y < top + b->line_height; ++y)
    for (int x = b->rect.left + 16; x < b->rect.right - 16; ++x) title_pixels += shot.pixel(x, y) == 0xFF40C0FFu;
  // Antialiasing blends the letters' rims with the background, so the test asks for some pixels of
  // the full colour, not for a number.
  EXPECT_GT(title_pixels, 0);
  EXPECT_GT(black_pixels(shot, *b, top + b->line_height, top + 2 * b->line_height), 0) << "the text below it";
}

TEST_F(Balloon, LineBreaksAndSlashes)
{
  const struct {
    // A slash breaks the line unless the flag makes it text. A carriage return goes only together
    // with its line feed; alone it stays.
    std::u16string text;
    std::uint32_t flags;
    std::u16string normal;
  } cases[] = {
      {u"one/two", 0, u"one\ntwo"},
      {u"one/two", CBalloon::kSlashIsText, u"one/two"},
      {u"one\r\n\r\ntwo\n", 0, u"one\n\ntwo\n"},
      {u"a\rb", 0, u"a\rb"},
  };
  for (const auto& c : cases) EXPECT_EQ(normalize_balloon_text(c.text, c.flags), c.normal);

  CBalloon* b = make(640, 400, u"one\r\n\r\ntwo");
  draw(b);
  const back_buffer_copy shot;
  const int top = b->rect.top + 16, l = b->line_height;
  EXPECT_GT(black_pixels(shot, *b, top, top + l), 0);
  EXPECT_GT(black_pixels(shot, *b, top + l, top + 2 * l), 0) << "the empty line is dropped";
  // The second word moved up into the second row, so nothing is left below it.
  EXPECT_EQ(black_pixels(shot, *b, top + 2 * l, b->rect.bottom - 16), 0);
}

TEST_F(Balloon, DrawnInsideTheScreenWithoutMovingItsRectangle)
{
  CBalloon* b = make(10, 400, u"A longer text");
  const RECT kept = b->rect;
  // Half the box is wider than the 10 pixels left of the anchor, so the rectangle starts off the
  // screen, which the test needs.
  ASSERT_LT(kept.left, 0);
  draw(b);
  EXPECT_EQ(pixel(1, kept.top + 1), balloon_cell_color(0, 0));
  EXPECT_EQ(b->rect.left, kept.left);
}

TEST_F(Balloon, TheFrameDrawsOnlyWhatNoOwnerDrew)
{
  g_owner_stage_1 = 0;
  CBalloon* owned = CBalloon::CreateSized(300, 300, 100, 40, count_stage_1, nullptr, 0);
  ASSERT_NE(owned, nullptr);
  // The requested width is that of the content; the 16-pixel borders add 32 to it.
  EXPECT_EQ(owned->rect.right - owned->rect.left, 132);
  EXPECT_EQ(owned->rect.bottom - owned->rect.top, 88);
  CBalloon* kept_out = make(640, 400, u"Text", CBalloon::kOwnerDraws);
  dev()->BeginScene();
  CBalloon::ClearDrawn();
  // The owner draws its balloon first, which marks it, so DrawAll passes it over. Without this
  // call in the next frame, DrawAll draws it itself.
  CBalloon::Draw(owned);
  CBalloon::DrawAll();
  EXPECT_EQ(g_owner_stage_1, 1) << "not a second time";
  CBalloon::ClearDrawn();
  CBalloon::DrawAll();
  dev()->EndScene();
  EXPECT_EQ(g_owner_stage_1, 2) << "the next frame's owner did not draw it";
  // A balloon flagged for its owner is left out by DrawAll even when nobody drew it, so its corner
  // stays black.
  EXPECT_EQ(pixel(kept_out->rect.left + 1, kept_out->rect.top + 1), 0xFF000000u);
}
