// One guide row's key text with the first-key pattern built once and the
// texts loaded: a stripped keyboard row with its direction text added
// (target: under 20 µs).
#include <benchmark/benchmark.h>

#include <string>
#include <utility>
#include <vector>

#include "battle/hud/key_texts.h"
#include "game_data/bt_text_fixture.h"
#include "game_data/keys/key_bindings.h"
#include "game_data/world_fixture.h"

namespace {

void write_texts()
{
  std::vector<std::pair<int, bt_text_fixture::value>> rows;
  for (int id = 315; id <= 329; ++id) {
    const std::string n = std::to_string(id);
    rows.push_back({id, bt_text_fixture::array{"row" + n, "book" + n, "key" + n, "pad" + n}});
  }
  fixture::write_data_file("btText", bt_text_fixture::document({{"0", bt_text_fixture::numbered(rows)}}));
}

void BM_InputKeyText(benchmark::State& state)
{
  write_texts();
  tobiro::battle::key_bindings() = tobiro::battle::key_bindings_t::make_defaults();
  tobiro::battle::key_bindings().dir_keys1 = 0x53445741u;  // W, A, S, D
  tobiro::battle::key_bindings().bind1.code = (tobiro::battle::key_bindings().bind1.code & ~0xFFu) | 0x51u;
  benchmark::DoNotOptimize(tobiro::Interface::input_key_text(321, 2, 2, true));
  for (auto _ : state) benchmark::DoNotOptimize(tobiro::Interface::input_key_text(321, 2, 2, true));
}
BENCHMARK(BM_InputKeyText)->Unit(benchmark::kMicrosecond);

}  // namespace
