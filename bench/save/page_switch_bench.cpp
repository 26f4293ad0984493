// Showing a page of the load page anew: ten slot cells built, each snapshot
// read from its file, decoded and uploaded as a thumbnail. The target is
// under 15 ms a page.
#include <benchmark/benchmark.h>
#include <stdlib.h>

#include <cstdint>
#include <filesystem>
#include <string>
#include <vector>

#include "backends/text_startup.h"
#include "foundation/resource_paths.h"
#include "support/bmp_image.h"
#include "support/offscreen_device.h"
#include "system_menus/save/save_slots.h"
#include "system_menus/save/snapshot.h"
#include "system_menus/save_load_pages/save_load_menu.h"

namespace {

constexpr int kThumbWidth = 256, kThumbHeight = 144;

// A gradient, so that no decoder shortcut applies.
std::vector<uint8_t> snapshot_bmp(int seed)
{
  return bmp24(kThumbWidth, kThumbHeight, [seed](uint32_t x, uint32_t y) {
    return uint32_t(uint8_t(x ^ y)) << 16 | uint32_t(uint8_t(y * 2)) << 8 | uint8_t(x + uint32_t(seed));
  });
}

class SnapshotFolder {
 public:
  SnapshotFolder()
  {
    std::string pattern = (std::filesystem::temp_directory_path() / "page-switch-bench-XXXXXX").string();
    root_ = ::mkdtemp(pattern.data());
    ::setenv("GAME_USER_ROOT", root_.c_str(), 1);
    init_path_tables(u"TallimoWorks\\dorvani_3_trial");
    std::filesystem::create_directories(root_ / "save");
    for (int slot = 0; slot < save_load_menu_t::kSlotsPerPage; ++slot) {
      SlotRecord& record = Slots().records[size_t(slot)];
      record.valid = 1;
      record.header.marker = 0xFFFFFFFF;
      record.header.title[0] = u'A';
      record.time = FILETIME{0, uint32_t(30000000 + slot)};
      const std::vector<uint8_t> bmp = snapshot_bmp(slot);
      WriteSnapshotFile(SlotFilePath(slot, u".bmp"), slot, u"Scene", bmp.data(), bmp.size(), false);
    }
    Slots().loaded = true;
  }
  ~SnapshotFolder()
  {
    std::error_code ignored;
    std::filesystem::remove_all(root_, ignored);
    ::unsetenv("GAME_USER_ROOT");
  }

 private:
  std::filesystem::path root_;
};

void ShowAPageOfTenThumbnails(benchmark::State& state)
{
  ::setenv("SDL_VIDEODRIVER", "offscreen", 0);
  if (!create_offscreen_device()) {
    state.SkipWithError("no offscreen device");
    return;
  }
  text_engine::Initialize();
  const SnapshotFolder folder;
  std::shared_ptr<save_load_menu_t> page = MakeSaveLoadPage(false, true, false, 0, 0);
  // Each change of operation mode drops the page menus and builds the shown
  // page again from its files.
  int mode = kModeNormal;
  for (auto _ : state) {
    mode = mode == kModeNormal ? kModeCopyPick : kModeNormal;
    page->set_mode(mode, -1, false);
    benchmark::DoNotOptimize(page->item(0));
  }
  state.counters["thumbnails"] = page->item(0) && page->item(0)->thumbnail ? 10 : 0;
  page.reset();
}
BENCHMARK(ShowAPageOfTenThumbnails)->Unit(benchmark::kMillisecond);

}  // namespace
