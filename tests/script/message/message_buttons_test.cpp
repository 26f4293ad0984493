/*
 * Drives the message window's button bar through a fake environment and checks which buttons are
 * enabled, how they react to mouse and keys, and what they draw. Tests set conditions and system
 * flags, call into MessageButtons, then read back button states and the sounds, cursor moves and
 * commands collected in g_world. That record and the system flags are shared by the tests, so both
 * fixtures reset them around each one. One fixture works on hand-placed rectangles without a
 * device; the other renders a generated frame sprite and samples pixels.
 */
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "backends/d3d_fixture.h"
#include "script/message/message_buttons.h"
#include "script/sprite/sprite.h"
#include "script/system_flags.h"
#include "script/sprite/sprite_files.h"
#include "support/scoped_settings.h"

namespace {

// Holds both what the fake environment reports and what the bar did to it. The defaults describe a
// ready window and a cursor of shape 1, so assigning {} gives each test the same start.
struct World {
  ButtonConditions conditions;
  bool ready = true;
  bool links = false;
  std::vector<std::u16string> sounds;
  int32_t shape = 1;
  std::vector<POINT> puts, glides;
  int toggles_skip = 0, toggles_auto = 0, backlog_opens = 0;
  std::vector<uint32_t> commands;
};
World g_world;

// Reads g_world on each call, so a test can change a condition between two calls without
// rebuilding the bar.
class TestEnvironment : public NullButtonEnvironment {
 public:
  ButtonConditions conditions() override { return g_world.conditions; }
  bool window_ready() override { return g_world.ready; }
  bool links_shown() override { return g_world.links; }
  void play_sound(const char16_t* name) override { g_world.sounds.emplace_back(name); }
  int32_t cursor_shape() override { return g_world.shape; }
  void set_cursor_shape(int32_t shape) override { g_world.shape = shape; }
  // Reports the cursor as inside for whatever point it is given; glide_cursor has no such result
  // to hand back.
  void put_cursor(POINT p, bool& inside) override
  {
    g_world.puts.push_back(p);
    inside = true;
  }
  void glide_cursor(POINT p) override { g_world.glides.push_back(p); }
  void toggle_skip() override { ++g_world.toggles_skip; }
  void toggle_auto() override { ++g_world.toggles_auto; }
  void open_backlog() override { ++g_world.backlog_opens; }
  void run_window_command(uint32_t id) override { g_world.commands.push_back(id); }
};

// Every condition met: a scenario on top with a backlog and a quick save.
ButtonConditions AllMet()
{
  ButtonConditions c;
  c.scenario_on_top = true;
  c.can_open_system_menu = true;
  c.quick_save_exists = true;
  c.save_point_passed = true;
  c.backlog_empty = false;
  return c;
}

// The flags live outside the fixtures, so a value left set would leak into the next test.
// DebugMsgFlag keeps whatever value it had.
void ClearFlags()
{
  for (uint32_t i = 0; i < SystemFlagCount; ++i)
    if (i != DebugMsgFlag) StoreSystemFlagValue(static_cast<SystemFlag>(i), 0);
}

class MessageButtonsTest : public testing::Test {
 protected:
  // The flags and conditions are in place before Make and UpdateMessageButtons, so the tests start
  // with the eight buttons enabled. SaveEnable and LoadEnable must be set again here because
  // ClearFlags has just zeroed them.
  void SetUp() override
  {
    ClearFlags();
    StoreSystemFlagValue(LoadEnable, 1);
    StoreSystemFlagValue(SaveEnable, 1);
    g_world = {};
    g_world.conditions = AllMet();
    // No frame sprite is passed, so the hit rectangles are written by hand below.
    buttons_.Make(nullptr, Screen());
    // A bar along the bottom: buttons 50 wide at x = 100 + 60 i.
    for (int i = 0; i < kButtonCount; ++i) buttons_.cached_rect(i) = RECT{100 + 60 * i, 650, 150 + 60 * i, 690};
    buttons_.UpdateMessageButtons();
  }
  void TearDown() override { ClearFlags(); }

  static ButtonScreen Screen()
  {
    ButtonScreen s;
    s.width = 1280;
    s.height = 720;
    s.y1 = 720;
    s.split_line = 360;
    return s;
  }
  // The centre of a button's rectangle: index 2 gives x 245, midway between 220 and 270, and y
  // 670, midway between 650 and 690.
  static POINT On(int index) { return POINT{125 + 60 * index, 670}; }

