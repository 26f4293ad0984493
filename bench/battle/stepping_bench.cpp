// The free-cell spiral around a crowd: 50 units packed round the anchor of
// a 60×60 floor, each cell asked of the placement rule until a free one
// turns up (target: under 50 µs); and the battle memories of 100 units
// written into a backup and read back (target: under 5 ms each way).
#include <benchmark/benchmark.h>

#include <memory>
#include <vector>

#include "battle/kit/battle_world.h"
#include "battle/kit/stand_in_unit.h"
#include "battle/logic/memory_backup.h"
#include "battle/logic/placement_rule.h"
#include "battle/logic/spiral.h"
#include "battle/system/battle_system.h"
#include "battle/unit/battle_memory.h"
#include "tlib/tdx_value.h"
#include "tlib/tdx_writer.h"

#include "bench_battle.h"

namespace {

using namespace tobiro;
using namespace tobiro::battle;

void BM_SpiralSearchInACrowd(benchmark::State& state)
{
  system_t& system = bench_battle::open_bench_battle(60);
  const horizontal_t<int> anchor{30, 30};
  // The first 50 cells of the spiral are taken, so the search walks on to
  // the ring beyond them.
  for (int n = 0; n < 50; ++n) {
    auto unit = std::make_shared<battle_kit::stand_in_unit_t>();
    unit->id = system.registry.id_counter()++;
    unit->type = unit_type_enemy;
    unit->cell = logic::spiral_cell(anchor, n, 0);
    system.registry.units()[unit->id] = unit;
  }
  int found = -1;
  for (auto _ : state) {
    found = -1;
    for (int n = 0; n < 200 && found < 0; ++n)
      if (logic::placement_free(system, logic::spiral_cell(anchor, n, 0), battle_kit::race_fighter, 1,
                                logic::placement_kind_unit, false))
        found = n;
    benchmark::DoNotOptimize(found);
  }
  state.counters["found_at"] = found;
  battle_release();
}
BENCHMARK(BM_SpiralSearchInACrowd)->Unit(benchmark::kMicrosecond);

std::vector<std::shared_ptr<logic::ai_t>> busy_memories()
{
  std::vector<std::shared_ptr<logic::ai_t>> all;
  for (int i = 0; i < 100; ++i) {
    auto ai = std::make_shared<logic::ai_t>();
    ai->counter = i * 1000;
    ai->rng0.set(0x123456789ull * (i + 1));
    ai->rng1 = ai->rng2 = ai->rng3 = ai->rng0;
    for (int q = 0; q < 16; ++q) {
      ai->queue.push_back(i * 100 + q);
      ai->ai_queue.push_back(-q);
    }
    ai->ids_valid = true;
    for (int id = 0; id < 8; ++id) ai->ids.insert(0x21000000 + id);
    ai->target_a = {1, 2, 3};
    ai->extra_rng = std::make_unique<logic::generator_t>(ai->rng0);
    all.push_back(ai);
  }
  return all;
}

std::vector<std::uint8_t> backup_of(const std::vector<std::shared_ptr<logic::ai_t>>& memories)
{
  tdx_writer_t root = tdx_writer_begin_array();
  for (const auto& ai : memories) {
    tdx_writer_t a = tdx_writer_child_array(root);
    logic::write_ai_memory(a, *ai);
    tdx_writer_end(a);
  }
  std::vector<std::uint8_t> bytes;
  root.finish(bytes);
  return bytes;
}

void BM_SaveHundredMemories(benchmark::State& state)
{
  const auto memories = busy_memories();
  for (auto _ : state) benchmark::DoNotOptimize(backup_of(memories));
}
BENCHMARK(BM_SaveHundredMemories)->Unit(benchmark::kMicrosecond);

void BM_RestoreHundredMemories(benchmark::State& state)
{
  const std::vector<std::uint8_t> bytes = backup_of(busy_memories());
  for (auto _ : state) {
    tdx_cursor cursor = bytes.data();
    const tdx_value_t root = tdx_parse(cursor, bytes.data() + bytes.size(), false);
    for (const tdx_value_t& saved : *root.array()) benchmark::DoNotOptimize(logic::read_ai_memory(saved));
  }
}
BENCHMARK(BM_RestoreHundredMemories)->Unit(benchmark::kMicrosecond);

}  // namespace
