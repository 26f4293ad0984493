// Animated characters: four models of 30 parts each, updated and drawn
// through the shared offscreen buffer (render mode 2) once a frame
// (target: under 2 ms of the 16.7 ms frame). On a software rasteriser the
// wall time is the filling of the 2048 x 2048 buffer; the CPU time is ours.
#include <benchmark/benchmark.h>
#include <epoxy/gl.h>
#include <stb_image_write.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <memory>
#include <string>
#include <vector>

#include "backends/d3d_app.h"
#include "backends/device_lifetime.h"
#include "backends/shader_device_service.h"
#include "foundation/resource_paths.h"
#include "platform/gl_window.h"
#include "platform/module.h"
#include "script/live2d/lapp_allocator.h"
#include "script/live2d/lapp_model.h"
#include "script/live2d/live2d_layer.h"
#include "script/live2d/live2d_manager.h"
#include "shell/shell_services.h"

namespace {

// Writes a small model into the program folder, opens an offscreen window with a device, and times
// frames that update and draw several instances of that model. The static Device does the one-time
// work, and its flag turns true only after the last step, so a failed window or device makes the
// benchmark skip. In each frame the manager's update comes first and the draws follow. glFinish
// then waits for the GL work, which keeps the drawing inside the measured wall time.
constexpr int kModels = 4, kParts = 30;

// A model of kParts parts, each turned and moved by the head's angles, and
// a motion that sways them.
void WriteModel()
{
  const auto folder = std::filesystem::path(program_folder()) / "model" / "bench";
  std::filesystem::create_directories(folder);
  // stb_image_write takes bytes in the order R, G, B, A. On a little-endian machine 0xFF80C0FF is
  // stored as FF C0 80 FF: red 255, green 192, blue 128, opaque.
  std::vector<uint32_t> pixels(64 * 64, 0xFF80C0FF);
  stbi_write_png((folder / "bench.png").c_str(), 64, 64, 4, pixels.data(), 64 * 4);
  std::string parts;
  for (int i = 0; i < kParts; ++i) {
    // Six columns by five rows: part 8 has x = 20 + 2 * 35 = 90 and y = 20 + 1 * 80 = 100, so its
    // rectangle is 90, 100, 120, 170. The last part ends at 225, 410, inside the 240 x 480 canvas.
    const int x = 20 + (i % 6) * 35, y = 20 + (i / 6) * 80;
    // The comma goes before each part but the first, which keeps the joined array valid JSON.
    parts += std::string(i ? "," : "") + R"({"Id": "P)" + std::to_string(i) + R"(", "Texture": 0, "Rect": [)" +
             std::to_string(x) + ", " + std::to_string(y) + ", " + std::to_string(x + 30) + ", " +
             std::to_string(y + 70) + R"(], "UV": [0, 0, 1, 1], "Order": )" + std::to_string(i) +
             R"(, "Keys": [{"Parameter": "ParamAngleX", "Kind": "MoveX", "Factor": 0.3},
                            {"Parameter": "ParamAngleZ", "Kind": "Turn", "Factor": 0.5}]})";
  }
  std::ofstream(folder / "bench.json") << R"({"Canvas": {"Width": 240, "Height": 480, "PixelsPerUnit": 240},
    "Parameters": [{"Id": "ParamAngleX", "Minimum": -30, "Maximum": 30, "Default": 0},
                   {"Id": "ParamAngleZ", "Minimum": -30, "Maximum": 30, "Default": 0},
                   {"Id": "ParamEyeLOpen", "Minimum": 0, "Maximum": 1, "Default": 1}],
    "Parts": [)" << parts << "]}";
  // The points read as pairs of time and value: the angle goes from 0 to 10 in the first second
  // and back to 0 in the next, so the loop closes without a jump.
  std::ofstream(folder / "sway.json")
      << R"({"Duration": 2, "Loop": true, "Curves": [{"Id": "ParamAngleX", "Points": [0, 0, 1, 10, 2, 0]}]})";
  std::ofstream(folder / "bench.model3.json") << R"({"FileReferences": {"Moc": "bench.json", "Textures": ["bench.png"],
      "Motions": {"Idle": [{"File": "sway.json", "LipId": ["ParamAngleZ"]}]}, "Layout": {"Height": 0.9}},
    "Groups": [{"Name": "EyeBlink", "Ids": ["ParamEyeLOpen"]}]})";
}

// Members are destroyed in reverse order, so with the window declared first, the shader service
// goes while the window still exists.
struct Device {
  std::unique_ptr<GlWindow> window;
  shader_device_service shaders;
  bool ready = false;
  Device()
  {
    setenv("SDL_VIDEODRIVER", "offscreen", 0);
    init_path_tables(u"maker\\product");
    WriteModel();
    std::string error;
    window = GlWindow::Create("bench", 1280, 720, false, &error);
    // An early return here or below leaves ready false, and the destructor then does not stop a
    // Live2D that was never started.
    if (!window || !D3DApp::Create(false)) return;
    // The zeroed structure leaves the fields not named below at 0. The back buffer has the
    // window's size, 1280 x 720.
    D3DPRESENT_PARAMETERS pp{};
    pp.BackBufferWidth = 1280;
    pp.BackBufferHeight = 720;
    pp.BackBufferFormat = D3DFMT_X8R8G8B8;
    pp.Windowed = TRUE;
    pp.EnableAutoDepthStencil = TRUE;
    pp.AutoDepthStencilFormat = D3DFMT_D24S8;
    if (FAILED(D3DApp::SetDevice(&pp, window.get(), D3DDEVTYPE_HAL))) return;
    shell_device().install(shaders);
    StartLive2D();
    ready = true;
  }
  // The layer's buffers go while the window's context still exists.
  ~Device()
  {
    if (ready) StopLive2D();
  }
};

void BM_FourModelsInTheSharedBuffer(benchmark::State& state)
{
  // Built on the first call and reused when the library calls again with another iteration count;
  // it is destroyed at exit.
  static Device device;
  if (!device.ready) {
    state.SkipWithError("no device");
    return;
  }
  LAppAllocator::Get()->view.render_mode = RenderSharedBuffer;
  // The models are local, so they are released at the end of each call, before the static device
  // can go.
  std::vector<std::unique_ptr<LAppModel>> models;
  for (int i = 0; i < kModels; ++i) {
    auto model = std::make_unique<LAppModel>();
    if (!model->Load(u"model\\bench\\bench.model3.json", 1)) {
      state.SkipWithError("the model did not load");
      return;
    }
    model->PlayMotionGroup("Idle", 2);
    // The four models stand at x = 200, 490, 780 and 1070, halfway down the 720 lines.
    model->position[0] = 200.0f + 290.0f * float(i);
    model->position[1] = 360;
    models.push_back(std::move(model));
  }
  IDirect3DDevice9Ex* dev = d3d_device();
  for (auto _ : state) {
    // The flags name the colour target alone, so the depth buffer is not cleared here.
    dev->Clear(0, nullptr, D3DCLEAR_TARGET, 0xFF000000, 1.0f, 0);
    LAppLive2DManager::Get()->UpdateAll(1.0 / 60.0);
    for (const auto& model : models) model->Draw();
    glFinish();
  }
}
BENCHMARK(BM_FourModelsInTheSharedBuffer)->Unit(benchmark::kMillisecond);

}  // namespace
