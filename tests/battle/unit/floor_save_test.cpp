// A battle with every kind of object on its floor saved and restored: each
// comes back as its class, holds find their partners again, and saving the
// restored battle writes the same bytes.
#include <gtest/gtest.h>

#include "battle/kit/battle_fixture.h"
#include "battle/system/lower_objects.h"
#include "battle/unit/bogey_unit.h"
#include "battle/unit/enemy_unit.h"
#include "battle/unit/hug.h"
#include "battle/unit/player_unit.h"
#include "battle/unit/valet_unit.h"
#include "game_data/store/game_data_store.h"
#include "tlib/tdx_writer.h"

namespace tobiro::battle::unit {
namespace {

using namespace battle_kit;

class FloorSave : public BattleFixture {
 protected:
  // Writes the system's backup into a new root object and returns the finished bytes. A failed
  // write is reported but doesn't stop the test, so the bytes are returned in that case too.
  static std::vector<std::uint8_t> backup_of(system_t& system)
  {
    tdx_writer_t root = tdx_writer_begin_object();
    EXPECT_TRUE(system.backup.write(root));
    std::vector<std::uint8_t> bytes;
    root.finish(bytes);
    return bytes;
  }

  // Searches the registry by dynamic cast, so objects of a derived class match as well. Returns
  // null when there is none, which callers must check. A second match fails the test and replaces
  // the first.
  template <class T>
  static std::shared_ptr<T> only(system_t& system)
  {
    std::shared_ptr<T> found;
    for (const auto& [id, unit] : system.registry.units())
      if (auto cast = std::dynamic_pointer_cast<T>(unit)) {
        EXPECT_EQ(found, nullptr) << "one of each class";
        found = cast;
      }
    return found;
  }
};

TEST_F(FloorSave, EveryKindComesBackAsItsClassWithItsHoldAndTheSameBytes)
{
  system_t& system = open_battle(floor_fixed);
  ASSERT_TRUE(system.strata.load_stratum(false));
  const std::shared_ptr<battle::unit_t> player = add_player(system, {4, 4});
  const std::shared_ptr<battle::unit_t> valet =
      unit_maker()->make_valet(system, *data::find_unitinf(race_valet), {5, 4}, 2, 7, 1);
  // The valet is built by the unit maker directly, so the test enters it in the registry itself
  // before registering it. The enemy below comes from population, which returns it ready for use.
  system.registry.units()[valet->id] = valet;
  system.register_unit(valet);
  const auto enemy = std::dynamic_pointer_cast<enemy_unit_t>(
      system.population.add_enemy(*data::find_unitinf(race_enemy), {4, 3}, 4, {.level = 3}));
  ASSERT_NE(enemy, nullptr);
  // A fractional value shows that hit points aren't rounded on their way through the saved bytes.
  enemy->set_hp(2.5, false);
  system.party.make_bogey(race_player);
  // The held unit comes first and the holder second: here the player at {4, 4} holds the enemy one
  // cell north of it.
  make_hug(*enemy, dynamic_cast<unit_t&>(*player));
  system.population.add_lower(*data::find_unitinf(object_type_2), {2, 2}, 0, 0);
  system.population.add_lower(*data::find_unitinf(trap_counted), {3, 2}, -2147483647, -1);
  // The count of 3 is set so that the comparison at the end covers the item's own data and not
  // just its class.
  data::item_t herbs(data::find_unitinf(item_herb), 2);
  herbs.set_count(3);
  system.population.add_item(*data::find_unitinf(item_herb), {6, 2}, 1, herbs);
  const std::vector<std::uint8_t> first = backup_of(system);

  // The running battle is released before its bytes go into the store, where battle_restore_data
  // picks them up. Afterwards everything must be read from running_system(), as the earlier
  // reference belongs to the released battle.
  battle_release();
  data::game_data_store().battle = first;
  ASSERT_TRUE(battle_restore_data());
  system_t& restored = *running_system();
  const auto player_back = only<player_unit_t>(restored);
  const auto enemy_back = only<enemy_unit_t>(restored);
  ASSERT_NE(player_back, nullptr);
  ASSERT_NE(enemy_back, nullptr);
  EXPECT_EQ(restored.party.bogey(), only<bogey_unit_t>(restored));
  // Needed besides the comparison above, which two null pointers would also pass.
  ASSERT_NE(restored.party.bogey(), nullptr);
  ASSERT_NE(player_back->hug, nullptr);
  EXPECT_EQ(hug_held(*player_back->hug), enemy_back) << "the hold is relinked to the restored enemy";
  EXPECT_EQ(hug_holder_of(*enemy_back), player_back);
  EXPECT_EQ(enemy_back->hp(), 2.5);
  // The flag bytes come back from the saved type word: the leader mark, the
  // valet's party bit, the enemy's kind.
  const auto valet_back = only<valet_unit_t>(restored);
  ASSERT_NE(valet_back, nullptr);
  const struct {
    const char* what;
    const battle::unit_t* unit;
    std::uint8_t first, second;
  } expected_flags[] = {
      {"player", player_back.get(), 0x01, 0x00},
      {"valet", valet_back.get(), 0x02, 0x00},
      {"enemy", enemy_back.get(), 0x00, 0x01},
  };
  // Both bytes are compared for each unit, so a mark that lands in the wrong byte fails just like
  // one that is lost.
  for (const auto& c : expected_flags) {
    EXPECT_EQ(c.unit->flags[0], c.first) << c.what;
    EXPECT_EQ(c.unit->flags[1], c.second) << c.what;
  }
  EXPECT_TRUE(player_back->leader());
  // The indexes below rely on the lower objects keeping the order they were added in: 0 is the
  // object, 1 the trap, 2 the item. The size is asserted first so that indexing stays in range.
  ASSERT_EQ(restored.registry.lowers().size(), 3u);
  EXPECT_NE(std::dynamic_pointer_cast<ltrap_t>(restored.registry.lowers()[1].second), nullptr);
  const auto item = std::dynamic_pointer_cast<litem_t>(restored.registry.lowers()[2].second);
  ASSERT_NE(item, nullptr);
  EXPECT_TRUE(item->item.equals(herbs));

  const std::vector<std::uint8_t> second = backup_of(restored);
  // Given both ends, std::mismatch also copes with byte strings of different lengths. Its result
  // serves just the failure message, which names the offset where the two saves part.
  const auto differ = std::mismatch(first.begin(), first.end(), second.begin(), second.end());
  EXPECT_EQ(second, first) << "first difference at byte " << (differ.first - first.begin());
}

}  // namespace
}  // namespace tobiro::battle::unit
