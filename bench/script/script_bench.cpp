// Stepping an idle script frame, and creating the engine with the start
// script, on the demo scripts copied beside the program as loose files.
#include <benchmark/benchmark.h>

#include <filesystem>

#include "platform/module.h"
#include "script/script_engine.h"
#include "script/script_entry.h"
#include "script_api/api_package.h"

namespace {

void CopyDemoScripts()
{
  static bool copied = [] {
    std::filesystem::path target = std::filesystem::path(program_folder()) / "script";
    std::filesystem::create_directories(target);
    std::filesystem::copy(DEMO_SCRIPT_DIR, target, std::filesystem::copy_options::overwrite_existing);
    InstallScriptApi();
    return true;
  }();
  (void)copied;
}

void BM_IdleScriptStep(benchmark::State& state)
{
  CopyDemoScripts();
  DestroyScriptEngine();
  ExecStartScript();
  RunScript();  // "trial" greets once, then waits at "top"
  for (auto _ : state)
    benchmark::DoNotOptimize(RunScript());
  DestroyScriptEngine();
}
BENCHMARK(BM_IdleScriptStep);

void BM_EngineCreationWithStartScript(benchmark::State& state)
{
  CopyDemoScripts();
  for (auto _ : state) {
    DestroyScriptEngine();
    benchmark::DoNotOptimize(ExecStartScript());
  }
  DestroyScriptEngine();
}
BENCHMARK(BM_EngineCreationWithStartScript)->Unit(benchmark::kMillisecond);

}  // namespace
