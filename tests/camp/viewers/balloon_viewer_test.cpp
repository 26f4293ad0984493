// The help balloon: line breaks, line positions, which content shows and
// when, the show token, and the translucency requests.
#include <gtest/gtest.h>

#include "camp/viewers/balloon_lines.h"
#include "menu_toolkit/balloon.h"
#include "runtime/widget/balloon_box.h"
#include "runtime/widget/font_text.h"
#include "viewer_world.h"

using namespace tobiro;
using namespace tobiro::camp;

namespace {

class BalloonViewer : public CampViewers {
 protected:
  // The texts the balloon shows now.
  std::vector<std::u16string> shown()
  {
    std::vector<std::u16string> out;
    for (widget::font_text_t* t : text_widgets(*balloon().root)) out.push_back(t->text());
    return out;
  }
  // Makes an entry with one unsplit text. The entry counts only while its handle lives, so the
  // caller has to keep the result.
  balloon_viewer_t::content_handle_t content(const char16_t* text)
  {
    balloon_viewer_t::content_handle_t c = balloon().open_content();
    balloon().add_left_text(c, 0.0, 1, text, false);
    return c;
  }
};

TEST(BalloonLines, SlashesAndCarriageReturnsBreakWholeLinesALoneLineFeedAQuarter)
{
  // Advances are in quarter lines, so 4 is a whole line. A carriage return with a line feed is one
  // break, not two. A break at the end adds no empty line after it. In the last case the slash
  // ends "a" with 4, the line feed then ends an empty line with 1, and "b" follows.
  struct case_t {
    const char16_t* text;
    std::vector<std::int32_t> advances;
  } cases[] = {{u"a/b", {4, 4}}, {u"a\r\nb", {4, 4}}, {u"a\rb", {4, 4}},    {u"a\nb", {1, 4}},
               {u"a/", {4}},     {u"", {}},           {u"a/\nb", {4, 1, 4}}};
  for (std::size_t i = 0; i < std::size(cases); ++i) {
    std::vector<std::int32_t> advances;
    for (const balloon_line_t& line : split_balloon_lines(cases[i].text)) advances.push_back(line.advance);
    EXPECT_EQ(advances, cases[i].advances) << "case " << i;
  }
  EXPECT_EQ(split_balloon_lines(u"a/\nb")[1].text, u"");
}

TEST_F(BalloonViewer, SplitTextsReturnTheLineAfterThemAndEmptyTextsAddNothing)
{
  balloon_viewer_t::content_handle_t c = balloon().open_content();
  EXPECT_EQ(balloon().add_left_text(c, 2.0, 5, u"one/two", true), 13);
  // The lone line feed moves on by 1 and the last line by 4, so 13 becomes 18.
  EXPECT_EQ(balloon().add_left_text(c, 2.0, 13, u"x\ny", true), 18);
  EXPECT_EQ(balloon().add_left_text(c, 2.0, 18, u"end/", true), 22);
  EXPECT_EQ(balloon().add_left_text(c, 2.0, 22, u"", true), 22);
  const std::vector<text_t> expected = {
      {2.0, 5, -1, u"one"}, {2.0, 9, -1, u"two"}, {2.0, 13, -1, u"x"}, {2.0, 14, -1, u"y"}, {2.0, 18, -1, u"end"}};
  EXPECT_EQ(texts(c), expected);
  // An empty handle has no entry to add to. The text is dropped and the start line comes back
  // unchanged.
  EXPECT_EQ(balloon().add_left_text({}, 0.0, 7, u"lost", true), 7);
}

TEST_F(BalloonViewer, QuarterLinesAreSevenPixelsFromSixteen)
{
  // The token has to stay in a variable, since the balloon hides as soon as it is released.
  const auto shown_token = balloon().show();
  balloon_viewer_t::content_handle_t c = balloon().open_content();
  for (std::int32_t line : {0, 4, 8, 12, 16}) balloon().add_left_text(c, 3.0, line, u"t", false);
  step();
  step();
  std::vector<float> ys;
  for (widget::font_text_t* t : text_widgets(*balloon().root)) {
    ys.push_back(t->position().y);
    EXPECT_EQ(t->position().x, 30.0f);
  }
  EXPECT_EQ(ys, (std::vector<float>{16, 44, 72, 100, 128}));
}

TEST_F(BalloonViewer, TheNewestLiveEntryShowsTwoStepsLaterWithoutAnEmptyFrame)
{
  const auto token = balloon().show();
  auto a = content(u"A");
  step();
  EXPECT_TRUE(shown().empty());
  step();
  EXPECT_EQ(shown(), std::vector<std::u16string>{u"A"});

  auto b = content(u"B");
  // The handle of A goes while B is not ready yet. A stays up for one more step all the same, so
  // there is no frame without text between the two.
  a = {};
  step();
  EXPECT_EQ(shown(), std::vector<std::u16string>{u"A"});
  step();
  EXPECT_EQ(shown(), std::vector<std::u16string>{u"B"});

  // Keys only grow: with the first entry gone, a new one still lies above
  // the second and is the one shown.
  auto c = content(u"C");
  auto d = content(u"D");
  c = {};
  auto e = content(u"E");
  step();
  step();
  EXPECT_EQ(shown(), std::vector<std::u16string>{u"E"});
  // With E gone the balloon falls back to the newest entry still alive, which is D and not the
  // older B.
  e = {};
  step();
  step();
  EXPECT_EQ(shown(), std::vector<std::u16string>{u"D"});
  d = {};
  b = {};
  step();
  step();
  EXPECT_TRUE(shown().empty());
}

TEST_F(BalloonViewer, ReleasingTheShowTokenHidesAtOnceAndShowingAgainTakesOneStepUnfaded)
{
  auto text = content(u"A");
  std::shared_ptr<void> token = balloon().show();
  // Asking again while the balloon is shown gives the same token, so one token stands for all who
  // show it.
  EXPECT_EQ(balloon().show(), token);
  // Showing alone does not make the balloon visible; that takes the steps that bring up its
  // content.
  EXPECT_EQ(balloon().root->alpha, 0.0);
  step();
  step();
  EXPECT_EQ(balloon().root->alpha, 1.0);
  draw_node(*balloon().root, plain_state());
  // A point inside the box, row 632 and column 640 of a screen 1280 pixels wide.
  const std::uint32_t inside = screen()[std::size_t(560 + 72) * 1280 + 640];
  EXPECT_FALSE(is_black(inside));

  // Releasing the last reference hides the balloon right there, without waiting for a step.
  token.reset();
  EXPECT_EQ(balloon().root->alpha, 0.0);
  draw_node(*balloon().root, plain_state());
  EXPECT_TRUE(is_black(screen()[std::size_t(560 + 72) * 1280 + 640]));

  auto sheer = balloon().request_sheer(0);
  token = balloon().show();
  EXPECT_EQ(balloon().root->alpha, 0.0);
  // One step is enough here, where the first showing took two.
  step();
  EXPECT_EQ(balloon().root->alpha, 1.0);
  EXPECT_EQ(balloon().box_alpha(), 0.5);  // at once, not faded
}

TEST_F(BalloonViewer, SheerRequestsShareATokenPerAlphaAndTheNewestDecides)
{
  const auto token = balloon().show();
  step();
  // Equal requests get separate handles that share the tokens inside, so the effect lasts until
  // both handles are gone.
  auto first = balloon().request_sheer(0);
  auto again = balloon().request_sheer(0);
  EXPECT_EQ(first->sheer, again->sheer);
  EXPECT_EQ(first->bokeh, again->bokeh);
  EXPECT_TRUE(balloon().box->blur());

  // From 1.0 at 2.0 per second, 0.1 seconds take off 0.2. The full second after it would go far
  // below the target, so it shows that the fade stops at 0.5.
  step(0.1);
  EXPECT_DOUBLE_EQ(balloon().box_alpha(), 0.8);  // 2.0 per second
  step(1.0);
  EXPECT_DOUBLE_EQ(balloon().box_alpha(), 0.5);  // stops at the target

  // Another level has a token of its own and, being newer, decides. Once it is released the older
  // request counts again and the box goes back to 0.5.
  auto lighter = balloon().request_sheer(1);
  EXPECT_NE(lighter->sheer, first->sheer);
  step(1.0);
  EXPECT_DOUBLE_EQ(balloon().box_alpha(), 0.25);
  lighter.reset();
  step(1.0);
  EXPECT_DOUBLE_EQ(balloon().box_alpha(), 0.5);
  first.reset();
  again.reset();
  // The blur ends at once with the last request, while the alpha still needs time to fade back to
  // 1.0.
  EXPECT_FALSE(balloon().box->blur());
  step(1.0);
  EXPECT_DOUBLE_EQ(balloon().box_alpha(), 1.0);
}

TEST_F(BalloonViewer, ABoxFadesWithItsParentAndUnderAnInvisibleOneDrawsNothing)
{
  // The alphas multiply: 0.5 x 0.5 = 0.25, and 0.25 x 255 = 63.75 is cut to 63, which is 0x3F.
  draw::has_children_t parent(0, 0.0f);
  const auto box = std::make_shared<widget::balloon_box_t>(widget::rect_t{100, 100, 300, 200});
  box->set_alpha(0.5);
  parent.add(box);
  parent.alpha = 0.5;
  draw_node(parent, plain_state());
  CBalloon* drawn = nullptr;
  // The list is shared by all balloons, so the one drawn for this box is picked out by its top
  // left corner.
  for (CBalloon* b : CBalloon::List())
    if (b->rect.left == box->balloon_rect().left && b->rect.top == box->balloon_rect().top) drawn = b;
  ASSERT_NE(drawn, nullptr);
  EXPECT_EQ(drawn->frame_colour, 0x3FFFFFFFu);  // 0.25 x 255, truncated

  // A marker: drawing would write the faded colour over it, so finding it unchanged shows that the
  // balloon was not touched.
  drawn->frame_colour = 0xFFFFFFFFu;
  parent.alpha = 0.0;
  // Drawing nothing must also leave the device's blend state as it was for whatever is drawn next.
  std::uint32_t blend_before = 0, blend_after = 0;
  dev()->GetRenderState(D3DRS_ALPHABLENDENABLE, &blend_before);
  draw_node(parent, plain_state());
  dev()->GetRenderState(D3DRS_ALPHABLENDENABLE, &blend_after);
  EXPECT_EQ(drawn->frame_colour, 0xFFFFFFFFu);
  EXPECT_EQ(blend_after, blend_before);
  EXPECT_TRUE(is_black(screen()[std::size_t(150) * 1280 + 200]));
}

}  // namespace
