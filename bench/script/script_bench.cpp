// Stepping an idle script frame, and creating the engine with the start
// script, on the demo scripts copied beside the program as loose files.
#include <benchmark/benchmark.h>

#include <filesystem>

#include "foundation/resource_paths.h"
#include "platform/module.h"
#include "script/script_engine.h"
#include "script/scene/script_entry.h"
#include "support/script_api_install.h"
#include "shell/process.h"
#include "quiet_log.h"

namespace {

void CopyDemoScripts()
{
  static bool copied = [] {
    std::filesystem::path target = std::filesystem::path(program_folder()) / "script";
    std::filesystem::create_directories(target);
    std::filesystem::copy(DEMO_SCRIPT_DIR, target,
                          std::filesystem::copy_options::recursive | std::filesystem::copy_options::overwrite_existing);
    init_path_tables(u"TallimoWorks\\dorvani_3_trial");
    install_script_api();
    return true;
  }();
  (void)copied;
}

// The engine's frames leave their scenario processes behind; shut-down
// releases them.
void DestroyEngineAndProcesses()
{
  DestroyScriptEngine();
  while (CProcess* top = CProcess::Top()) top->Release();
}

void BM_IdleScriptStep(benchmark::State& state)
{
  CopyDemoScripts();
  const QuietLog quiet;
  DestroyEngineAndProcesses();
  ExecStartScript();
  RunScript();  // "trial" greets once, then waits at "top"
  for (auto _ : state) benchmark::DoNotOptimize(RunScript());
  DestroyEngineAndProcesses();
}
BENCHMARK(BM_IdleScriptStep);

void BM_EngineCreationWithStartScript(benchmark::State& state)
{
  CopyDemoScripts();
  const QuietLog quiet;
  for (auto _ : state) {
    DestroyEngineAndProcesses();
    benchmark::DoNotOptimize(ExecStartScript());
  }
  DestroyEngineAndProcesses();
}
BENCHMARK(BM_EngineCreationWithStartScript)->Unit(benchmark::kMillisecond);

}  // namespace
