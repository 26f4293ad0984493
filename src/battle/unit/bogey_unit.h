// The bogey: a decoy that stands in for the player. The AI moves it like
// any computer-controlled unit, but it answers with the player's level,
// HP, passives, conditions and equipment, and never changes them. It keeps
// its own attack choice, sight and equipment bonuses, chosen once.
#pragma once

#include <cstdint>

#include "battle/unit/npc_unit.h"
#include "battle/unit/player_unit.h"

namespace tobiro::battle::unit {

class bogey_unit_t : public npc_unit_t {
 public:
  explicit bogey_unit_t(const unit_init_t& init);

  std::int32_t level() const override;
  std::int32_t best_level() const override;
  std::int32_t max_level() const override { return player_level_cap(); }
  info::level_result_t set_level(std::int32_t) override { return {}; }
  info::level_result_t add_experience(std::int32_t) override { return {}; }
  // The battle's player unit clamps; without one nothing happens.
  std::int32_t clamp_experience(std::int32_t mode) override;
  std::int32_t shown_record_code() const override { return player_shown_record_code(*this); }

  double hp() const override;
  bool set_hp_within(double, bool, double) override { return false; }
  bool set_hp(double, bool) override { return false; }

  attack_description_t attack_info(std::int32_t& value) const override;
  bool attack_overridden() const override;
  sight_t sight_range() const override;
  void stat_bonuses(stats_t& out, const stats_t& base) const override;
  void equipment_bonuses(stats_t& out, const stats_t& base) const override;
  void add_equipment_bonuses(stats_t& stats, const stats_t& base) const override;

  data::shared_passive_map_t passive_source() const override;
  bool own_passive(std::int32_t kind) const override;
  const data::condition_list_t* conditions() const override;
  data::condition_list_t& conditions_for_update() override;
  void passive32_values(std::vector<std::int32_t>&) const override {}
  std::unique_ptr<advance_conditions_result_t> advance_conditions() override;

  std::int32_t visibility_step(bool) override { return 0; }

 private:
  mutable std::int32_t sight_cache_ = 0;
  // Never cleared: the bogey keeps the attack it chose first.
  mutable std::int32_t attack_cache_ = 0;
  equipment_bonus_cache_t equipment_;
};

}  // namespace tobiro::battle::unit
