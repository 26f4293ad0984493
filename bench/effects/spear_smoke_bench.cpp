// Nine smoking spears in flight together, each shedding eight puffs every
// 0.025 s: 2,880 puffs a second, about 1,150 alive at once. A frame's update
// (the spears, their new puffs and every live puff) divided by the puffs it
// updated (target: 1 us per billboard, the time_per_billboard counter), on the offscreen device with the
// demo pictures in the program's folder.
#include <benchmark/benchmark.h>

#include <filesystem>
#include <string>

#include "effects/catalogue/common/proj_spears.h"
#include "effects/effect_table.h"
#include "effects/vertex_mgr.h"
#include "foundation/resource_paths.h"
#include "quiet_log.h"
#include "support/offscreen_device.h"
#include "support/program_files.h"

using tobiro::effects::clear_all_effects;
using tobiro::effects::CVertexMgr;
using tobiro::effects::update_all_effects;
using tobiro::effects::vertex_mgr_table;

namespace {

constexpr double kFrame = 1.0 / 60.0;
constexpr double kFlight = 60.0;  // long enough never to land while measured

int live_billboards()
{
  int n = 0;
  for (const CVertexMgr* m : vertex_mgr_table)
    if (m != nullptr) n += int(m->entries.size() - m->free_slots.size());
  return n;
}

void launch_fan()
{
  for (int i = 0; i < 9; ++i) {
    const float x = float(i) - 4.0f;
    new efEffect::CFireSpear(u"spear_f", D3DXVECTOR3(x, 5, -10), D3DXVECTOR3(x, 5, -10), D3DXVECTOR3(x, 0, 10), 5.0f,
                             1.0f, 0, 0.0, 0.0, kFlight, 0.0);
  }
  update_all_effects(0.0);
  // Half a second: the puffs of the first 0.4 s have begun to run out.
  for (int i = 0; i < 30; ++i) update_all_effects(kFrame);
}

void BM_SpearSmokePerBillboard(benchmark::State& state)
{
  QuietLog quiet;
  init_path_tables(u"bench\\effects");
  if (!create_offscreen_device()) {
    state.SkipWithError("no device");
    return;
  }
  const std::filesystem::path source = std::filesystem::path(DEMO_DATA_DIR) / "bmp" / "effect";
  for (const std::string name : {"smoke_00", "spear_f"})
    write_program_file("bmp/effect/" + name + ".png", temp_folder::read(source / (name + ".png")));
  clear_all_effects();
  launch_fan();
  double billboards = 0.0;
  int frames = 0;
  for (auto _ : state) {
    update_all_effects(kFrame);
    state.PauseTiming();
    billboards += live_billboards();
    if (++frames % 600 == 0) {
      clear_all_effects();
      launch_fan();
    }
    state.ResumeTiming();
  }
  clear_all_effects();
  state.counters["billboards_per_frame"] = frames > 0 ? billboards / frames : 0.0;
  // Seconds of update per billboard updated.
  state.counters["time_per_billboard"] =
      benchmark::Counter(billboards, benchmark::Counter::kIsRate | benchmark::Counter::kInvert);
}

}  // namespace

BENCHMARK(BM_SpearSmokePerBillboard)->Unit(benchmark::kMicrosecond);
