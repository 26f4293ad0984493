/*
 * Keeps the turn chain sorted by key with lookups by id beside it, holding units through weak
 * pointers so that the registry does not keep them alive. Registration fills all four maps, and
 * renumber() replaces the chain and chain_of_unit together. Counting, finding the first unit and
 * collecting are visitors given to walk(), where answering false means go on.
 */
#include "battle/system/unit_chain.h"
#include "game_data/records/skill_records.h"

#include <algorithm>

namespace tobiro::battle {

void unit_chain_t::register_unit(const std::shared_ptr<unit_t>& unit)
{
  if (!unit) return;
  guard_t guard(*this);
  const bool present =
      std::any_of(chain.begin(), chain.end(), [&](const auto& entry) { return entry.second.lock() == unit; });
  if (!present) {
    // An expired entry still occupies its key and counts as taken. With last order 5, a newcomer
    // whose key is taken gets order 6 and the last entry's flag.
    if (chain.count(unit->key) != 0) {
      const chain_key_t last = chain.rbegin()->first;
      unit->key = {last.order + 1, last.flag};
    }
    chain[unit->key] = unit;
  }
  chain_of_unit[unit->id] = unit->key;
  by_id[unit->id] = unit;
  by_second_id[unit->second_id] = unit;
}

void unit_chain_t::register_and_renumber(const std::shared_ptr<unit_t>& unit)
{
  register_unit(unit);
  renumber();
}

void unit_chain_t::renumber()
{
  guard_t guard(*this);
  std::vector<std::shared_ptr<unit_t>> units;
  // Only live units are carried over, so a rebuild also drops expired entries.
  for (const auto& entry : chain)
    if (std::shared_ptr<unit_t> u = entry.second.lock()) units.push_back(std::move(u));
  const bool in_order =
      std::is_sorted(units.begin(), units.end(), [](const auto& a, const auto& b) { return a->key < b->key; });
  if (in_order) return;
  std::stable_sort(units.begin(), units.end(), [](const auto& a, const auto& b) { return a->key < b->key; });
  std::map<chain_key_t, std::weak_ptr<unit_t>> new_chain;
  std::map<std::int32_t, chain_key_t> new_order;
  for (std::size_t i = 0; i < units.size(); ++i) {
    // Each unit is compared with its predecessor's already corrected key, so a shift carries on
    // down the chain: with equal flags, orders 4, 3, 3 sort to 3, 3, 4 and become 3, 4, 5.
    if (i > 0 && !(units[i - 1]->key < units[i]->key))
      units[i]->key = {units[i - 1]->key.order + 1, units[i - 1]->key.flag};
    new_chain[units[i]->key] = units[i];
    new_order[units[i]->id] = units[i]->key;
  }
  chain = std::move(new_chain);
  chain_of_unit = std::move(new_order);
}

bool unit_chain_t::walk(const std::function<bool(const std::shared_ptr<unit_t>&)>& visit)
{
  // Must be read before the guard raises the depth. An inner walk may not erase, since the outer
  // one may already point at that expired entry.
  const bool outermost = depth == 0;
  guard_t guard(*this);
  for (auto it = chain.begin(); it != chain.end();) {
    std::shared_ptr<unit_t> unit = it->second.lock();
    if (!unit) {
      it = outermost ? chain.erase(it) : std::next(it);
      continue;
    }
    // Stepping on before the visit keeps the iterator valid if the visitor erases the current
    // unit's entry.
    ++it;
    if (visit(unit)) return true;
  }
  return false;
}

chain_key_t unit_chain_t::order_key(const unit_t& unit) const
{
  if (unit.leader()) return {0xFFFFFFFFu, false};
  // A unit with a flag set but no recorded key falls through to the last place.
  if ((unit.flags[0] | unit.flags[1]) != 0)
    if (const auto it = chain_of_unit.find(unit.id); it != chain_of_unit.end()) return it->second;
  return {0x7FFFFFFFu, false};
}

std::size_t unit_chain_t::count_living()
{
  std::size_t n = 0;
  walk([&](const std::shared_ptr<unit_t>& u) {
    // Being alive takes at least 1 HP, so a unit at 0.5 is not counted.
    n += alive(*u) ? 1 : 0;
    return false;
  });
  return n;
}

std::shared_ptr<unit_t> unit_chain_t::first_living() { return chain_first(true); }

std::shared_ptr<unit_t> unit_chain_t::chain_first(bool living)
{
  std::shared_ptr<unit_t> found;
  walk([&](const std::shared_ptr<unit_t>& u) {
    if (living && !alive(*u)) return false;
    found = u;
    return true;
  });
  return found;
}

std::shared_ptr<unit_t> unit_chain_t::chain_next(const unit_t& unit, bool living)
{
  guard_t guard(*this);
  auto it = chain.find(unit.key);
  // The unit's key may have changed since it was entered, or belong to another unit's entry, so
  // the hit is checked and the whole chain searched if it fails.
  if (it == chain.end() || it->second.lock().get() != &unit)
    it = std::find_if(chain.begin(), chain.end(), [&](const auto& e) { return e.second.lock().get() == &unit; });
  if (it == chain.end()) return nullptr;
  for (++it; it != chain.end(); ++it) {
    std::shared_ptr<unit_t> next = it->second.lock();
    if (next && (!living || alive(*next))) return next;
  }
  // The search does not wrap around: nothing follows the chain's last unit.
  return nullptr;
}

bool unit_chain_t::any_alive()
{
  return walk([](const std::shared_ptr<unit_t>& u) { return alive(*u); });
}

std::vector<std::shared_ptr<unit_t>> unit_chain_t::collect(bool living)
{
  std::vector<std::shared_ptr<unit_t>> out;
  walk([&](const std::shared_ptr<unit_t>& u) {
    if (!u->has_passive(info::passive_darkness) && (!living || alive(*u))) out.push_back(u);
    return false;
  });
  return out;
}

}  // namespace tobiro::battle
