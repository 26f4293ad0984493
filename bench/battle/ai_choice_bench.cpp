// One skill choice of a computer-controlled unit with twelve skills among
// forty units on a 64×64 floor (target: under 1 ms). The captain stands
// among 36 fighters with three valets of the party in its skills' reach,
// each ahead of a different facing: it orders and rolls its candidates,
// searches every facing for targets, ranks the facings and uses the skill
// it keeps.
#include <benchmark/benchmark.h>

#include <algorithm>
#include <array>
#include <memory>
#include <optional>
#include <vector>

#include "battle/kit/battle_world.h"
#include "battle/logic/actions/use_order.h"
#include "battle/logic/engine/ai_streams.h"
#include "battle/logic/engine/skill_choice.h"
#include "battle/logic/range_table.h"
#include "battle/logic/relocation.h"
#include "battle/system/battle_system.h"
#include "battle/system/unit_seam.h"
#include "battle/unit/enemy_unit.h"
#include "battle/unit/unit_save.h"
#include "battle/unit/unit_world.h"
#include "foundation/service_slot.h"
#include "game_data/tdx_fixture.h"

#include "bench_battle.h"

namespace {

using namespace tobiro;
using namespace tobiro::battle;

// The choosers' skills reach three cells ahead, straight or diagonal.
constexpr const char* chooser_range = "570426256";
constexpr int floor_side = 64;
constexpr std::size_t fighter_count = 36;

// Where the valets stand around the captain: two cells up, one down and to
// the right, three to the left.
constexpr std::array<horizontal_t<int>, 3> valet_offsets{{{0, -2}, {1, 1}, {-3, 0}}};

// A unit that used nothing draws the same numbers at its next attempt, so
// the iterations start the captain's streams at this many different steps
// and the figure covers choices that end after different rolls.
constexpr std::uint64_t stream_variants = 8;

bool free_for(const system_t& system, const info::unitinf_t& record, horizontal_t<int> cell)
{
  return cell.x >= 0 && cell.y >= 0 && cell.x < floor_side && cell.y < floor_side &&
         logic::placement_free(system, cell, record.id, 1, logic::placement_kind_unit, false);
}

// The first cell of the floor's lower right quarter where the captain and
// every valet find room.
std::optional<horizontal_t<int>> captain_cell(const system_t& system, const info::unitinf_t& captain,
                                              const info::unitinf_t& valet)
{
  for (int y = floor_side / 2; y < floor_side; ++y)
    for (int x = floor_side / 2; x < floor_side; ++x) {
      const horizontal_t<int> cell{x, y};
      if (!free_for(system, captain, cell)) continue;
      if (std::all_of(valet_offsets.begin(), valet_offsets.end(), [&](horizontal_t<int> offset) {
            return free_for(system, valet, {x + offset.x, y + offset.y});
          }))
        return cell;
    }
  return std::nullopt;
}

void BM_AiUseSkillOfTwelveSkillsAmongFortyUnits(benchmark::State& state)
{
  // The captain's skill list is a row of the unit tests' master table.
  battle_kit::install_unit_world();
  system_t& system = bench_battle::open_bench_battle(floor_side);
  scoped_install<unit_maker_t> unit_classes(unit_maker(), unit::unit_classes_maker());
  system.registry.units().clear();
  logic::install_bt_range(fixture::document(fixture::tv_object{
      {chooser_range, fixture::tv_object{{"1", fixture::tv_array{0, fixture::tv_array{0, -1, 0, -2, 0, -3},
                                                                 fixture::tv_array{1, -1, 2, -2, 3, -3}}}}}}));
  auto fighters = bench_battle::place_bench_enemies(system, floor_side, fighter_count);
  // The valets are of the fighters' record: the kit's valet record has no
  // size, so no range would ever find one.
  const info::unitinf_t& valet_record = *data::find_unitinf(battle_kit::race_fighter);
  const info::unitinf_t& captain_record = *data::find_unitinf(battle_kit::race_captain);
  const std::optional<horizontal_t<int>> cell = captain_cell(system, captain_record, valet_record);
  if (!cell) {
    state.SkipWithError("no room for the captain and its valets");
    return;
  }
  std::vector<std::shared_ptr<unit::unit_t>> valets;
  for (std::uint32_t v = 0; v < valet_offsets.size(); ++v) {
    const horizontal_t<int> at{cell->x + valet_offsets[v].x, cell->y + valet_offsets[v].y};
    const auto valet = unit_maker()->make_valet(system, valet_record, at, 4, 0, v);
    system.register_and_renumber(valet);
    system.registry.units()[valet->id] = valet;
    valets.push_back(std::dynamic_pointer_cast<unit::unit_t>(valet));
  }
  const auto captain = std::make_shared<unit::enemy_unit_t>(
      unit::make_unit_init(&system, system.registry.id_counter(), system.streams.seeds, captain_record, *cell, 4,
                           type_word_enemy),
      1);
  system.register_unit(captain);
  system.registry.units()[captain->id] = captain;
  const std::shared_ptr<unit::unit_t> user = captain;
  logic::ai_t& memory = captain->ai_memory();
  const logic::generator_t choice_start = logic::choice_rng(memory);
  const logic::generator_t roll_start = logic::roll_stream(memory);
  unit::unit_t& foe = *valets.front();
  logic::order_list_t orders;
  std::shared_ptr<act::action_t> order;
  std::int64_t used = 0;
  std::uint64_t variant = 0;
  for (auto _ : state) {
    state.PauseTiming();
    orders.clear();
    order.reset();
    for (const auto& valet : valets) valet->set_hp(valet->max_hp(), true);
    captain->dir = 4;
    logic::last_skill(memory) = 0;
    logic::choice_rng(memory) = choice_start;
    logic::roll_stream(memory) = roll_start;
    logic::choice_rng(memory).discard(variant);
    logic::roll_stream(memory).discard(variant);
    variant = (variant + 1) % stream_variants;
    logic::warpable_t relocation;
    state.ResumeTiming();
    used += logic::ai_use_skill(orders, order, user, foe, relocation, {}) != 0;
  }
  state.counters["units"] = double(system.registry.units().size());
  state.counters["used"] = benchmark::Counter(double(used), benchmark::Counter::kAvgIterations);
  orders.clear();
  order.reset();
  valets.clear();
  fighters.clear();
  logic::release_bt_range();
  battle_release();
}
BENCHMARK(BM_AiUseSkillOfTwelveSkillsAmongFortyUnits)->Unit(benchmark::kMicrosecond);

}  // namespace
