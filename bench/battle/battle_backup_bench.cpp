// The battle backup of a 60×60 floor with 100 floor objects: written
// (target: under 5 ms) and restored into a new battle (target: under
// 100 ms).
#include <benchmark/benchmark.h>

#include <vector>

#include "backends/input/di_application.h"
#include "battle/kit/battle_world.h"
#include "battle/system/battle_lifecycle.h"
#include "battle/system/battle_system.h"
#include "game_data/record_queries.h"
#include "game_data/store/game_data_blob.h"
#include "game_data/store/game_data_store.h"
#include "shell/main_window.h"
#include "tlib/tdx_writer.h"

namespace {

using namespace tobiro::battle;

// At namespace scope because g_input keeps its address, which has to stay valid after
// filled_battle returns.
DIApplication input;

// A battle on a 60×60 floor with 100 stones on it.
system_t& filled_battle()
{
  battle_kit::install_battle_world();
  tobiro::data::reset_all();
  main_window::game_area.rect = RECT{0, 0, 1280, 720};
  g_input = &input;
  battle_initialize(false, true);
  // The pointer is dereferenced at once, so battle_initialize has to come first.
  system_t& system = *running_system();
  system.strata.load_fixed_stratum(60, 60, "cave", 2, false);
  const tobiro::info::unitinf_t& stone = *tobiro::data::find_unitinf(battle_kit::lower_stone);
  // Two rows of fifty, with no cell used twice: stone 0 lies at {2, 2}, stone 49 at {51, 2}, stone
  // 50 at {2, 3} and stone 99 at {51, 3}, all inside the 60×60 floor.
  for (int i = 0; i < 100; ++i) system.population.add_lower(stone, {2 + i % 50, 2 + i / 50}, 0, 0);
  return system;
}

std::vector<std::uint8_t> backup_of(system_t& system)
{
  tdx_writer_t root = tdx_writer_begin_object();
  system.backup.write(root);
  std::vector<std::uint8_t> bytes;
  root.finish(bytes);
  return bytes;
}

void BM_WriteBackup(benchmark::State& state)
{
  system_t& system = filled_battle();
  for (auto _ : state) benchmark::DoNotOptimize(backup_of(system));
  battle_release();
}
BENCHMARK(BM_WriteBackup)->Unit(benchmark::kMillisecond);

void BM_RestoreBackup(benchmark::State& state)
{
  // The bytes are taken once, before timing. The reference to the filled battle is not kept, since
  // each restore puts a new battle in its place.
  const std::vector<std::uint8_t> bytes = backup_of(filled_battle());
  for (auto _ : state) {
    // The store is filled again before each restore, so every round starts from the same complete
    // bytes. This copy is part of the measured time.
    tobiro::data::game_data_store().battle = bytes;
    benchmark::DoNotOptimize(battle_restore_data());
  }
  battle_release();
}
BENCHMARK(BM_RestoreBackup)->Unit(benchmark::kMillisecond);

}  // namespace
