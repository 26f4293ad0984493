// The camp viewers' work as a held cursor passes rows (25 a second):
//   describe_item of equipment with passives and appends   under 200 us
//   describe_valet of a valet with a full master record     under 1 ms
//   a money preview's refresh with its caption rebuild     under 100 us
// The tables hold a full game's count of passives and conditions.
#include <benchmark/benchmark.h>

#include <fstream>
#include <iterator>
#include <string>

#include "camp_tables.h"
#include "game_data/bt_text_fixture.h"
#include "game_data/record_queries.h"
#include "game_data/store/game_data_store.h"
#include "game_data/store/item_record.h"
#include "game_data/store/valet_roster.h"
#include "game_data/store/value_tables.h"
#include "camp/data/camp_io.h"
#include "camp/camp_system.h"
#include "camp/facilities/facilities.h"
#include "camp/viewers/item_description.h"
#include "camp/viewers/money_viewers.h"
#include "camp/viewers/valet_description.h"
#include "support/offscreen_device.h"

using namespace tobiro;
using namespace tobiro::camp;

namespace {

// The JSON records below repeat these ids in decimal, 50331649 for the sword and 553648385 for the
// valet, so a change here has to be made there too.
constexpr std::int32_t kSword = 0x03000001;
constexpr std::int32_t kValet = 0x21000101;

// Yields 3026 records: six for the sword, two for each of ten skills and 3000 that only fill the
// table. Records that share an id are told apart by variant, which is left out for the first.
std::string passives()
{
  std::string out = "[";
  // The sword's own passives, of the kinds the description words.
  for (const char* p : {R"({"id": 50331649, "kind": 8, "target1": 1, "factor": 0.15, "addend": 3})",
                        R"({"id": 50331649, "variant": 1, "kind": 21})",
                        R"({"id": 50331649, "variant": 2, "kind": 62, "target1": 603979777})",
                        R"({"id": 50331649, "variant": 3, "kind": 72, "target1": 16777217, "factor": 1})",
                        R"({"id": 50331649, "variant": 4, "kind": 79, "addend": 2})",
                        R"({"id": 50331649, "variant": 5, "kind": 5, "target1": 1, "target2": 1, "factor": 0.1})"})
    out += std::string(p) + ",";
  // Each master skill of the valet grants a resistance and a stat bonus.
  for (int s = 0; s < 10; ++s) {
    // The targets run from 603979777 to 603979786, all of them among the records conditions()
    // writes with flags3 set to 1.
    out += R"({"id": )" + std::to_string(600 + s) + R"(, "kind": 3, "target1": )" + std::to_string(603979777 + s) +
           R"(, "factor": 0.)" + std::to_string(s + 1) + "},";
    out += R"({"id": )" + std::to_string(600 + s) + R"(, "variant": 1, "kind": 1, "target1": 1, "addend": 2},)";
  }
  for (int i = 0; i < 3000; ++i) out += R"({"id": )" + std::to_string(0x30000000 + i) + R"(, "kind": 1},)";
  // Each record ends in a comma, and the last one becomes the closing bracket. This relies on at
  // least one record having been added, since otherwise the opening bracket would be overwritten.
  out.back() = ']';
  return out;
}

std::string conditions()
{
  std::string out = "[";
  for (int i = 0; i < 30; ++i)
    out += R"({"id": )" + std::to_string(603979777 + i) + R"(, "flags3": )" + (i < 12 ? "1" : "0") + "},";
  out.back() = ']';
  return out;
}

// One record for the valet with ten skills, 600 to 609, the ids that passives() and the name texts
// also use. Skills 0 to 7 get lows of 1, 6 and so on to 36 with a high of 100; skills 8 and 9 get
// a low of 32767 with highs of 2 and 3.
std::string master()
{
  std::string out = R"([{"id": 553648385)";
  for (int s = 0; s < 10; ++s) {
    const std::string n = std::to_string(s);
    out += ", \"skill" + n + "\": " + std::to_string(600 + s) +
           (s < 8 ? ", \"low" + n + "\": " + std::to_string(1 + s * 5) + ", \"high" + n + "\": 100"
                  : ", \"low" + n + "\": 32767, \"high" + n + "\": " + std::to_string(s - 6));
  }
  return out + "}]";
}

// The order in the constructor matters. Tables and texts are written before start_camp_world(),
// the valet is added after it because that call empties the store, and the sword is built last
// from its record in btUnit.
struct scene_t {
  scene_t()
  {
    setenv("SDL_VIDEODRIVER", "offscreen", 0);
    write_valid_config();
    write_table("btUnit", "unit", R"([
      {"id": 10, "type": 1, "value_word": 1, "stats": [100, 10, 8, 6, 0]},
      {"id": 20, "type": 1, "value_word": 1, "stats": [80, 9, 9, 9, 0]},
      {"id": 50331649, "type": 7, "kind_bits": 1, "value_word": 10, "growth_id": 13, "stats": [5, 0.1, 0, 0, 0]},
      {"id": 553648385, "type": 1, "stats": [30, 4, 4, 4, 0]}])");
    write_table("btPassive", "passive", passives());
    write_table("btCondition", "condition", conditions());
    write_table("btMaster", "master", master());
    write_table("btLevel", "level", R"([{"experience": 0}, {"experience": 0}, {"experience": 100}])");
    std::vector<bt_text_fixture::member> interface;
    // The empty strings hold positions: they keep the marked-up line at index 7 of each text's
    // array.
    for (int id = 1; id <= 340; ++id)
      interface.push_back({std::to_string(id),
                           bt_text_fixture::array{"Text " + std::to_string(id) + " %s", "About " + std::to_string(id),
                                                  "", "", "", "", "", "line [ff00ff]" + std::to_string(id) + "[]"}});
    std::vector<bt_text_fixture::member> names;
    for (int s = 0; s < 10; ++s) names.push_back({std::to_string(600 + s), "Power " + std::to_string(s)});
    for (int c = 0; c < 30; ++c)
      names.push_back({std::to_string(603979777 + c), bt_text_fixture::array{"Cond", "", "{01}c"}});
    names.push_back({std::to_string(kSword), bt_text_fixture::array{"Sword", "A plain sword.", "Blade"}});
    names.push_back({std::to_string(kValet), "Valet"});
    write_data_file("btText", bt_text_fixture::document({{"0", interface}, {"1", names}}));
    start_camp_world();
    data::add_valet(kValet, 20);
    system =
        pre_shared::make<system_t>(system_t::start_t{std::make_shared<storage_t>(), std::make_shared<camp_io_t>()});
    sword = data::item_t(data::find_unitinf(kSword), 2);
    sword.level_or_rot.level = 7;
    sword.appends[0] = 3;
    // Or-ed in so that flags set by the item's constructor are kept.
    sword.flags |= data::item_flag_cursed;
  }
  std::shared_ptr<system_t> system;
  data::item_t sword;
};

