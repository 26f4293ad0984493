/*
 * Runs a BacklogView frame by frame against recorded entries and a fake environment, then checks
 * its page, selection, scroll bar and side effects. Input goes in through Frame, which calls
 * UpdateBacklog; what the view asks of its environment ends up in the global g_world, where the
 * tests read it. With four entries or more, a page is the index of the entry in the top one of
 * four slots, so ten entries put the newest page at 6. Several tests let 0.25 seconds pass after
 * opening, before they send input.
 */
#include <gtest/gtest.h>

#include <cfloat>
#include <string>
#include <vector>

#include "script/message/backlog.h"
#include "script/message/backlog_view.h"
#include "script/scenario_input.h"
#include "script/system_flags.h"

namespace {

// Holds both the calls the view made and the answers it gets. One window starts shown and one
// hidden, so a test can tell restoring the windows from simply showing both.
struct World {
  std::vector<std::u16string> sounds;
  bool may_open = true;
  int suspends = 0, resumes = 0;
  bool windows[2] = {true, false};
  bool indicator = true;
  std::vector<std::u16string> replayed;
  int replay_marks = 0;
  int32_t shape = 1;
};
World g_world;

class TestEnvironment : public NullBacklogViewEnvironment {
 public:
  void play_sound(const char16_t* name) override { g_world.sounds.emplace_back(name); }
  bool may_open() override { return g_world.may_open; }
  void suspend_popups() override { ++g_world.suspends; }
  void resume_popups() override { ++g_world.resumes; }
  bool window_shown(int w) override { return g_world.windows[w]; }
  void hide_window(int w) override { g_world.windows[w] = false; }
  void show_window_again(int w) override { g_world.windows[w] = true; }
  bool indicator_shown() override { return g_world.indicator; }
  void set_indicator_shown(bool shown) override { g_world.indicator = shown; }
  bool voice_volume_on() override { return true; }
  bool voice_has_length(const char16_t*) override { return true; }
  // The comma stores the name and then yields true, for a replay that succeeded.
  bool replay_voice(const char16_t* name) override { return g_world.replayed.emplace_back(name), true; }
  void voice_replayed() override { ++g_world.replay_marks; }
  int32_t cursor_shape() override { return g_world.shape; }
  void set_cursor_shape(int32_t shape) override { g_world.shape = shape; }
};

class BacklogViewTest : public testing::Test {
 protected:
  void SetUp() override
  {
    // Tests change both globals through the view, so they start fresh here. With effects off,
    // opening and closing take hold at once instead of fading.
    g_world = {};
    ScenarioInput() = {};
    StoreSystemFlagValue(AdvEffectEnable, 0);
    StoreSystemFlagValue(DisableInput, 0);
  }
  void TearDown() override { StoreSystemFlagValue(AdvEffectEnable, 0); }

  void Records(int count)
  {
    // Each call starts again at A and gives a voice only to its first entry, so Records(2)
    // followed by Records(8) leaves two voiced entries that read "line A".
    for (int i = 0; i < count; ++i) {
      const std::u16string text = u"line " + std::u16string(1, char16_t(u'A' + i));
      backlog_.RecordLog(text.c_str(), u"Ria", i == 0 ? u"ria_00" : nullptr, nullptr);
    }
  }
  // The slot must be filled, because entry gives null for an empty one.
  const std::u16string& Text(int slot) const { return view_.entry(slot)->lines[0]; }

  // One frame with the input; returns the frame time handed on.
  double Frame(const BacklogViewInput& input, double step = 1.0 / 60, bool* consumed_out = nullptr)
  {
    bool consumed = false;
    const double rest = view_.UpdateBacklog(input, screen_, step, consumed);
    if (consumed_out) *consumed_out = consumed;
    return rest;
  }

  // The mouse at `at`, the left button held; newly pressed when `press`.
  static BacklogViewInput Mouse(POINT at, bool press)
  {
    BacklogViewInput input;
    input.mouse = at;
    input.left_pressed = press;
    input.left_held = true;
    return input;
  }
  // A 32 x 32 scroll bar picture: buttons and thumb 16 x 16, caps 8 high.
  void WithScrollBar()
  {
    screen_.scroll_picture_width = 32;
    screen_.scroll_picture_height = 32;
  }
  // Needs WithScrollBar first: without a picture there is no geometry to dereference.
  int32_t ThumbTop() const { return view_.scroll_bar().ThumbTop(*BacklogScrollGeometryOf(screen_)); }

