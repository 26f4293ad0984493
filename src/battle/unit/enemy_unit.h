// A hostile unit. Unlike the player and the valets it keeps all its
// changing state in itself: level, hit points, conditions, the items it
// carries and its money, saved with the battle as one encoded string that
// is decoded again only when a restored enemy is first asked.
#pragma once

#include <cstdint>
#include <deque>
#include <functional>
#include <vector>

#include "battle/unit/npc_unit.h"
#include "game_data/store/condition_list.h"
#include "game_data/store/item_record.h"

namespace tobiro::battle::unit {

struct enemy_status_t {
  data::level_state level;
  std::int32_t base_level = 1;
  double hp = 1.7976931348623157e308;
  data::condition_list_t conditions;
  std::deque<data::item_t> items;
  std::int32_t money = 0;
  bool money_set = false;
  std::int32_t transformed_race = 0;
};

// The condition under which an enemy stands as an object.
inline constexpr std::int32_t object_condition = 0x24000019;

class enemy_unit_t : public npc_unit_t {
 public:
  // A new enemy at the level; it may get an item to carry.
  enemy_unit_t(const unit_init_t& init, std::int32_t level);
  // An enemy from its saved status bytes.
  enemy_unit_t(const unit_init_t& init, std::vector<std::uint8_t> saved);

  void save(tdx_writer_t& group) const override;
  bool is_visible() const override;
  bool object_condition_on() const override { return has_condition(object_condition); }
  // A marked enemy (type word bit 9) stirs its own stream and its AI's
  // streams by the clock when it is made; other enemies keep theirs.
  void reseed() override;

  std::int32_t level() const override { return status().level.level; }
  std::int32_t best_level() const override { return status().level.best_level; }
  std::int32_t max_level() const override { return 32767; }
  info::level_result_t set_level(std::int32_t level) override;
  info::level_result_t add_experience(std::int32_t) override { return {}; }
  std::int32_t clamp_experience(std::int32_t) override { return 0; }

  double hp() const override { return status().hp; }
  double max_hp() const override;
  double computed_max_hp() const override;
  // HP of 99999 or more stands for the maximum; healing with the clamp
  // stops at the maximum unless the record says otherwise. True when the
  // stored HP is above the maximum.
  bool set_hp_within(double hp, bool clamp, double maximum) override;
  bool set_hp(double hp, bool clamp) override;
  bool is_pinched() const override;

  sight_t sight_range() const override;
  void equipment_bonuses(stats_t& out, const stats_t& base) const override;
  void add_equipment_bonuses(stats_t&, const stats_t&) const override {}
  bool switch_record(const info::unitinf_t& record, bool flag_a, bool second_form) override;

  data::shared_passive_map_t passive_source() const override;
  bool own_passive(std::int32_t kind) const override;
  const data::condition_list_t* conditions() const override { return &status().conditions; }
  data::condition_list_t& conditions_for_update() override { return status_for_change().conditions; }
  void drop_caches() override;

  // An enemy hides while the player's unit is near.
  std::int32_t visibility_step(bool force) override;

  const enemy_status_t& status() const;
  enemy_status_t& status_for_change();

  void push_item_front(const data::item_t& item);
  bool any_item(const std::function<bool(const data::item_t&)>& test) const;
  // The first carried item that passes, taken away; an empty item when none.
  data::item_t take_item_if(const std::function<bool(const data::item_t&)>& test);
  std::deque<data::item_t> take_queue();

  // The money held once set; before that the amount the caller's money
  // rule gives (0 without one).
  std::int32_t money(std::int32_t unset_amount) const;
  // Both saturate at 2147483647 and never go below 0; each answers how
  // much changed hands. `rule_amount` caps what one taking loses.
  std::int32_t add_money(std::int32_t amount);
  std::int32_t lose_money(std::int32_t rule_amount, std::int32_t amount);
  std::int32_t take_all_money();

 private:
  void decode() const;

  mutable enemy_status_t status_;
  mutable bool decoded_ = true;
  mutable std::vector<std::uint8_t> saved_;
  mutable bool saved_current_ = false;
  mutable data::shared_passive_map_t own_object_;
  mutable std::int32_t sight_cache_ = 0;
};

}  // namespace tobiro::battle::unit
