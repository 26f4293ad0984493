// Leaving a room: the 3D layer of a saved room of w x w cells, one small
// model on each cell, lets every model go. Its cost must grow with the cells
// (about four times from one width to its double), not with their square.
#include <benchmark/benchmark.h>

#include <filesystem>
#include <fstream>
#include <memory>
#include <string>

#include "backends/d3d_object.h"
#include "backends/device_lifetime.h"
#include "backends/field_model.h"
#include "foundation/utf_text.h"
#include "runtime/three_d.h"
#include "support/offscreen_device.h"

namespace {

// One square facing up, as a text model.
constexpr const char* kCellModel =
    "xof 0303txt 0032\n"
    "Frame Root { Mesh Cell { 4; -2.5;0;-2.5;, -2.5;0;2.5;, 2.5;0;2.5;, 2.5;0;-2.5;; 1; 4;0,1,2,3;;"
    " MeshMaterialList { 1; 1; 0; Material M0 { 1;1;1;1;; 1; 0;0;0;; 0;0;0;; } } } }\n";

void BM_LeaveRoom(benchmark::State& state)
{
  if (!create_offscreen_device()) {
    state.SkipWithError("no device");
    return;
  }
  const std::filesystem::path folder = std::filesystem::temp_directory_path() / "room_exit_bench";
  std::filesystem::create_directories(folder);
  std::ofstream(folder / "cell.x") << kCellModel;
  const std::u16string path = utf8_to_u16((folder / "cell.x").string());
  const int width = int(state.range(0));
  for (auto _ : state) {
    state.PauseTiming();
    auto layer = std::make_unique<tobiro::core::has_3d_t>();
    bool loaded = true;
    layer->impl->load_map([&](tobiro::core::field_work_t& work) {
      for (int cell = 0; cell < width * width && loaded; ++cell) {
        auto* model = new CModel();
        loaded = SUCCEEDED(model->Load(path.c_str(), nullptr, nullptr, false, 0));
        work.objects.push_back(model);
      }
      return loaded;
    });
    if (!loaded) {
      state.SkipWithError("the cell's model did not load");
      break;
    }
    state.ResumeTiming();
    layer.reset();
  }
  state.counters["models"] = double(width) * width;
  D3DObject::ReleaseAll();
  std::filesystem::remove_all(folder);
  D3DApp::Destroy();
}
BENCHMARK(BM_LeaveRoom)->Arg(64)->Arg(128)->Arg(255)->Unit(benchmark::kMillisecond)->Iterations(3);

}  // namespace
