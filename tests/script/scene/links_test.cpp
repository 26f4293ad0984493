// Links: the hover under the pointer, the arrow keys' pick, groups that
// light up together, cancelling and the chosen animation that holds the
// script.
#include <gtest/gtest.h>

#include "backends/input/di_application.h"
#include "scene_fixture.h"
#include "script/scene/links.h"
#include "script/replay_state.h"
#include "script/scenario_input.h"
#include "script/script_variables.h"
#include "shell/pointer_glide.h"
#include "shell/settings.h"
#include "support/scoped_settings.h"
#include "platform/input/virtual_keys.h"

namespace {

// Registers links on layers and sprites, moves the hover by pointer, arrow key or pad, and checks
// what a choice or a cancel leaves behind. A link is known by its index in Links(), which is what
// hovered and ChooseLink use, with -1 for none. StartLinks raises link_wait_count to hold the
// script; choosing or cancelling sets Code, empties the list and lets the script go on, at once or
// when the chosen animation ends. This state is global, so Reset clears it around each test.
class LinksTest : public SceneTest {
 protected:
  void SetUp() override
  {
    SceneTest::SetUp();
    Reset();
  }
  void TearDown() override
  {
    Reset();
    SceneTest::TearDown();
  }
  static void Reset()
  {
    Links().clear();
    GetLinkState() = {};
    ScenarioInput() = {};
    ChoiceHistory().clear();
  }
  // A picture-layer link centred on the point.
  CLayer* LayerLink(const char16_t* name, int32_t code, float x, float y)
  {
    CLayer* layer = ColorLayer(name);
    layer->position[0] = x;
    layer->position[1] = y;
    // The link holds the layer's name, not a pointer to it, so the two must match.
    Links().push_back({name, code, {}});
    return layer;
  }
  CSprite* Sprite(const char16_t* name)
  {
    // "n" and "h" have one page and "c" has two, which gives the chosen animation some length to
    // wait for.
    const std::u16string file =
        files_.Write("link", R"({"tag":"SPA2","animations":[{"name":"n","text":"p1"},{"name":"h","text":"p1"},)"
                             R"({"name":"c","text":"s100p1,2"}]})");
    return CreateSpriteObject(name, file.c_str());
  }
};

TEST_F(LinksTest, ArrowKeysPickByTheCosineScore)
{
  LayerLink(u"P0", 0, 200, 100);
  LayerLink(u"P1", 1, 100, 200);
  LayerLink(u"P2", 2, 300, 300);
  struct Case {
    int32_t hovered;
    POINT cursor;
    int key;
    int32_t expected;
  };
  // With nothing hovered, an arrow that finds no link that way falls back to link 0; with a link
  // hovered it gives -1. From (100, 200) to the right, P0 at cosine 0.71 and distance 141 beats P2
  // at 0.89 and 224, so nearness counts as well as angle. A key that is no arrow picks nothing.
  const Case cases[] = {
      {-1, {100, 100}, vk::RIGHT, 0}, {-1, {100, 100}, vk::DOWN, 1},  {-1, {100, 100}, vk::LEFT, 0},
      {-1, {100, 100}, vk::UP, 0},    {1, {100, 200}, vk::UP, 0},     {1, {100, 200}, vk::LEFT, -1},
      {1, {100, 200}, vk::RIGHT, 0},  {-1, {250, 300}, vk::RIGHT, 2}, {-1, {100, 100}, vk::RETURN, -1},
  };
  for (const Case& c : cases) {
    GetLinkState().hovered = c.hovered;
    EXPECT_EQ(PickLinkByKey(c.key, c.cursor), c.expected)
        << c.hovered << " (" << c.cursor.x << ", " << c.cursor.y << ") key " << c.key;
  }
}

TEST_F(LinksTest, TheNearestSpriteHoversAndALayerTakesOver)
{
  CSprite* far = Sprite(u"S1");
  CSprite* near = Sprite(u"S2");
  ASSERT_TRUE(far && near);
  far->x = far->y = 100;
  near->x = near->y = 130;
  far->bounds = {50, 50, 150, 150};
  near->bounds = {50, 50, 200, 200};
  Links().push_back({u"S1", 1, {}});
  Links().push_back({u"S2", 2, {}});
  // Both bounds hold the point, so distance decides: S2 is about 14 away and S1 about 28. At (60,
  // 60) it is 57 for S1 against 99 for S2.
  HoverLinks({120, 120});
  EXPECT_EQ(GetLinkState().hovered, 1);
  HoverLinks({60, 60});
  EXPECT_EQ(GetLinkState().hovered, 0);
  LayerLink(u"L", 3, 120, 120);
  HoverLinks({120, 120});
  EXPECT_EQ(GetLinkState().hovered, 2);
  HoverLinks({300, 300});
  EXPECT_EQ(GetLinkState().hovered, -1);
}

TEST_F(LinksTest, AGroupLightsUpTogetherAndMovingInsideItChangesNothing)
{
  // A and B share code 5, and that is what makes them a group.
  CLayer* a = LayerLink(u"A", 5, 100, 100);
  CLayer* b = LayerLink(u"B", 5, 200, 100);
  CLayer* c = LayerLink(u"C", 6, 300, 100);
  HoverLinks({100, 100});
  EXPECT_EQ(a->highlight_rate[0], 3.0f);
  EXPECT_EQ(b->highlight_rate[1], 3.0f);
  EXPECT_EQ(c->highlight_rate[0], 0.0f);
  // 9 is a value hovering never writes, so if it survives the move from A to B, the rates were not
  // set again.
  a->highlight_rate[0] = b->highlight_rate[0] = 9.0f;
  HoverLinks({200, 100});
  EXPECT_EQ(GetLinkState().hovered, 1);
  EXPECT_EQ(a->highlight_rate[0], 9.0f);
  EXPECT_EQ(b->highlight_rate[0], 9.0f);
  HoverLinks({300, 100});
  // Leaving the group drops both of its layers to 0.5, though the pointer was on B alone.
  EXPECT_EQ(a->highlight_rate[0], 0.5f);
  EXPECT_EQ(b->highlight_rate[0], 0.5f);
  EXPECT_EQ(c->highlight_rate[0], 3.0f);
  LeaveHoveredLink();
  EXPECT_EQ(GetLinkState().hovered, -1) << "the backlog view opened over the links";
  EXPECT_EQ(c->highlight_rate[0], 0.5f);
}

TEST_F(LinksTest, ACancelChoosesItsTargetOrAnswersMinusOne)
{
  struct Case {
    const char16_t* target;
    int32_t code;
    ChoiceRecord recorded;
  };
  // "b" finds the link "B", so names match without regard to case, and its index 1 and code 9 are
  // recorded. An empty or unknown target answers -1 for both.
  const Case cases[] = {{u"b", 9, {1, 9}}, {u"", -1, {-1, -1}}, {u"missing", -1, {-1, -1}}};
  for (const Case& c : cases) {
    Reset();
    // Reset leaves the scene's layers alone, so those of the case before are removed here.
    ClearSceneObjects(nullptr);
    LayerLink(u"A", 5, 100, 100);
    LayerLink(u"B", 9, 200, 100);
    StartLinks(true, u"", c.target);
    EXPECT_EQ(ScenarioInput().link_wait_count, 1);
    CancelLinkChoice();
    EXPECT_EQ(GetScriptVariable("Code"), c.code);
    EXPECT_EQ(ScenarioInput().link_wait_count, 0);
    EXPECT_TRUE(Links().empty());
    ASSERT_EQ(ChoiceHistory().size(), 1u);
    EXPECT_EQ(ChoiceHistory()[0].result, c.recorded.result);
    EXPECT_EQ(ChoiceHistory()[0].code, c.recorded.code);
  }
}

TEST_F(LinksTest, TheChosenAnimationHoldsTheScriptUntilItEnds)
{
  CSprite* sprite = Sprite(u"S");
  ASSERT_NE(sprite, nullptr);
  const std::string animations[] = {"n", "h", "c"};
  // The first animation starts at once and the third when the link is chosen. "s" finds the sprite
  // "S".
  SetLink(u"s", 3, animations);
  ASSERT_EQ(Links().size(), 1u);
  EXPECT_EQ(sprite->animation_name, "n");
  StartLinks(false, u"", u"");
  EXPECT_EQ(ChooseLink(0), 0);
  // The answer is there at once, but the wait count stays at 1 until "c" has ended.
  EXPECT_EQ(GetScriptVariable("Code"), 3);
  EXPECT_EQ(sprite->animation_name, "c");
  EXPECT_EQ(ScenarioInput().link_wait_count, 1);
  // Limited to five steps, so an animation that never ends fails the test instead of hanging it.
  for (int i = 0; i < 5 && ScenarioInput().link_wait_count != 0; ++i) sprite->Advance(0.1);
  EXPECT_EQ(ScenarioInput().link_wait_count, 0);
}

TEST_F(LinksTest, ThePadChoosesAndCancelsAsTheKeysDo)
{
  DIApplication input;
  g_input = &input;
  LayerLink(u"A", 5, 100, 100);
  StartLinks(true, u"", u"");
  GetLinkState().hovered = 0;
  // previous_pad is still empty, so this counts as a new press and chooses the hovered link.
  input.pad.js.rgbButtons[0] = 0x80;
  PadToLinkKeys(0.02);
  EXPECT_EQ(GetScriptVariable("Code"), 5);
  EXPECT_TRUE(Links().empty());

  LayerLink(u"B", 6, 100, 100);
  StartLinks(true, u"", u"");
  // Marks button 0 as already down, so holding it on from the first choice does not choose again.
  input.previous_pad.js.rgbButtons[0] = 0x80;
  input.pad.js.rgbButtons[1] = 0x80;
  PadToLinkKeys(0.02);
  // A cancel button already down when the links start is ignored until a frame sees it released;
  // the next press then cancels.
  EXPECT_EQ(GetLinkState().cancel_held, 1) << "held from the start until released";
  EXPECT_FALSE(Links().empty());
  input.pad.js.rgbButtons[1] = 0;
  PadToLinkKeys(0.02);
  EXPECT_EQ(GetLinkState().cancel_held, 0);
  input.pad.js.rgbButtons[1] = 0x80;
  PadToLinkKeys(0.02);
  EXPECT_EQ(GetScriptVariable("Code"), -1);
  EXPECT_TRUE(Links().empty());
  EXPECT_EQ(ScenarioInput().link_wait_count, 0);
  // input lives on this test's stack, and Reset does not clear the pointer.
  g_input = nullptr;
}

TEST_F(LinksTest, StartingNavigatingAndChoosingEndAPointerGlide)
{
  const scoped_setting auto_move(settings::CursorAutoMove, 1);
  LayerLink(u"A", 1, 100, 100);
  LayerLink(u"B", 2, 300, 100);
  // Starts from a cleared glide with a target and a nonzero foreign_moves, so that ended() cannot
  // be true before the step under test.
  const auto glide = [] {
    PointerGlide() = {};
    PointerGlide().target_x = 640;
    PointerGlide().target_y = 360;
    PointerGlide().foreign_moves = 1;
  };
  const auto ended = [] {
    const pointer_glide_t& g = PointerGlide();
    return !PointerGlideTargetSet() && g.foreign_moves == 0 && g.position_x == -1.0;
  };
  glide();
  // An empty link name puts the pointer nowhere, so the glide keeps its target.
  StartLinks(false, u"", u"");
  EXPECT_FALSE(ended()) << "without a link to put the pointer on the glide goes on";
  glide();
  StartLinks(false, u"A", u"");
  EXPECT_TRUE(ended()) << "start with the pointer put on a link";
  glide();
  NavigateLinks(vk::RIGHT, POINT{100, 100});
  EXPECT_TRUE(ended()) << "an arrow key";
  glide();
  EXPECT_EQ(ChooseLink(1), 1);
  EXPECT_TRUE(ended()) << "a choice";
}

}  // namespace
