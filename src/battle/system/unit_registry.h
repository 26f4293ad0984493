// The battle's registry of its units and floor objects: the unit map, the
// turn chain, the floor objects by id, the player unit once found, the id
// counter new units and objects draw from, and the two change counts that
// tell a walk or a snapshot the units or the objects changed under it.
#pragma once

#include <cstdint>
#include <memory>
#include <utility>
#include <vector>

#include "battle/system/unit_chain.h"
#include "battle/system/unit_map.h"

namespace tobiro::battle {

class lower_t;
class system_t;

using lower_list_t = std::vector<std::pair<std::int32_t, std::shared_ptr<lower_t>>>;

class unit_registry_t {
 public:
  // The units of the map report their moves to the battle that owns it.
  explicit unit_registry_t(const system_t* owner) : units_(owner) {}

  indexed_unit_map_t& units() { return units_; }
  const indexed_unit_map_t& units() const { return units_; }
  unit_chain_t& chain() { return chain_; }
  lower_list_t& lowers() { return lowers_; }
  const lower_list_t& lowers() const { return lowers_; }

  void register_unit(const std::shared_ptr<unit_t>& unit) { chain_.register_unit(unit); }
  void register_and_renumber(const std::shared_ptr<unit_t>& unit) { chain_.register_and_renumber(unit); }
  // The leader of the map when it is the player (null otherwise), kept
  // once found.
  std::shared_ptr<unit_t> player_unit();
  std::int32_t player_unit_id();
  // The player unit as last kept, without looking for it again.
  std::shared_ptr<unit_t> kept_player() const { return player_.lock(); }
  bool has_kept_player() const { return !player_.expired(); }
  void keep_player(const std::shared_ptr<unit_t>& unit) { player_ = unit; }
  void forget_player() { player_.reset(); }
  std::shared_ptr<unit_t> find_unit(std::int32_t second_id, bool require_alive);
  bool unit_exists(std::int32_t second_id, bool require_alive);
  chain_key_t unit_order_key(const unit_t& unit) const { return chain_.order_key(unit); }

  // The next id a unit or floor object takes, raised by the makers.
  std::int32_t& id_counter() { return id_counter_; }
  // Counts up on every removal of units from the battle (0 is skipped when
  // it wraps), so that a walk can tell the units changed under it.
  std::int32_t unit_generation() const { return unit_generation_; }
  void count_unit_removal() { unit_generation_ = next_count(unit_generation_); }
  void set_unit_generation(std::int32_t generation) { unit_generation_ = generation; }
  // Counts up whenever floor objects come or go (0 is skipped when it
  // wraps).
  std::int32_t lower_serial() const { return lower_serial_; }
  void count_lower_change() { lower_serial_ = next_count(lower_serial_); }
  void set_lower_serial(std::int32_t serial) { lower_serial_ = serial; }

 private:
  static std::int32_t next_count(std::int32_t count)
  {
    const auto next = static_cast<std::int32_t>(static_cast<std::uint32_t>(count) + 1u);
    return next == 0 ? 1 : next;
  }

  std::int32_t id_counter_ = 1;
  std::weak_ptr<unit_t> player_;
  unit_chain_t chain_;
  indexed_unit_map_t units_;
  std::int32_t unit_generation_ = 0;
  lower_list_t lowers_;
  std::int32_t lower_serial_ = 0;
};

}  // namespace tobiro::battle
