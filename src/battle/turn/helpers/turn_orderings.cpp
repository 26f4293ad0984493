#include "battle/turn/helpers/turn_orderings.h"

#include <algorithm>
#include <climits>
#include <cstdint>
#include <optional>
#include <vector>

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

// Expired references go last; nullopt when both are live.
std::optional<bool> expired_order(const std::shared_ptr<unit_t>& a, const std::shared_ptr<unit_t>& b)
{
  if (a && b) return std::nullopt;
  return a != nullptr && b == nullptr;
}

// Two units in a corridor, both facing `dir`: the one further ahead first;
// nullopt for a diagonal facing.
std::optional<bool> corridor_front_first(std::int32_t dir, const h_rect_t<int>& ra, const h_rect_t<int>& rb)
{
  switch (dir) {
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

template <class Item, class Less>
void insertion_sort_items(std::vector<Item>& items, Less&& less)
{
  for (std::size_t i = 1; i < items.size(); ++i) {
    Item moving = std::move(items[i]);
    std::size_t j = i;
    for (; j > 0 && less(moving, items[j - 1]); --j) items[j] = std::move(items[j - 1]);
    items[j] = std::move(moving);
  }
}

}  // namespace

void insertion_sort(unit_refs_t& units, const act_order_less_t& less) { insertion_sort_items(units, less); }

namespace {

// The living units of the chain map in its order, with their cells, taken
// by one walk on first need: nothing joins, leaves, dies or moves while a
// list is sorted, so every later walk of the sort would find the same.
class chain_units_t {
 public:
  explicit chain_units_t(unit_chain_t* chain) : chain_(chain) {}
  const std::vector<chain_unit_t>& get()
  {
    if (!taken_ && chain_)
      walk_chain_for_each(*chain_, [&](const chain_unit_t& unit) {
        units_.push_back(unit);
        corners_.push_back(top_left(*unit));
      });
    taken_ = true;
    return units_;
  }
  // The top-left cells of get()'s units, in its order.
  const std::vector<horizontal_t<int>>& corners()
  {
    get();
    return corners_;
  }

 private:
  unit_chain_t* chain_;
  bool taken_ = false;
  std::vector<chain_unit_t> units_;
  std::vector<horizontal_t<int>> corners_;
};

bool reaches_party(const npc_order_context_t& context, const unit_t& unit, chain_units_t& chain_units)
{
  // Most units asked about have an attack that covers no cell; they need
  // no target asked about.
  if (!context.rules || !context.rules->attack_has_cells(unit)) return false;
  if (context.player && context.rules->attack_reaches(unit, *context.player)) return true;
  if (!context.chain) return false;
  for (const chain_unit_t& other : chain_units.get())
    if (other.get() != &unit && context.rules->attack_reaches(unit, *other)) return true;
  return false;
}

std::int64_t nearest_other_chain_unit(const unit_t& unit, horizontal_t<int> corner, chain_units_t& chain_units)
{
  const std::vector<chain_unit_t>& units = chain_units.get();
  const std::vector<horizontal_t<int>>& corners = chain_units.corners();
  std::int64_t best = INT32_MAX;
  for (std::size_t i = 0; i < units.size(); ++i)
    if (units[i].get() != &unit) best = std::min(best, squared_distance(corner, corners[i]));
  return best;
}

}  // namespace

std::int32_t can_hit_party(npc_order_context_t& context, const unit_t& unit)
{
  if (const auto it = context.can_hit_memo.find(&unit); it != context.can_hit_memo.end()) return it->second;
  chain_units_t chain_units(context.chain);
  return context.can_hit_memo[&unit] = reaches_party(context, unit, chain_units) ? 1 : 0;
}

namespace {

// What the npc ordering reads of one unit, taken once per sort; the room
// and the two costly answers are filled on first need.
struct npc_order_key_t {
  std::shared_ptr<unit_t> unit;
  std::uint8_t foe = 0;
  std::int32_t order_class = 0;
  std::int32_t dir = 0;
  h_rect_t<int> area{};
  std::int64_t player_distance = 0;
  std::int32_t can_hit = -1;
  std::int64_t nearest_chain_unit = -1;
  std::optional<std::int32_t> room;
  // A neighbour of the same class stands with the unit in the player's room.
  bool party_neighbour = false;
};

// Fills a fresh key in place. The player's corner is read once for all
// keys of a sort: nothing moves while a list is sorted.
void fill_npc_order_key(npc_order_key_t& key, const npc_order_context_t& context, horizontal_t<int> player_corner,
                        std::shared_ptr<unit_t> unit)
{
  if (!unit) return;
  key.foe = unit->flags[1];
  key.order_class = order_class(*unit);
  key.dir = unit->dir;
  key.area = unit->footprint();
  if (context.player) key.player_distance = squared_distance({key.area.left, key.area.top}, player_corner);
  key.unit = std::move(unit);
}

horizontal_t<int> player_corner(const npc_order_context_t& context)
{
  return context.player ? top_left(*context.player) : horizontal_t<int>{};
}

std::int32_t key_room(const npc_order_context_t& context, npc_order_key_t& key)
{
  if (!key.room) key.room = context.rules->room_of({key.area.left, key.area.top});
  return *key.room;
}

// What one comparison reads beside its two keys.
struct npc_sort_t {
  npc_order_context_t& context;
  chain_units_t chain_units;
  // Keys made for one comparison keep nothing, so their answers go through
  // the context's memo; a whole sort keeps them in its keys.
  bool through_memo = false;
};

std::int32_t key_can_hit(npc_sort_t& sort, npc_order_key_t& key)
{
  if (key.can_hit >= 0) return key.can_hit;
  if (sort.through_memo) return key.can_hit = can_hit_party(sort.context, *key.unit);
  return key.can_hit = reaches_party(sort.context, *key.unit, sort.chain_units) ? 1 : 0;
}

std::int64_t key_nearest_chain_unit(npc_sort_t& sort, npc_order_key_t& key)
{
  if (key.nearest_chain_unit < 0)
    key.nearest_chain_unit = nearest_other_chain_unit(*key.unit, {key.area.left, key.area.top}, sort.chain_units);
  return key.nearest_chain_unit;
}

// Neighbours in the player's room go by whether they can hit the party,
// neighbours in a corridor facing the same way front first; nullopt when
// neither rule decides.
std::optional<bool> neighbour_order(npc_sort_t& sort, npc_order_key_t& a, npc_order_key_t& b)
{
  npc_order_context_t& context = sort.context;
  const std::int32_t room_a = key_room(context, a);
  const std::int32_t room_b = key_room(context, b);
  if (context.player_room != -1 && room_a == context.player_room && room_b == context.player_room) {
    const std::int32_t hit_a = key_can_hit(sort, a);
    const std::int32_t hit_b = key_can_hit(sort, b);
    if (hit_a == 1 || hit_b == 1) return hit_a > hit_b;
  } else if (room_a == -1 && room_b == -1 && a.dir == b.dir) {
    return corridor_front_first(a.dir, a.area, b.area);
  }
  return std::nullopt;
}

// Two keys of one order class that neither the foe nor a neighbour rule
// decides: class 1 nearest the player first.
inline bool same_class_less(npc_sort_t& sort, npc_order_key_t& a, npc_order_key_t& b)
{
  if (a.order_class != 1 || !sort.context.player) return false;
  if (a.player_distance != b.player_distance) return a.player_distance < b.player_distance;
  return sort.context.chain && key_nearest_chain_unit(sort, a) < key_nearest_chain_unit(sort, b);
}

// Most comparisons end on the fields read here; the neighbour rules stay
// out of line so that the sort's loop takes these tests inline.
inline bool npc_key_less(npc_sort_t& sort, npc_order_key_t& a, npc_order_key_t& b)
{
  if (!a.unit || !b.unit) return a.unit != nullptr && b.unit == nullptr;
  if (a.foe != 0 && b.foe != 0 && (a.foe & 1) != (b.foe & 1)) return (a.foe & 1) != 0;
  if (a.order_class != b.order_class) return a.order_class < b.order_class;
  if (sort.context.rules && rect_adjacent(a.area, b.area))
    if (const auto neighbours = neighbour_order(sort, a, b)) return *neighbours;
  return same_class_less(sort, a, b);
}

// Whether neighbour_order decides the pair, except for the party rule of
// two neighbours in the player's room: such keys are only marked, as the
// rule decides for them exactly when one of the marked keys can hit the
// party, which each key answers once.
bool corridor_rule_decides_or_mark(const npc_order_context_t& context, npc_order_key_t& a, npc_order_key_t& b)
{
  const std::int32_t room_a = key_room(context, a);
  const std::int32_t room_b = key_room(context, b);
  if (context.player_room != -1 && room_a == context.player_room && room_b == context.player_room) {
    a.party_neighbour = b.party_neighbour = true;
    return false;
  }
  return room_a == -1 && room_b == -1 && a.dir == b.dir && corridor_front_first(a.dir, a.area, b.area).has_value();
}

// Larger boxes of keys are left to the insertion sort.
constexpr std::int64_t neighbour_grid_cells = 1 << 16;

// Whether a neighbour rule may decide a pair of keys of one order class.
// Each key is filed at the top-left cell of its area in a grid over those
// cells and looks for neighbours after its own cell in row order, where the
// corner of an adjacent area can lie: every pair is met once, and the rule
// decides a pair either way round or not at all. An unusual list (an empty
// area, two areas at one corner, a box too large for the grid) counts as
// decided.
bool neighbour_rule_decides(npc_sort_t& sort, std::vector<npc_order_key_t>& keys)
{
  std::int64_t left = INT_MAX, top = INT_MAX, last_left = INT_MIN, last_top = INT_MIN;
  std::int64_t widest = 0, tallest = 0;
  for (const npc_order_key_t& key : keys) {
    const h_rect_t<int>& a = key.area;
    if (a.right <= a.left || a.bottom <= a.top) return true;
    left = std::min<std::int64_t>(left, a.left);
    top = std::min<std::int64_t>(top, a.top);
    last_left = std::max<std::int64_t>(last_left, a.left);
    last_top = std::max<std::int64_t>(last_top, a.top);
    widest = std::max<std::int64_t>(widest, std::int64_t{a.right} - a.left);
    tallest = std::max<std::int64_t>(tallest, std::int64_t{a.bottom} - a.top);
  }
  const std::int64_t width = last_left - left + 1;
  const std::int64_t height = last_top - top + 1;
  if (width * height > neighbour_grid_cells) return true;
  std::vector<std::int32_t> at(static_cast<std::size_t>(width * height), -1);
  const auto cell_of = [&](std::int64_t x, std::int64_t y) {
    return static_cast<std::size_t>((y - top) * width + (x - left));
  };
  for (std::size_t i = 0; i < keys.size(); ++i) {
    std::int32_t& cell = at[cell_of(keys[i].area.left, keys[i].area.top)];
    if (cell != -1) return true;
    cell = static_cast<std::int32_t>(i);
  }
  for (npc_order_key_t& a : keys) {
    // An adjacent area reaches at least to a's left edge and begins at most
    // at its right one; the same for the rows.
    const std::int64_t x0 = std::max(left, a.area.left - widest), x1 = std::min(last_left, std::int64_t{a.area.right});
    const std::int64_t y1 = std::min(last_top, std::int64_t{a.area.bottom});
    for (std::int64_t y = a.area.top; y <= y1; ++y)
      for (std::int64_t x = y == a.area.top ? a.area.left + 1 : x0; x <= x1; ++x) {
        const std::int32_t j = at[cell_of(x, y)];
        if (j == -1) continue;
        npc_order_key_t& b = keys[static_cast<std::size_t>(j)];
        if (a.order_class == b.order_class && rect_adjacent(a.area, b.area) &&
            corridor_rule_decides_or_mark(sort.context, a, b))
          return true;
      }
  }
  for (npc_order_key_t& key : keys)
    if (key.party_neighbour && key_can_hit(sort, key) == 1) return true;
  return false;
}

// Whether the foe rule and the neighbour rules decide no pair of the keys.
// Then the comparison is the order class, then same_class_less: a strict
// weak order, under which every stable sort gives what the insertion sort
// gives.
bool only_plain_rules_apply(npc_sort_t& sort, std::vector<npc_order_key_t>& keys)
{
  bool odd_foe = false;
  bool even_foe = false;
  for (const npc_order_key_t& key : keys) {
    if (!key.unit) return false;
    if (key.foe != 0) ((key.foe & 1) != 0 ? odd_foe : even_foe) = true;
  }
  if (odd_foe && even_foe) return false;
  return !sort.context.rules || !neighbour_rule_decides(sort, keys);
}

// What the plain rules compare of one key, read out of the key so that the
// sort compares in place: the order class, then for class 1 (with a player)
// the distance to the player; `key` breaks the remaining ties.
struct plain_rank_t {
  std::int32_t order_class = 0;
  std::uint32_t key = 0;
  std::int64_t distance = 0;
};

// The stable sort by order class and same_class_less. That is a strict weak
// order, so every stable sort gives one answer: the order of the ranks with
// ties between equal keys broken by their place in the list, which makes
// the ranks' order total and lets an unstable sort find it too. The
// distance to the chain map, dearer, is asked only between equal ranks.
void sort_by_plain_rules(npc_sort_t& sort, std::vector<npc_order_key_t>& keys, unit_refs_t& units)
{
  const bool by_distance = sort.context.player != nullptr;
  const bool by_chain = by_distance && sort.context.chain != nullptr;
  std::vector<plain_rank_t> ranks(keys.size());
  for (std::size_t i = 0; i < keys.size(); ++i) {
    const npc_order_key_t& key = keys[i];
    const bool ranked = key.order_class == 1 && by_distance;
    ranks[i] = {key.order_class, static_cast<std::uint32_t>(i), ranked ? key.player_distance : 0};
  }
  std::sort(ranks.begin(), ranks.end(), [&](const plain_rank_t& a, const plain_rank_t& b) {
    if (a.order_class != b.order_class) return a.order_class < b.order_class;
    if (a.distance != b.distance) return a.distance < b.distance;
    if (by_chain && a.order_class == 1) {
      const std::int64_t near_a = key_nearest_chain_unit(sort, keys[a.key]);
      const std::int64_t near_b = key_nearest_chain_unit(sort, keys[b.key]);
      if (near_a != near_b) return near_a < near_b;
    }
    return a.key < b.key;
  });
  for (std::size_t i = 0; i < ranks.size(); ++i) units[i] = keys[ranks[i].key].unit;
}

}  // namespace

bool npc_act_order_less(npc_order_context_t& context, const unit_ref_t& ref_a, const unit_ref_t& ref_b)
{
  const horizontal_t<int> corner = player_corner(context);
  npc_order_key_t a;
  npc_order_key_t b;
  fill_npc_order_key(a, context, corner, ref_a.lock());
  fill_npc_order_key(b, context, corner, ref_b.lock());
  npc_sort_t sort{context, chain_units_t(context.chain), true};
  return npc_key_less(sort, a, b);
}

void sort_npc_act_order(npc_order_context_t& context, unit_refs_t& units)
{
  std::vector<npc_order_key_t> keys;
  keys.reserve(units.size());
  const horizontal_t<int> corner = player_corner(context);
  for (const unit_ref_t& ref : units) fill_npc_order_key(keys.emplace_back(), context, corner, ref.lock());
  npc_sort_t sort{context, chain_units_t(context.chain)};
  if (only_plain_rules_apply(sort, keys)) {
    sort_by_plain_rules(sort, keys, units);
    return;
  }
  // The sort moves pointers to the keys, not the keys: the same comparisons
  // in the same sequence, so the same order.
  std::vector<npc_order_key_t*> at(keys.size());
  for (std::size_t i = 0; i < at.size(); ++i) at[i] = &keys[i];
  insertion_sort_items(at, [&](npc_order_key_t* a, npc_order_key_t* b) { return npc_key_less(sort, *a, *b); });
  for (std::size_t i = 0; i < at.size(); ++i) units[i] = at[i]->unit;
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
