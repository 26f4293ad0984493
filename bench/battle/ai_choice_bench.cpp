// One skill choice of a computer-controlled unit with twelve skills among
// forty units on a 64×64 floor (target: under 1 ms). Nobody of the other
// side stands in reach, so every candidate is rolled, searched over its
// facings and dropped: the longest path a choice takes.
#include <benchmark/benchmark.h>

#include <memory>
#include <vector>

#include "battle/kit/battle_world.h"
#include "battle/logic/actions/use_order.h"
#include "battle/logic/engine/skill_choice.h"
#include "battle/logic/range_table.h"
#include "battle/logic/relocation.h"
#include "battle/system/battle_system.h"
#include "battle/unit/enemy_unit.h"
#include "game_data/tdx_fixture.h"

#include "bench_battle.h"

namespace {

using namespace tobiro;
using namespace tobiro::battle;

// The choosers' skills reach three cells ahead.
constexpr const char* chooser_range = "570426256";

void BM_AiUseSkillOfTwelveSkillsAmongFortyUnits(benchmark::State& state)
{
  system_t& system = bench_battle::open_bench_battle(64);
  system.units.clear();
  logic::install_bt_range(fixture::document(fixture::tv_object{
      {chooser_range, fixture::tv_object{{"1", fixture::tv_array{0, fixture::tv_array{0, -1, 0, -2, 0, -3}}}}}}));
  auto units = bench_battle::place_bench_enemies(system, 64, 39);
  const info::unitinf_t& captain_record = *data::find_unitinf(battle_kit::race_captain);
  std::shared_ptr<unit::enemy_unit_t> captain;
  for (int y = 33; !captain && y < 64; ++y)
    for (int x = 32; !captain && x < 64; ++x)
      if (logic::placement_free(system, {x, y}, captain_record.id, 1, logic::placement_kind_unit, false)) {
        captain = std::make_shared<unit::enemy_unit_t>(
            unit::make_unit_init(&system, system.id_counter, system.seeds, captain_record, {x, y}, 4, type_word_enemy),
            1);
        system.units[captain->id] = captain;
      }
  const std::shared_ptr<unit::unit_t> user = captain;
  unit::unit_t& foe = *units.front();
  std::int64_t used = 0;
  for (auto _ : state) {
    logic::order_list_t orders;
    std::shared_ptr<act::action_t> order;
    logic::warpable_t relocation;
    used += logic::ai_use_skill(orders, order, user, foe, relocation, {});
  }
  state.counters["units"] = double(system.units.size());
  state.counters["used"] = double(used);
  units.clear();
  captain.reset();
  logic::release_bt_range();
  battle_release();
}
BENCHMARK(BM_AiUseSkillOfTwelveSkillsAmongFortyUnits)->Unit(benchmark::kMicrosecond);

}  // namespace
