// The barn's rank menu of a valet with nine youriki ranks built and laid out
// (target: under 1 ms): the rank states against the valet's youriki and the
// money, an item per rank with its skill's name, and the valet previewed at
// the rank under the cursor. As in the game, the menu is drawn between two
// builds, so the icon sheet its pop-up tables share is already loaded.
#include <benchmark/benchmark.h>

#include <string>
#include <utility>
#include <vector>

#include "backends/graphics_defaults.h"
#include "backends/render_state.h"
#include "game_data/bt_text_fixture.h"
#include "game_data/store/game_data_store.h"
#include "game_data/store/valet_growth.h"
#include "game_data/store/valet_roster.h"
#include "game_data/store/value_tables.h"
#include "camp/camp_node.h"
#include "camp/facilities/camp_run.h"
#include "camp/camp_system.h"
#include "camp/facilities/facilities.h"
#include "camp/lists/itemlike_menu.h"
#include "camp/valets/youriki_menu.h"
#include "camp_tables.h"
#include "runtime/draw.h"
#include "runtime/widget/menu.h"
#include "support/offscreen_device.h"

using namespace tobiro;
using namespace tobiro::camp;

namespace {

constexpr int kRanks = 9;
constexpr std::int32_t kValet = 1001;
constexpr std::int32_t kFirstSkill = 0x10000200;

// Rank r needs 100 r youriki and costs 10 r money; each opens its own skill.
void install_world()
{
  std::vector<std::pair<int, std::int32_t>> config{{198, kRanks}};
  for (int r = 1; r <= kRanks; ++r) {
    config.emplace_back(197 + 2 * r, 100 * r);
    config.emplace_back(198 + 2 * r, 10 * r);
  }
  write_valid_config(config);
  write_table("btUnit", "unit", R"([{"id": 10, "type": 1, "value_word": 1}, {"id": 20, "type": 1, "value_word": 1},
                                    {"id": 1001, "type": 1, "stats": [30, 4, 4, 4, 0]}])");
  std::string master = R"([{"id": 1001)";
  std::string skills = "[";
  std::vector<bt_text_fixture::member> skill_names;
  for (int r = 1; r <= kRanks; ++r) {
    const std::string slot = std::to_string(r - 1), skill = std::to_string(kFirstSkill + r);
    master += R"(, "skill)" + slot + R"(": )" + skill + R"(, "low)" + slot + R"(": 32767, "high)" + slot + R"(": )" +
              std::to_string(r);
    skills += std::string(r == 1 ? "" : ", ") + R"({"skill_id": )" + skill + "}";
    skill_names.push_back({skill, "Skill " + std::to_string(r)});
  }
  write_table("btMaster", "master", master + "}]");
  write_table("btSkill", "skill", skills + "]");
  write_table("btLevel", "level", R"([{"experience": 0}, {"experience": 0}, {"experience": 100}])");
  std::vector<bt_text_fixture::member> interface;
  for (int id = 1; id <= 340; ++id) interface.push_back({std::to_string(id), "Text " + std::to_string(id)});
  skill_names.push_back({std::to_string(kValet), "Moss"});
  write_data_file("btText", bt_text_fixture::document({{"0", interface}, {"1", skill_names}}));
}

// The world, a barn camp and the valet's rank menu, made once for every
// run of the benchmark.
std::shared_ptr<youriki_menu_t> rank_menu()
{
  static const std::shared_ptr<youriki_menu_t> menu = [] {
    setenv("SDL_VIDEODRIVER", "offscreen", 0);
    install_world();
    start_camp_world();
    data::set_integer_value(3, 250);
    data::add_valet(kValet, 5);
    data::set_valet_youriki(kValet, 450);
    data::set_valet_youriki_rank(kValet, 2);
    run_camp(std::make_shared<barn_t>(std::nullopt));
    system_t& system = *running_system();
    const std::shared_ptr<node_t> parent = focus_stack().back().lock();
    return pre_shared::make<youriki_menu_t>(system, parent->lineage, kValet);
  }();
  return menu;
}

void BM_BuildNineRankYourikiMenu(benchmark::State& state)
{
  const std::shared_ptr<youriki_menu_t> menu = rank_menu();
  if (!menu || static_cast<int>(menu->ranks.size()) != kRanks) state.SkipWithError("the menu has not every rank");
  draw::draw_state_t top;
  top.transform = graphic::identity_matrix();
  d3d_device()->BeginScene();
  for (auto _ : state) {
    menu->rebuild();
    menu->menu->prepare(top);
  }
  d3d_device()->EndScene();
}
BENCHMARK(BM_BuildNineRankYourikiMenu)->Unit(benchmark::kMicrosecond);

}  // namespace
