// One title frame with 200 animated items (each with a move, a scale and a
// colour record running), and one frame of a playing staff roll of 200
// lines, both drawn on an offscreen device. Target: under 1 ms of CPU a
// frame.
#include <benchmark/benchmark.h>

#include <memory>
#include <string>

#include "backends/d3d_app.h"
#include "backends/d3d_texture.h"
#include "backends/text_startup.h"
#include "foundation/resource_paths.h"
#include "platform/little_endian.h"
#include "support/offscreen_device.h"
#include "system_menus/staff_roll/staff_roll.h"
#include "system_menus/title/title_item_draw.h"
#include "system_menus/title/title_process.h"
#include "system_menus/title/title_state.h"

namespace {

constexpr int kItems = 200;
constexpr int kLines = 200;

struct scene {
  D3DTexture* texture = nullptr;

  scene()
  {
    init_path_tables(u"TallimoWorks\\dorvani_3_trial");
    create_offscreen_device();
    text_engine::Initialize();
    D3DTexture::CreateNew(64, 64, &texture, 0, D3DFMT_A8R8G8B8, D3DPOOL_MANAGED);
  }
};

scene& shared_scene()
{
  static scene instance;
  return instance;
}

title_animation looping(int32_t kind, std::array<float, 4> values)
{
  title_animation a;
  a.states = 3;
  a.duration = 1.0e9f;
  a.kind = kind;
  a.easing = 3;
  std::copy(values.begin(), values.end(), a.values);
  return a;
}

void BM_TitleFrame(benchmark::State& state)
{
  scene& s = shared_scene();
  CreateTitleState();
  title_state& title = *TitleState();
  for (int i = 0; i < kItems; ++i) {
    auto item = std::make_unique<title_item>();
    s.texture->AddRef();
    item->images[0] = texture_ref(s.texture);
    item->screen = {(i % 20) * 64, (i / 20) * 72, (i % 20) * 64 + 60, (i / 20) * 72 + 60};
    item->source[0] = {0, 0, 64, 64};
    item->style = 1 | 2 | 4;
    item->layer = i % 16;
    item->animations = {looping(1, {10, 5, 0, 0}), looping(2, {1.2f, 1.2f, 0, 0}), looping(4, {0.5f, 1, 1, 1})};
    title.items.push_back(std::move(item));
  }
  title.hover = 5;
  title.selected = 7;
  for (auto _ : state) {
    for (auto& item : title.items) AdvanceTitleAnimations(*item, 1.0 / 60);
    d3d_device()->BeginScene();
    DrawTitleScreen();
    d3d_device()->EndScene();
  }
  DestroyTitleState();
}
BENCHMARK(BM_TitleFrame)->Unit(benchmark::kMicrosecond);

std::string record(int32_t type, int32_t value, char align, const std::string& text)
{
  std::string bytes(kStaffRecordSize, '\0');
  store_le32(reinterpret_cast<uint8_t*>(bytes.data()), static_cast<uint32_t>(type));
  store_le32(reinterpret_cast<uint8_t*>(bytes.data()) + 4, static_cast<uint32_t>(value));
  bytes[8] = align;
  bytes.replace(9, text.size(), text);
  return bytes;
}

void BM_StaffRollFrame(benchmark::State& state)
{
  shared_scene();
  std::string bytes = record(1, 100000, 'C', "");
  for (int i = 0; i < kLines; ++i) {
    bytes += record(10 + i % 5, 0, "CLR"[i % 3], "Line " + std::to_string(i) + " of the demo's staff");
  }
  bytes += record(101, 100, 'C', "");
  std::unique_ptr<CStaffRoll> roll;
  double clock = 0.0;
  // From a third of the way, when the screen is full of lines and pictures,
  // the clock runs a frame's time each frame, so that new lines come in as
  // they do while the roll plays.
  const auto restart = [&] {
    roll = CStaffRoll::ForScreen(0);
    roll->LoadBytes(reinterpret_cast<const uint8_t*>(bytes.data()), bytes.size());
    clock = 30000.0;
    roll->Step(clock, true);
  };
  restart();
  for (auto _ : state) {
    clock += 1000.0 / 60.0;
    if (clock > 90000.0) {
      state.PauseTiming();
      restart();
      state.ResumeTiming();
    }
    d3d_device()->BeginScene();
    roll->Step(clock, true);
    d3d_device()->EndScene();
  }
}
BENCHMARK(BM_StaffRollFrame)->Unit(benchmark::kMicrosecond);

}  // namespace
