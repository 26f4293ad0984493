// The camp's own frame work with three menus open (the command menu and two
// lists below it): its update, the menus' input and prepare passes (target:
// under 0.3 ms). Argument 1 adds the draw through the device, whose cost on
// a software rasteriser is the driver's. The build of one page of a
// 1,000-item list (target: under 1 ms): argument 0 with the cursor on the
// organize row, 1 with it on a weapon both players can wear, so that the
// status panels compare and the balloon describes it. A frame of the key
// capture's scan over the keys while none is pressed (target: under 20 us).
#include <benchmark/benchmark.h>

#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "backends/graphics_defaults.h"
#include "backends/input/di_application.h"
#include "backends/render_state.h"
#include "backends/text_startup.h"
#include "game_data/bt_text_fixture.h"
#include "game_data/record_queries.h"
#include "game_data/store/item_record.h"
#include "game_data/store/value_tables.h"
#include "game_data/keys/key_input.h"
#include "camp/camp_node.h"
#include "camp/facilities/camp_run.h"
#include "camp/camp_system.h"
#include "game_data/store/game_data_store.h"
#include "camp/facilities/facilities.h"
#include "camp/lists/itemlike_menu.h"
#include "camp/facilities/key_config_menus.h"
#include "camp/viewers/status_viewer.h"
#include "camp/menus/storage_menus.h"
#include "foundation/resource_paths.h"
#include "menu_toolkit/list_menu.h"
#include "menu_toolkit/widgets.h"
#include "platform/module.h"
#include "runtime/draw.h"
#include "runtime/widget/menu.h"
#include "shell/process.h"
#include "support/offscreen_device.h"
#include "camp_tables.h"

using namespace tobiro;
using namespace tobiro::camp;

namespace {

constexpr std::int32_t kSword = 0x03000001;

class list_menu : public menu_node_t {
 public:
  list_menu(const std::shared_ptr<list_menu>& self, system_t& system, const lineage_t& parent_lineage)
      : menu_node_t(self, system, parent_lineage)
  {
    build();
  }
  void build() override
  {
    open_menu(25, child_anchor(), 12, -1.0f, 0, [](widget::menu::menu_t& m, store_t&) {
      for (int i = 0; i < 30; ++i)
        m.add_item(u"Row " + std::u16string(1, char16_t(u'A' + i % 26)), any::CAny::FromInt(i + 1), 0xFFFFFFFFu, 0);
    });
  }
  void on_decide(menu2::CMenu2Item*, const any::CAny&) override {}
};

// The device, the interface texts and a storage camp with two lists open.
struct camp_scene {
  camp_scene()
  {
    setenv("SDL_VIDEODRIVER", "offscreen", 0);
    const std::u16string& folder = program_folder();
    const std::filesystem::path data = std::filesystem::path(std::string(folder.begin(), folder.end())) / "data";
    std::filesystem::create_directories(data);
    std::vector<bt_text_fixture::member> texts;
    for (int id = 34; id <= 94; ++id) texts.push_back({std::to_string(id), "Command " + std::to_string(id)});
    const std::vector<std::uint8_t> bytes = bt_text_fixture::document({{"0", texts}});
    std::ofstream(data / "btText.dat", std::ios::binary)
        .write(reinterpret_cast<const char*>(bytes.data()), std::streamsize(bytes.size()));
    write_valid_config();
    write_table("btUnit", "unit", R"([
      {"id": 10, "type": 1, "value_word": 1, "stats": [100, 10, 8, 6, 0]},
      {"id": 20, "type": 1, "value_word": 1, "stats": [80, 9, 9, 9, 0]},
      {"id": 50331649, "type": 7, "kind_bits": 1, "stats": [5, 2, 0, 0, 0]}])");
    init_path_tables(u"TallimoWorks\\dorvani_3_trial");
    create_offscreen_device();
    text_engine::Initialize();
    install_camp_balloon();
    data::game_data_store().exist.for_change() = {10, 20};
    data::set_integer_value(0, 10);
    run_camp(std::make_shared<storage_t>());
    process = CProcess::Top();
    std::shared_ptr<node_t> parent = focus_stack().back().lock();
    for (int i = 0; i < 2; ++i) parent = pre_shared::make<list_menu>(*running_system(), parent->lineage);
    process->Update(1.0 / 60);
  }
  CProcess* process = nullptr;
};

