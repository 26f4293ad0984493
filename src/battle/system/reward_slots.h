// The eight slots a treasure's reward items are drawn from: the equipment
// of the three party members, two item categories and three item groups.
#pragma once

#include <array>
#include <cstdint>
#include <set>

#include "game_data/store/item_record.h"

namespace tobiro::battle {

struct item_order_t {
  bool operator()(const data::item_t& a, const data::item_t& b) const { return a.less(b); }
};

struct reward_slot_t {
  std::set<data::item_t, item_order_t> candidates;
  bool enabled = true;
  std::int32_t capacity = 0;
};

using reward_slots_t = std::array<reward_slot_t, 8>;

}  // namespace tobiro::battle
