// The frame driver's own cost per frame over an empty process stack, with a
// device that answers at once and no present: the target is under 0.2 ms.
#include "shell/frame_driver.h"
#include "shell/main_window.h"
#include "shell/null_services.h"
#include "shell/shell_services.h"

#include <benchmark/benchmark.h>
#include <cstdlib>
#include <filesystem>

namespace {

double bench_now = 1.0;

void BM_FrameOverEmptyStack(benchmark::State& state)
{
  setenv("SDL_VIDEODRIVER", "offscreen", 0);
  const auto root = std::filesystem::temp_directory_path() / "frame-driver-bench";
  setenv("GAME_USER_ROOT", root.c_str(), 1);
  if (!main_window::CreateMainWindow()) {
    state.SkipWithError("no window");
    return;
  }
  struct ready_device : null_device_service {
    HRESULT test_cooperative_level() override { return S_OK; }
  } device;
  const scoped_install<device_service> installed(shell_device(), device);
  const frame_clock clock{[] { return bench_now += 1.0 / 60.0; }, [](int) {}};
  for (auto _ : state) PresentFrame(true, clock);
  main_window::DestroyMainWindow();
  std::filesystem::remove_all(root);
}
BENCHMARK(BM_FrameOverEmptyStack);

}  // namespace