camp_scene& scene()
{
  static camp_scene instance;
  return instance;
}

void BM_CampFrameWithThreeMenus(benchmark::State& state)
{
  camp_scene& s = scene();
  system_t& system = *running_system();
  draw::draw_state_t top;
  top.transform = graphic::identity_matrix();
  d3d_device()->BeginScene();
  for (auto _ : state) {
    s.process->Update(1.0 / 60);
    if (state.range(0)) {
      s.process->Draw();
    } else {
      system.draw_nodes.prepare_pass(top);
    }
  }
  d3d_device()->EndScene();
}
BENCHMARK(BM_CampFrameWithThreeMenus)->Arg(0)->Arg(1)->Unit(benchmark::kMicrosecond);

void BM_BuildPageOfThousandItemList(benchmark::State& state)
{
  scene();
  const bool on_weapon = state.range(0) != 0;
  data::item_t item;
  if (on_weapon) {
    item = data::item_t(data::find_unitinf(kSword), 2);
  } else {
    item.id = 0x02000001;
    item.owner_or_count = 3;
  }
  data::item_section_for_change(data::game_data_store().strage).items.assign(1000, item);
  system_t& system = *running_system();
  const std::shared_ptr<node_t> parent = focus_stack().back().lock();
  const std::shared_ptr<itemlike_menu_t> host =
      make_itemlike_menu(system, parent->lineage, std::make_unique<withdraw_menu_t::plugin_t>(system));
  draw::draw_state_t top;
  top.transform = graphic::identity_matrix();
  d3d_device()->BeginScene();
  if (on_weapon) {
    host->menu->list().UpdateCursor(1, 3, true);
    host->rebuild();
    host->menu->prepare(top);
    if (!system.status_viewer || system.status_viewer->panels[0].compared.empty())
      state.SkipWithError("the status panels compare nothing");
  }
  // The rebuilt menu puts its cursor back on the weapon when it is next
  // prepared, and the row then explains itself.
  for (auto _ : state) {
    host->rebuild();
    if (on_weapon) host->menu->prepare(top);
  }
  d3d_device()->EndScene();
  host->suicide();
}
BENCHMARK(BM_BuildPageOfThousandItemList)->Arg(0)->Arg(1)->Unit(benchmark::kMicrosecond);

void BM_KeyCaptureScan(benchmark::State& state)
{
  camp_scene& s = scene();
  DIApplication input;
  DIApplication* const saved = g_input;
  g_input = &input;
  system_t& system = *running_system();
  std::shared_ptr<node_t> parent;
  for (const std::weak_ptr<node_t>& node : focus_stack())
    if (std::shared_ptr<node_t> live = node.lock()) parent = live;
  const std::shared_ptr<kc_reception_node_t> capture =
      pre_shared::make<kc_reception_node_t>(system, parent->lineage, battle::kKeyboardDevice, 2);
  for (int i = 0; i < 3; ++i) {
    menu2::GetRootWidgets().Update(1.0 / 60);
    s.process->Update(1.0 / 60);
  }
  if (!capture->menu || !capture->menu->list().IsActive() || !capture->menu->list().IsInActiveGroup())
    state.SkipWithError("the capture's menu is not active");
  inputter::state_t frame;
  for (auto _ : state) {
    frame.accept = true;
    capture->capture(frame);
  }
  if (!frame.accept) state.SkipWithError("the capture closed");
  capture->suicide();
  g_input = saved;
}
BENCHMARK(BM_KeyCaptureScan)->Unit(benchmark::kMicrosecond);

}  // namespace
