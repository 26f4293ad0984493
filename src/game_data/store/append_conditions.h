// The passives a battle floor appends to its units, as the passive queries
// read them: records ordered by passive kind, several under one kind.
#pragma once

#include <cstdint>
#include <map>

namespace tobiro::info {
struct passiveinf_t;
}

namespace tobiro::data {

struct append_conditions_t {
  std::multimap<std::int32_t, const info::passiveinf_t*> entries;
};

}  // namespace tobiro::data
