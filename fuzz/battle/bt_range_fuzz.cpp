// Any "btRange" document: the table is built from it and every range it
// holds is asked for, per size, facing and variant, as the skills ask.
#include <cstddef>
#include <cstdint>
#include <vector>

#include "battle/logic/range_offsets.h"
#include "battle/logic/range_table.h"
#include "foundation/log.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
  using namespace tobiro::battle::logic;
  logging_enabled.store(0);
  install_bt_range(std::vector<std::uint8_t>(data, data + size));
  std::vector<std::int32_t> ids;
  for (const auto& [key, entry] : load_bt_range()) ids.push_back(entry.id);
  for (std::int32_t id : ids)
    for (std::int32_t level : {1, 2, 3}) {
      rangeinf_t* entry = find_range({id, {}}, level);
      if (!entry) continue;
      for (int variant : {0, 1}) {
        (void)range_offsets_all(entry, variant);
        for (int facing = -1; facing <= 8; ++facing) (void)range_offsets_sorted(entry, variant, facing);
      }
    }
  release_bt_range();
  return 0;
}
