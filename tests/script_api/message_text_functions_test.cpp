/*
 * Checks the text settings that scripts read and write: base sizes derived from the screen, bounds
 * on columns and draw position, the enter cursor's switches and message lengths. Scripts run in a
 * Lua state, while the results are read back through Lua or straight from the shared settings.
 */
#include <gtest/gtest.h>

#include <memory>

#include "script/lua_test_state.h"
#include "script/message/message_geometry.h"
#include "script/message/mode_indicator.h"
#include "script/script_variables.h"
#include "support/script_api_install.h"
#include "shell/main_window.h"

namespace {

// Settings, variables and screen size are global; the sizes expected at the start of the first
// test hold only at 1280 by 720.
class MessageTextFunctionsTest : public testing::Test {
 protected:
  static void SetUpTestSuite() { install_script_api(); }
  void TearDown() override
  {
    GetMessageTextSettings() = {};
    GetEnterCursorSwitches() = {};
    ScriptVariables().clear();
    main_window::screen_width = 1280;
    main_window::screen_height = 720;
  }
  std::string Run(const std::string& code) { return lua_.Run(code); }

  LuaTestState lua_;
};

TEST_F(MessageTextFunctionsTest, BaseSizesFollowTheScreen)
{
  EXPECT_EQ(Run("return _GetTextFontSizeBase(), _GetTextHeightBase()"), "27,39");
  main_window::screen_width = 1920;
  main_window::screen_height = 1080;
  // The screen is 1.5 times larger: 40.5 and 58.5 are both cut down, to 40 and 58.
  EXPECT_EQ(Run("return _GetTextFontSizeBase(), _GetTextHeightBase()"), "40,58");
}

TEST_F(MessageTextFunctionsTest, SettingsKeepTheirBounds)
{
  // Zero and negative columns fall back to 28, while fractions are cut, so 1.9 gives 1.
  const struct {
    const char* code;
    const char* expected;
  } cases[] = {
      {"_SetTextColumn(0) return _GetTextColumn()", "28"},
      {"_SetTextColumn(-5) return _GetTextColumn()", "28"},
      {"_SetTextColumn(1) return _GetTextColumn()", "1"},
      {"_SetTextColumn(1.9) return _GetTextColumn()", "1"},
  };
  for (const auto& c : cases) EXPECT_EQ(Run(c.code), c.expected) << c.code;

  // -10000 is the lowest position kept; one below it is stored as the unset mark.
  Run("_SetTextDrawPoint(-10000, -10001) _SetTextDrawTime(0.25)");
  EXPECT_EQ(GetMessageTextSettings().draw_x, -10000);
  EXPECT_EQ(GetMessageTextSettings().draw_y, kTextDrawPointUnset);
  EXPECT_EQ(GetMessageTextSettings().draw_time, 0.25);

  Run("_SetEnterCursor(false, true, true)");
  EXPECT_FALSE(GetEnterCursorSwitches().shown);
  EXPECT_TRUE(GetEnterCursorSwitches().follow_text);
  EXPECT_TRUE(GetEnterCursorSwitches().removed);
}

TEST_F(MessageTextFunctionsTest, MessageLengthsAfterGlobalWords)
{
  Run("SetVar('Result', 12345)");
  // Both sides of the slash hold two characters of three UTF-8 bytes each, so 2 means that only
  // one side counts, and in characters rather than bytes.
  EXPECT_EQ(Run("return _GetMsgLength('{\xE6\xBC\xA2\xE5\xAD\x97/\xE3\x81\x8B\xE3\x82\x93}', true)"), "2");
  // The # is replaced by the five digits of Result, giving 1 + 5 + 1 = 7. The colour tag adds no
  // length, which leaves 2.
  EXPECT_EQ(Run("return _GetMsgLength('a#b', true), _GetMsgLength('a[ff0000]b', false)"), "7,2");
}

}  // namespace
