// The small device tests under the binding tests and the console: button
// edges, pad buttons, held binding codes, typed words and the next double.
#include <gtest/gtest.h>

#include <cfloat>
#include <cmath>
#include <limits>

#include "backends/input/di_application.h"
#include "game_data/keys/key_input.h"
#include "platform/input/virtual_keys.h"
#include "platform/window_messages.h"
#include "shell/window_proc.h"

using namespace tobiro::battle;

namespace {

// SetUp points the global g_input at this fixture's own DIApplication, so the free functions under
// test read the arrays each test fills by hand. TearDown clears the pointer before input_ is
// destroyed and empties the typed buffer, whose letters would otherwise reach the next test.
class KeyPrimitives : public ::testing::Test {
 protected:
  void SetUp() override { g_input = &input_; }
  void TearDown() override
  {
    g_input = nullptr;
    clear_typed_characters();
  }
  void type(const char* text)
  {
    // Each character passes through the window procedure as its own WM_CHAR. The cast to unsigned
    // char keeps bytes above 127 from being sign-extended into WPARAM.
    for (const char* c = text; *c; ++c) MainWindowProc(WM_CHAR, WPARAM(static_cast<unsigned char>(*c)), 0);
  }

  DIApplication input_;
};

TEST_F(KeyPrimitives, KeyReleaseNeedsACodeOfTheKeyTable)
{
  input_.previous_keys[vk::SPACE] = 0x80;
  EXPECT_TRUE(code_released(kKeyboardDevice, vk::SPACE));
  EXPECT_FALSE(code_released(kKeyboardDevice, 256));
  // Cut down to one byte, this code would name the same key as the first check, so it must be
  // refused and not wrapped.
  EXPECT_FALSE(code_released(kKeyboardDevice, 256 + vk::SPACE));
}

TEST_F(KeyPrimitives, MouseButtonsGoDownAndUpOnlyAcrossTwoPolls)
{
  struct row {
    bool before, now, pressed, released;
  };
  // The four rows are every pairing of before and now; only a change between the two polls gives
  // an edge.
  for (const row r : {row{false, true, true, false}, row{true, false, false, true}, row{true, true, false, false},
                      row{false, false, false, false}}) {
    for (int button = 0; button < 5; ++button) {
      input_.previous_mouse.buttons[button] = r.before ? 0x80 : 0;
      input_.mouse.buttons[button] = r.now ? 0x80 : 0;
      EXPECT_EQ(button_pressed(button), r.pressed) << button;
      EXPECT_EQ(button_released(button), r.released) << button;
    }
  }
  // Entry 5 is marked down in the earlier poll, so a range check that let 5 through would report a
  // release.
  input_.previous_mouse.buttons[5] = 0x80;
  EXPECT_FALSE(button_released(5));
  EXPECT_FALSE(button_released(-1));
}

TEST_F(KeyPrimitives, PadButtonsAreEntriesOneBelowTheirNumber)
{
  input_.pad.js.rgbButtons[0] = 0x80;
  input_.pad.js.rgbButtons[127] = 0x80;
  EXPECT_TRUE(pad_held(0));
  EXPECT_TRUE(pad_held(127));
  EXPECT_FALSE(pad_held(128));
  EXPECT_FALSE(pad_held(-1));

  EXPECT_TRUE(binding_held(kPadDevice, 1));
  // Read unsigned, 0x80 would be button 128, hence entry 127, which is held here.
  EXPECT_FALSE(binding_held(kPadDevice, 0x80));  // -128 as a button number
  EXPECT_FALSE(binding_held(kPadDevice, 2));
  EXPECT_FALSE(binding_held(kPadDevice, 0));
}

TEST_F(KeyPrimitives, AHeldModifierAnswersForItsOtherHand)
{
  input_.keys[vk::RSHIFT] = 0x80;
  EXPECT_TRUE(binding_held(kKeyboardDevice, vk::LSHIFT));
  EXPECT_TRUE(binding_held(kKeyboardDevice, 0xFF00u | vk::LSHIFT));  // only the low byte counts
  EXPECT_FALSE(binding_held(kKeyboardDevice, vk::LCONTROL));
  EXPECT_FALSE(binding_held(3, vk::LSHIFT));
  input_.keys[0] = 0x80;
  EXPECT_FALSE(binding_held(kKeyboardDevice, 0));
}

TEST_F(KeyPrimitives, TypedWordsMatchTheEndOfTheBufferWithoutCase)
{
  type("xdebug");
  // A failed match leaves the buffer alone, while a match or a null word empties it.
  EXPECT_FALSE(typed_word_matches("xxdebug"));  // longer than the buffer
  EXPECT_EQ(typed_characters(), "xdebug");
  EXPECT_FALSE(typed_word_matches("debu"));
  EXPECT_TRUE(typed_word_matches("DeBuG"));
  EXPECT_TRUE(typed_characters().empty());

  type("abc");
  EXPECT_FALSE(typed_word_matches(nullptr));
  EXPECT_TRUE(typed_characters().empty());
}

TEST(NextUp, StepsToTheNextDoubleAbove)
{
  constexpr double inf = std::numeric_limits<double>::infinity();
  const double tiny = std::numeric_limits<double>::denorm_min();
  EXPECT_EQ(next_up(0.0), tiny);
  EXPECT_EQ(next_up(-0.0), tiny);
  EXPECT_EQ(next_up(DBL_MAX), inf);
  EXPECT_EQ(next_up(inf), inf);
  EXPECT_EQ(next_up(-inf), -DBL_MAX);
  EXPECT_EQ(next_up(-tiny), -0.0);
  EXPECT_EQ(next_up(1.0), 1.0 + DBL_EPSILON);
  EXPECT_TRUE(std::isnan(next_up(std::nan(""))));
}

}  // namespace
