// The message commands as scripts call them, without a device: what they
// leave in the current window and the choice menu's request.
#include <gtest/gtest.h>

#include "script/lua_test_state.h"
#include "script/message/message_layer_set.h"
#include "script/scene/choice_menu_request.h"
#include "script/system_flags.h"
#include "support/script_api_install.h"

namespace {

// The window slots, the menu request and MsgUpper outlive the Lua state, so TearDown puts them
// back for the next test.
class MessagePageFunctionsTest : public testing::Test {
 protected:
  static void SetUpTestSuite() { install_script_api(); }
  void TearDown() override
  {
    for (int i = 0; i < kMessageWindowCount; ++i) ResetMessageWindowSlot(MessageWindowSlot(i));
    GetChoiceMenuRequest() = {};
    StoreSystemFlagValue(MsgUpper, 0);
  }
  std::string Run(const std::string& code) { return lua_.Run(code); }

  LuaTestState lua_;
};

TEST_F(MessagePageFunctionsTest, AScaledFontChangesTheTextHeight)
{
  EXPECT_EQ(Run("return _GetTextFontSize(), _GetTextHeight()"), "27,39");
  Run("_font(1.5, -1, false, false, false, '', 255, 0, 0)");
  // 27 times 1.5 is 40.5, cut to 40. The height keeps the 12 pixels that 39 has over 27, giving
  // 52.
  EXPECT_EQ(Run("return _GetTextFontSize(), _GetTextHeight()"), "40,52");
  EXPECT_EQ(CurrentMessageLayerSet().text_colour, 0xFFFF0000u);
  // Scaling with weight -1 and an empty face name still counts as the default font; the explicit
  // weight and face below end that.
  EXPECT_TRUE(CurrentMessageLayerSet().font_follows_default);
  Run("_font(1, 700, true, false, false, 'Serif', 1, 2, 259)");
  const MessageLayerSet& slot = CurrentMessageLayerSet();
  EXPECT_FALSE(slot.font_follows_default);
  EXPECT_EQ(slot.font_desc.font.lfWeight, 700);
  EXPECT_EQ(slot.font_desc.font.lfItalic, 1);
  EXPECT_EQ(face_name_of(slot.font_desc.font), u"Serif");
  // Each colour part keeps its low byte, so 259 becomes 3, and the alpha is always full.
  EXPECT_EQ(slot.text_colour, 0xFF010203u);
}

TEST_F(MessagePageFunctionsTest, TextQueuesLinesOfTheCurrentWindow)
{
  EXPECT_EQ(Run("return _text('one'), _text('')"), "true,true");
  // This flag turns the text from window slot 0 to slot 1. The empty text before it still queued a
  // line of its own.
  StoreSystemFlagValue(MsgUpper, 1);
  Run("_text('upper')");
  EXPECT_EQ(MessageWindowSlot(0).pending_lines, (std::vector<std::u16string>{u"one", u""}));
  EXPECT_EQ(MessageWindowSlot(1).pending_lines, (std::vector<std::u16string>{u"upper"}));
}

TEST_F(MessagePageFunctionsTest, TheChoiceMenuTakesItsPositionAndColour)
{
  Run("_SetMenuPos(0.25, 0.75) _SetMenuColor(255, 300, 0, 0)");
  EXPECT_EQ(GetChoiceMenuRequest().x, 0.25f);
  EXPECT_EQ(GetChoiceMenuRequest().y, 0.75f);
  // 300 is 0x12C, of which the low byte 0x2C stays.
  EXPECT_EQ(GetChoiceMenuRequest().colour, 0xFF2C0000u);
}

}  // namespace
