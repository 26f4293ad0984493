// Storage expansions the party buys: the next one on offer and the storage
// capacity the bought ones give.
#pragma once

#include <cstdint>

namespace tobiro::data {

// The number of expansions bought in a row (bits 12 up of integer value
// 17), or -1 when the expansion table offers no further one.
std::int32_t expansion_index();

struct expansion_result_t {
  std::uint32_t mask = 0;  // the set expansion bits
  bool applied = false;
};
// Raises the storage capacity to what the expansion flags give; nothing
// without valid storage settings.
expansion_result_t apply_storage_expansion(std::uint32_t flags);

}  // namespace tobiro::data
