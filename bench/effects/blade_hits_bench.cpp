// Ten blade hits at once on the offscreen device, their pictures in place:
// a frame's update of every effect and billboard they make while they play
// (target: 1 ms per frame).
#include <benchmark/benchmark.h>

#include <filesystem>
#include <string>

#include "backends/d3d_app.h"
#include "effects/catalogue/blade/knife_flurries.h"
#include "effects/catalogue/blade/knife_strikes.h"
#include "effects/catalogue/blade/rotate_blow.h"
#include "effects/catalogue/blade/slash_bursts.h"
#include "effects/catalogue/blade/slash_hits.h"
#include "effects/catalogue/blade/sword_bursts.h"
#include "effects/catalogue/blade/sword_skills.h"
#include "effects/catalogue/blade/whirl_hits.h"
#include "effects/effect_table.h"
#include "foundation/resource_paths.h"
#include "quiet_log.h"
#include "support/offscreen_device.h"
#include "support/program_files.h"

using tobiro::effects::clear_all_effects;
using tobiro::effects::update_all_effects;

namespace {

constexpr double kFrame = 1.0 / 60.0;
constexpr int kFramesPerVolley = 30;

// Every effect picture of the demo data, in the program's folder, so that
// the hits find theirs as the game does.
void place_effect_pictures()
{
  const std::filesystem::path source = std::filesystem::path(DEMO_DATA_DIR) / "bmp" / "effect";
  for (const auto& entry : std::filesystem::directory_iterator(source))
    if (entry.path().extension() == ".png")
      write_program_file("bmp/effect/" + entry.path().filename().string(), temp_folder::read(entry.path()));
}

// Ten hits of different kinds around the origin.
void volley()
{
  const auto at = [](int i) { return D3DXVECTOR3(float(i % 5) * 6.0f - 12.0f, 1.0f, float(i / 5) * 6.0f); };
  efEffect::spawn_slash_finisher(at(0), false, 6.0f);
  efEffect::spawn_slash_hit_heavy(at(1), 4.0f, 45.0f, 0.0f);
  efEffect::spawn_thunder_slash_hit(
      at(2), {.strong = true, .size = 4.0f, .angle = 30.0f, .length = 3.0f, .radius = 8.0f, .rings = true}, 4, 0.0);
  efEffect::spawn_knife_cross(at(3), 4.0f);
  efEffect::spawn_rotate_blow(at(4), 6.0f);
  efEffect::spawn_rotate_attack(at(5), 6.0f);
  new efEffect::CDirImpact(at(6), D3DXVECTOR3(0, 0, 1), 15.0f);
  new efEffect::CSwordSkill(at(7), 10.0f, 15.0f, 0.5f, true);
  efEffect::spawn_sword_vortex(at(8), 6.0f);
  efEffect::spawn_knife_flurry_long(at(9), 4.0f, 0, 0.0);
  update_all_effects(0.0);
}

void BM_TenBladeHitsUpdate(benchmark::State& state)
{
  QuietLog quiet;
  if (!create_offscreen_device()) {
    state.SkipWithError("no device");
    return;
  }
  init_path_tables(u"bench\\effects");
  place_effect_pictures();
  int frame = 0;
  volley();
  for (auto _ : state) {
    update_all_effects(kFrame);
    if (++frame == kFramesPerVolley) {
      state.PauseTiming();
      clear_all_effects();
      volley();
      frame = 0;
      state.ResumeTiming();
    }
  }
  clear_all_effects();
  D3DApp::Destroy();
}
BENCHMARK(BM_TenBladeHitsUpdate)->Unit(benchmark::kMicrosecond);

}  // namespace
