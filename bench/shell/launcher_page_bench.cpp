// A visit of the launcher's settings tab: the display lists from the
// Direct3D object and the pad list with four game controllers plugged in.
// The target is under 5 ms.
#include "foundation/registry.h"
#include "platform/d3d9.h"
#include "shell/launcher_settings_page.h"
#include "shell/null_services.h"
#include "shell/shell_services.h"

#include <SDL.h>
#include <benchmark/benchmark.h>

#include <cstdlib>
#include <filesystem>

namespace {

struct bench_device : null_device_service {
  display_checks_t display_checks() override { return {d3d, 3, true}; }
  IDirect3D9Ex* d3d = nullptr;
};

void BM_SettingsPageVisit(benchmark::State& state)
{
  setenv("SDL_VIDEODRIVER", "offscreen", 0);
  const auto root = std::filesystem::temp_directory_path() / "launcher-page-bench";
  setenv("GAME_USER_ROOT", root.c_str(), 1);
  bench_device device;
  if (SDL_InitSubSystem(SDL_INIT_VIDEO | SDL_INIT_GAMECONTROLLER) != 0 ||
      Direct3DCreate9Ex(D3D_SDK_VERSION, &device.d3d) != S_OK) {
    state.SkipWithError("no display");
    return;
  }
  for (int i = 0; i < 4; ++i)
    SDL_JoystickAttachVirtual(SDL_JOYSTICK_TYPE_GAMECONTROLLER, SDL_CONTROLLER_AXIS_MAX, SDL_CONTROLLER_BUTTON_MAX, 0);
  WriteRegistryDword(1, u"main", u"PadState");
  const scoped_install<device_service> installed(shell_device(), device);
  const std::unique_ptr<launcher_displays> displays = device_displays();
  for (auto _ : state) {
    launcher_settings_page page(*displays);
    page.open();
    benchmark::DoNotOptimize(page.controls().data());
  }
  device.d3d->Release();
  std::filesystem::remove_all(root);
}
// A fixed count of visits: with virtual controllers, SDL's own cost of
// telling a game controller grows with every enumeration in the process,
// so a count chosen by the timer would make a faster visit look slower.
BENCHMARK(BM_SettingsPageVisit)->Unit(benchmark::kMillisecond)->Iterations(100);

}  // namespace