  // One frame of input with the mouse at `mouse`.
  bool Frame(POINT mouse, ButtonInput input, bool* inside_out = nullptr)
  {
    // Both results start afresh for each frame. Since inside starts true, a false seen by the
    // caller was set by HandleButtonInput.
    bool consumed = false, inside = true;
    buttons_.HandleButtonInput(mouse, input, 1.0 / 60, consumed, inside);
    if (inside_out) *inside_out = inside;
    return consumed;
  }

  // Declaration order matters: the slot is built from env_ and the bar from the slot, and
  // destruction runs the other way round.
  scoped_settings settings_;
  TestEnvironment env_;
  service_slot<ButtonEnvironment> env_slot_{env_};
  MessageButtons buttons_{env_slot_};
};

// Calls IsMessageButtonEnabled with conditions passed in directly, so neither the bar nor the fake
// environment takes part in the answers.
TEST_F(MessageButtonsTest, EnabledFlagsFollowTheConditions)
{
  // Expected SKIP AUTO LOG MENU SAVE QSAVE LOAD QLOAD.
  const struct {
    const char* what;
    void (*change)(ButtonConditions&);
    SystemFlag flag;  // set for the case; SystemFlagCount for none
    // One digit per button index, 1 for enabled: "11100101" turns off MENU, SAVE and LOAD but
    // leaves QSAVE and QLOAD on.
    const char* enabled;
  } cases[] = {
      {"everything allowed", [](ButtonConditions&) {}, SystemFlagCount, "11111111"},
      {"another process on top", [](ButtonConditions& c) { c.scenario_on_top = false; }, SystemFlagCount, "00000000"},
      {"another process, skip on", [](ButtonConditions& c) { c.scenario_on_top = false; }, MsgSkipMode, "10000000"},
      {"another process, auto on", [](ButtonConditions& c) { c.scenario_on_top = false; }, MsgAutoMode, "01000000"},
      {"input disabled", [](ButtonConditions&) {}, DisableInput, "00011111"},
      {"skip disabled", [](ButtonConditions&) {}, DisableSkip, "01111111"},
      {"log disabled", [](ButtonConditions&) {}, DisableLog, "11011111"},
      {"backlog empty", [](ButtonConditions& c) { c.backlog_empty = true; }, SystemFlagCount, "11011111"},
      {"backlog open", [](ButtonConditions& c) { c.backlog_open = true; }, SystemFlagCount, "00111111"},
      {"a pop-up blocks", [](ButtonConditions& c) { c.popup_blocks = true; }, SystemFlagCount, "00111111"},
      {"system menu cannot open", [](ButtonConditions& c) { c.can_open_system_menu = false; }, SystemFlagCount,
       "11100101"},
      {"no quick save", [](ButtonConditions& c) { c.quick_save_exists = false; }, SystemFlagCount, "11111110"},
      {"no save point passed", [](ButtonConditions& c) { c.save_point_passed = false; }, SystemFlagCount, "11110011"},
      {"system menu shown", [](ButtonConditions& c) { c.system_menu_shown = true; }, SystemFlagCount, "00000000"},
      {"save menu open", [](ButtonConditions& c) { c.save_load_menu_open = true; }, SystemFlagCount, "00000000"},
  };
  // Each case changes a fresh copy of the met conditions and clears its flag afterwards, so no
  // case builds on the one before it.
  for (const auto& c : cases) {
    ButtonConditions conditions = AllMet();
    c.change(conditions);
    if (c.flag != SystemFlagCount) StoreSystemFlagValue(c.flag, 1);
    std::string got;
    for (int i = 0; i < kButtonCount; ++i) got += IsMessageButtonEnabled(i, conditions) ? '1' : '0';
    EXPECT_EQ(got, c.enabled) << c.what;
    if (c.flag != SystemFlagCount) StoreSystemFlagValue(c.flag, 0);
  }
  // Without the two enabling flags the four save and load buttons go off, while SKIP, AUTO, LOG
  // and MENU stay on.
  StoreSystemFlagValue(SaveEnable, 0);
  StoreSystemFlagValue(LoadEnable, 0);
  std::string got;
  for (int i = 0; i < kButtonCount; ++i) got += IsMessageButtonEnabled(i, AllMet()) ? '1' : '0';
  EXPECT_EQ(got, "11110000");
}

TEST_F(MessageButtonsTest, ButtonsPlayTheAnimationOfTheirStateFromTheFrameSprite)
{
  // The name joins the button's word and its look. A running mode shares the DOWN look, and a
  // disabled button gets DISABLE whatever its state, here even kButtonDown.
  EXPECT_EQ(ButtonAnimationName(kSkipButton, kButtonOver, true), "SKIP_OVER");
  EXPECT_EQ(ButtonAnimationName(kQuickLoadButton, kButtonModeOn, true), "QLOAD_DOWN");
  EXPECT_EQ(ButtonAnimationName(kLogButton, kButtonDown, false), "LOG_DISABLE");

  SpriteFiles files;
  std::string list;
  for (const char* name : {"SKIP_ENABLE", "SKIP_OVER", "LOG_ENABLE", "LOG_DISABLE"})
    list += std::string(list.empty() ? "" : ",") + R"({"name":")" + name + R"(","text":"s100p1"})";
  const std::u16string name = files.Write("frame", R"({"tag":"SPA2","animations":[)" + list + "]}");
  std::unique_ptr<ISprite> frame(ISprite::Create(name.c_str(), 1));
  ASSERT_TRUE(frame);
  // Set before Make, so LOG must come up with its disabled animation straight away, with no
  // separate update.
  StoreSystemFlagValue(DisableLog, 1);
  buttons_.Make(frame.get(), Screen());
  EXPECT_EQ(buttons_.sprite(kLogButton)->animation_name, "LOG_DISABLE");
  EXPECT_EQ(buttons_.sprite(kSkipButton)->animation_name, "SKIP_ENABLE");
  buttons_.SetMessageButtonState(kSkipButton, kButtonOver);
  EXPECT_EQ(buttons_.sprite(kSkipButton)->animation_name, "SKIP_OVER");
  StoreSystemFlagValue(DisableLog, 0);
  // The bar has to be told that a flag changed: LOG is expected to turn to its enabled look after
  // this call.
  buttons_.UpdateMessageButtons();
  EXPECT_EQ(buttons_.sprite(kLogButton)->animation_name, "LOG_ENABLE");
}

// Entering a button changes its state and plays one sound; a second hit test at the same point
// still returns the button but adds no sound.
TEST_F(MessageButtonsTest, HoverPlaysTheCursorSoundButNotOnARunningMode)
{
  EXPECT_EQ(buttons_.HitTestMessageButtons(On(kLogButton), false, false), kLogButton);
  EXPECT_EQ(buttons_.state(kLogButton), kButtonOver);
  EXPECT_EQ(buttons_.HitTestMessageButtons(On(kLogButton), false, false), kLogButton);
  EXPECT_EQ(g_world.sounds, std::vector<std::u16string>{u"se004"});  // once, on entering

  // While auto mode runs, its button shows kButtonModeOn instead of the hover state, and pointing
  // at it is silent.
  StoreSystemFlagValue(MsgAutoMode, 1);
  g_world.sounds.clear();
  buttons_.HitTestMessageButtons(On(kAutoButton), false, false);
  EXPECT_EQ(buttons_.state(kAutoButton), kButtonModeOn);
  EXPECT_TRUE(g_world.sounds.empty());

  g_world.shape = 0;  // a hidden cursor hits nothing unless forced
  EXPECT_EQ(buttons_.HitTestMessageButtons(On(kLogButton), false, false), kNoButton);
  EXPECT_EQ(buttons_.HitTestMessageButtons(On(kLogButton), true, false), kLogButton);
}

// Follows a press through three endings: dragged off and released, released on the same button,
// and refused because the button is disabled.
TEST_F(MessageButtonsTest, APressRunsOnReleaseOverTheSameButtonOnly)
{
  ButtonInput press, hold, release;
  press.left_pressed = press.left_held = true;
  hold.left_held = true;
  bool inside = true;
  EXPECT_FALSE(Frame(On(kSkipButton), press, &inside));
  EXPECT_FALSE(inside);  // the press does not also advance the message
  EXPECT_EQ(buttons_.state(kSkipButton), kButtonDown);
  // The drag frame is consumed although the mouse is over no button, because the press on SKIP is
  // still pending. The release away from it then drops the press without toggling skip and is not
  // consumed.
  EXPECT_TRUE(Frame(POINT{600, 300}, hold));  // dragged off, still held
  EXPECT_EQ(buttons_.state(kSkipButton), kButtonEnable);
  EXPECT_FALSE(Frame(POINT{600, 300}, release));
  EXPECT_EQ(buttons_.pressed(), kNoButton);
  EXPECT_EQ(g_world.toggles_skip, 0);

  Frame(On(kQuickSaveButton), press);
  EXPECT_TRUE(Frame(On(kQuickSaveButton), release));
  EXPECT_EQ(g_world.commands, std::vector<uint32_t>{40400});
  // The button goes back to its plain state after running its command, even though the mouse is
  // still over it.
  EXPECT_EQ(buttons_.state(kQuickSaveButton), kButtonEnable);

  g_world.conditions.quick_save_exists = false;
  // Brings the bar in line with the changed condition, so that the press below meets a disabled
  // QLOAD. That press is still consumed and answers with a different sound.
  buttons_.UpdateMessageButtons();
  g_world.sounds.clear();
  EXPECT_TRUE(Frame(On(kQuickLoadButton), press));  // disabled: refused
  EXPECT_EQ(g_world.sounds, std::vector<std::u16string>{u"se003"});
}

// The tested steps move progress by 0.5 per 0.1 seconds, so a full slide takes 0.2 seconds.
// Buttons can be hit when progress is back at 1, not at 0.5 or 0.75.
TEST_F(MessageButtonsTest, AHiddenBarSlidesInAndOutAndCannotBeClickedHalfWay)
{
  // The second point is level with the buttons but right of the last one, which ends at x 570. It
  // brings the bar back without hovering over a button.
  const POINT away{600, 100}, near{600, 660};
  buttons_.UpdateButtonBar(away, 0.1, true);
  EXPECT_DOUBLE_EQ(buttons_.progress(), 0.5);
  EXPECT_EQ(buttons_.HitTestMessageButtons(On(kLogButton), false, false), kNoButton);
  buttons_.UpdateButtonBar(away, 0.1, true);
  EXPECT_DOUBLE_EQ(buttons_.progress(), 0.0);
  buttons_.UpdateButtonBar(near, 0.15, true);
  EXPECT_DOUBLE_EQ(buttons_.progress(), 0.75);
  EXPECT_EQ(buttons_.HitTestMessageButtons(On(kLogButton), false, false), kNoButton);
  // 0.75 plus 0.05 seconds of travel, worth 0.25, completes the slide, and the same hit test now
  // finds LOG.
  buttons_.UpdateButtonBar(near, 0.05, true);
  EXPECT_EQ(buttons_.HitTestMessageButtons(On(kLogButton), false, false), kLogButton);
  buttons_.UpdateButtonBar(away, 0.1, true);
  buttons_.UpdateButtonBar(away, 0, false);  // without hiding the bar is shown at once
  EXPECT_DOUBLE_EQ(buttons_.progress(), 1.0);
}

// Left from SKIP, index 0, wraps to QLOAD, index 7, at x 545. Right from AUTO goes to its
// neighbour LOG at x 245.
TEST_F(MessageButtonsTest, ArrowKeysWalkTheBarAndWrapAtOnce)
{
  // With automatic movement on, a plain step glides; the wrap below is still expected to put the
  // cursor directly.
  scoped_setting glide(settings::CursorAutoMove, 1);
  ButtonInput left, right;
  left.left_key = right.right_key = true;
  left.page_wait = right.page_wait = true;
  EXPECT_TRUE(Frame(On(kSkipButton), left));
  ASSERT_EQ(g_world.puts.size(), 1u);  // wrapped: put there at once
  EXPECT_EQ(g_world.puts[0].x, On(kQuickLoadButton).x);
  EXPECT_TRUE(g_world.glides.empty());
  Frame(On(kQuickLoadButton), ButtonInput{});  // released
  EXPECT_TRUE(Frame(On(kAutoButton), right));
  ASSERT_EQ(g_world.glides.size(), 1u);  // no wrap: glides
  EXPECT_EQ(g_world.glides[0].x, On(kLogButton).x);
  EXPECT_EQ(g_world.shape, 2);

  g_world.puts.clear();
  // This idle frame lets go of the right key. Otherwise a key still held from the earlier step,
  // rather than the running mode, could be why nothing moves.
  Frame(On(kAutoButton), ButtonInput{});
  StoreSystemFlagValue(MsgAutoMode, 1);  // no navigation while a mode runs
  EXPECT_FALSE(Frame(On(kAutoButton), right));
  EXPECT_TRUE(g_world.puts.empty());
}

// Enter acts on the button under the cursor and Escape moves the cursor off the bar; the idle
// frames in between release the keys.
TEST_F(MessageButtonsTest, EnterAndEscapeOnTheBar)
{
  ButtonInput enter, escape;
  enter.decision = escape.cancel = true;
  enter.page_wait = escape.page_wait = true;
  StoreSystemFlagValue(DisableLog, 1);
  buttons_.UpdateMessageButtons();
  EXPECT_TRUE(Frame(On(kLogButton), enter));
  EXPECT_EQ(g_world.sounds.back(), u"se003");
  EXPECT_TRUE(g_world.puts.empty() && g_world.glides.empty());  // the cursor stays

  Frame(On(kLogButton), ButtonInput{});
  // With automatic movement off, the jump made by Escape arrives through put_cursor, so it shows
  // up in puts.
  scoped_setting glide(settings::CursorAutoMove, 0);
  EXPECT_TRUE(Frame(On(kMenuButton), escape));
  EXPECT_EQ(g_world.sounds.back(), u"se002");
  ASSERT_EQ(g_world.puts.size(), 1u);
  EXPECT_EQ(g_world.puts[0].x, On(kMenuButton).x);
  // The cursor keeps its x of 305 and lands at y 626, 24 pixels above the rectangles' top edge at
  // 650.
  EXPECT_EQ(g_world.puts[0].y, 650 - 24);  // just above the bottom bar

  Frame(On(kMenuButton), ButtonInput{});
  EXPECT_TRUE(Frame(On(kAutoButton), enter));
  EXPECT_EQ(g_world.toggles_auto, 1);
  EXPECT_EQ(g_world.sounds.back(), u"se001");
}

// The buttons as drawn: SKIP and LOG from a frame sprite whose pictures
// are one colour per look, 30 x 20 each, SKIP at the window's point 0 and
// LOG 40 pixels right of it.
class MessageButtonsDrawTest : public D3DFixture {
 protected:
  void SetUp() override
  {
    D3DFixture::SetUp();
    ClearFlags();
    g_world = {};
    g_world.conditions = AllMet();
  }
  // Members are destroyed after TearDown returns, so the bar is remade without a frame here, while
  // the device still exists.
  void TearDown() override
  {
    buttons_.Make(nullptr, ButtonScreen{});
    ClearFlags();
    D3DFixture::TearDown();
  }

