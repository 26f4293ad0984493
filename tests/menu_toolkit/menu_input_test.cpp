/*
 * Feeds simulated keys and wheel amounts to the root widgets and checks which events reach
 * recording widgets. Each frame() sets the clock, polls the input, lets the root update and then
 * marks the listed widgets as drawn, which they must be before they get events. The flags tell the
 * events apart: 0x10000 is a press, 0x30000 a repeat and 0 a release.
 */
#include "backends/input_fixture.h"
#include "menu_toolkit/widgets.h"
#include "recording_widget.h"

#include <algorithm>

namespace {

using menu2::Input_ID;

double fake_now = 0.0;
double fake_clock() { return fake_now; }
// Returning false reports that there is no pointer position, so these tests run without a mouse
// position.
bool no_pointer(POINT*) { return false; }

class MenuInput : public InputTest {
 protected:
  // The repeat times are fixed here because the tests work out exact due times from them: 0.5 s to
  // the first repeat, then 0.04 s.
  void SetUp() override
  {
    InputTest::SetUp();
    root().clock = fake_clock;
    root().read_pointer = no_pointer;
    fake_now = 0.0;
    g_input->first_repeat_delay = 0.5;
    g_input->repeat_interval = 0.04;
    g_input->wheel_threshold = 60;
    g_input->wheel_restart = 59;
  }
  void TearDown() override { InputTest::TearDown(); }
  static menu2::CWidgets& root() { return menu2::GetRootWidgets(); }

  // One frame at clock `now`: poll, update, then every listed widget counts
  // as drawn.
  void frame(double now, int wheel = 0)
  {
    fake_now = now;
    poll_at(now);
    // Set after the poll, so that the poll can't overwrite the amount given by the test.
    g_input->mouse.wheel = wheel;
    root().Update(1.0 / 60);
    // A widget made between two frames is not marked until the end of the next one, so that
    // frame's update passes it over.
    for (auto& e : root().elements) e.item->drawn_frame = root().draw_frame;
    root().EndDrawFrame();
  }