  BacklogViewScreen screen_;
  // The view is given the backlog and the slot, and the slot is given the environment, so this
  // order constructs each one before its user and destroys it after.
  MessageBacklog backlog_;
  TestEnvironment env_;
  service_slot<BacklogViewEnvironment> env_slot_{env_};
  BacklogView view_{backlog_, env_slot_};
};

TEST_F(BacklogViewTest, TwoRecordsFillTheLastSlotsWithTheNewestSelected)
{
  Records(2);
  view_.OpenBacklog(false);
  // A short backlog sits at the bottom: two entries in four slots leave slots 0 and 1 empty.
  EXPECT_EQ(view_.page(), 0);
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
  EXPECT_EQ(view_.page(), 6);
  Frame(none, 0.25);  // the opening's grace runs out
  Frame(page_up);
  // Page up moves three entries, not four: page 6 showed 6 to 9 and page 3 shows 3 to 6, so entry
  // 6 stays in sight.
  EXPECT_EQ(view_.page(), 3);
  Frame(none);
  Frame(home);
  EXPECT_EQ(view_.page(), 0);
  // Home and End move the selection as well, to the top and the bottom slot.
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
  BacklogViewInput older, newer;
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
  // The newest page has nothing newer to scroll to, so the wheel closes the view, here on the very
  // next frame with no wait after opening.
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
  EXPECT_DOUBLE_EQ(view_.DrawProgress(), 0.0);
  EXPECT_FALSE(view_.exists());

  StoreSystemFlagValue(AdvEffectEnable, 1);
  view_.OpenBacklog(false);
  EXPECT_DOUBLE_EQ(view_.DrawProgress(), 0.0);
  Frame(BacklogViewInput{}, 0.1);
  // The fade in takes 0.2 seconds, so 0.1 gives 0.1 / 0.2 = 0.5.
  EXPECT_DOUBLE_EQ(view_.DrawProgress(), 0.5);
  view_.CloseBacklog();
  // Closing half way through the fade in starts the fade out from full, not from 0.5.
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
  // This is DBL_MIN, the smallest positive normal double: almost no time is handed on, yet it is
  // not zero.
  EXPECT_EQ(Frame(BacklogViewInput{}, 0.5), 2.2250738585072014e-308);
  backlog_.RecordLog(u"while open", nullptr, u"v", nullptr);
  EXPECT_EQ(backlog_.records().size(), 2u);
  view_.CloseBacklog();
  EXPECT_DOUBLE_EQ(Frame(BacklogViewInput{}, 0.5), 0.5);
}

TEST_F(BacklogViewTest, ADecisionReplaysTheSelectedEntrysVoices)
{
  Records(4);
  view_.OpenBacklog(false);
  Frame(BacklogViewInput{}, 0.25);
  BacklogViewInput hover;
  // A quarter of the 720 high screen is 180, so y 90 lies in slot 0, which holds the only voiced
  // entry. Opening had selected slot 3.
  hover.mouse = POINT{400, 90};  // the first quarter
  hover.mouse_moved = true;
  Frame(hover);
  EXPECT_EQ(view_.selected(), 0);
  EXPECT_EQ(g_world.sounds.back(), u"se004");
  EXPECT_EQ(g_world.shape, 2);  // over a voice that can be played
  BacklogViewInput click = hover;
  click.left_pressed = true;
  bool consumed = false;
  Frame(click, 1.0 / 60, &consumed);
  EXPECT_TRUE(consumed);
  EXPECT_EQ(g_world.replayed, std::vector<std::u16string>{u"ria_00"});
  EXPECT_EQ(g_world.replay_marks, 1);
}

TEST_F(BacklogViewTest, TheScrollBarFollowsThePage)
{
  WithScrollBar();
  const BacklogScrollGeometry bar = *BacklogScrollGeometryOf(screen_);
  EXPECT_EQ(bar.up.left, 1264);
  EXPECT_EQ(bar.up.bottom, 16);
  EXPECT_EQ(bar.down.top, 704);
  EXPECT_EQ(bar.track_top, 16);
  // Both buttons and the thumb are 16 high, which leaves the thumb's top 720 - 3 * 16 = 672 to
  // travel.
  EXPECT_EQ(bar.track_length, 720 - 48);
  EXPECT_FALSE(BacklogScrollGeometryOf(BacklogViewScreen{}));  // no picture, no bar

  Records(2);
  view_.OpenBacklog(false);
  EXPECT_FALSE(view_.scroll_bar().up_shown());
  EXPECT_FALSE(view_.scroll_bar().down_shown());
  // With nothing to scroll, the range is 1 and not 0.
  EXPECT_EQ(view_.scroll_bar().range(), 1);
  // The view has to go before more entries are added, since RecordLog drops them while it is open.
  view_.Free();

  Records(8);  // ten in all, the newest page starting at 6
  view_.OpenBacklog(false);
  EXPECT_TRUE(view_.scroll_bar().up_shown());
  EXPECT_FALSE(view_.scroll_bar().down_shown());
  EXPECT_EQ(view_.scroll_bar().range(), 6);
  // The thumb's top is 16 + 672 * page / range: page 6 of 6 gives 688, page 3 gives 352.
  EXPECT_EQ(ThumbTop(), 16 + 672);
  view_.ScrollBacklogTo(3);
  EXPECT_EQ(ThumbTop(), 16 + 336);
  EXPECT_TRUE(view_.scroll_bar().down_shown());
  view_.ScrollBacklogTo(0);
  EXPECT_FALSE(view_.scroll_bar().up_shown());
  EXPECT_EQ(ThumbTop(), 16);
}

TEST_F(BacklogViewTest, TheMouseStepsOnTheButtonsAndPagesInTheTrack)
{
  WithScrollBar();
  Records(10);
  view_.OpenBacklog(false);
  Frame(BacklogViewInput{}, 0.25);
  const POINT up{1270, 5}, away{600, 300};
  Frame(Mouse(up, true));
  EXPECT_EQ(view_.page(), 5);  // a step with the page first
  EXPECT_EQ(g_world.sounds.back(), u"se001");
  Frame(Mouse(up, false), 0.1);
  EXPECT_EQ(view_.page(), 5);
  // With the 0.1 before it, the button has now been held for 0.55 seconds, enough for one repeat.
  Frame(Mouse(up, false), 0.45);  // held past the first delay: it repeats
  EXPECT_EQ(view_.page(), 4);
  Frame(Mouse(away, false), 0.5);  // moved off the button: it stops
  EXPECT_EQ(view_.page(), 4);
  Frame(BacklogViewInput{});

  // This is 16 + 448 = 464, so a press at y 100 is above the thumb and moves three entries, 4 - 3
  // = 1.
  ASSERT_EQ(ThumbTop(), 16 + 672 * 4 / 6);
  Frame(Mouse(POINT{1270, 100}, true));  // above the thumb
  EXPECT_EQ(view_.page(), 1);
  Frame(BacklogViewInput{});
  // At page 1 the thumb covers 128 to 144, which puts y 600 below it.
  Frame(Mouse(POINT{1270, 600}, true));  // below it
  EXPECT_EQ(view_.page(), 4);
  Frame(BacklogViewInput{});

  view_.ScrollBacklogTo(6);
  // Earlier presses left sounds behind; clearing them lets the test show that this press makes
  // none.
  g_world.sounds.clear();
  Frame(Mouse(POINT{1270, 712}, true));  // the down button is not shown
  EXPECT_EQ(view_.page(), 6);
  EXPECT_TRUE(g_world.sounds.empty());
}

TEST_F(BacklogViewTest, DraggingTheThumbPagesToWhereItPoints)
{
  WithScrollBar();
  Records(10);
  view_.OpenBacklog(false);
  Frame(BacklogViewInput{}, 0.25);
  ASSERT_EQ(ThumbTop(), 688);
  // The press lands 2 below the thumb's top and the drag keeps that offset, so at y 18 the top is
  // at 16, which is page 0.
  Frame(Mouse(POINT{1272, 690}, true));
  EXPECT_TRUE(view_.scroll_bar().dragging());
  EXPECT_EQ(view_.page(), 6);
  Frame(Mouse(POINT{1272, 690 - 672}, false));
  EXPECT_EQ(view_.page(), 0);
  EXPECT_EQ(ThumbTop(), 16);
  // This height alone would point to page 3, but the mouse is 427 left of the bar, so the page
  // holds. The drag itself goes on, as the next move shows.
  Frame(Mouse(POINT{1264 - 427, 400}, false));  // too far beside the bar
  EXPECT_EQ(view_.page(), 0);
  // The mouse is at 354, which puts the thumb's top at 352: (352 - 16) * 6 / 672 = 3.
  Frame(Mouse(POINT{1272, 690 - 336}, false));
  EXPECT_EQ(view_.page(), 3);
  Frame(BacklogViewInput{});  // released
  EXPECT_FALSE(view_.scroll_bar().dragging());
  EXPECT_EQ(ThumbTop(), 16 + 336);
}

}  // namespace
