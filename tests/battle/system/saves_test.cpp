// The automatic save the battle and the menus ask for, and the title of the
// save made on the way out of a battle.
#include <gtest/gtest.h>

#include "battle/kit/battle_fixture.h"
#include "battle/system/battle_saves.h"
#include "game_data/autosave_mark.h"
#include "system_menus/save/save_game.h"

namespace tobiro::battle {
namespace {

using namespace battle_kit;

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

TEST_F(SavesTest, ASaveRunsOnlyWhenAskedNowInABattleThatMaySave)
{
  struct save_case {
    const char* what;
    bool battle, disabled, now;
    std::uint8_t mark_before, mark_after;
    bool saved;
  };
  const save_case cases[] = {
      {"later, in a battle", true, false, false, 0, 1, false},
      {"later, outside a battle", false, false, false, 0, 1, false},
      {"now, outside a battle: left pending", false, false, true, 0, 1, false},
      {"now, saving disabled", true, true, true, 1, 1, false},
      {"now, in a battle", true, false, true, 1, 0, true},
  };
  for (const save_case& c : cases) {
    if (c.battle) open_battle().save_disabled = c.disabled;
    NormalSaveRecord() = SaveRecord{};
    autosave_pending = c.mark_before;
    autosave_requests()->request(c.now, false);
    EXPECT_EQ(autosave_pending, c.mark_after) << c.what;
    EXPECT_EQ(!NormalSaveRecord().body.empty(), c.saved) << c.what;
    battle_release();
  }
}

TEST_F(SavesTest, TheFloorLabelShowsTheFloorNameLiterally)
{
  data::set_integer_value(6, 0x00010003);
  data::set_integer_value(7, floor_numbered);
  EXPECT_EQ(floor_save_label(), u"Saved on 100% $1 Hall");
  data::set_integer_value(7, 99);
  EXPECT_EQ(floor_save_label(), u"In the depths");
}

}  // namespace
}  // namespace tobiro::battle
