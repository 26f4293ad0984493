// One idle frame of the battle controller in the player's command phase:
// 50 units on a generated 60×60 floor and the pointer over the cell beside
// the player, so every frame picks the floor, resolves the cursor target
// and keeps the previews, with no key pressed (target: under 50 µs and no
// heap allocation; the allocations counter shows it).
#include <benchmark/benchmark.h>

#include <memory>

#include "support/allocation_count.h"
#include "backends/input/input_info.h"
#include "backends/render_view_state.h"
#include "battle/controller/main.h"
#include "battle/logic/placement_rule.h"
#include "battle/hud/battle_stage.h"
#include "battle/system/battle_lifecycle.h"
#include "battle/system/battle_system.h"
#include "battle/system/unit_seam.h"
#include "battle/unit/unit_save.h"
#include "bench_battle.h"
#include "dungeon/grid.h"
#include "platform/clock.h"
#include "runtime/pre_shared.h"
#include "runtime/scenario_bridge.h"

namespace {

using namespace tobiro;
using namespace tobiro::battle;

constexpr int floor_side = 60;
constexpr std::size_t unit_count = 50;
// A top-down view: world x and z to clip x and y at 1/256, so the whole
// floor lies on the screen; world y to depth.
constexpr float world_to_clip = 1.0f / 256.0f;

D3DXMATRIX top_down_view()
{
  D3DXMATRIX view;
  view(0, 0) = world_to_clip;
  view(2, 1) = world_to_clip;
  view(1, 2) = 1.0f / 128.0f;
  view(3, 2) = 0.5f;
  view(3, 3) = 1.0f;
  return view;
}

// The screen point over the centre of a floor cell in that view.
float_pair screen_of(horizontal_t<int> cell)
{
  const float width = float(stratum::current_floor_width());
  const float height = float(stratum::current_floor_height());
  const float x = (float(cell.x) - width * 0.5f) * 5.0f;
  const float z = (height - 1.0f - float(cell.y) - height * 0.5f) * 5.0f;
  return {640.0f * (1.0f + x * world_to_clip), 360.0f * (1.0f - z * world_to_clip)};
}

// The first free cell of the odd rows, which the bench enemies leave.
horizontal_t<int> player_cell(system_t& system)
{
  for (int y = 1; y < floor_side; y += 2)
    for (int x = 0; x < floor_side; ++x)
      if (logic::placement_free(system, {x, y}, battle_kit::race_player, 1, logic::placement_kind_unit, false))
        return {x, y};
  return no_position;
}

void BM_IdleControllerFrame(benchmark::State& state)
{
  system_t& system = bench_battle::open_bench_battle(floor_side);
  scoped_install<unit_maker_t> unit_classes(unit_maker(), unit::unit_classes_maker());
  system.registry.units().clear();
  const std::size_t enemies = bench_battle::place_bench_enemies(system, floor_side, unit_count - 1).size();
  const horizontal_t<int> start = player_cell(system);
  if (enemies + 1 < unit_count || start == no_position) {
    state.SkipWithError("the floor has too few open cells");
    return;
  }
  const auto player =
      unit_maker()->make_player(system, *data::find_unitinf(battle_kit::race_player), start, 4, nullptr);
  system.registry.keep_player(player);
  system.registry.units()[player->id] = player;

  core::scenario_bridge_t events(&system);
  system.parts.stage = std::make_shared<battle_stage_t>(system, &system, &events);
  render::view_state.viewport = D3DVIEWPORT9{0, 0, 1280, 720, 0.0f, 1.0f};
  render::view_state.view_projection = top_down_view();
  turn_mark_t mark = current_turn_mark(system);
  std::shared_ptr<main_t> controller = pre_shared::make<main_t>(&system, 0u, &mark);
  system.lifecycle.set_controller(controller);

  input_info::input_inf_t pointer;
  const float_pair at = screen_of({player->cell.x + 1, player->cell.y});
  pointer.cursor.x = at.x;
  pointer.cursor.y = at.y;
  pointer.cursor.inside = true;
  pointer.cursor.updated_to = pointer.cursor.update_counter;
  inputter::state_t frame;
  frame.window_active = true;
  frame.on_top = true;
  frame.enabled = true;
  frame.live = true;
  frame.accept = true;
  frame.dt = 1.0 / 60.0;
  frame.input = &pointer;
  // The phase opens, the condition icons show and the attack preview,
  // which waits a tenth of a second on the clock, appears.
  const double settled = GetPreciseTime() + 0.3;
  while (GetPreciseTime() < settled) {
    controller->input(frame);
    system.advancers.advance_pass(frame);
  }
  if (!controller->phase.command_phase()) {
    state.SkipWithError("the player's command phase did not open");
    return;
  }

  allocation_count::armed = true;
  const long before = allocation_count::made.load();
  for (auto _ : state) {
    controller->input(frame);
    benchmark::DoNotOptimize(controller->targeting.cursor().cell_x);
  }
  state.counters["allocations"] =
      benchmark::Counter(double(allocation_count::made.load() - before), benchmark::Counter::kAvgIterations);
  state.counters["units"] = double(system.registry.units().size());
  controller->leave();
  controller.reset();
  system.parts.stage.reset();
  battle_release();
}
BENCHMARK(BM_IdleControllerFrame)->Unit(benchmark::kMicrosecond);

}  // namespace
