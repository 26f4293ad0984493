/*
 * Checks the game data queries against the small battle world that the fixture installs before
 * each test. Queries load their tables on demand, and the tables and the game mode are
 * process-wide state, so the mode is reset after each test. Expected values are literals that
 * match the installed records, apart from the hostile effect cases, which build their own records
 * on the stack. The last test walks the table objects themselves to see which ones a reset marks
 * for loading again.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <limits>

#include "game_data/bt_config.h"
#include "game_data/drop_tables.h"
#include "game_data/levels.h"
#include "game_data/record_queries.h"
#include "game_data/static_tables.h"
#include "game_data/store/game_data_blob.h"
#include "tlib/fld_table.h"
#include "battle_world.h"

using namespace tobiro::data;
using namespace tobiro::info;

namespace {
struct World : ::testing::Test {
  void SetUp() override { fixture::install_battle_world(); }
  void TearDown() override { reset_game_mode(); }
};
}  // namespace

TEST_F(World, UnitsByIdWithFilePositions)
{
  const unitinf_t* u = find_unitinf(33554435);
  ASSERT_NE(u, nullptr);
  // The order is the record's zero-based position in the file, so the first record has 0 and unit
  // 10 is the sixth.
  EXPECT_EQ(u->order, 0);
  EXPECT_EQ(find_unitinf(10)->order, 5);
  EXPECT_EQ(find_unitinf(11), nullptr);
  const std::optional<captureinf_t> c = capture_for_unit(113);
  ASSERT_TRUE(c);
  EXPECT_EQ(c->id, 113);
  EXPECT_EQ(c->result_id, 203);
  EXPECT_EQ(capture_for_unit(500)->result_id, 9);
}

TEST_F(World, FloorWeightsAreCappedAtLoad)
{
  struct Case {
    std::int32_t id;
    float w[3];
  };
  // The values are the weights after loading, three to a floor, and the ids are out of order so
  // that the lookup can't pass by position.
  const Case cases[] = {{2, {0.4f, 0.4f, 0.5f}}, {1, {0.2f, 0.2f, 0.9f}}, {3, {0.275f, 0.275f, 0.25f}}};
  for (const auto& c : cases) {
    const floorinf_t* f = find_floorinf_by_id_or_serial(c.id);
    ASSERT_NE(f, nullptr);
    for (int i = 0; i < 3; ++i) EXPECT_FLOAT_EQ(f->weights[i], c.w[i]) << c.id << " w" << i;
  }
  // The same lookup takes a plain id or a serial: 0x25000001 leads to the record whose id is 1.
  EXPECT_EQ(find_floorinf_by_id_or_serial(0x25000001)->id, 1);
  EXPECT_EQ(find_boss_floor(0x25000001), 3);
  EXPECT_EQ(find_boss_floor(0x25000002), 0);
}

TEST_F(World, LevelsAndCapsFromTheTables)
{
  EXPECT_EQ(level_cap(0), 60);
  EXPECT_EQ(level_cap(1), 40);
  EXPECT_EQ(level_cap(2), 32767);
  EXPECT_EQ(exp_for_level(3), 300);
  level_state s;
  level_result_t r;
  // 250 points fall short of the 300 that level 3 needs, so the level stops at 2, far below the
  // cap of 60.
  set_experience(s, r, 250, level_cap(0));
  EXPECT_EQ(s.level, 2);
  EXPECT_EQ(r.kind, 2);
}

TEST_F(World, RaceNumbersAndShopGoods)
{
  EXPECT_EQ(race_number_of(7), 11);
  EXPECT_EQ(race_number_of(8), 0);
  const auto ids = [](const std::vector<const unitinf_t*>& list) {
    std::vector<std::int32_t> out;
    for (const unitinf_t* u : list) out.push_back(u->id);
    return out;
  };
  const std::int32_t shop1[] = {1};
  // With 0 as the second argument shop 1 yields its three goods, not sorted by id; with 1 only
  // 33554434 is left.
  EXPECT_EQ(ids(shop_goods_list(shop1, 0)), (std::vector<std::int32_t>{33554435, 33554433, 33554434}));
  EXPECT_EQ(ids(shop_goods_list(shop1, 1)), (std::vector<std::int32_t>{33554434}));
  // A list may mix shop numbers and unit ids. Here only 33554434 adds an entry, and the other four
  // values are passed over without leaving a null in the result.
  const std::int32_t mixed[] = {2, 33554434, -4, 203, 33554499};
  EXPECT_EQ(ids(shop_goods_list(mixed, 0)), (std::vector<std::int32_t>{33554434}));
}

TEST_F(World, DeviltryList)
{
  const deviltry_list_t list = deviltry_skill_list(5);
  std::vector<std::int32_t> order;
  for (const auto& r : list.skills) order.push_back(r.entry->skill_id);
  // Sorted by the skills' file positions (an entry naming no skill last),
  // the special skill after them.
  EXPECT_EQ(order, (std::vector<std::int32_t>{570425361, 570425360, 5, 570425362}));
  EXPECT_EQ(list.max_rank, 2);
  // This entry gets the widest level range, 0 to 32767, and a neutral factor of 1, whereas the
  // next one checked keeps its stored limit of 7.
  const skill_entry_t& filled = *list.skills[1].entry;
  EXPECT_EQ(filled.low_level, 0);
  EXPECT_EQ(filled.high_level, 32767);
  EXPECT_EQ(filled.factor, 1.0f);
  EXPECT_EQ(list.skills[2].entry->high_level, 7);  // marker 0: kept as stored
  // Ranks count from 0 to max_rank inclusive, so a maximum of 2 gives three slopes.
  ASSERT_EQ(list.rank_slopes.size(), 3u);
  // Both exact values lie one float step above a plain quotient: the step up from 0 is the
  // smallest denormal, and rank 2 is one step above 1/3. A slope is therefore positive even for
  // rank 0.
  EXPECT_EQ(list.rank_slopes.at(0), std::numeric_limits<float>::denorm_min());
  EXPECT_EQ(list.rank_slopes.at(2), std::nextafter(static_cast<float>(1.0 / 3.0), INFINITY));
  EXPECT_GT(list.rank_slopes.at(1), 0.0f);
  for (const auto& r : list.skills) {
    EXPECT_EQ(r.value, 0);
    EXPECT_EQ(r.enabled, 1);
  }
}

TEST_F(World, HostileEffects)
{
  struct Case {
    std::int32_t kind, first, p0, p1;
    bool hostile;
  };
  // Kinds 2, 9, 11, 18 and 34 are hostile with all parameters zero. Kind 4 depends on which id
  // first_param holds, and kind 8 turns hostile as soon as one of its three parameters is
  // negative, as in 5, 0, -1.
  const Case cases[] = {
      {2, 0, 0, 0, true},  {9, 0, 0, 0, true},  {11, 0, 0, 0, true},        {18, 0, 0, 0, true},
      {34, 0, 0, 0, true}, {3, 0, 0, 0, false}, {4, 603979777, 0, 0, true}, {4, 603979778, 0, 0, false},
      {4, 1, 0, 0, false}, {8, 5, 0, 0, false}, {8, -1, 0, 0, true},        {8, 5, -3, 0, true},
      {8, 5, 0, -1, true},
  };
  for (const auto& c : cases) {
    // Value initialisation zeroes the fields that the cases don't set, so no stray value can sway
    // the result.
    skillinf_t s{};
    s.effect_kind = c.kind;
    s.first_param = c.first;
    s.int_params[0] = c.p0;
    s.int_params[1] = c.p1;
    EXPECT_EQ(effect_is_hostile(s), c.hostile) << c.kind << " " << c.first;
  }
}

TEST_F(World, DropBuildersFollowTheGameMode)
{
  EXPECT_EQ(find_difficultyinf(0).factors[0], 2.0f);
  EXPECT_EQ(find_difficultyinf(-1).level, 0);
  // The mode decides which drop records are visible, so it is set before the candidates are built
  // and changed again halfway through the test.
  set_game_mode(1, 2, 0, 0);
  EXPECT_EQ(kind_drops_count(), 1u);
  const weighted_ids_t traps = trap_candidates(5, 0);
  ASSERT_EQ(traps.entries.size(), 1u);
  EXPECT_EQ(traps.entries[0].id, 16777218);
  EXPECT_DOUBLE_EQ(drop_candidates(5, 0).total, 0.5);
  EXPECT_TRUE(drop_candidates(5, 1).entries.empty());  // easy record invisible; kaeraz2 has no items
  set_game_mode(0, 0, 0, 0);
  EXPECT_TRUE(drop_candidates(5, 1).entries.empty());       // visible easy record of weight 0 hides it
  const weighted_ids_t very_easy = drop_candidates(5, -5);  // no such file: the kind table alone
  ASSERT_EQ(very_easy.entries.size(), 1u);
  EXPECT_DOUBLE_EQ(very_easy.total, 0.2);
  EXPECT_EQ(difficulty_drops_find(33554433, 1)->mode_flags, 1);
  EXPECT_EQ(kind_drops_find(16777218), nullptr);
}

TEST_F(World, ResetUnloadsEveryTableButRaceNumbers)
{
  // These two queries load their tables first, so that the reset meets loaded ones.
  EXPECT_EQ(race_number_of(7), 11);
  ASSERT_NE(find_unitinf(10), nullptr);
  reset_all();
  EXPECT_FALSE(raceno_table().needs_load);
  const tobiro::fld_base_t* const tables[] = {
      &unit_table(),       &grow_table(),         &level_table(),          &skill_table(),           &master_table(),
      &shop_table(),       &exchange_table(),     &floor_table(),          &passive_table(),         &condition_table(),
      &difficulty_table(), &capture_table(),      &deviltry_table(),       &remover_table(),         &expansion_table(),
      &dropped_table(),    &dropped_easy_table(), &dropped_normal_table(), &dropped_kaeraz2_table(), &actor_table(),
      &singly_table(),     &effect_table()};
  for (const tobiro::fld_base_t* table : tables) EXPECT_TRUE(table->needs_load);
  EXPECT_TRUE(maze_table().needs_load);  // never loaded: left as it is
  // A query after the reset loads its table again by itself, which clears the flag.
  ASSERT_NE(find_unitinf(10), nullptr);
  EXPECT_FALSE(unit_table().needs_load);
}
