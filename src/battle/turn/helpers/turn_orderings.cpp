#include "battle/turn/helpers/turn_orderings.h"

#include <algorithm>
#include <climits>
#include <optional>

#include "battle/system/unit_chain.h"
#include "battle/turn/helpers/chain_walks.h"
#include "battle/turn/helpers/grid_geometry.h"
#include "game_data/records/unit_records.h"

namespace tobiro::battle::turn {

namespace {

constexpr std::uint8_t side_valet = 0x02;

std::int32_t order_class(const unit_t& u) { return u.record ? u.record->class_code : 0; }

horizontal_t<int> top_left(const unit_t& u)
{
  const h_rect_t<int> a = u.footprint();
  return {a.left, a.top};
}

std::int64_t squared_distance(horizontal_t<int> a, horizontal_t<int> b)
{
  const std::int64_t dx = std::int64_t{a.x} - b.x;
  const std::int64_t dy = std::int64_t{a.y} - b.y;
  return dx * dx + dy * dy;
}

std::int64_t nearest_other_chain_unit(unit_chain_t& chain, const unit_t& unit)
{
  std::int64_t best = INT32_MAX;
  walk_chain_for_each(chain, [&](const chain_unit_t& other) {
    if (other.get() != &unit) best = std::min(best, squared_distance(top_left(unit), top_left(*other)));
  });
  return best;
}

// Expired references go last; nullopt when both are live.
std::optional<bool> expired_order(const std::shared_ptr<unit_t>& a, const std::shared_ptr<unit_t>& b)
{
  if (a && b) return std::nullopt;
  return a != nullptr && b == nullptr;
}

std::optional<bool> corridor_front_first(const unit_t& a, const unit_t& b)
{
  const h_rect_t<int> ra = a.footprint();
  const h_rect_t<int> rb = b.footprint();
  switch (a.dir) {
    case 0:
      return ra.top < rb.top;
    case 2:
      return ra.left > rb.left;
    case 4:
      return ra.top > rb.top;
    case 6:
      return ra.left < rb.left;
    default:
      return std::nullopt;
  }
}

bool stacked(valet_order_context_t& context, const unit_t& u)
{
  if (const auto it = context.stacked_memo.find(&u); it != context.stacked_memo.end()) return it->second;
  const horizontal_t<int> at = top_left(u);
  bool m = at == context.reference_cell && &u != context.reference_unit;
  if (!m && context.chain)
    m = walk_chain_any(*context.chain,
                       [&](const chain_unit_t& other) { return other.get() != &u && top_left(*other) == at; });
  context.stacked_memo[&u] = m;
  return m;
}

}  // namespace

void insertion_sort(unit_refs_t& units, const act_order_less_t& less)
{
  for (std::size_t i = 1; i < units.size(); ++i) {
    unit_ref_t moving = std::move(units[i]);
    std::size_t j = i;
    for (; j > 0 && less(moving, units[j - 1]); --j) units[j] = std::move(units[j - 1]);
    units[j] = std::move(moving);
  }
}

std::int32_t can_hit_party(npc_order_context_t& context, const unit_t& unit)
{
  if (const auto it = context.can_hit_memo.find(&unit); it != context.can_hit_memo.end()) return it->second;
  bool hits = context.player && context.rules && context.rules->attack_reaches(unit, *context.player);
  if (!hits && context.chain && context.rules)
    hits = walk_chain_any(*context.chain, [&](const chain_unit_t& other) {
      return other.get() != &unit && context.rules->attack_reaches(unit, *other);
    });
  return context.can_hit_memo[&unit] = hits ? 1 : 0;
}

bool npc_act_order_less(npc_order_context_t& context, const unit_ref_t& ref_a, const unit_ref_t& ref_b)
{
  const std::shared_ptr<unit_t> a = ref_a.lock();
  const std::shared_ptr<unit_t> b = ref_b.lock();
  if (const auto e = expired_order(a, b)) return *e;
  const std::uint8_t foe_a = a->flags[1];
  const std::uint8_t foe_b = b->flags[1];
  if (foe_a != 0 && foe_b != 0 && (foe_a & 1) != (foe_b & 1)) return (foe_a & 1) != 0;
  if (order_class(*a) != order_class(*b)) return order_class(*a) < order_class(*b);
  if (rect_adjacent(a->footprint(), b->footprint()) && context.rules) {
    const std::int32_t room_a = context.rules->room_of(top_left(*a));
    const std::int32_t room_b = context.rules->room_of(top_left(*b));
    if (context.player_room != -1 && room_a == context.player_room && room_b == context.player_room) {
      const std::int32_t hit_a = can_hit_party(context, *a);
      const std::int32_t hit_b = can_hit_party(context, *b);
      if (hit_a == 1 || hit_b == 1) return hit_a > hit_b;
    } else if (room_a == -1 && room_b == -1 && a->dir == b->dir) {
      if (const auto front = corridor_front_first(*a, *b)) return *front;
    }
  }
  if (order_class(*a) != 1 || !context.player) return false;
  const horizontal_t<int> player_cell = top_left(*context.player);
  const std::int64_t da = squared_distance(top_left(*a), player_cell);
  const std::int64_t db = squared_distance(top_left(*b), player_cell);
  if (da != db) return da < db;
  if (!context.chain) return false;
  return nearest_other_chain_unit(*context.chain, *a) < nearest_other_chain_unit(*context.chain, *b);
}

bool valet_act_order_less(valet_order_context_t& context, const unit_ref_t& ref_a, const unit_ref_t& ref_b)
{
  const std::shared_ptr<unit_t> a = ref_a.lock();
  const std::shared_ptr<unit_t> b = ref_b.lock();
  if (const auto e = expired_order(a, b)) return *e;
  if (!(a->flags[0] & side_valet) || !(b->flags[0] & side_valet)) return false;
  const bool ma = stacked(context, *a);
  const bool mb = stacked(context, *b);
  if (ma != mb) return ma;
  if (!context.chain) return false;
  // Keys compare signed, so the leader's all-ones order comes first.
  const chain_key_t ka = context.chain->order_key(*a);
  const chain_key_t kb = context.chain->order_key(*b);
  if (ka.flag != kb.flag) return !ka.flag;
  return static_cast<std::int32_t>(ka.order) < static_cast<std::int32_t>(kb.order);
}

}  // namespace tobiro::battle::turn
