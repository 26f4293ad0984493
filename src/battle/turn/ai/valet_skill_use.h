// A valet's use of a skill through the AI's skill choice: while the choice
// runs, meddling units count either on the cells the valet's memory lists
// or everywhere; a use that went ahead is remembered with the use counters
// of the player's latest skill use, so the valet answers each use once.
#pragma once

#include <cstdint>
#include <memory>

#include "battle/turn/orders/actor_orders.h"

namespace tobiro::battle::logic {
class ai_t;
struct warpable_t;
}  // namespace tobiro::battle::logic
namespace tobiro::battle::unit {
class unit_t;
}

namespace tobiro::battle::turn {

// The facing the engine is told to take, whether that facing comes from a
// blocked step of the last turn, and whether the use forgets and checks
// the remembered blocked step.
struct facing_hint_t {
  std::int32_t dir = -1;
  bool next_turn = false;
  bool forget_blocked = true;
  bool check_blocked = true;
};

enum class meddling_scope_t {
  listed_cells,  // the valet's own list
  plain,         // everywhere
};

struct valet_use_t {
  act::order_list_t& orders;
  unit::unit_t& valet;
  unit::unit_t* target = nullptr;
};

// A meddling treatment over the cells the AI memory lists, those off the
// running floor left out; it lasts while the holder is kept.
std::shared_ptr<const void> hold_meddle_cells(logic::ai_t& ai);

// The engine's answer, 0 when nothing was used (always without a target).
std::int32_t valet_use_skill(const valet_use_t& use, logic::warpable_t& relocation, const facing_hint_t& hint,
                             meddling_scope_t scope);

}  // namespace tobiro::battle::turn
