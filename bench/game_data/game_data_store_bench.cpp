// Speed of the game-data store on a store of about 200 KB:
//   building the save blob                 under 2 ms
//   loading the blob and parsing its root  under 20 ms
//   decoding one section on first use      under 1 ms
//   decoding the "dungeon" section         under 50 us
//   saving untouched sections              copies their bytes, re-encodes
//                                          nothing: within a few times
//                                          BM_CopySectionBytes (the writer's
//                                          buffer, then the appended output)
#include <benchmark/benchmark.h>

#include <string>
#include <vector>

#include "game_data/store/game_data_blob.h"
#include "game_data/store/game_data_store.h"
#include "game_data/store/stored_sections.h"
#include "game_data/store/value_tables.h"
#include "foundation/log.h"

namespace {

using namespace tobiro::data;

// A new game filled until its sections hold about 200 KB, saved once.
std::vector<std::uint8_t> large_blob()
{
  // Logging goes off before the store is filled and stays off, so log output does not enter the
  // timings.
  logging_enabled.store(0);
  reset_store();
  // The values are scattered over 1 to 100,000 and none is zero: i = 13 gives 102947 % 100000 + 1
  // = 2948.
  for (std::uint32_t i = 0; i < 20000; ++i) set_integer_value(i, static_cast<std::int32_t>(i * 7919u % 100000u) + 1);
  for (std::uint32_t i = 0; i < 2000; ++i)
    set_string_entry(i, "text entry number " + std::to_string(i) + " of the table");
  for (std::uint32_t i = 0; i < 3000; ++i) set_real_value(i, 0.1 * (i + 1));
  dungeon_section_for_change().appraisal.for_change()[5] = {3, 0};
  status_t& status = status_section_for_change();
  for (std::int32_t id = 1; id <= 50; ++id) status.units[id].for_change().extra = id;
  valet_map_t& valets = valet_section_for_change();
  for (std::int32_t id = 1; id <= 200; ++id) valets[id] = new_valet_record(id);
  // Keys are the multiples of 3 up to 15,000, with values up to 5,000,000.
  id_map_t& bexp = game_data_store().bexp.for_change();
  for (std::int32_t i = 1; i <= 5000; ++i) bexp[i * 3] = i * 1000;
  item_list_t& items = item_section_for_change(game_data_store().strage);
  for (std::int32_t i = 0; i < 3000; ++i) {
    item_t& item = items.items.emplace_back();
    item.id = 0x21000000 + i;
    item.owner_or_count = i % 9 + 1;
  }
  std::vector<std::uint8_t> out;
  encode_game_data(out);
  return out;
}

// Builds the blob on the first call and keeps it for the process. That first call resets and
// refills the global store, so it has to come before a benchmark's own changes to the store; as an
// argument of decode_game_data it does.
const std::vector<std::uint8_t>& blob()
{
  static const std::vector<std::uint8_t> b = large_blob();
  return b;
}

void BM_BuildSaveBlob(benchmark::State& state)
{
  decode_game_data(blob().data(), blob().data() + blob().size());
  // One integer changes after the load and before the timing, so the integer section no longer
  // counts as untouched while the other sections do.
  set_integer_value(1, 12345);
  for (auto _ : state) {
    std::vector<std::uint8_t> out;
    encode_game_data(out);
    benchmark::DoNotOptimize(out.data());
  }
  state.counters["blob_bytes"] = static_cast<double>(blob().size());
}
BENCHMARK(BM_BuildSaveBlob)->Unit(benchmark::kMicrosecond);

void BM_BuildSaveBlobAfterAChange(benchmark::State& state)
{
  decode_game_data(blob().data(), blob().data() + blob().size());
  std::int32_t v = 0;
  for (auto _ : state) {
    // The change is inside the timed part, so each pass has a freshly changed integer section to
    // save. Counting up makes every value differ from the one before.
    set_integer_value(1, ++v);
    std::vector<std::uint8_t> out;
    encode_game_data(out);
    benchmark::DoNotOptimize(out.data());
  }
}
BENCHMARK(BM_BuildSaveBlobAfterAChange)->Unit(benchmark::kMicrosecond);

void BM_LoadBlob(benchmark::State& state)
{
  // Each pass decodes over the store the last one left, so replacing the old content is part of
  // the time.
  for (auto _ : state) benchmark::DoNotOptimize(decode_game_data(blob().data(), blob().data() + blob().size()));
}
BENCHMARK(BM_LoadBlob)->Unit(benchmark::kMicrosecond);

void BM_DecodeOneSection(benchmark::State& state)
{
  decode_game_data(blob().data(), blob().data() + blob().size());
  // This has to be a copy: assign_bytes below writes to the very section these bytes come from.
  const std::vector<std::uint8_t> bytes = game_data_store().ivalue.bytes();
  for (auto _ : state) {
    // Handing the bytes back returns the section to its stored form, so the get on the next line
    // has to decode it again.
    game_data_store().ivalue.assign_bytes(bytes.data(), bytes.data() + bytes.size());
    benchmark::DoNotOptimize(integer_section_get().data());
  }
}
BENCHMARK(BM_DecodeOneSection)->Unit(benchmark::kMicrosecond);

// The yardstick for saving: the stored bytes of all sections that have them are gathered once,
// then one plain allocation and copy of the lot is timed.
void BM_CopySectionBytes(benchmark::State& state)
{
  decode_game_data(blob().data(), blob().data() + blob().size());
  std::vector<std::uint8_t> bytes;
  for_each_stored_section(game_data_store(), [&](const char*, auto& section) {
    // The visitor meets sections of different types and sorts them at compile time: those with
    // bytes() themselves, those reached through something pointer-like that may be empty, and the
    // rest, which add nothing.
    if constexpr (requires { section.bytes(); }) {
      const auto& b = section.bytes();
      bytes.insert(bytes.end(), b.begin(), b.end());
    } else if constexpr (requires { section->bytes(); }) {
      if (section) {
        const auto& b = section->bytes();
        bytes.insert(bytes.end(), b.begin(), b.end());
      }
    }
  });
  for (auto _ : state) {
    std::vector<std::uint8_t> out(bytes.begin(), bytes.end());
    benchmark::DoNotOptimize(out.data());
  }
}
BENCHMARK(BM_CopySectionBytes)->Unit(benchmark::kMicrosecond);

void BM_DecodeDungeonSection(benchmark::State& state)
{
  decode_game_data(blob().data(), blob().data() + blob().size());
  const std::vector<std::uint8_t> bytes = dungeon_object().bytes();
  for (auto _ : state) {
    dungeon_object().assign_bytes(bytes.data(), bytes.data() + bytes.size());
    // Taking the reference is what triggers the decoding; its address only keeps the call alive.
    benchmark::DoNotOptimize(&dungeon_section_get());
  }
}
BENCHMARK(BM_DecodeDungeonSection)->Unit(benchmark::kMicrosecond);

}  // namespace