  // Builds the frame sprite from one 120 x 20 picture with four bands of 30 pixels, one colour per
  // look. Each button has four cells over those bands, so the colour on screen tells which
  // animation is playing.
  std::unique_ptr<ISprite> Frame()
  {
    const char* looks[] = {"ENABLE", "OVER", "DOWN", "DISABLE"};
    const uint32_t colours[] = {0xFFFF0000u, 0xFF00FF00u, 0xFF0000FFu, 0xFF808080u};
    std::vector<uint32_t> argb(120 * 20);
    for (int y = 0; y < 20; ++y)
      for (int x = 0; x < 120; ++x) argb[y * 120 + x] = colours[x / 30];
    const std::string picture = files_.Picture("looks", 120, 20, argb);
    std::string cells, animations;
    // SKIP uses frames 10 to 13 and LOG 20 to 23. Adding the look's index to first_frame gives the
    // frame, so LOG_DISABLE plays frame 23.
    const struct {
      const char* name;
      int first_frame, x;
    } buttons[] = {{"SKIP", 10, 0}, {"LOG", 20, 40}};
    for (const auto& b : buttons)
      for (int look = 0; look < 4; ++look) {
        const std::string frame = std::to_string(b.first_frame + look);
        // The source starts at 30 times the look, so look 2 reads x 60 to 90, the blue band, while
        // the offset places the button itself.
        cells += std::string(cells.empty() ? "" : ",") + R"({"texture":0,"frame":)" + frame + R"(,"source":[)" +
                 std::to_string(30 * look) + R"(,0,30,20],"offset":[)" + std::to_string(b.x) + ",0]}";
        animations += std::string(animations.empty() ? "" : ",") + R"({"name":")" + b.name + "_" + looks[look] +
                      R"(","text":"p)" + frame + R"("})";
      }
    const std::u16string name =
        files_.Write("buttons", R"({"tag":"SPA4","textures":[{"file":")" + picture + R"("}],"cells":[)" + cells +
                                    R"(],"animations":[)" + animations + "]}");
    std::unique_ptr<ISprite> frame(ISprite::Create(name.c_str(), 1));
    // An ASSERT macro needs a void function, so this one just records the failure, and the caller
    // stops the test on a null result.
    EXPECT_TRUE(frame);
    return frame;
  }
  // SKIP's and LOG's colours on black, under the states the window draws
  // them with.
  std::pair<uint32_t, uint32_t> Looks(double alpha = 1.0)
  {
    dev()->Clear(0, nullptr, D3DCLEAR_TARGET, 0xFF000000, 1.0f, 0);
    dev()->SetRenderState(D3DRS_ALPHABLENDENABLE, TRUE);
    // Texture times vertex colour, the operation by which an alpha in the vertex colour can fade
    // the picture.
    dev()->SetTextureStageState(0, D3DTSS_ALPHAOP, D3DTOP_MODULATE);
    dev()->SetTextureStageState(0, D3DTSS_ALPHAARG1, D3DTA_TEXTURE);
    dev()->SetTextureStageState(0, D3DTSS_ALPHAARG2, D3DTA_DIFFUSE);
    buttons_.Draw(alpha);
    // With the origin at (100, 600), SKIP covers x 100 to 130 and LOG 140 to 170, both y 600 to
    // 620, so these are their centres. The mask drops the alpha byte.
    return {pixel(115, 610) & 0xFFFFFF, pixel(155, 610) & 0xFFFFFF};
  }

  SpriteFiles files_;
  TestEnvironment env_;
  service_slot<ButtonEnvironment> env_slot_{env_};
  MessageButtons buttons_{env_slot_};
};