// The library may call a benchmark function several times while it settles the iteration count.
// The local static builds the scene on the first call only, whichever benchmark makes it, and all
// three then share it.
scene_t& scene()
{
  static scene_t instance;
  return instance;
}

void BM_DescribeItem(benchmark::State& state)
{
  scene_t& s = scene();
  for (auto _ : state) benchmark::DoNotOptimize(describe_item(*s.system->balloon_viewer, s.sword, 0, 0).token);
}
BENCHMARK(BM_DescribeItem)->Unit(benchmark::kMicrosecond);

void BM_DescribeValet(benchmark::State& state)
{
  scene_t& s = scene();
  // Designated initializers have to follow the order in which the struct declares its members.
  const valet_description_args_t args{
      .valet = kValet, .level_change = 3, .level_change_on = true, .with_figure = false, .highlight = 1};
  for (auto _ : state) benchmark::DoNotOptimize(describe_valet(*s.system->balloon_viewer, args).content.token);
}
BENCHMARK(BM_DescribeValet)->Unit(benchmark::kMicrosecond);

void BM_MoneyPreview(benchmark::State& state)
{
  scene_t& s = scene();
  // Also kept across repeated calls. Its construction finishes after the scene's, so at exit it is
  // destroyed first, while the system it was made with still exists.
  static const std::shared_ptr<dynamic_money_viewer_t> viewer =
      pre_shared::make<dynamic_money_viewer_t>(*s.system, 0, true);
  // Counts down to -1, -2 and so on, so no two calls in a row pass the same amount and each
  // refresh has a changed value to show.
  std::int32_t delta = 0;
  for (auto _ : state) benchmark::DoNotOptimize(viewer->make_change(--delta));
}
BENCHMARK(BM_MoneyPreview)->Unit(benchmark::kMicrosecond);

}  // namespace
