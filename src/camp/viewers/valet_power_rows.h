// A valet's powers: every skill its master record grants up to the level
// cap and its youriki rank limit, in record order, each either available
// at a given level and rank (with its traits in brackets) or not yet.
#pragma once

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

namespace tobiro::info {
struct skill_entry_t;
}

namespace tobiro::data {
struct valet_t;
}

namespace tobiro::camp {

struct power_row_t {
  bool available = false;
  const info::skill_entry_t* entry = nullptr;
  std::u16string text;
};

// An entry of a youriki rank (1 to 9) rather than of a level window.
bool is_rank_entry(const info::skill_entry_t& entry);

// Rows available at the level and rank that the valet does not have yet
// carry the tag in front.
std::vector<power_row_t> valet_power_rows(const data::valet_t& valet, std::int32_t level, std::int32_t rank,
                                          std::u16string_view tag);

}  // namespace tobiro::camp
