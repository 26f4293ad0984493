// The skill menus' target preview on a 60 x 60 floor with 60 enemies
// (target: under 2 ms): a skill over the whole floor, which hides the
// enemies out of the player's sight while it searches, plain and aimed.
#include <benchmark/benchmark.h>

#include "bench_battle.h"
#include "battle/controller/gateway/gateway.h"
#include "battle/kit/battle_world.h"
#include "battle/system/unit_seam.h"
#include "battle/unit/unit_save.h"
#include "game_data/records/skill_records.h"

namespace {

using namespace tobiro;
using namespace tobiro::battle;

constexpr int side = 60;

void BM_TargetPreview(benchmark::State& state)
{
  unit_maker_t& previous_maker = unit_maker().install(unit::unit_classes_maker());
  system_t& system = bench_battle::open_bench_battle(side);
  bench_battle::place_bench_enemies(system, side, 60);
  const info::unitinf_t& race = *data::find_unitinf(battle_kit::race_player);
  for (int x = 1; x < side && !system.player_unit(); ++x)
    if (logic::placement_free(system, {x, 31}, race.id, 1, logic::placement_kind_unit, false)) {
      auto player = unit_maker()->make_player(system, race, {x, 31}, 4, nullptr);
      system.registry.units()[player->id] = player;
      system.registry.keep_player(player);
    }
  info::skillinf_t skill = *data::find_skillinf(battle_kit::skill_whole_floor);
  skill.flags82 |= 0x20;  // the search passes by the enemies the player does not see
  io_t io(&system, nullptr);
  const bool aimed = state.range(0) != 0;
  std::size_t drawn = 0;
  for (auto _ : state) {
    const camp::io_t::target_preview_t preview = aimed ? io.skill_targets_at(skill, nullptr) : io.skill_targets(skill);
    drawn += preview.drawing != nullptr;
  }
  state.counters["drawn"] = double(drawn) / double(state.iterations());
  state.counters["units"] = double(system.registry.units().size());
  unit_maker().install(previous_maker);
}
BENCHMARK(BM_TargetPreview)->Arg(0)->Arg(1)->Unit(benchmark::kMillisecond);

}  // namespace
