// The battle rules over a running battle: a whole-floor search on a 64×64
// floor with 40 units (target: under 2 ms) and one AI look for an enemy in
// the attack range over the eight facings (target: under 0.3 ms). The
// 500-cell flood fill is range_layout_bench's connected layout.
#include <benchmark/benchmark.h>

#include <memory>
#include <string>
#include <vector>

#include "battle/kit/battle_world.h"
#include "battle/kit/stand_in_unit.h"
#include "battle/logic/range_table.h"
#include "battle/logic/skill_fields.h"
#include "battle/logic/target_search.h"
#include "battle/system/battle_system.h"
#include "battle/unit/player_unit.h"
#include "dungeon/rogue_map.h"
#include "game_data/record_queries.h"
#include "game_data/store/game_data_blob.h"
#include "game_data/tdx_fixture.h"
#include "runtime/pre_shared.h"

namespace {

using namespace tobiro;
using namespace tobiro::battle;

// A 64×64 floor of two rooms joined by a corridor row, with the player in
// the middle of the first and 39 enemies spread over both.
struct board_t {
  std::shared_ptr<system_t> system;
  std::shared_ptr<unit::player_unit_t> player;

  board_t()
  {
    battle_kit::install_battle_world();
    data::reset_all();
    using fixture::tv_array;
    using fixture::tv_object;
    // The bare attack: the three cells ahead for facing 0, the corner three
    // for facing 1, stopped by walls.
    logic::install_bt_range(
        fixture::document(tv_object{{"570425585", tv_object{{"1", tv_array{2048, tv_array{-1, -1, 0, -1, 1, -1, 0, -2},
                                                                           tv_array{0, -1, 1, -1, 1, 0, 2, -2}}}}}}));
    system = pre_shared::make<system_t>(false, false);
    stratum::build_with(system->strata.floor_holder(), {}, [](ROGUE::CRogueMap& m) {
      m.W = m.H = 64;
      m.tiles.assign(64 * 64, ROGUE::RogueTip{});
      for (int y = 1; y < 63; ++y)
        for (int x = 1; x < 63; ++x) {
          if (x == 32 && y != 20) continue;
          ROGUE::RogueTip& t = m.tiles[std::size_t(x + y * 64)];
          t.open = 1;
          t.kind = x == 32 ? ROGUE::kind_open : ROGUE::kind_room;
          t.room = x == 32 ? -1 : (x < 32 ? 1 : 2);
        }
    });
    std::int32_t serial = 1;
    player = std::make_shared<unit::player_unit_t>(unit::make_unit_init(system.get(), serial, system->streams.seeds,
                                                                        *data::find_unitinf(battle_kit::race_player),
                                                                        {16, 20}, 2, type_word_player));
    player->set_hp(100.0, false);
    system->registry.units()[player->id] = player;
    for (int i = 0; i < 39; ++i) {
      auto enemy = std::make_shared<battle_kit::stand_in_unit_t>();
      enemy->system = system.get();
      enemy->id = unit::take_object_id(serial);
      enemy->record = enemy->current_record = data::find_unitinf(battle_kit::race_fighter);
      enemy->cell = {3 + (i * 7) % 58, 3 + (i * 13) % 58};
      enemy->type = unit_type_enemy;
      system->registry.units()[enemy->id] = enemy;
    }
  }
  ~board_t()
  {
    system->registry.units().clear();
    logic::release_bt_range();
  }
};

void BM_WholeFloorSearch40Units(benchmark::State& state)
{
  const board_t board;
  const info::skillinf_t& skill = *data::find_skillinf(battle_kit::skill_whole_floor);
  std::size_t hit = 0;
  for (auto _ : state) {
    const auto aims = logic::search_skill_targets(skill, {}, *board.player, 2, {}, {logic::range_every_open_cell, 0});
    hit = aims.empty() ? 0 : aims[0].units.size();
    benchmark::DoNotOptimize(hit);
  }
  state.counters["units_hit"] = double(hit);
}
BENCHMARK(BM_WholeFloorSearch40Units)->Unit(benchmark::kMillisecond);

void BM_AiLookOverEightFacings(benchmark::State& state)
{
  const board_t board;
  for (auto _ : state)
    for (int facing = 0; facing < 8; ++facing)
      benchmark::DoNotOptimize(logic::first_target_in_attack_facing(*board.player, 5, facing, std::nullopt));
}
BENCHMARK(BM_AiLookOverEightFacings)->Unit(benchmark::kMicrosecond);

}  // namespace