// Takes SKIP through its looks while LOG stays disabled, then enables LOG and checks that both
// buttons fade.
TEST_F(MessageButtonsDrawTest, EachButtonShowsTheLookOfItsState)
{
  StoreSystemFlagValue(DisableLog, 1);
  std::unique_ptr<ISprite> frame = Frame();
  ASSERT_TRUE(frame);
  ButtonScreen screen;
  screen.width = 1280;
  screen.height = 720;
  screen.y1 = 720;
  screen.split_line = 360;
  screen.origin = POINT{100, 600};
  buttons_.Make(frame.get(), screen);
  using Look = std::pair<uint32_t, uint32_t>;
  EXPECT_EQ(Looks(), Look(0xFF0000, 0x808080));  // SKIP enabled, LOG disabled

  const POINT on_skip{115, 610};
  buttons_.HitTestMessageButtons(on_skip, false, false);
  EXPECT_EQ(Looks(), Look(0x00FF00, 0x808080));  // hovered
  ButtonInput press;
  press.left_pressed = press.left_held = true;
  bool consumed = false, inside = true;
  buttons_.HandleButtonInput(on_skip, press, 1.0 / 60, consumed, inside);
  EXPECT_EQ(Looks(), Look(0x0000FF, 0x808080));  // pressed
  buttons_.HandleButtonInput(POINT{600, 100}, ButtonInput{}, 1.0 / 60, consumed, inside);
  EXPECT_EQ(Looks(), Look(0xFF0000, 0x808080));  // released elsewhere

  // The mouse is off the bar, so the blue DOWN look comes from the flag alone. The hit test after
  // the store is what brings the state up to date before drawing.
  StoreSystemFlagValue(MsgSkipFlag, 1);
  buttons_.HitTestMessageButtons(POINT{600, 100}, false, false);
  EXPECT_EQ(Looks(), Look(0x0000FF, 0x808080));  // held down while skipping
  StoreSystemFlagValue(MsgSkipFlag, 0);
  StoreSystemFlagValue(DisableLog, 0);
  // Both buttons must be back to the red enabled look before the fade is measured, since the
  // checks below read the red channel of each.
  buttons_.UpdateMessageButtons();
  buttons_.HitTestMessageButtons(POINT{600, 100}, false, false);
  // Full red at half alpha over black gives about 127; the tolerance of 2 absorbs rounding.
  const Look half = Looks(0.5);
  EXPECT_NEAR(int(half.first >> 16), 127, 2);  // the bar fades with the window
  EXPECT_NEAR(int(half.second >> 16), 127, 2);
}

}  // namespace
