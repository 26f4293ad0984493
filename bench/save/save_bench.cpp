// Reading the slot table: 111 save files of about 200 KB each. The target
// is under 100 ms for the whole table.
#include <benchmark/benchmark.h>
#include <stdlib.h>
#include <unistd.h>

#include <cstdint>
#include <cstring>
#include <filesystem>

#include "foundation/resource_paths.h"
#include "script/script_variables.h"
#include "system_menus/save/save_image.h"
#include "system_menus/save/save_slots.h"

namespace {

// A folder of 111 saves whose game-data blocks hold 200 KB of mixed bytes.
class SaveFolder {
 public:
  SaveFolder()
  {
    std::string pattern = (std::filesystem::temp_directory_path() / "save-bench-XXXXXX").string();
    // mkdtemp creates the folder and writes its name over the six X characters, which is why the
    // pattern is a mutable string.
    root_ = ::mkdtemp(pattern.data());
    ::setenv("GAME_USER_ROOT", root_.c_str(), 1);
    init_path_tables(u"TallimoWorks\\dorvani_3_trial");
    SaveRecord record;
    record.header.marker = kSaveMarker;
    std::strcpy(record.header.ProductName, kSaveProductName);
    std::strcpy(record.header.filename, "trial");
    ScriptVariableStore variables;
    for (int i = 0; i < 500; ++i) variables.emplace("variable" + std::to_string(i), i);
    record.body = WriteScriptVariables(variables);
    // A xorshift generator with a fixed seed, so each run writes the same bytes. The seed must not
    // be zero, or x would stay zero.
    uint32_t x = 2463534242u;
    while (record.body.size() < 200 * 1024) {
      x ^= x << 13;
      x ^= x >> 17;
      x ^= x << 5;
      // A multiple of 7 gives bits 8 to 15 of x, any byte value; the other values give 0 to 15, so
      // small bytes prevail.
      record.body.push_back(static_cast<uint8_t>(x % 7 == 0 ? x >> 8 : x % 16));
    }
    for (int slot = 0; slot < kSlotCount; ++slot) WriteSaveImage(SlotFilePath(slot).c_str(), record);
  }
  ~SaveFolder()
  {
    // With an error code passed in, a failed removal is ignored instead of throwing out of the
    // destructor.
    std::error_code ignored;
    std::filesystem::remove_all(root_, ignored);
    ::unsetenv("GAME_USER_ROOT");
  }

 private:
  std::filesystem::path root_;
};

void LoadSlotHeadersOf111Files(benchmark::State& state)
{
  const SaveFolder folder;
  for (auto _ : state) {
    LoadSlotHeaders(true);
    benchmark::DoNotOptimize(Slots().records[110].valid);
  }
  // Index 110 is the last of the 111 slots, so the counter tells whether the end of the table was
  // read as valid.
  state.counters["valid"] = Slots().records[110].valid;
}
BENCHMARK(LoadSlotHeadersOf111Files)->Unit(benchmark::kMillisecond);

}  // namespace
