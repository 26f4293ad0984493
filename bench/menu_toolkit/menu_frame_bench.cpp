// One menu frame: 50 framed widgets with pulsing cursors updated and drawn
// through the root list, and the allocations such a frame makes once built;
// and a frame of one very long list menu.
#include <benchmark/benchmark.h>

#include "backends/d3d_app.h"
#include "backends/text_startup.h"
#include "foundation/resource_paths.h"
#include "menu_toolkit/list_menu.h"
#include "menu_toolkit/cursor_appearance.h"
#include "menu_toolkit/frame_appearance.h"
#include "menu_toolkit/widgets.h"
#include "platform/module.h"
#include "support/allocation_count.h"
#include "support/offscreen_device.h"

#include <filesystem>
#include <memory>
#include <string>
#include <vector>

namespace {

constexpr int kWidgets = 50;

class framed_widget : public menu2::CWidget {
 public:
  framed_widget(float x, float y) : CWidget(x, y), frame_(160, 90), cursor_(140, 24) { cursor_.Reset(); }
  void Draw(bool) override
  {
    menu2::SAppearanceParam placed;
    placed.x = x;
    placed.y = y;
    menu2::DrawAppearance(frame_, placed);
    menu2::SAppearanceParam row;
    row.x = x + 10;
    row.y = y + 30;
    menu2::DrawAppearance(cursor_, row);
  }
  std::uint32_t Input(const menu2::SInputEvent&, std::uint32_t flags) override { return flags; }

 private:
  menu2::CStandardFrameAppearance frame_;
  menu2::CStandardCursorAppearance cursor_;
};

struct menu_scene {
  std::vector<std::shared_ptr<framed_widget>> widgets;

  menu_scene()
  {
    setenv("SDL_VIDEODRIVER", "offscreen", 0);
    const std::u16string& folder = program_folder();
    const std::filesystem::path bmp = std::filesystem::path(std::string(folder.begin(), folder.end())) / "bmp";
    std::filesystem::create_directories(bmp);
    for (int i = 0; i < 6; ++i) {
      const std::string name = "frame" + std::to_string(i) + ".png";
      std::filesystem::copy_file(std::filesystem::path(GAME_FRAME_IMAGES) / name, bmp / name,
                                 std::filesystem::copy_options::overwrite_existing);
    }
    init_path_tables(u"TallimoWorks\\dorvani_3_trial");
    create_offscreen_device();
    // Unpaced: a frame costs what it draws, not the wait for the display.
    D3DPRESENT_PARAMETERS pp = offscreen_present_parameters();
    pp.PresentationInterval = D3DPRESENT_INTERVAL_IMMEDIATE;
    D3DApp::Reset(&pp);
    for (int i = 0; i < kWidgets; ++i)
      widgets.push_back(std::make_shared<framed_widget>(float(20 + (i % 10) * 124), float(20 + (i / 10) * 136)));
  }
};

menu_scene& scene()
{
  static menu_scene instance;
  return instance;
}

// A frame ends as the game's does: the scene closed and presented, so the
// device runs or drops the work it holds for the frame instead of piling it
// up across frames.
template <class Draw>
void game_frame(Draw&& draw)
{
  IDirect3DDevice9Ex* device = d3d_device();
  device->BeginScene();
  draw();
  device->EndScene();
  device->Present(nullptr, nullptr, nullptr, nullptr);
}

void BM_MenuFrame(benchmark::State& state)
{
  scene();
  menu2::CWidgets& root = menu2::GetRootWidgets();
  auto frame = [&] {
    game_frame([&] {
      root.Update(1.0 / 60);
      root.Draw();
      root.EndDrawFrame();
    });
  };
  frame();  // builds every appearance
  long frames = 0;
  allocation_count::armed = true;
  const long before = allocation_count::made.load();
  for (auto _ : state) {
    frame();
    ++frames;
  }
  // Counted before the counter's own entry is made: that allocates too.
  const long made = allocation_count::made.load() - before;
  allocation_count::armed = false;
  state.counters["allocations_per_frame"] = double(made) / double(frames ? frames : 1);
}
BENCHMARK(BM_MenuFrame)->Unit(benchmark::kMicrosecond);

// A list of 10,000 rows validated and drawn each frame (target: under
// 0.5 ms of CPU); only its visible rows are visited and each item is
// measured once while it does not change.
void BM_LongListFrame(benchmark::State& state)
{
  for (auto& widget : scene().widgets) widget->shown = false;
  text_engine::Initialize();
  auto menu = std::shared_ptr<menu2::CMenu2>(new menu2::CMenu2({100, 100}, {400, 480}, nullptr));
  menu->SetCellSize({400, 24});
  for (int i = 0; i < 10000; ++i)
    menu->AddItem(menu2::CMenu2Item(menu2::kTextRight, u"Row " + std::u16string(1, char16_t(u'0' + i % 10))));
  menu->UpdateCursor(0, 5000, true);
  menu2::CWidgets& root = menu2::GetRootWidgets();
  auto frame = [&] {
    game_frame([&] {
      root.Update(1.0 / 60);
      menu->Validate();
      root.Draw();
      root.EndDrawFrame();
    });
  };
  frame();
  for (auto _ : state) frame();
  for (auto& widget : scene().widgets) widget->shown = true;
}
BENCHMARK(BM_LongListFrame)->Unit(benchmark::kMicrosecond);

}  // namespace
