// The per-frame cost of the game's cursor (update and software draw of an
// animated shape) and of the developer overlay; each should stay well under
// a tenth (cursor) and three tenths (overlay) of a millisecond.
#include "backends/d3d_app.h"
#include "backends/device_lifetime.h"
#include "backends/overlay_text.h"
#include "backends/text_startup.h"
#include "platform/gl_window.h"
#include "foundation/resource_paths.h"
#include "platform/module.h"
#include "platform/product_identity.h"
#include "shell/cursor_shape.h"
#include "shell/cursor_table.h"
#include "shell/frame_overlay.h"
#include "shell/null_services.h"
#include "shell/settings.h"
#include "shell/shell_services.h"
#include "shell/window_proc.h"

#include <SDL.h>
#include <benchmark/benchmark.h>
#include <stb_image_write.h>

#include <cstdlib>
#include <filesystem>
#include <string>
#include <unistd.h>
#include <vector>

namespace {

// Hands the shell code the live Direct3D device; whatever is not overridden here keeps the null
// service's answer.
struct bench_device : null_device_service {
  IDirect3DDevice9Ex* direct3d_device() override { return d3d_device(); }
  const char* format_name(uint32_t format) override { return D3DFormatName(D3DFORMAT(format), nullptr); }
};

struct bench_text : null_text_service {
  bool draw_text(const FontDesc& desc, const std::u16string& text, int x, int y, uint32_t colour) override
  {
    return DrawOverlayText(desc, text, x, y, colour);
  }
};

// Both services are installed by scene_ready() and not taken out again, so they are globals that
// last until the program ends.
bench_device device;
bench_text text;
GlWindow* window = nullptr;

// Builds the window, device, services and cursor once for both benchmarks. The result is kept,
// failure included: if the first call fails, the second benchmark skips without another try.
bool scene_ready()
{
  static const bool ready = [] {
    ::setenv("SDL_VIDEODRIVER", "offscreen", 0);
    init_path_tables(kMakerAndProduct);
    std::string error;
    // release() gives up the smart pointer's ownership, so the window stays open for both
    // benchmarks; a failed creation leaves null, which the next line turns into a failure.
    window = GlWindow::Create("bench", 1280, 720, false, &error).release();
    if (!window || !D3DApp::Create(false)) return false;
    D3DPRESENT_PARAMETERS pp{};
    pp.BackBufferWidth = 1280;
    pp.BackBufferHeight = 720;
    pp.BackBufferFormat = D3DFMT_X8R8G8B8;
    pp.BackBufferCount = 1;
    pp.Windowed = TRUE;
    pp.SwapEffect = D3DSWAPEFFECT_DISCARD;
    if (FAILED(D3DApp::SetDevice(&pp, window, D3DDEVTYPE_HAL))) return false;
    text_engine::Initialize();
    shell_device().install(device);
    shell_text().install(text);

    // A 32x32 shape of four states and eight frames.
    const std::string name = "bench-cursor-" + std::to_string(::getpid());
    // The process id in the name keeps two runs at the same time from writing or removing each
    // other's image.
    const std::filesystem::path image =
        std::filesystem::path(std::string(program_folder().begin(), program_folder().end())) / "bmp" / (name + ".png");
    std::filesystem::create_directories(image.parent_path());
    // Four states of 32 pixels make the width of 128, and eight frames of 32 make the height of
    // 256. Each pixel has the same opaque colour.
    std::vector<uint32_t> pixels(128 * 256, 0xFF3080FFu);
    // The last argument is the length of a row in bytes: 128 pixels of 4 bytes, 512.
    stbi_write_png(image.c_str(), 128, 256, 4, pixels.data(), 128 * 4);
    cursor_record r;
    r.image = std::u16string(name.begin(), name.end());
    r.width = r.height = 32;
    // Eight frames of 50 ms repeat after 400 ms. BM_CursorFrame steps by 1/60 s, about 16.7 ms, so
    // the shape changes about every third iteration.
    for (int s = 0; s < 4; ++s) {
      r.frames[s] = 8;
      r.interval_ms[s] = 50;
    }
    set_cursor_table({r});
    settings::HWCursor = 0;
    settings::CursorImage = 0;
    SDL_WarpMouseInWindow(window->sdl(), 640, 360);
    SetCursorShape(1);
    // The image is removed only after this first update, and the update's result decides whether
    // the scene counts as ready.
    const bool loaded = UpdateCursor(0.0);
    std::filesystem::remove(image);
    return loaded;
  }();
  return ready;
}

void BM_CursorFrame(benchmark::State& state)
{
  if (!scene_ready()) {
    state.SkipWithError("no device");
    return;
  }
  IDirect3DDevice9Ex* d = d3d_device();
  for (auto _ : state) {
    d->BeginScene();
    UpdateCursor(1.0 / 60.0);
    DrawSoftwareCursor();
    d->EndScene();
  }
}
BENCHMARK(BM_CursorFrame);

void BM_FrameOverlay(benchmark::State& state)
{
  if (!scene_ready()) {
    state.SkipWithError("no device");
    return;
  }
  IDirect3DDevice9Ex* d = d3d_device();
  // The flag is raised only around the loop, so the overlay does not stay on for whatever runs
  // next.
  frame_overlay_visible = true;
  for (auto _ : state) {
    d->BeginScene();
    DrawFrameOverlay();
    d->EndScene();
  }
  frame_overlay_visible = false;
}
BENCHMARK(BM_FrameOverlay);

}  // namespace
