// The picture commands as scripts call them: the background colour, the
// current layer they leave behind, priorities, clearing and the curtain.
#include <gtest/gtest.h>

#include "script/lua_test_state.h"
#include "script/message/mode_indicator_sprite.h"
#include "script/scene/save_points.h"
#include "script/scene/scene_objects.h"
#include "script/scene/scene_state.h"
#include "script/scene/stand_touches.h"
#include "script/system_flags.h"
#include "support/script_api_install.h"
#include "shell/main_window.h"

namespace {

// Scene objects, scene state, save points and flags are shared by the whole process, so leftovers
// would change which entry a name finds.
class PictureFunctionsTest : public testing::Test {
 protected:
  static void SetUpTestSuite() { install_script_api(); }
  void SetUp() override
  {
    SceneState() = {};
    SavePoints() = {};
    main_window::game_area = {};
  }
  void TearDown() override
  {
    ClearSceneObjects(nullptr);
    SceneState() = {};
    SavePoints() = {};
    main_window::game_area = {};
    for (SystemFlag flag : {MsgSkipFlag, MsgSkipMode, MsgSkipLowCancel, DisableSavePoint})
      StoreSystemFlagValue(flag, 0);
  }
  // Entries without objects: names are all these commands look at.
  static void AddEntries(std::initializer_list<const char16_t*> names)
  {
    // Priorities count up from 10 in list order, so the first name given has 10 and the next 11.
    int32_t priority = 10;
    for (const char16_t* name : names) {
      SceneObjectEntry entry;
      entry.name = name;
      entry.priority = priority++;
      SceneObjects().push_back(entry);
    }
  }
  std::string Run(const std::string& code) { return lua_.Run(code); }
  LuaTestState lua_;
};

TEST_F(PictureFunctionsTest, TheBackgroundColourTakesTheLowByteOfEachPart)
{
  EXPECT_EQ(Run("_setbgcolor(256, 0, -1)"), "");
  // 256 has the low byte 0 and -1 has 0xFF, giving red 0 and blue 255 under a full alpha.
  EXPECT_EQ(SceneState().background_color, 0xFF0000FFu);
  EXPECT_EQ(Run("_setbgcolor(18, 52, 86.9)"), "");
  EXPECT_EQ(SceneState().background_color, 0xFF123456u);
}

TEST_F(PictureFunctionsTest, PriorityThumbnailRenameAndClearFindTheirEntries)
{
  AddEntries({u"CHARA1", u"BG", u"MSG"});
  Run("_priority('ch', -1)");
  // 'ch' finds CHARA1 by its beginning, ignoring case. Priority -1 leaves the entry's value alone,
  // yet the call still sets the current layer, to the name as written.
  EXPECT_EQ(SceneObjects().front().priority, 10);
  EXPECT_EQ(SceneState().current_layer, u"ch");
  Run("_priority('', 50)");
  EXPECT_EQ(SceneObjects().front().priority, 50);
  EXPECT_EQ(SceneState().current_layer, u"");
  // A name that matches no entry leaves the current layer as it was.
  Run("_priority('none', 5)");
  EXPECT_EQ(SceneState().current_layer, u"");

  Run("_block_thumbnail('ch', false)");
  // The stored flag is the reverse of the argument: false blocks the thumbnail and true allows it.
  EXPECT_EQ(SceneObjects().front().no_thumbnail, 1);
  // Unlike _priority, this command leaves the entry's full name as the current layer, not the
  // shortened one it was given.
  EXPECT_EQ(SceneState().current_layer, u"CHARA1");
  Run("_block_thumbnail('', true)");
  EXPECT_EQ(SceneObjects().front().no_thumbnail, 0);

  Run("_rename('ch', 'hero')");
  EXPECT_EQ(SceneObjects().front().name, u"hero");
  EXPECT_EQ(SceneState().current_layer, u"hero");

  SceneState().background_color = 0xFF123456;
  // Clearing one entry keeps the background colour; the empty name below removes every entry and
  // returns the colour to opaque black.
  Run("_clear('bg')");
  EXPECT_EQ(SceneObjects().size(), 2u);
  EXPECT_EQ(SceneState().background_color, 0xFF123456u);
  EXPECT_EQ(SavePoints().snapshot_requested, 1);
  Run("_clear('')");
  EXPECT_TRUE(SceneObjects().empty());
  EXPECT_EQ(SceneState().background_color, 0xFF000000u);
}

TEST_F(PictureFunctionsTest, ATransitionArmsTheEntryTheCurrentLayerBegins)
{
  AddEntries({u"BG", u"CHARA1"});
  // A shortened lower-case layer name is enough to pick CHARA1; BG comes first in the list but
  // must stay untouched.
  SceneState().current_layer = u"cha";
  EXPECT_EQ(Run("_trans('', '', 0.25)"), "");
  EXPECT_EQ(FindEntryByName(u"CHARA1")->rule_value, 0.25f);
  EXPECT_EQ(FindEntryByName(u"BG")->rule_value, 0.0f);
}

TEST_F(PictureFunctionsTest, TheCurtainMovesOnlyWithMarginsButAlwaysStopsTheSkip)
{
  struct Case {
    RECT rect;
    int32_t low_cancel;
    double progress;
    int32_t closing;
    int32_t skip_after;
  };
  // The full 1280 by 720 area has no margins, so progress stays 0. The third case leaves 160
  // pixels on each side, and closing sets the progress to 0.5. The skip flags survive only where
  // MsgSkipLowCancel is 1.
  const Case cases[] = {
      {{0, 0, 1280, 720}, 0, 0, 0, 0},
      {{0, 0, 1280, 720}, 1, 0, 0, 1},
      {{160, 0, 1120, 720}, 0, 0.5, 1, 0},
  };
  for (const Case& c : cases) {
    main_window::game_area.rect = c.rect;
    SceneState() = {};
    StoreSystemFlagValue(MsgSkipLowCancel, c.low_cancel);
    // Both flags and the indicator are raised again for each case, because the call before may
    // have cleared them.
    StoreSystemFlagValue(MsgSkipFlag, 1);
    StoreSystemFlagValue(MsgSkipMode, 1);
    ShowModeIndicator(true);
    Run(c.closing ? "_curtain(true, -1)" : "_curtain(false, -1)");
    EXPECT_EQ(SceneState().curtain_progress, c.progress);
    EXPECT_EQ(SceneState().curtain_closing, c.closing);
    EXPECT_FALSE(ModeIndicatorShown());
    EXPECT_EQ(SystemFlagValue(MsgSkipFlag), c.skip_after);
    EXPECT_EQ(SystemFlagValue(MsgSkipMode), c.skip_after);
  }
}

TEST_F(PictureFunctionsTest, TouchAreasAndIdleCallsJoinTheCurrentLayer)
{
  SceneState().current_layer = u"s_aria";
  // The empty name and nil both stand for the current layer, so the two calls land in one entry.
  Run("_stand_touch('', 'on_touch', 0.5, -0.25, 100, 200) _stand_free(nil, 'on_idle', 3)");
  const StandTouchEntry* entry = FindStandTouchEntry(u"s_aria");
  // Stops before the null pointer would be read; the size checks below likewise guard the element
  // access.
  ASSERT_NE(entry, nullptr);
  ASSERT_EQ(entry->areas.size(), 1u);
  EXPECT_EQ(entry->areas[0].function, "on_touch");
  // Positions are fractions of the screen: 0.5 of 1280 is 640 and -0.25 of 720 is -180.
  EXPECT_FLOAT_EQ(entry->areas[0].x, 640);
  EXPECT_FLOAT_EQ(entry->areas[0].y, -180);
  ASSERT_EQ(entry->idle_calls.size(), 1u);
  EXPECT_EQ(entry->idle_calls[0].function, "on_idle");
  EXPECT_EQ(entry->idle_calls[0].period, 3);
  // TearDown does not empty this list, so the test does; entry is invalid from here on.
  StandTouches().clear();
}

TEST_F(PictureFunctionsTest, UnnamedSpritesAreNumberedAndBecomeCurrent)
{
  // The file does not exist, but the name is still assigned and made current. Each unnamed call
  // takes the next four-digit number, which keeps such sprites apart.
  Run("_sprite('nofile', '', 0.5, 0.5, '', false)");
  EXPECT_EQ(SceneState().current_layer, u"sp0000");
  Run("_sprite('nofile', '', 0.5, 0.5, '', false)");
  EXPECT_EQ(SceneState().current_layer, u"sp0001");
  Run("_sprite('nofile', 'named', 0.5, 0.5, '', false)");
  EXPECT_EQ(SceneState().current_layer, u"named");
}

}  // namespace
