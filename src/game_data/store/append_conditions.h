// A battle unit's append conditions as the passive queries read them:
// entries under a passive kind, each of which may carry a passive record.
// The battle keeps one per unit and fills it.
#pragma once

#include <cstdint>
#include <vector>

namespace tobiro::info {
struct passiveinf_t;
}

namespace tobiro::data {

struct append_conditions_t {
  struct entry_t {
    std::int32_t kind = 0;
    const info::passiveinf_t* passive = nullptr;
  };
  std::vector<entry_t> entries;
};

}  // namespace tobiro::data
