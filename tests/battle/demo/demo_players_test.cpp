// The demo's three players as battle units: each stands on its unit, growth
// and master records, so its stats grow with its level and its attack comes
// from its master table.
#include <gtest/gtest.h>

#include "battle/kit/battle_fixture.h"
#include "battle/unit/player_unit.h"
#include "game_data/demo_tables.h"
#include "game_data/record_queries.h"
#include "game_data/store/game_data_store.h"

namespace tobiro::battle {
namespace {

class DemoPlayersTest : public battle_kit::BattleFixture {
 protected:
  void SetUp() override
  {
    BattleFixture::SetUp();
    fixture::write_demo_tables();
    data::reset_all();
  }
};

TEST_F(DemoPlayersTest, EachPlayerHasStatsThatGrowAndAnAttackByLevel)
{
  struct player_case {
    int id;
    unit::stats_t first;
    std::int32_t attack_at_1;
    std::int32_t attack_at_5;
  };
  // Only player 30 changes its attack between the two levels, from 0x22000003 to 0x22000002. The
  // other two must keep 0x22000001, so both a change and a stay are covered.
  const player_case cases[] = {
      {10, {30, 12, 10, 8}, 0x22000001, 0x22000001},
      {20, {24, 9, 8, 14}, 0x22000001, 0x22000001},
      {30, {27, 10, 11, 10}, 0x22000003, 0x22000002},
  };
  std::int32_t serial = 1;
  for (const player_case& c : cases) {
    const info::unitinf_t* record = data::find_unitinf(c.id);
    // A missing record ends the test here, because the lines below dereference it.
    ASSERT_NE(record, nullptr) << c.id;
    EXPECT_NE(data::find_growinf(record->growth_id), nullptr) << c.id;
    const auto player = std::make_shared<unit::player_unit_t>(
        unit::make_unit_init(nullptr, serial, {1, 2, 3, 4}, *record, {1, 1}, 4, type_word_player));
    data::pc_section_for_change() = {1, 1, 0};
    // The section is written directly, so the caches are dropped before stats and attack are read.
    // Values kept from the earlier level could otherwise come back.
    player->drop_caches();
    EXPECT_EQ(player->stats(), c.first) << c.id;
    EXPECT_EQ(player->attack_source().skill_id, c.attack_at_1) << c.id;
    EXPECT_NE(player->attack_source().skill, nullptr) << c.id;

    data::pc_section_for_change() = {5, 5, 0};
    player->drop_caches();
    // Growth is checked on the first stat alone and must be strict: above 30 for player 10, 24 for
    // player 20 and 27 for player 30.
    EXPECT_GT(player->stats()[0], c.first[0]) << c.id;
    EXPECT_EQ(player->attack_source().skill_id, c.attack_at_5) << c.id;
  }
}

}  // namespace
}  // namespace tobiro::battle
