// One idle frame of the battle controller in the player's command phase:
// 50 units on a generated 60×60 floor and the pointer over the cell beside
// the player, so every frame picks the floor, resolves the cursor target
// and keeps the previews, with no key pressed (target: under 50 µs and no
// heap allocation; the allocations counter shows it).
#include <benchmark/benchmark.h>

#include <atomic>
#include <cstdlib>
#include <memory>
#include <new>
#include <vector>

#include "backends/input/di_application.h"
#include "backends/input/input_info.h"
#include "backends/render_view_state.h"
#include "battle/controller/main.h"
#include "battle/kit/battle_world.h"
#include "battle/logic/placement_rule.h"
#include "battle/stage/stage_parts.h"
#include "battle/system/battle_lifecycle.h"
#include "battle/system/battle_system.h"
#include "battle/system/unit_seam.h"
#include "battle/unit/unit_save.h"
#include "battle/unit/unit_world.h"
#include "dungeon/grid.h"
#include "game_data/record_queries.h"
#include "game_data/store/game_data_blob.h"
#include "platform/clock.h"
#include "runtime/pre_shared.h"
#include "runtime/scenario_bridge.h"
#include "shell/main_window.h"

namespace {

std::atomic<long> allocations{0};

}  // namespace

void* operator new(std::size_t bytes)
{
  allocations.fetch_add(1, std::memory_order_relaxed);
  if (void* block = std::malloc(bytes ? bytes : 1)) return block;
  throw std::bad_alloc();
}
void operator delete(void* block) noexcept { std::free(block); }
void operator delete(void* block, std::size_t) noexcept { std::free(block); }

namespace {

using namespace tobiro;
using namespace tobiro::battle;

DIApplication frame_input;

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

void BM_IdleControllerFrame(benchmark::State& state)
{
  battle_kit::install_battle_world();
  battle_kit::install_unit_world();
  data::reset_all();
  main_window::game_area.rect = RECT{0, 0, 1280, 720};
  g_input = &frame_input;
  scoped_install<unit_maker_t> unit_classes(unit_maker(), unit::unit_classes_maker());
  battle_initialize(false, true);
  system_t& system = *running_system();
  system.load_fixed_stratum(floor_side, floor_side, "cave", 2, false);
  system.units.clear();
  std::vector<horizontal_t<int>> cells;
  for (int y = 0; y < floor_side; ++y)
    for (int x = 0; x < floor_side; ++x)
      if (logic::placement_free(system, {x, y}, battle_kit::race_fighter, 1, logic::placement_kind_unit, false))
        cells.push_back({x, y});
  if (cells.size() < unit_count * 2) {
    state.SkipWithError("the floor has too few open cells");
    return;
  }
  const auto player =
      unit_maker()->make_player(system, *data::find_unitinf(battle_kit::race_fighter), cells[0], 4, nullptr);
  system.player = player;
  system.units[player->id] = player;
  const info::unitinf_t& fighter = *data::find_unitinf(battle_kit::race_fighter);
  for (std::size_t e = 1; e < unit_count; ++e) {
    const auto enemy = unit_maker()->make_enemy(system, fighter, cells[2 * e], 4, 1, type_word_enemy, system.seeds);
    system.units[enemy->id] = enemy;
  }

  core::scenario_bridge_t events(&system);
  system.parts.stage = std::make_shared<stage_parts_t>(system, &system, &events);
  render::view_state.viewport = D3DVIEWPORT9{0, 0, 1280, 720, 0.0f, 1.0f};
  render::view_state.view_projection = top_down_view();
  turn_mark_t mark = current_turn_mark(system);
  std::shared_ptr<main_t> controller = pre_shared::make<main_t>(&system, 0u, &mark);
  system.controller = controller;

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
  if (!controller->command_phase) {
    state.SkipWithError("the player's command phase did not open");
    return;
  }

  const long before = allocations.load();
  for (auto _ : state) {
    controller->input(frame);
    benchmark::DoNotOptimize(controller->cursor->cell_x);
  }
  state.counters["allocations"] =
      benchmark::Counter(double(allocations.load() - before), benchmark::Counter::kAvgIterations);
  state.counters["units"] = double(system.units.size());
  controller->leave();
  controller.reset();
  system.parts.stage.reset();
  battle_release();
}
BENCHMARK(BM_IdleControllerFrame)->Unit(benchmark::kMicrosecond);

}  // namespace
