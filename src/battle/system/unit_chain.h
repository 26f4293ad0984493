// The battle's unit registry: the turn chain of the units in chain-key
// order, and the units by id and by second id. Walks over the chain raise a
// re-entrancy count; only the outermost walk erases expired entries, since
// unit callbacks run inside walks.
#pragma once

#include <cstdint>
#include <functional>
#include <map>
#include <memory>
#include <vector>

#include "battle/system/unit_seam.h"

namespace tobiro::battle {

class unit_chain_t {
 public:
  // Enters the unit (a unit already in the chain keeps its entry); a key
  // taken by another unit moves the newcomer behind the chain's last key.
  void register_unit(const std::shared_ptr<unit_t>& unit);
  // The same, then re-sorts the chain by the units' current keys when they
  // are out of order, giving each unit not above its predecessor the
  // predecessor's order + 1.
  void register_and_renumber(const std::shared_ptr<unit_t>& unit);

  // Visits the live units in chain order until `visit` answers true; true
  // when it did.
  bool walk(const std::function<bool(const std::shared_ptr<unit_t>&)>& visit);

  std::size_t count_living();
  std::shared_ptr<unit_t> first_living();
  std::shared_ptr<unit_t> chain_first(bool living);
  std::shared_ptr<unit_t> chain_next(const unit_t& unit, bool living);
  bool any_alive();
  // Every unit without passive 131 (living ones only when asked).
  std::vector<std::shared_ptr<unit_t>> collect(bool living);
  // The unit's place in the turn order: the leader before everyone
  // ({0xFFFFFFFF, false}, -1 read signed), a unit of either side by its
  // chain key, any other unit last ({0x7FFFFFFF, false}).
  chain_key_t order_key(const unit_t& unit) const;

  std::map<chain_key_t, std::weak_ptr<unit_t>> chain;
  std::map<std::int32_t, chain_key_t> chain_of_unit;
  std::map<std::int32_t, std::weak_ptr<unit_t>> by_id;
  std::map<std::int32_t, std::weak_ptr<unit_t>> by_second_id;
  int depth = 0;

  // Raises the re-entrancy count for its life.
  struct guard_t {
    explicit guard_t(unit_chain_t& c) : chain(c) { ++chain.depth; }
    ~guard_t() { --chain.depth; }
    unit_chain_t& chain;
  };

 private:
  void renumber();
};

inline bool alive(const unit_t& unit) { return unit.hp() >= 1.0; }

}  // namespace tobiro::battle
