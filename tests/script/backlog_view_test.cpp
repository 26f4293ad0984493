/*
 * Drives the backlog view frame by frame without the game: the environment's callbacks read and
 * change g_world, where the tests look up what the view asked for. A test records lines, opens the
 * view and passes input through Frame(), then checks page, selection and side effects. The view
 * shows four slots with the newest record in the last one. Effects are off unless a test turns
 * them on, so that opening and closing take hold at once.
 */
#include <gtest/gtest.h>

#include <cfloat>
#include <string>
#include <vector>

#include "script/message/backlog.h"
#include "script/message/backlog_view.h"
#include "script/scene/scenario_input.h"
#include "script/system_flags.h"

namespace {

struct World {
  std::vector<std::u16string> sounds;
  bool may_open = true;
  int suspends = 0, resumes = 0;
  // One window shown and one hidden, so a test can tell whether closing the view brings back only
  // what opening it had hidden.
  bool windows[2] = {true, false};
  bool indicator = true;
  std::vector<std::u16string> replayed;
  int replay_marks = 0;
  int32_t shape = 1;
};
// The environment's lambdas capture nothing and share their state through this object, so SetUp
// must reset it for each test.
World g_world;

BacklogViewEnvironment TestEnvironment()
{
  BacklogViewEnvironment env;
  env.play_sound = [](const char16_t* name) { g_world.sounds.emplace_back(name); };
  env.may_open = [] { return g_world.may_open; };
  env.suspend_popups = [] { ++g_world.suspends; };
  env.resume_popups = [] { ++g_world.resumes; };
  env.window_shown = [](int w) { return g_world.windows[w]; };
  env.hide_window = [](int w) { g_world.windows[w] = false; };
  env.show_window_again = [](int w) { g_world.windows[w] = true; };
  env.indicator_shown = [] { return g_world.indicator; };
  env.set_indicator_shown = [](bool shown) { g_world.indicator = shown; };
  env.voice_volume_on = [] { return true; };
  env.voice_has_length = [](const char16_t*) { return true; };
  // The comma drops the result of emplace_back and reports the replay as successful.
  env.replay_voice = [](const char16_t* name) { return g_world.replayed.emplace_back(name), true; };
  env.voice_replayed = [] { ++g_world.replay_marks; };
  env.cursor_shape = [] { return g_world.shape; };
  env.set_cursor_shape = [](int32_t shape) { g_world.shape = shape; };
  return env;
}

class BacklogViewTest : public testing::Test {
 protected:
  void SetUp() override
  {
    g_world = {};
    // The scenario input is shared by the tests; the wheel block that one of them sets off would
    // otherwise reach the next.
    ScenarioInput() = {};
    StoreSystemFlagValue(AdvEffectEnable, 0);
    StoreSystemFlagValue(DisableInput, 0);
  }
  // The flag store outlives the fixture, and the fade test leaves the effects on.
  void TearDown() override { StoreSystemFlagValue(AdvEffectEnable, 0); }

  void Records(int count)
  {
    for (int i = 0; i < count; ++i) {
      const std::u16string text = u"line " + std::u16string(1, char16_t(u'A' + i));
      // Only the oldest record has a voice, so a replay shows which entry was chosen. The letters
      // run from A, one for each record.
      backlog_.RecordLog(text.c_str(), u"Ria", i == 0 ? u"ria_00" : nullptr, nullptr);
    }
  }
  // Only for filled slots, since entry() returns null for an empty one.
  const std::u16string& Text(int slot) const { return view_.entry(slot)->lines[0]; }

  // One frame with the input; returns the frame time handed on.
  double Frame(const BacklogViewInput& input, double step = 1.0 / 60, bool* consumed_out = nullptr)
  {
    bool consumed = false;
    const double rest = view_.UpdateBacklog(input, BacklogViewScreen{}, step, consumed);
    if (consumed_out) *consumed_out = consumed;
    return rest;
  }

