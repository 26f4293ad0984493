// Loading a game: replaying 1,000 pages of a script, with a choice every
// 50 pages answered from the history (target: under 2 s).
#include <benchmark/benchmark.h>

#include <filesystem>
#include <fstream>

#include "foundation/resource_paths.h"
#include "platform/module.h"
#include "script/scene/replay.h"
#include "script/replay_state.h"
#include "script/scene/save_points.h"
#include "script/script_services.h"
#include "script/script_engine.h"
#include "script/scene/script_entry.h"
#include "script/script_paths.h"
#include "script/script_variables.h"
#include "support/script_api_install.h"
#include "shell/process.h"
#include "quiet_log.h"

namespace {

// Times ReplayToPage on a generated script whose loop function counts its pages in the variable
// Page. The script files, path tables, script API and save points are set up once for the process.
// Before each replay the engine, the processes, the page counter and the choice history are put
// back to a fixed start with the timer paused, so the measured time is the replay's.
constexpr int kPages = 1000;
constexpr int kPagesPerChoice = 50;

void WriteScripts()
{
  static bool written = [] {
    const std::filesystem::path folder = std::filesystem::path(program_folder()) / "script";
    std::filesystem::create_directories(folder);
    std::filesystem::copy_file(std::filesystem::path(DEMO_SCRIPT_DIR) / "_global.scb", folder / "_global.scb",
                               std::filesystem::copy_options::overwrite_existing);
    // The page number n starts at 0, so the choice comes at pages 0, 50, 100 and so on to 950,
    // twenty times in 1,000 pages. The call to unpack stands last because Lua expands a call to
    // all its results only at the end of an argument list; it adds 14 blanks to 'A' and 'B', 16
    // texts in all.
    std::ofstream(folder / "replaybench.scb")
        << "local blanks = {} for i = 1, 14 do blanks[i] = '' end\n"
           "function _replaybench_jump_(label) end\n"
           "function _replaybench_exist_(label) return true end\n"
           "function _replaybench_loop_(label)\n"
           "  local n = GetVar('Page') SetVar('Page', n + 1)\n"
           "  if n % "
        << kPagesPerChoice
        << " == 0 then _select(n, false, 0, 'A', 'B', unpack(blanks)) end\n"
           "  _text('A line of the page, long enough to be laid out like a real one.')\n"
           "  _page(n, 0, true)\n"
           "end\n";
    init_path_tables(u"TallimoWorks\\dorvani_3_trial");
    install_script_api();
    scenario_save_points().install(ScenarioSavePoints());
    return true;
  }();
  (void)written;
}

void BM_ReplayThousandPages(benchmark::State& state)
{
  WriteScripts();
  // Made after the set-up, so messages from WriteScripts still reach standard error; the
  // destructor restores it when the function returns.
  const QuietLog quiet;
  const std::u16string path = ScriptResourcePath(u"replaybench");
  for (auto _ : state) {
    state.PauseTiming();
    // The previous replay leaves its engine and processes behind. They are removed first, the
    // processes from the top until Top returns null.
    DestroyScriptEngine();
    while (CProcess* top = CProcess::Top()) top->Release();
    SetScriptVariable("Page", 0);
    ExecScriptEntry(&path, "top");
    SavePoints().page_count = kPages;
    // 1000 / 50 gives 20 records, one for each choice the script makes. assign replaces the whole
    // history, so nothing from the run before remains.
    ChoiceHistory().assign(kPages / kPagesPerChoice, ChoiceRecord{1, 1});
    state.ResumeTiming();
    benchmark::DoNotOptimize(ReplayToPage());
  }
  state.counters["pages"] = SavePoints().page_count;
  DestroyScriptEngine();
  while (CProcess* top = CProcess::Top()) top->Release();
}
BENCHMARK(BM_ReplayThousandPages)->Unit(benchmark::kMillisecond);

}  // namespace
