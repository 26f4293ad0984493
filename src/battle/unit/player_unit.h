// The unit the player controls. Its level, experience, vital values and
// conditions live in the game data, shared with the camp; the unit reads
// and writes them there. The party's gauges and their limits are free
// functions over the same data.
#pragma once

#include <cstdint>
#include <memory>

#include "battle/unit/unit_base.h"

namespace tobiro::battle::unit {

// The equipment bonuses of the player's record, kept until the player's
// passives or the base stats change. The player and the bogey each keep
// one.
class equipment_bonus_cache_t {
 public:
  const stats_t& bonuses(const unit_t& unit, const stats_t& base) const;
  void reset() { entry_.reset(); }

 private:
  struct entry_t {
    std::uint32_t generation = 0;
    stats_t base{};
    stats_t bonuses{};
  };
  mutable std::unique_ptr<entry_t> entry_;
};

class player_unit_t : public unit_t {
 public:
  explicit player_unit_t(const unit_init_t& init);
  ~player_unit_t() override;

  std::int32_t level() const override;
  std::int32_t best_level() const override;
  std::int32_t max_level() const override;
  info::level_result_t set_level(std::int32_t) override { return {}; }
  info::level_result_t add_experience(std::int32_t amount) override;
  std::int32_t clamp_experience(std::int32_t mode) override;

  double hp() const override;
  // The clamp and the maximum do not apply: the stored HP is the party's.
  bool set_hp_within(double hp, bool clamp, double maximum) override;
  bool set_hp(double hp, bool clamp) override;

  void take_along() override;
  std::int32_t shown_record_code() const override;
  // The equipment's attack, chosen once per change of equipment.
  attack_description_t attack_info(std::int32_t& value) const override;
  bool attack_overridden() const override;
  sight_t sight_range() const override;
  void stat_bonuses(stats_t& out, const stats_t& base) const override;
  void equipment_bonuses(stats_t& out, const stats_t& base) const override;
  void add_equipment_bonuses(stats_t& stats, const stats_t& base) const override;
  bool switch_record(const info::unitinf_t& record, bool flag_a, bool second_form) override;

  data::shared_passive_map_t passive_source() const override;
  bool own_passive(std::int32_t kind) const override;
  const data::condition_list_t* conditions() const override;
  data::condition_list_t& conditions_for_update() override;
  void passive32_values(std::vector<std::int32_t>& out) const override;
  void drop_caches() override;
  // Also counts the player's turn, runs down the timed world effects and,
  // unless time stands still, the lives of the traps (an
  // advance_conditions_result_ex).
  std::unique_ptr<advance_conditions_result_t> advance_conditions() override;

 private:
  equipment_bonus_cache_t equipment_;
};

// The player's rules that the bogey, which stands in for the player, shares.
std::int32_t player_level_cap();
std::int32_t player_shown_record_code(const unit_t& unit);
// The cells the player sees: the floor's sight (at least 2), raised by
// passive 65.
std::int32_t player_sight_cells(const unit_t& unit);
// What the dungeon adds to the player's maximum HP.
void add_dungeon_stat_bonuses(stats_t& out);

// Sets the player's level (capped by configuration 6); a new best level
// drops the player unit's caches.
info::level_result_t set_player_level(std::int32_t level);

void set_party_hp(double value);
void set_party_mp(std::int32_t value);
void set_party_tp(std::int32_t value);
void set_party_tp_value(std::int32_t value);
void set_party_dp(float value);
std::int32_t party_mp_raw();
std::int32_t party_tp_raw();
float party_dp_raw();

// Integer entry 14; 0 while the table is shorter.
std::int32_t party_max_mp();
std::int32_t tp_limit();
float dp_gauge_max();
// The stored values limited by their maxima and raised to 0.
std::int32_t party_mp();
std::int32_t party_tp();
float party_dp();
// The amount, or the stored value (raised to 0) when that is smaller.
std::int32_t limit_to_mp(std::int32_t amount);
std::int32_t limit_to_tp(std::int32_t amount);
float limit_to_dp(float amount);

struct vitals_t {
  double hp = 0.0;
  std::int32_t mp = 0;
  std::int32_t tp = 0;
  float dp = 0.0f;
};
vitals_t player_vital_maxima(const unit_t& player);
vitals_t player_vitals_within(const unit_t& player, const vitals_t& maxima);

// The OR of the player's passive-16 values, kept in the status section.
std::int32_t passive16_mask(const unit_t& player);

}  // namespace tobiro::battle::unit
