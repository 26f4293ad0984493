// The script function that hands the selected item to an enemy.
#include <gtest/gtest.h>

#include <memory>

#include "battle/kit/scripted_battle_fixture.h"
#include "battle/unit/enemy_script_functions.h"
#include "battle/unit/enemy_unit.h"
#include "game_data/record_queries.h"
#include "game_data/store/item_selection.h"
#include "support/script_api_install.h"

namespace tobiro::battle::unit {
namespace {

using namespace battle_kit;

// Calls the function as scripts do, through the script API, and checks both the answer and where
// the item ends up.
class EnemyScriptFunctions : public ScriptedBattleFixture {
 protected:
  // The function has to be provided before the API is installed, so that the installation can
  // include it.
  static void SetUpTestSuite()
  {
    ProvideEnemyScriptFunctions();
    install_script_api();
  }
  // The item selection is global and outlives a test, so it is emptied before the battle is torn
  // down.
  void TearDown() override
  {
    data::item_selection().clear();
    ScriptedBattleFixture::TearDown();
  }

  static void select_herb()
  {
    data::item_selection().temporary = std::make_unique<data::item_t>(data::find_unitinf(item_herb), 0);
  }

  // Returns the script's answer as text, so the tests compare with "true" and "false".
  std::string carry(std::int32_t id) { return run("return _BTL_CarryEnemy(" + std::to_string(id) + ")"); }
};

TEST_F(EnemyScriptFunctions, AnEnemyTakesTheSelectedItemInFrontAndTheSelectionIsLetGo)
{
  EXPECT_EQ(carry(1), "false") << "no battle";
  system_t& system = open_battle();
  const auto made =
      system.population.add_enemy(*data::find_unitinf(race_enemy), {3, 5}, 4, {.level = 1, .sequential = true});
  auto& enemy = dynamic_cast<enemy_unit_t&>(*made);
  const auto other = add_unit(system, unit_type_valet, race_valet, {6, 6});

  EXPECT_EQ(carry(made->id), "false") << "nothing selected";
  // The same selection serves the next two refusals, so each is due to the unit and not to a
  // missing item.
  select_herb();
  EXPECT_EQ(carry(other->id), "false") << "not an enemy";
  EXPECT_EQ(carry(12345), "false") << "no such unit";
  ASSERT_NE(data::selected_item(), nullptr) << "a refusal keeps the selection";

  enemy.take_queue();
  EXPECT_EQ(carry(made->id), "true");
  EXPECT_EQ(data::selected_item(), nullptr);
  ASSERT_EQ(enemy.status().items.size(), 1u);
  EXPECT_EQ(enemy.status().items.front().id, item_herb);

  // An enemy that carries something takes no more unless its flag allows it.
  select_herb();
  EXPECT_EQ(carry(made->id), "false");
  // Setting 0x200 in the type word lets the enemy take a second item. The selection made before
  // the refusal is still there and is used.
  enemy.set_type_word(enemy.type_word() | 0x200);
  EXPECT_EQ(carry(made->id), "true");
  EXPECT_EQ(enemy.status().items.size(), 2u);
}

}  // namespace
}  // namespace tobiro::battle::unit
