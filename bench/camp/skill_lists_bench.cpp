// The repositioning list's build over a skill table of 10,000 records, ten
// of which reposition: the walk over the table and the rows it makes
// (target: under 1 ms).
#include <benchmark/benchmark.h>

#include <string>

#include "backends/text_startup.h"
#include "camp/camp_node.h"
#include "camp/facilities/camp_run.h"
#include "camp/camp_system.h"
#include "camp/facilities/facilities.h"
#include "camp/lists/itemlike_menu.h"
#include "camp/skills/repos_menu.h"
#include "camp_tables.h"
#include "foundation/resource_paths.h"
#include "shell/process.h"
#include "support/offscreen_device.h"

using namespace tobiro;
using namespace tobiro::camp;

namespace {

constexpr int kRecords = 10000;
// Must divide kRecords evenly. 10000 / 10 gives a stride of 1000, which flags records 0, 1000 and
// so on to 9000; with 3 the stride would be 3333 and four records, 0, 3333, 6666 and 9999, would
// be flagged.
constexpr int kRepositioning = 10;
constexpr std::int32_t kFirstSkill = 0x10000100;

void install_world()
{
  std::string skills = "[";
  for (int i = 0; i < kRecords; ++i) {
    if (i != 0) skills += ", ";
    skills += R"({"skill_id": )" + std::to_string(kFirstSkill + i);
    if (i % (kRecords / kRepositioning) == 0) skills += R"(, "flags82": 32)";
    skills += "}";
  }
  write_table("btSkill", "skill", skills + "]");
}

void BM_RepositioningListOverTenThousandSkills(benchmark::State& state)
{
  // The last argument 0 keeps a driver already set in the environment. It comes before the device
  // is made because SDL reads the variable when its video starts.
  setenv("SDL_VIDEODRIVER", "offscreen", 0);
  install_world();
  init_path_tables(u"TallimoWorks\\dorvani_3_trial");
  create_offscreen_device();
  text_engine::Initialize();
  install_camp_balloon();
  run_camp(std::make_shared<storage_t>());
  CProcess::Top()->Update(1.0 / 60);
  system_t& system = *running_system();
  const std::shared_ptr<node_t> parent = focus_stack().back().lock();
  const std::shared_ptr<itemlike_menu_t> host =
      make_itemlike_menu(system, parent->lineage, std::make_unique<repos_menu_t::plugin_t>(system));
  // There is no return here: after SkipWithError the loop below runs no iteration, so a null host
  // is never dereferenced there, and the final suicide() has its own check.
  if (!host) state.SkipWithError("the list did not open");
  for (auto _ : state) host->rebuild();
  if (host) host->suicide();
}
BENCHMARK(BM_RepositioningListOverTenThousandSkills)->Unit(benchmark::kMicrosecond);

}  // namespace