  // The events of `id` a widget got, as their flags.
  static std::vector<uint32_t> flags_of(const RecordingWidget& w, Input_ID id)
  {
    std::vector<uint32_t> out;
    for (const auto& e : w.events)
      if (e.id == id) out.push_back(e.flags & 0x30000u);
    return out;
  }
};

TEST_F(MenuInput, OppositeDirectionsCancelAndTheSurvivorPressesOnRelease)
{
  widget_log log;
  auto w = make_widget(log, "w");
  frame(0.0);
  // Both keys go down before the same poll, so neither direction is ever seen alone until Right is
  // let go.
  key(SDL_SCANCODE_LEFT, true);
  key(SDL_SCANCODE_RIGHT, true);
  frame(0.1);
  frame(0.2);
  EXPECT_TRUE(flags_of(*w, Input_ID::Left).empty());
  EXPECT_TRUE(flags_of(*w, Input_ID::Right).empty());
  key(SDL_SCANCODE_RIGHT, false);
  frame(0.3);
  EXPECT_EQ(flags_of(*w, Input_ID::Left), std::vector<uint32_t>{0x10000u});
  EXPECT_TRUE(flags_of(*w, Input_ID::Right).empty());
}

TEST_F(MenuInput, ALateRepeatAbsorbsHalfItsLateness)
{
  widget_log log;
  auto w = make_widget(log, "w");
  frame(0.0);
  key(SDL_SCANCODE_DOWN, true);
  frame(1.0);
  // Pressed at 1.0 s, so the first repeat is due at 1.0 + 0.5.
  EXPECT_DOUBLE_EQ(root().input.next_repeat[2], 1.5);
  frame(1.6);  // 0.1 s late
  // Half of the 0.1 s lateness is added to the old due time and then the interval: 1.5 + 0.05 +
  // 0.04 = 1.59.
  EXPECT_DOUBLE_EQ(root().input.next_repeat[2], 1.5 + 0.05 + 0.04);
  key(SDL_SCANCODE_DOWN, false);
  frame(1.7);
  EXPECT_EQ(flags_of(*w, Input_ID::Down), (std::vector<uint32_t>{0x10000u, 0x30000u, 0u}));
}

TEST_F(MenuInput, AKeyHeldWhileNoMenuExistedStaysSilentUntilReleased)
{
  // Pressed and polled before any widget is there, so the press belongs to no menu, and its
  // release must not reach the later widget either.
  key(SDL_SCANCODE_RETURN, true);
  frame(0.0);
  widget_log log;
  auto w = make_widget(log, "w");
  frame(0.1);
  frame(0.2);
  key(SDL_SCANCODE_RETURN, false);
  frame(0.3);
  EXPECT_TRUE(flags_of(*w, Input_ID::Decide).empty());
  key(SDL_SCANCODE_RETURN, true);
  frame(0.4);
  EXPECT_EQ(flags_of(*w, Input_ID::Decide), std::vector<uint32_t>{0x10000u});
}

TEST_F(MenuInput, OneWheelNotchIsOnePressAndOneRelease)
{
  widget_log log;
  auto w = make_widget(log, "w");
  frame(0.0);
  frame(0.1, 120);
  frame(0.2);
  EXPECT_EQ(flags_of(*w, Input_ID::WheelUp), (std::vector<uint32_t>{0x10000u, 0u}));
  EXPECT_TRUE(flags_of(*w, Input_ID::WheelDown).empty());
  frame(0.3, -120);
  // No WheelDown event had come before, so both of them belong to this one frame.
  EXPECT_EQ(flags_of(*w, Input_ID::WheelDown).size(), 2u) << "a reversal answers at once";
}

TEST_F(MenuInput, HoldToCancelSendsOnReleaseOrEveryFrameOnceHeldLong)
{
  const struct {
    double held;
    size_t cancels;
    bool at_release;
  } cases[] = {{0.3, 1, true}, {0.6, 7, false}};
  for (const auto& c : cases) {
    widget_log log;
    auto w = make_widget(log, "w");
    menu2::SetLongCancel(w->long_cancel, true);
    frame(0.0);
    key(SDL_SCANCODE_ESCAPE, true);
    // Held from 0.1 s through 0.1 + held, one frame each 1/60 s.
    const int frames = int(c.held * 60 + 0.5);
    // For 0.6 s, k runs from 0 to 36. Holding counts as long from 0.5 s, which is k = 30, so
    // frames 30 to 36 send the 7 cancels and the release adds none. For 0.3 s the limit isn't
    // reached, and the single cancel comes with the release.
    for (int k = 0; k <= frames; ++k) frame(0.1 + k / 60.0);
    const size_t before_release = flags_of(*w, Input_ID::Cancel).size();
    key(SDL_SCANCODE_ESCAPE, false);
    frame(0.1 + (frames + 1) / 60.0);
    const auto cancels = flags_of(*w, Input_ID::Cancel);
    EXPECT_EQ(cancels.size(), c.cancels) << c.held;
    EXPECT_EQ(cancels.size() > before_release, c.at_release) << c.held;
    for (uint32_t f : cancels) EXPECT_EQ(f, 0x10000u) << "presses only";
  }
}

TEST_F(MenuInput, OnlyTheFrontGroupsDrawnWidgetsGetEvents)
{
  widget_log log;
  auto behind = make_widget(log, "behind");
  auto front = make_widget(log, "front");
  root().NewTopGroup(front.get());
  frame(0.0);
  auto fresh = make_widget(log, "fresh");  // joins the front group, not yet drawn
  key(SDL_SCANCODE_RETURN, true);
  frame(0.1);
  EXPECT_EQ(flags_of(*front, Input_ID::Decide).size(), 1u);
  EXPECT_TRUE(flags_of(*behind, Input_ID::Decide).empty());
  EXPECT_TRUE(flags_of(*fresh, Input_ID::Decide).empty());
  key(SDL_SCANCODE_RETURN, false);
  // Drawn at the end of the last frame, the newer widget is now asked before "front" and consumes
  // the release, so the count for "front" stays at 1.
  fresh->consume = menu2::kInputConsumed;
  frame(0.2);
  EXPECT_EQ(flags_of(*fresh, Input_ID::Decide).size(), 1u);
  EXPECT_EQ(flags_of(*front, Input_ID::Decide).size(), 1u) << "consumed by the first widget";
  EXPECT_EQ(behind->events.size(), 0u);
  EXPECT_EQ(fresh->events.front().x, INT32_MIN) << "the main window is not active";
}

}  // namespace
