/*
 * Checks the operation guide's layout and fades, and the help page that closes on a key press.
 * Guides stand in a shared list, oldest first; showing a second one sends the first into its
 * fade-out, so two can be there at once. advance takes a point in time, not a step: the first call
 * after a change of direction sets the start, later ones move the alpha, and true means the guide
 * is finished. Both fixtures point g_input at an input object of their own and must restore the
 * old pointer, since that object dies with the test.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <memory>
#include <string>
#include <vector>

#include "backends/input/di_application.h"
#include "battle/hud/click_wait.h"
#include "battle/hud/guide_script_functions.h"
#include "battle/hud/manual_draw.h"
#include "battle/kit/hud_kit.h"
#include "foundation/utf_text.h"
#include "platform/input/virtual_keys.h"
#include "runtime/ui_sound.h"
#include "script/lua_test_state.h"
#include "support/script_api_install.h"
#include "script/scene/operation_guides.h"

namespace {

using tobiro::Interface::manual_draw_t;

// The operation guide list empty before and after each test, and an input
// object whose keys and buttons a test presses.
class OperationGuide : public ::testing::Test {
 protected:
  void SetUp() override
  {
    operation_guide_list().clear();
    saved_input_ = g_input;
    g_input = &input_;
  }
  void TearDown() override
  {
    operation_guide_list().clear();
    g_input = saved_input_;
  }
  // at and the cast to a reference both throw, so a missing guide or one of another type fails the
  // test instead of reading bad memory.
  static manual_draw_t& guide(std::size_t i = 0) { return dynamic_cast<manual_draw_t&>(*operation_guide_list().at(i)); }

  DIApplication input_;
  DIApplication* saved_input_ = nullptr;
};

TEST_F(OperationGuide, TheScriptShowsTheGuideAtOnceAt55Percent)
{
  ProvideOperationGuideScriptFunctions();
  install_script_api();
  LuaTestState lua;
  EXPECT_EQ(lua.Run("return BTL_IsOperationGuide()"), "false");
  // In Lua 0/0 is not a number, which asks for the default height. A real number is the share of
  // the free height to leave above, so 0 puts the guide at the top.
  EXPECT_EQ(lua.Run("return _BTL_SetOperationGuide(true, 0/0, 0)"), "");
  EXPECT_EQ(lua.Run("return BTL_IsOperationGuide()"), "true");
  ASSERT_EQ(operation_guide_list().size(), 1u);
  const manual_draw_t& g = guide();
  EXPECT_EQ(g.alpha, 1.0);
  EXPECT_FALSE(g.fading);
  EXPECT_EQ(g.width, 1136.0f);
  EXPECT_EQ(g.height, 600.0f);
  EXPECT_EQ(g.left, 72.0f);
  EXPECT_EQ(g.top, 66.0f);  // 55 % of the 120 free units
  // The top byte, 0xB3, is 179 of 255, or about 70 % cover.
  EXPECT_EQ(g.vertices.front().colour, 0xB300000Eu);
  EXPECT_EQ(g.grid_points[1].size(), 28u);

  // The 0.5 is the place and the last argument the fade, so this hides with a fade of 0. The guide
  // counts as hidden at once but stays in the list until the next tick.
  EXPECT_EQ(lua.Run("return _BTL_SetOperationGuide(false, 0.5, 0)"), "");
  EXPECT_EQ(lua.Run("return BTL_IsOperationGuide()"), "false") << "a guide fading out is not shown";
  tick_operation_guides();
  EXPECT_TRUE(operation_guide_list().empty());
}

// A fade of 1/60 s or less is instant; a longer one runs at 1 / fade per
// second, five times faster while the skip key is held.
TEST_F(OperationGuide, FadesRunAtTheirRate)
{
  struct row {
    double fade;
    bool skip;
    double seconds;
    double alpha;
  };
  const row rows[] = {
      {1.0 / 60.0, false, 0.0, 1.0},
      {0.5, false, 0.25, 0.5},
      {0.5, true, 0.05, 0.5},
      {2.0, false, 3.0, 1.0},
  };
  for (const row& r : rows) {
    // Without this the earlier guide would still be at index 0, and guide() would return it
    // instead of the new one.
    operation_guide_list().clear();
    input_.keys[vk::LCONTROL] = r.skip ? 0x80 : 0;
    tobiro::Interface::set_operation_guide(true, NAN, r.fade);
    manual_draw_t& g = guide();
    g.advance(100.0);
    // 0.25 s at a rate of 1 / 0.5 gives 0.5; with the skip key 0.05 s counts five times and gives
    // 0.5 too. 3 s at a rate of 1 / 2 would be 1.5 and stops at 1.
    g.advance(100.0 + r.seconds);
    EXPECT_NEAR(g.alpha, r.alpha, 1e-6) << r.fade << (r.skip ? " skipped" : "");
    EXPECT_EQ(g.fading, r.alpha < 1.0) << r.fade;
  }
}

// Hiding during a fade-in fades out from the alpha reached; showing again
// cross-fades with a new guide.
TEST_F(OperationGuide, HidingFadesFromTheAlphaReached)
{
  tobiro::Interface::set_operation_guide(true, NAN, 1.0);
  guide().advance(10.0);
  guide().advance(10.3);
  tobiro::Interface::set_operation_guide(true, 0.0f, 1.0);
  ASSERT_EQ(operation_guide_list().size(), 2u);
  manual_draw_t& old = guide(0);
  EXPECT_FALSE(old.showing);
  // The fade-in had reached 0.3. Hiding starts the clock anew, so this call takes nothing off, and
  // the 0.1 s after it leaves 0.2.
  old.advance(11.0);
  EXPECT_FALSE(old.advance(11.1));
  EXPECT_NEAR(old.alpha, 0.2, 1e-6);
  EXPECT_TRUE(old.advance(12.0));
  EXPECT_EQ(guide(1).top, 0.0f);
  tobiro::Interface::set_operation_guide_now();
  // Hiding without a fade sets the alpha to 0 directly, and the next advance reports the guide as
  // finished.
  EXPECT_EQ(guide(1).alpha, 0.0);
  EXPECT_TRUE(guide(1).advance(20.0));
}

class HelpPage : public battle_kit::HudFixture {
 protected:
  void SetUp() override
  {
    saved_input_ = g_input;
    g_input = &input_;
    previous_player_ = tobiro::ui_sound::player();
    // The recorder captures this fixture, so the previous player must be back before the fixture
    // is destroyed.
    tobiro::ui_sound::player() = [this](const char16_t* name) { sounds.push_back(u16_to_utf8(name)); };
  }
  void TearDown() override
  {
    tobiro::ui_sound::player() = previous_player_;
    g_input = saved_input_;
  }
  // One input pass with whatever the test pressed, released afterwards.
  void press()
  {
    tobiro::inputter::state_t state;
    state.accept = true;
    core->inputters.input_pass(state);
    // Assigning a new object clears keys, buttons and pad in one step, while g_input keeps
    // pointing at the same member.
    input_ = DIApplication();
  }

  DIApplication input_;
  DIApplication* saved_input_ = nullptr;
  std::function<void(const char16_t*)> previous_player_;
  std::vector<std::string> sounds;
};

TEST_F(HelpPage, ClosesOnADecideOrCancelPress)
{
  struct row {
    const char* what;
    void (*press)(DIApplication&);
    const char* sound;
  };
  // The lambdas capture nothing and so convert to plain function pointers. Decide keys give
  // "se001", cancel keys "se002".
  const row rows[] = {
      {"Enter", [](DIApplication& in) { in.keys[0x0D] = 0x80; }, "se001"},
      {"left button", [](DIApplication& in) { in.mouse.buttons[0] = 0x80; }, "se001"},
      {"F2", [](DIApplication& in) { in.keys[0x71] = 0x80; }, "se001"},
      {"pad 3", [](DIApplication& in) { in.pad.js.rgbButtons[3] = 0x80; }, "se001"},
      {"Escape", [](DIApplication& in) { in.keys[0x1B] = 0x80; }, "se002"},
      {"right button", [](DIApplication& in) { in.mouse.buttons[1] = 0x80; }, "se002"},
  };
  for (const row& r : rows) {
    sounds.clear();
    int closed = 0;
    const auto page = cockpit.open_manual([&] { ++closed; });
    ASSERT_FALSE(page.expired());
    // An idle pass comes first: the page has to survive it, so that the closing below is due to
    // the key alone.
    press();
    EXPECT_FALSE(page.expired()) << r.what << " before";
    r.press(input_);
    press();
    // A closed page is parked in the graveyard, so the weak pointer expires only once that is
    // emptied.
    core->graveyard.clear();
    EXPECT_TRUE(page.expired()) << r.what;
    EXPECT_EQ(closed, 1) << r.what;
    EXPECT_EQ(sounds, (std::vector<std::string>{r.sound})) << r.what;
  }
}

TEST_F(HelpPage, APadPressWhileATriggerIsHeldDoesNotClose)
{
  int closed = 0;
  const auto page = cockpit.open_manual([&] { ++closed; });
  input_.xinput = std::make_unique<DIApplication::xinput_block>();
  // The trigger counts as held through this bit, so the button pressed in the same pass must be
  // ignored.
  input_.xinput->flags = 1u << 16;
  input_.pad.js.rgbButtons[0] = 0x80;
  press();
  EXPECT_FALSE(page.expired());
  // Its time never runs out, and its owner's release calls nothing.
  for (int i = 0; i < 90; ++i) frame();
  EXPECT_FALSE(page.expired());
  tobiro::suicider::release(core->owned);
  EXPECT_TRUE(page.expired());
  EXPECT_EQ(closed, 0);
}

}  // namespace
