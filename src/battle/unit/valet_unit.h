// A valet: the allied unit the AI moves beside the player. Its level,
// experience, hit points and conditions live in the game data under its
// race, so they outlast the battle and are shared with the camp; the unit
// keeps its place in the roster and a few caches. The unit chain (the
// player, then the living valets in roster order) is walked from here and
// from the player.
#pragma once

#include <cstdint>
#include <memory>
#include <utility>
#include <vector>

#include "battle/unit/npc_unit.h"

namespace tobiro::battle::unit {

// Raised when a valet is made or destroyed and when a valet's HP crosses
// 1; whoever keeps party-dependent values recomputes them when it moved.
std::int32_t& party_change_count();

class valet_unit_t : public npc_unit_t {
 public:
  // The key is the valet's roster place: its order and entry flag.
  valet_unit_t(const unit_init_t& init, std::int32_t entry_value, chain_key_t key);
  ~valet_unit_t() override;

  void save(tdx_writer_t& group) const override;
  void take_along() override;

  std::int32_t level() const override;
  std::int32_t best_level() const override;
  std::int32_t max_level() const override;
  info::level_result_t set_level(std::int32_t level) override;
  info::level_result_t add_experience(std::int32_t amount) override;
  std::int32_t clamp_experience(std::int32_t mode) override;
  std::int32_t valet_value() const override;

  double hp() const override;
  bool set_hp_within(double hp, bool clamp, double maximum) override;
  bool set_hp(double hp, bool clamp) override;
  void store_hp(double value);
  // The valet leaves the field: its stored HP drops to nothing even where
  // the floor keeps the party's HP at 1 or more.
  void leave_field();

  sight_t sight_range() const override;
  void equipment_bonuses(stats_t& out, const stats_t& base) const override;
  void add_equipment_bonuses(stats_t&, const stats_t&) const override {}
  bool switch_record(const info::unitinf_t& record, bool flag_a, bool second_form) override;

  data::shared_passive_map_t passive_source() const override;
  bool own_passive(std::int32_t kind) const override;
  const data::condition_list_t* conditions() const override;
  data::condition_list_t& conditions_for_update() override;
  void drop_caches() override;

  // A valet hides while a hostile unit is near; hidden, it keeps the
  // largest opacity its lurking passives give, none while the player sees
  // without limit.
  std::int32_t visibility_step(bool force) override;
  double hidden_opacity() const override;

  // Fixes the down marker the first time, lets a down valet leave the
  // active set and makes its stored HP whole for its next battle.
  void sync_down_state();

  // The next valet in roster order (living ones only when asked).
  std::shared_ptr<battle::unit_t> chain_next(bool alive_only) const;

  const std::int32_t race;
  std::int32_t entry_value = 0;
  const bool record_flag;
  // The hostile unit the valet last hid from; not saved.
  std::weak_ptr<battle::unit_t> near_unit;

 private:
  bool down_pending_ = true;
  bool down_ = false;
  mutable data::shared_passive_map_t own_object_;
  mutable std::int32_t sight_cache_ = 0;
};

// The chain run around the unit: the living player, then the living valets
// in roster order, cut where two neighbours stand apart; with the unit's
// index in it, or empty and -1 when the unit is not in the chain.
std::pair<std::vector<std::shared_ptr<battle::unit_t>>, std::int32_t> chain_segment(const battle::unit_t& unit);

// The first valet of the roster after the player (living ones only when
// asked).
std::shared_ptr<battle::unit_t> first_roster_valet(system_t& system, bool alive_only);

}  // namespace tobiro::battle::unit
