/*
 * Drives the global root widget list with recording widgets and checks groups, focus, balloons and
 * draw order. Creating a widget is enough to list it, and releasing its shared pointer takes it
 * off again, so the local pointers decide what the root sees. The drawing tests need a Direct3D
 * device and read render states from inside draw callbacks. Frame numbers tie the passes together:
 * a widget already marked with the current number is skipped until the frame ends.
 */
#include "menu_toolkit/widgets.h"

#include "backends/text_startup.h"
#include "menu_fixture.h"
#include "menu_toolkit/menu_item.h"
#include "recording_widget.h"
#include "shell/settings.h"

#include <algorithm>
#include <cstdlib>

namespace {

using menu2::GetRootWidgets;

// Compares whole lines, so the text must match the recorder's wording exactly, name included.
bool contains(const widget_log& log, const std::string& line)
{
  return std::find(log.lines.begin(), log.lines.end(), line) != log.lines.end();
}

TEST(RootList, TwoWidgetsShareAGroupAndTheNewerTakesTheFocus)
{
  widget_log log;
  auto a = make_widget(log, "a");
  auto b = make_widget(log, "b");
  EXPECT_EQ(a->group, 1u);
  EXPECT_EQ(b->group, 1u);
  EXPECT_TRUE(b->IsTop());
  EXPECT_TRUE(b->IsInActiveGroup());
  EXPECT_TRUE(a->IsInActiveGroup());
  EXPECT_TRUE(contains(log, "a unfocus"));
  EXPECT_EQ(GetRootWidgets().focused, b.get());

  // A new top group: the other widget leaves the active group.
  log.lines.clear();
  // Called with a, the older widget, to show that the new group goes to the widget named and not
  // to the newest one. The log was cleared first, so "b group off" can only stem from this call.
  GetRootWidgets().NewTopGroup(a.get());
  EXPECT_TRUE(a->IsTop());
  EXPECT_TRUE(contains(log, "b group off"));
  EXPECT_FALSE(b->IsInActiveGroup());
}

TEST(RootList, BringToFrontAnswersFalseOnlyForAnInactiveListedWidget)
{
  widget_log log;
  auto a = make_widget(log, "a");
  auto b = make_widget(log, "b");
  a->active = false;
  // Refusal must also leave the order alone, which is why b is checked as still on top after both
  // forms of the call.
  EXPECT_FALSE(a->BringToFront());
  EXPECT_FALSE(GetRootWidgets().BringToFront(a.get()));
  EXPECT_TRUE(b->IsTop());
  // After the reset this is just an address that is no longer listed. The root has to look it up
  // by comparison before it reads anything through it, and answers true because there is no
  // inactive listed widget to refuse.
  RecordingWidget* gone = a.get();
  a.reset();
  EXPECT_TRUE(GetRootWidgets().BringToFront(gone)) << "an unlisted widget";
  EXPECT_TRUE(b->IsTop());
}

class RootListBalloon : public MenuFixture {};

TEST_F(RootListBalloon, ShowsAfterItsDelayAndAnyReorderClosesIt)
{
  text_engine::Initialize();
  ::setenv("GAME_USER_ROOT", ::testing::TempDir().c_str(), 1);  // the language record behind the font
  settings::BalloonEnable = 1;
  settings::BalloonTime = 500;
  widget_log log;
  auto a = make_widget(log, "a");
  auto b = make_widget(log, "b");
  menu2::CWidgets& root = GetRootWidgets();
  root.Update(0.0);
  const std::uint32_t id = root.RequestBalloon(u"help", 10.4f, 20.6f, {7, 1, false});
  EXPECT_NE(id, 0u);
  // Three steps of 0.125 make 0.375 seconds, short of the 500 milliseconds set above; the fourth
  // reaches 0.5 exactly and shows the balloon. An eighth has no rounding error in binary, so the
  // limit is met on that step and not one later.
  for (int i = 0; i < 3; ++i) root.Update(0.125);
  EXPECT_EQ(root.balloon, nullptr);
  root.Update(0.125);
  ASSERT_NE(root.balloon, nullptr);
  // The requested position is rounded to the nearest pixel: 10.4 gives 10 and 20.6 gives 21.
  // Truncation would give 20 for the second.
  EXPECT_EQ(root.balloon->anchor_x, 10);
  EXPECT_EQ(root.balloon->anchor_y, 21);
  EXPECT_EQ(root.balloon->flags, CBalloon::kSlashIsText | CBalloon::kTailUp | CBalloon::kOwnerDraws)
      << "alignment 1, and kept out of the frame's balloon drawing";
  EXPECT_EQ(root.balloon_id, id);

  a->BringToFront();
  // A step of zero lets no time pass, so the reorder alone must be what closes the balloon.
  root.Update(0.0);
  EXPECT_EQ(root.balloon, nullptr);
  EXPECT_EQ(root.balloon_id, 0u);
  EXPECT_TRUE(CBalloon::List().empty());
}

class RootListDrawing : public D3DFixture {};

TEST_F(RootListDrawing, GroupsAreMaskedWithRisingStencilReferences)
{
  widget_log log;
  std::vector<std::string> seen;
  auto record = [&](const char* name) {
    // The name is captured by value because this inner function outlives the call that made it; a
    // reference to the parameter would dangle by the time the root draws.
    return [&, name](bool mask) {
      uint32_t ref = 0, func = 0, enabled = 0;
      dev()->GetRenderState(D3DRS_STENCILREF, &ref);
      dev()->GetRenderState(D3DRS_STENCILFUNC, &func);
      dev()->GetRenderState(D3DRS_STENCILENABLE, &enabled);
      seen.push_back(std::string(name) + (mask ? " mask " : " draw ") + std::to_string(ref) + " func " +
                     std::to_string(func) + (enabled ? " on" : " off"));
    };
  };
  auto back = make_widget(log, "back");
  back->on_draw = record("back");
  GetRootWidgets().NewTopGroup(back.get());
  auto middle = make_widget(log, "middle");
  middle->on_draw = record("middle");
  GetRootWidgets().NewTopGroup(middle.get());
  auto front = make_widget(log, "front");
  front->on_draw = record("front");
  GetRootWidgets().NewTopGroup(front.get());
  GetRootWidgets().Draw();
  // Func 8 is "always" and 7 is "greater or equal", which passes where the reference is at least
  // the stored value. The mask pass runs back to front and leaves the highest group's number on
  // each pixel. The back group then draws with 253, so it fails where middle left 254 or front
  // left 255. The front group has nothing above it and draws with "always"; its 254 is merely the
  // reference left from the group before.
  const std::vector<std::string> expected = {"back mask 253 func 8 on",   "middle mask 254 func 8 on",
                                             "front mask 255 func 8 on",  "back draw 253 func 7 on",
                                             "middle draw 254 func 7 on", "front draw 254 func 8 on"};
  EXPECT_EQ(seen, expected);
  uint32_t enabled = 1;
  dev()->GetRenderState(D3DRS_STENCILENABLE, &enabled);
  EXPECT_EQ(enabled, 0u) << "states restored";

  // One group: each widget once, no stencil state touched.
  middle.reset();
  back.reset();
  seen.clear();
  // Ends the frame so that front, already drawn in this one, is due again; otherwise the second
  // pass would skip it.
  GetRootWidgets().EndDrawFrame();
  // A marker value: the widget sees 0 while it draws, and 9 must be back afterwards.
  dev()->SetRenderState(D3DRS_STENCILREF, 9);
  GetRootWidgets().Draw();
  EXPECT_EQ(seen, std::vector<std::string>{"front draw 0 func 8 off"}) << "only the 2D guard's own stencil values";
  uint32_t ref = 0;
  dev()->GetRenderState(D3DRS_STENCILREF, &ref);
  EXPECT_EQ(ref, 9u);
}

TEST_F(RootListDrawing, PassesHandleEachWidgetOnceWhileCallbacksChangeTheList)
{
  widget_log log;
  auto a = make_widget(log, "a");
  auto b = make_widget(log, "b");
  std::shared_ptr<RecordingWidget> c;
  b->on_draw = [&](bool) {
    if (!c) c = make_widget(log, "c");  // joins at the front mid-pass
    // Moves a while the pass is under way, on each draw of b. A pass that walked by position alone
    // could then meet a twice or miss it.
    GetRootWidgets().BringToFront(a.get());
  };
  GetRootWidgets().Update(0.0);
  GetRootWidgets().Draw();
  const auto draws = [&](const std::string& name) {
    return std::count(log.lines.begin(), log.lines.end(), name + " draw");
  };
  EXPECT_EQ(draws("a"), 1);
  EXPECT_EQ(draws("b"), 1);
  EXPECT_EQ(draws("c"), 1) << "a newcomer is still reached";
}

TEST_F(RootListDrawing, AWidgetItsOwnerDrewThisFrameIsNotDrawnAgain)
{
  widget_log log;
  auto a = make_widget(log, "a");
  auto b = make_widget(log, "b");
  // Does by hand what an owner does when it draws its own widget: mark it with the current frame
  // number, then draw. That direct call logs the single "a draw", so a count of 1 means the root
  // added none.
  a->drawn_frame = GetRootWidgets().draw_frame;
  a->Draw(false);
  GetRootWidgets().Draw();
  EXPECT_EQ(std::count(log.lines.begin(), log.lines.end(), "a draw"), 1);
  EXPECT_EQ(std::count(log.lines.begin(), log.lines.end(), "b draw"), 1);
}

}  // namespace

