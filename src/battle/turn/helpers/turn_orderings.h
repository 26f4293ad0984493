// The orders in which the turn procedure lets computer-controlled units and
// valets act. The two comparisons are not transitive on every input, so
// their lists are sorted with an insertion sort, which is safe for any
// comparison and gives the sorted order whenever the comparison is a
// strict weak order (the npc sort orders a list where it is one by ranks
// read once per unit).
#pragma once

#include <climits>
#include <cstdint>
#include <functional>
#include <map>
#include <memory>
#include <vector>

#include "dungeon/grid.h"

namespace tobiro::battle {
class unit_chain_t;
class unit_t;
}  // namespace tobiro::battle

namespace tobiro::battle::turn {

using unit_ref_t = std::weak_ptr<unit_t>;
using unit_refs_t = std::vector<unit_ref_t>;
using act_order_less_t = std::function<bool(const unit_ref_t&, const unit_ref_t&)>;

void insertion_sort(unit_refs_t& units, const act_order_less_t& less);

// What the npc ordering asks of the floor and the rules.
class npc_order_rules_t {
 public:
  virtual ~npc_order_rules_t() = default;
  // The room of the cell, -1 in a corridor.
  virtual std::int32_t room_of(horizontal_t<int> cell) const = 0;
  // Whether the target lies within the unit's normal attack cells and the
  // unit sees it.
  virtual bool attack_reaches(const unit_t& unit, const unit_t& target) const = 0;
  // False only when the unit's normal attack covers no cell, so that it
  // reaches no target at all.
  virtual bool attack_has_cells(const unit_t& /*unit*/) const { return true; }
};

// Lives for one sort.
struct npc_order_context_t {
  std::shared_ptr<unit_t> player;
  std::int32_t player_room = -1;
  unit_chain_t* chain = nullptr;
  const npc_order_rules_t* rules = nullptr;
  std::map<const unit_t*, std::int32_t> can_hit_memo;
};

// 1 when the unit can hit the player or another unit of the chain map.
std::int32_t can_hit_party(npc_order_context_t& context, const unit_t& unit);
// Marked enemies first, then by order class; neighbours in the player's
// room by whether they can hit the party, neighbours in a corridor facing
// the same way front first; class 1 nearest the player first.
bool npc_act_order_less(npc_order_context_t& context, const unit_ref_t& a, const unit_ref_t& b);
// The order of the insertion sort by npc_act_order_less, reading each unit
// once.
void sort_npc_act_order(npc_order_context_t& context, unit_refs_t& units);

// Lives for one sort.
struct valet_order_context_t {
  unit_chain_t* chain = nullptr;
  horizontal_t<int> reference_cell{INT_MIN, INT_MIN};
  const unit_t* reference_unit = nullptr;
  std::map<const unit_t*, bool> stacked_memo;
};
// Valets standing on another unit's cell first, then by their order keys.
bool valet_act_order_less(valet_order_context_t& context, const unit_ref_t& a, const unit_ref_t& b);

}  // namespace tobiro::battle::turn
