// The barn's youkon list over 200 valets built and laid out (target: under
// 1 ms): the roster sorted into display order, a row per valet, and the
// sheet of the valet under the cursor in the balloon.
#include <benchmark/benchmark.h>

#include <string>
#include <vector>

#include "backends/graphics_defaults.h"
#include "backends/render_state.h"
#include "game_data/bt_text_fixture.h"
#include "game_data/store/game_data_store.h"
#include "game_data/store/valet_roster.h"
#include "game_data/store/value_tables.h"
#include "camp/camp_node.h"
#include "camp/facilities/camp_run.h"
#include "camp/camp_system.h"
#include "camp/facilities/facilities.h"
#include "camp/lists/itemlike_menu.h"
#include "camp/valets/youkon_menu.h"
#include "camp_tables.h"
#include "runtime/draw.h"
#include "runtime/widget/menu.h"
#include "support/offscreen_device.h"

using namespace tobiro;
using namespace tobiro::camp;

namespace {

constexpr int kValets = 200;
constexpr std::int32_t kFirstValet = 0x21000101;

// The valets' records lie in the file in a scrambled order, which is their
// display order, so the list has to sort them.
std::string unit_records()
{
  std::string out = R"([{"id": 10, "type": 1, "value_word": 1}, {"id": 20, "type": 1, "value_word": 1})";
  for (int i = 0; i < kValets; ++i)
    out += R"(, {"id": )" + std::to_string(kFirstValet + (i * 77) % kValets) +
           R"(, "type": 1, "stats": [30, 4, 4, 4, 0]})";
  return out + "]";
}

// The world and a barn camp, made once for every run of the benchmark.
system_t& barn()
{
  static system_t& system = []() -> system_t& {
    setenv("SDL_VIDEODRIVER", "offscreen", 0);
    write_valid_config();
    write_table("btUnit", "unit", unit_records());
    write_table("btLevel", "level", R"([{"experience": 0}, {"experience": 0}, {"experience": 100}])");
    std::vector<bt_text_fixture::member> interface;
    for (int id = 1; id <= 340; ++id) interface.push_back({std::to_string(id), "Text " + std::to_string(id)});
    std::vector<bt_text_fixture::member> names;
    for (int i = 0; i < kValets; ++i) names.push_back({std::to_string(kFirstValet + i), "Valet " + std::to_string(i)});
    write_data_file("btText", bt_text_fixture::document({{"0", interface}, {"1", names}}));
    start_camp_world();
    for (int i = 0; i < kValets; ++i) {
      const std::int32_t id = kFirstValet + i;
      data::add_valet(id, 1 + i % 30);
      data::valet_section_for_change()[id].youkon = {0, i % 7, i % 5, i % 3};
    }
    run_camp(std::make_shared<barn_t>(std::nullopt));
    return *running_system();
  }();
  return system;
}

void BM_BuildValetListOfTwoHundred(benchmark::State& state)
{
  system_t& system = barn();
  const std::shared_ptr<node_t> parent = focus_stack().back().lock();
  const std::shared_ptr<itemlike_menu_t> host =
      make_itemlike_menu(system, parent->lineage, std::make_unique<youkon_menu_t::plugin_t>(system));
  if (!host || host->menu->item_count() != kValets) state.SkipWithError("the list does not hold every valet");
  draw::draw_state_t top;
  top.transform = graphic::identity_matrix();
  d3d_device()->BeginScene();
  for (auto _ : state) {
    host->rebuild();
    host->menu->prepare(top);
  }
  d3d_device()->EndScene();
  host->suicide();
}
BENCHMARK(BM_BuildValetListOfTwoHundred)->Unit(benchmark::kMicrosecond);

}  // namespace
