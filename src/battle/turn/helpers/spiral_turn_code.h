// The turn code's free-cell searches for the battle system: the square
// spiral around a point, turned by a direction, tested with the placement
// rule for the record's kind and size.
#pragma once

#include "battle/system/battle_parts.h"

namespace tobiro::battle::turn {

class spiral_turn_code_t : public turn_code_t {
 public:
  explicit spiral_turn_code_t(system_t& system) : system_(system) {}

  // With a player cell, the free cell of the first ring nearest to it comes
  // first.
  std::optional<horizontal_t<int>> find_free_cell(const info::unitinf_t& record, horizontal_t<int> anchor,
                                                  std::int32_t dir, horizontal_t<int> player) override;
  // The search kind is the direction the spiral opens toward.
  std::optional<horizontal_t<int>> find_free_cell_near(const info::unitinf_t& record, horizontal_t<int> point,
                                                       std::int32_t search_kind) override;

 private:
  system_t& system_;
};

}  // namespace tobiro::battle::turn
