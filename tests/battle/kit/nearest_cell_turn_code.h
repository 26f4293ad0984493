// A turn code whose free-cell searches answer the nearest cell where the
// record may stand, on square rings around the point (the point itself
// first for the search near a point).
#pragma once

#include <cstdlib>
#include <optional>

#include "battle/logic/placement_rule.h"
#include "battle/system/battle_system.h"
#include "battle/system/null_battle_parts.h"
#include "game_data/records/unit_records.h"

namespace battle_kit {

class nearest_cell_turn_code_t : public tobiro::battle::null_turn_code_t {
 public:
  explicit nearest_cell_turn_code_t(tobiro::battle::system_t& s) : system(s) {}
  std::optional<tobiro::horizontal_t<int>> find_free_cell(const tobiro::info::unitinf_t& record,
                                                          tobiro::horizontal_t<int> anchor, std::int32_t,
                                                          tobiro::horizontal_t<int>) override
  {
    return nearest(record, anchor, 1);
  }
  std::optional<tobiro::horizontal_t<int>> find_free_cell_near(const tobiro::info::unitinf_t& record,
                                                               tobiro::horizontal_t<int> point, std::int32_t) override
  {
    return nearest(record, point, 0);
  }
  std::optional<tobiro::horizontal_t<int>> nearest(const tobiro::info::unitinf_t& record, tobiro::horizontal_t<int> p,
                                                   int from) const
  {
    for (int r = from; r <= 3; ++r)
      for (int y = p.y - r; y <= p.y + r; ++y)
        for (int x = p.x - r; x <= p.x + r; ++x)
          if (std::max(std::abs(x - p.x), std::abs(y - p.y)) == r &&
              tobiro::battle::logic::placement_free(system, {x, y}, record.id, record.class_code, record.type, false))
            return tobiro::horizontal_t<int>{x, y};
    return std::nullopt;
  }
  tobiro::battle::system_t& system;
};

}  // namespace battle_kit
