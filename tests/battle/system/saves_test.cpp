// The automatic save the battle and the menus ask for, and the title of the
// save made on the way out of a battle.
#include <gtest/gtest.h>

#include "battle/kit/battle_fixture.h"
#include "battle/system/battle_saves.h"
#include "game_data/autosave_mark.h"
#include "script/scene/save_points.h"
#include "script/system_flags.h"
#include "system_menus/save/save_game.h"

namespace tobiro::battle {
namespace {

using namespace battle_kit;

// Puts the battle's autosave handler in place for each test and the former one back afterwards, so
// that other suites in the same process meet the handler they had.
class SavesTest : public BattleFixture {
 protected:
  void SetUp() override
  {
    BattleFixture::SetUp();
    previous_ = &autosave_requests().install(battle_autosave_requests());
  }
  void TearDown() override
  {
    autosave_requests().install(*previous_);
    BattleFixture::TearDown();
  }
  autosave_requests_t* previous_ = nullptr;
};

TEST_F(SavesTest, ASaveRunsWhenAskedNowInABattleThatMaySaveOrInAGameInProgress)
{
  struct save_case {
    const char* what;
    bool battle, disabled, in_progress, now, finish;
    std::uint8_t mark_before, mark_after;
    bool saved, settled;
  };
  // A request for later only sets the mark to 1. A request for now clears it when the save is made
  // and leaves it at 1 when refused, so the save stays owed. In a battle only the disabled switch
  // decides; the game-in-progress flag counts outside one. The save is settled only when it was
  // made and finish was asked.
  const save_case cases[] = {
      {"later, in a battle", true, false, true, false, true, 0, 1, false, false},
      {"later, outside a battle", false, false, true, false, true, 0, 1, false, false},
      {"now, outside a battle, no game in progress", false, false, false, true, true, 1, 1, false, false},
      {"now, outside a battle, a game in progress", false, false, true, true, true, 1, 0, true, true},
      {"now, saving disabled", true, true, true, true, true, 1, 1, false, false},
      {"now, in a battle", true, false, false, true, false, 1, 0, true, false},
      {"now and finishing, in a battle", true, false, false, true, true, 1, 0, true, true},
  };
  const bool switch_before = GetSystemFlag(SaveEnable);
  for (const save_case& c : cases) {
    SetSystemFlag(SaveEnable, c.in_progress ? 1 : 0);
    if (c.battle) open_battle().lifecycle.set_save_disabled(c.disabled);
    // The record and the save points are global, so a body left by the case before would pass for
    // a save made here.
    NormalSaveRecord() = SaveRecord{};
    SavePoints() = SavePointState{};
    autosave_pending = c.mark_before;
    autosave_requests()->request(c.now, c.finish);
    EXPECT_EQ(autosave_pending, c.mark_after) << c.what;
    EXPECT_EQ(!NormalSaveRecord().body.empty(), c.saved) << c.what;
    EXPECT_EQ(SavePoints().snapshot_requested, c.settled ? 1 : 0) << c.what;
    // Ends the battle so that a later case without one does not find it still running.
    battle_release();
  }
  SetSystemFlag(SaveEnable, switch_before ? 1 : 0);
  SavePoints() = SavePointState{};
}

TEST_F(SavesTest, TheFloorLabelShowsTheFloorNameLiterally)
{
  // The name holds a percent sign and a $1, which a format string or a regex replacement would
  // alter.
  data::set_integer_value(6, 0x00010003);
  data::set_integer_value(7, floor_numbered);
  EXPECT_EQ(floor_save_label(), u"Saved on 100% $1 Hall");
  // For floor 99 the label falls back to a text without a floor name.
  data::set_integer_value(7, 99);
  EXPECT_EQ(floor_save_label(), u"In the depths");
}

}  // namespace
}  // namespace tobiro::battle
