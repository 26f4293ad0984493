// A floor filled from the same seed is filled the same way: in two runs, and
// after a save taken before the fill and restored.
#include <gtest/gtest.h>

#include <sstream>

#include "battle/kit/battle_fixture.h"
#include "game_data/store/game_data_blob.h"
#include "game_data/store/game_data_store.h"
#include "game_data/store/value_tables.h"

namespace tobiro::battle {
namespace {

using namespace battle_kit;

class PopulationReplayTest : public BattleFixture {
 protected:
  system_t& seeded_floor()
  {
    data::reset_all();
    for (std::uint32_t i = 0; i < 4; ++i) data::set_integer_value(8 + i, std::int32_t(2000 + 7 * i));
    system_t& system = open_battle(floor_plain);
    EXPECT_TRUE(system.strata.load_stratum(false));
    const h_rect_t<int> room = system.floor()->room_rect(0);
    horizontal_t<int> open{room.left, room.top};
    while (!system.floor()->tile_at(open).open) ++open.x;
    data::player_section_get().insert(race_player);
    EXPECT_TRUE(system.party.set_player(race_player, open, 4).success);
    return system;
  }

  // Every object of the fill as "id race x,y dir", in id order.
  static std::vector<std::string> fill(system_t& system)
  {
    system.population.add_initial_enemies(0, 6);
    system.population.add_initial_stops();
    system.population.add_initial_traps(false, false);
    system.population.add_initial_items(false);
    system.population.add_special_stops({{lower_stone, 2.0}, {lower_stone_b, 1.0}}, 5.0);
    std::vector<std::string> out;
    const auto line = [&](const object_t& o) {
      std::ostringstream s;
      s << o.id << " " << o.record->id << " " << o.cell.x << "," << o.cell.y << " " << o.dir;
      out.push_back(s.str());
    };
    for (const auto& [id, unit] : system.registry.units())
      if (!unit->leader()) line(*unit);
    for (const auto& [cell, lower] : system.registry.lowers()) line(*lower);
    return out;
  }
};

TEST_F(PopulationReplayTest, TwoRunsAndARestoredSaveFillTheFloorAlike)
{
  const std::vector<std::string> first = fill(seeded_floor());
  battle_release();
  const std::vector<std::string> second = fill(seeded_floor());
  EXPECT_EQ(first, second);
  battle_release();

  seeded_floor();
  std::vector<std::uint8_t> save;
  ASSERT_TRUE(data::encode_game_data(save));
  battle_release();
  ASSERT_TRUE(data::decode_game_data(save.data(), save.data() + save.size()));
  ASSERT_TRUE(battle_restore_data());
  EXPECT_EQ(fill(*running_system()), first);

  // The fill of this seed, pinned: the enemies of race 10 (race 30 has no
  // record, so its draws place nothing), the items, then the stones.
  EXPECT_EQ(first,
            (std::vector<std::string>{"536870914 10 22,29 4", "536870915 10 38,4 4", "536870916 10 51,4 4",
                                      "536870917 10 41,2 4", "536870918 33554449 11,9 4", "536870919 33554482 52,5 4",
                                      "536870920 33554482 55,6 4", "536870921 1015 25,28 4", "536870922 1015 22,31 4",
                                      "536870923 1016 43,5 4", "536870924 1015 23,34 4", "536870925 1015 41,7 4",
                                      "536870926 1016 20,31 4", "536870927 1015 54,3 4", "536870928 1015 57,5 4"}));
}

}  // namespace
}  // namespace tobiro::battle