  MessageBacklog backlog_;
  // Must be declared before view_, which is constructed from it and from backlog_.
  BacklogViewEnvironment env_ = TestEnvironment();
  BacklogView view_{backlog_, env_};
};

TEST_F(BacklogViewTest, TwoRecordsFillTheLastSlotsWithTheNewestSelected)
{
  Records(2);
  view_.OpenBacklog(false);
  EXPECT_EQ(view_.page(), 0);
  // Two records fill four slots from the bottom, so slots 0 and 1 stay empty.
  EXPECT_EQ(view_.entry(0), nullptr);
  EXPECT_EQ(view_.entry(1), nullptr);
  EXPECT_EQ(Text(2), u"line A");
  EXPECT_EQ(Text(3), u"line B");
  EXPECT_EQ(view_.selected(), 3);
  EXPECT_FALSE(view_.CanPageOlder());  // neither scroll button shows
  EXPECT_FALSE(view_.CanPageNewer());
}

TEST_F(BacklogViewTest, KeysPageAndJumpThroughTheBacklog)
{
  Records(10);
  BacklogViewInput page_up, home, end, none;
  page_up.page_up = true;
  home.home = true;
  end.end = true;
  view_.OpenBacklog(false);
  // page() is the index of the record in slot 0: with ten records the newest page shows 6 to 9.
  EXPECT_EQ(view_.page(), 6);
  Frame(none, 0.25);  // the opening's grace runs out
  Frame(page_up);
  // Paging moves by three of the four slots, so record 6 is on both pages, last at the top and now
  // at the bottom.
  EXPECT_EQ(view_.page(), 3);
  Frame(none);
  Frame(home);
  EXPECT_EQ(view_.page(), 0);
  // Home selects the oldest entry at the top, while End below selects the newest at the bottom.
  EXPECT_EQ(view_.selected(), 0);
  EXPECT_EQ(Text(0), u"line A");
  Frame(none);
  Frame(end);
  EXPECT_EQ(view_.page(), 6);
  EXPECT_EQ(view_.selected(), 3);
  EXPECT_TRUE(view_.CanPageOlder());
  EXPECT_FALSE(view_.CanPageNewer());
}

TEST_F(BacklogViewTest, ScrollingPastTheNewestClosesAndBlocksTheWheel)
{
  Records(3);
  BacklogViewInput older, newer, none;
  older.wheel_older = true;
  newer.wheel_newer = true;
  Frame(older);  // the wheel opens the view on the newest page
  ASSERT_TRUE(view_.IsBacklogOpen());
  EXPECT_EQ(g_world.sounds, std::vector<std::u16string>{u"se001"});
  EXPECT_EQ(view_.selected(), 3);
  EXPECT_FALSE(g_world.windows[0]);
  EXPECT_FALSE(g_world.indicator);
  EXPECT_EQ(g_world.suspends, 1);  // a choice menu is hidden

  bool consumed = false;
  // The newest entry is already selected, so there is nowhere further to scroll and the view
  // closes. The input counts as consumed, which keeps the same turn of the wheel from reaching the
  // scenario.
  Frame(newer, 1.0 / 60, &consumed);
  EXPECT_FALSE(view_.IsBacklogOpen());
  EXPECT_TRUE(consumed);
  EXPECT_EQ(g_world.sounds.back(), u"se002");
  EXPECT_DOUBLE_EQ(ScenarioInput().wheel_block_time, 0.5);
  EXPECT_TRUE(g_world.windows[0]);
  EXPECT_FALSE(g_world.windows[1]);  // it was not shown before
  EXPECT_TRUE(g_world.indicator);
  EXPECT_EQ(g_world.resumes, 1);  // and comes back
}

TEST_F(BacklogViewTest, FadesOnlyWithEffectsAndIsFreedAtTheFirstDrawAfterClosing)
{
  Records(1);
  view_.OpenBacklog(false);
  EXPECT_DOUBLE_EQ(view_.DrawProgress(), 1.0);
  view_.CloseBacklog();
  // Progress is asked for before exists() here and at the end, because the view is freed by the
  // first draw after closing and not by the closing itself.
  EXPECT_DOUBLE_EQ(view_.DrawProgress(), 0.0);
  EXPECT_FALSE(view_.exists());

  StoreSystemFlagValue(AdvEffectEnable, 1);
  view_.OpenBacklog(false);
  EXPECT_DOUBLE_EQ(view_.DrawProgress(), 0.0);
  Frame(BacklogViewInput{}, 0.1);
  // Half way after 0.1 s, so a whole fade lasts 0.2 s.
  EXPECT_DOUBLE_EQ(view_.DrawProgress(), 0.5);
  view_.CloseBacklog();
  // Closing in the middle of the fade-in starts the fade-out from full strength, not from the 0.5
  // reached so far.
  EXPECT_DOUBLE_EQ(view_.DrawProgress(), 1.0);
  Frame(BacklogViewInput{}, 0.2);
  EXPECT_DOUBLE_EQ(view_.DrawProgress(), 0.0);
  EXPECT_FALSE(view_.exists());
}

TEST_F(BacklogViewTest, TheScenarioStandsStillAndNothingIsRecordedBehindTheView)
{
  Records(2);
  EXPECT_DOUBLE_EQ(Frame(BacklogViewInput{}, 0.5), 0.5);
  view_.OpenBacklog(false);
  // The smallest normal positive double, so the scenario gets practically no time but not zero.
  // The comparison is exact on purpose, as a tolerance would accept zero too.
  EXPECT_EQ(Frame(BacklogViewInput{}, 0.5), 2.2250738585072014e-308);
  backlog_.RecordLog(u"while open", nullptr, u"v", nullptr);
  // The line recorded while the view was open is dropped, not kept for later.
  EXPECT_EQ(backlog_.records().size(), 2u);
  view_.CloseBacklog();
  EXPECT_DOUBLE_EQ(Frame(BacklogViewInput{}, 0.5), 0.5);
}

TEST_F(BacklogViewTest, ADecisionReplaysTheSelectedEntrysVoices)
{
  Records(4);
  view_.OpenBacklog(false);
  // Lets the grace period after opening run out, so that the click below is taken.
  Frame(BacklogViewInput{}, 0.25);
  BacklogViewInput hover;
  hover.mouse = POINT{400, 90};  // the first quarter
  hover.mouse_moved = true;
  Frame(hover);
  // Four records fill all the slots, so slot 0 holds the oldest one, the only one with a voice.
  EXPECT_EQ(view_.selected(), 0);
  EXPECT_EQ(g_world.sounds.back(), u"se004");
  EXPECT_EQ(g_world.shape, 2);  // over a voice that can be played
  // Copied from hover, so the click lands on the entry that is already selected.
  BacklogViewInput click = hover;
  click.left_pressed = true;
  bool consumed = false;
  Frame(click, 1.0 / 60, &consumed);
  EXPECT_TRUE(consumed);
  EXPECT_EQ(g_world.replayed, std::vector<std::u16string>{u"ria_00"});
  EXPECT_EQ(g_world.replay_marks, 1);
}

}  // namespace