namespace {

TEST(RootList, FocusStepsThroughTheActivePeersOfTheGroupByIdAndWraps)
{
  widget_log log;
  auto a = make_widget(log, "a");
  auto b = make_widget(log, "b");
  auto c = make_widget(log, "c");
  auto other_group = make_widget(log, "other");
  // Takes the newest widget out, leaving a, b and c as peers in a group that is no longer on top.
  // Focus must still step within the peers of the widget passed in.
  GetRootWidgets().NewTopGroup(other_group.get());
  b->active = false;
  menu2::CWidgets& root = GetRootWidgets();
  EXPECT_EQ(root.FocusNext(a.get()), c.get()) << "the inactive b is skipped";
  EXPECT_TRUE(c->IsGroupTop());
  EXPECT_EQ(root.FocusNext(c.get()), a.get()) << "wraps to the smallest id";
  EXPECT_EQ(root.FocusPrevious(a.get()), c.get()) << "wraps to the largest id";
  EXPECT_EQ(root.FocusNext(other_group.get()), other_group.get()) << "alone in its group";
}

TEST(RootList, DefaultBalloonSitsCentredAndAtMostSixteenPixelsDown)
{
  ::setenv("GAME_USER_ROOT", ::testing::TempDir().c_str(), 1);
  settings::BalloonEnable = 1;
  widget_log log;
  auto w = make_widget(log, "w");
  menu2::CMenu2Item item(0, u"row");
  const menu2::CMenu2Item::CDefaultBalloon balloon;
  // The default balloon reads only the cell, never the menu.
  alignas(16) static const unsigned char storage[64] = {};
  const menu2::CMenu2* no_menu = reinterpret_cast<const menu2::CMenu2*>(storage);
  EXPECT_EQ(balloon(*no_menu, {&item, 0, 10, 100, 80, 50}), 0u) << "no help text, no balloon";
  item.balloon_text = u"help";
  // The cell starts at 10, 100 and is 80 wide, so x is 10 + 80 / 2 = 50. The drop is half the
  // height, capped at 16: height 50 gives 25, cut to 16, so y is 116; height 20 gives 10, so y is
  // 110.
  const struct {
    float height, y;
  } cases[] = {{50, 116}, {20, 110}};
  for (const auto& c : cases) {
    EXPECT_NE(balloon(*no_menu, {&item, 0, 10, 100, 80, c.height}), 0u);
    ASSERT_TRUE(GetRootWidgets().balloon_request);
    EXPECT_FLOAT_EQ(GetRootWidgets().balloon_request->x, 50.0f);
    EXPECT_FLOAT_EQ(GetRootWidgets().balloon_request->y, c.y);
  }
  GetRootWidgets().CloseBalloon();
}

}  // namespace
