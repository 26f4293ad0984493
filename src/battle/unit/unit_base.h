// The base of every fighting unit: the player, valets, enemies and the
// bogey. A unit stands on a square area of the grid, draws from its own
// stream, keeps its battle memory, its hold and a signed accumulator, and
// caches what it derives from its records (stats, attack source, append
// conditions). Whatever changes its record, level, conditions, passives or
// equipment calls drop_caches.
#pragma once

#include <array>
#include <cstdint>
#include <functional>
#include <memory>
#include <span>
#include <utility>
#include <vector>

#include "battle/system/battle_random.h"
#include "battle/system/unit_seam.h"
#include "battle/unit/battle_memory.h"
#include "battle/unit/unit_stream.h"
#include "game_data/levels.h"
#include "game_data/record_queries.h"
#include "game_data/store/passive_map.h"

namespace tobiro::data {
struct append_conditions_t;
struct condition_list_t;
}  // namespace tobiro::data

namespace tobiro::info {
struct captureinf_t;
struct passiveinf_t;
struct skillinf_t;
}  // namespace tobiro::info

namespace tobiro::battle::logic {
class warping_t;
}

namespace tobiro::battle::unit {

class hug_t;
struct advance_conditions_result_t;

using stats_t = std::array<double, 4>;

// Everything a unit is built from.
struct unit_init_t {
  system_t* system = nullptr;
  std::int32_t id = 0;
  const info::unitinf_t* record = nullptr;
  std::shared_ptr<void> held;
  std::int32_t x = 0;
  std::int32_t z = 0;
  std::int32_t dir = 4;
  stream_t stream;
  std::uint32_t type_word = 0;
  std::shared_ptr<logic::log_t> log;
  std::shared_ptr<logic::ai_t> ai;
  std::shared_ptr<logic::pc_t> pc;
  std::int32_t general = 0;
  std::shared_ptr<hug_t> hug;
};

class unit_t;

// An object id from the serial counter (its low 24 bits under 0x20000000);
// the counter goes on by one.
std::int32_t take_object_id(std::int32_t& serial);

// The creation record of a new unit. With a previous unit, the new one
// takes over its battle memory, held object, accumulator and hold.
unit_init_t make_unit_init(system_t* system, std::int32_t& serial, const floor_seed_t& seeds,
                           const info::unitinf_t& record, horizontal_t<int> position, std::int32_t dir,
                           std::uint32_t type_word, const unit_t* previous = nullptr);

// The attack a unit strikes with: the skill, its record and the attack id.
struct attack_source_t {
  std::int32_t skill_id = 0;
  const info::skillinf_t* skill = nullptr;
  std::int32_t attack_id = 0;
};

struct attack_description_t {
  bool flag = false;
  std::int32_t attack_id = 0;
  data::passive_counts_t params;
  bool second = false;
  bool last = true;
};

struct sight_t {
  std::int32_t cells = 0;
  bool unlimited = false;
};

// What the attack description hands on: the attack id, its passive-86
// parameters and the attack skill's value.
struct attack_copy_t {
  std::int32_t attack_id = 0;
  data::passive_counts_t params;
  std::int32_t value = 0;
};

// The master-table entries a unit may use at its attack level, and how far
// they reach.
struct skill_list_t {
  std::vector<data::skill_reference_t> items;
  std::int32_t reach = 0;
};

// The reach of the listed skills for a unit of the record and type word;
// the battle rules own it, so the caller hands it in.
using reach_rule_t = int (*)(std::span<const std::int32_t> skills, const info::unitinf_t& record,
                             std::int32_t type_word);

class unit_t : public battle::unit_t, public has_seeds_t {
 public:
  explicit unit_t(const unit_init_t& init);
  ~unit_t() override;

  // Levels and experience.
  virtual std::int32_t level() const = 0;
  std::int32_t level_alias() const { return level(); }
  virtual std::int32_t best_level() const = 0;
  virtual std::int32_t max_level() const = 0;
  virtual info::level_result_t set_level(std::int32_t level) = 0;
  virtual info::level_result_t add_experience(std::int32_t amount) = 0;
  virtual std::int32_t clamp_experience(std::int32_t mode) = 0;
  virtual std::int32_t attack_level() const { return best_level(); }
  virtual std::int32_t valet_value() const { return 0; }

  std::int32_t record_code() const;
  virtual std::int32_t shown_record_code() const { return record_code(); }

  // HP.
  double hp_up_to(double x) const;
  double hp_capped() const;
  virtual double max_hp() const { return final_stats()[0]; }
  virtual double computed_max_hp() const { return max_hp(); }
  double capped_hp() const override { return hp_capped(); }
  double maximum_hp() const override { return max_hp(); }
  virtual bool set_hp_within(double hp, bool clamp, double maximum) = 0;
  virtual bool set_hp(double hp, bool clamp) = 0;
  virtual bool is_pinched() const;
  bool can_act(std::int32_t kind) const override;

  // Stats and attack.
  const stats_t& stats() const;
  stats_t final_stats() const;
  virtual void stat_bonuses(stats_t& out, const stats_t& base) const;
  void bonuses_of_base(stats_t& out) const { equipment_bonuses(out, stats()); }
  virtual void equipment_bonuses(stats_t& out, const stats_t& base) const = 0;
  virtual void add_equipment_bonuses(stats_t& stats, const stats_t& base) const = 0;
  const attack_source_t& attack_source() const;
  virtual attack_description_t attack_info(std::int32_t& value) const;
  attack_description_t attack_description() const;
  attack_copy_t attack_info_copy() const;
  virtual bool attack_overridden() const { return false; }
  virtual bool is_hidden() const { return false; }
  // The unit counts as an object while a condition makes it one.
  virtual bool object_condition_on() const { return false; }
  virtual std::vector<logic::ai_queue_entry_t> ai_queue_entries() const { return {}; }
  data::passive_counts_t attack_params() const;
  data::passive_counts_t passive_86_entries(const info::skillinf_t& skill) const;
  virtual sight_t sight_range() const = 0;
  // The unit's skill list, built on first use; its reach comes from the
  // first query that hands in the reach rule. A query made while another is
  // being built gets a list of its own.
  const skill_list_t& skill_list(reach_rule_t reach);

  // Passives and conditions.
  virtual data::shared_passive_map_t passive_source() const = 0;
  // Whether passive_source holds an entry of the kind; a unit that keeps
  // its map answers from it in place, without sharing it for the call.
  virtual bool own_passive(std::int32_t kind) const;
  // Null when the unit has no condition list to read.
  virtual const data::condition_list_t* conditions() const = 0;
  virtual data::condition_list_t& conditions_for_update() = 0;
  bool has_passive(std::int32_t kind) const override;
  bool gain_condition(std::int32_t id, double duration) override;
  bool has_status_icons() const override;
  bool has_conditions() const override;
  // Drops the caches built from the passives; changed when the aura pair,
  // the condition icons or the maximum HP differ afterwards.
  bool refresh_passives() override;
  std::vector<const info::passiveinf_t*> passive_records(std::int32_t kind) const override;
  data::passive_counts_t passive_entries(std::int32_t kind) const;
  bool passive_query(std::int32_t kind, const std::function<bool(const info::passiveinf_t&)>& visit) const;
  std::shared_ptr<const data::append_conditions_t> append_conditions() const;
  virtual void passive32_values(std::vector<std::int32_t>& out) const;
  std::vector<std::int32_t> sorted_passive32_values() const;
  std::pair<float, float> pair_119() const;
  struct passive95_t {
    std::int32_t value = 0;
    float first = 0.0f;
    float second = 0.0f;
  };
  std::vector<passive95_t> passive95_list() const;
  std::int32_t passive_27_28_state() const;
  std::int32_t passive_28_27_state() const;
  bool has_condition(std::int32_t id) const;
  std::vector<std::int32_t> condition_ids() const;
  // One turn passes for the unit's timed conditions; null when they do not
  // advance.
  virtual std::unique_ptr<advance_conditions_result_t> advance_conditions();
  // Replaces the unit's extra entry and gives the entry to append to a list.
  const info::skill_entry_t& set_extra_skill_entry(std::int32_t id);

  virtual bool switch_record(const info::unitinf_t& record, bool flag_a, bool second_form);
  virtual void drop_caches();

  // Position.
  const h_rect_t<int>& area() const { return area_; }
  h_rect_t<int> footprint() const override { return area_; }
  bool reports_moves() const override { return true; }
  float_pair area_center() const { return rect_center(area_); }
  void set_position(horizontal_t<int> p);
  // Where the unit counts as standing: the top live position holder with
  // the unit's size, else its area.
  h_rect_t<int> effective_area();

  // The accumulator: adds, starting over when the sign changes; takes the
  // whole units of configuration 115 out of it.
  void general_add(std::int32_t amount);
  std::int32_t general_take_whole();

  std::uint32_t type_word() const override { return type_bits_; }
  // The one way to change the type word: the object flag bytes are its two
  // low bytes (party and leader bits, then the kind byte), kept in step so
  // the rules reading either always agree.
  void set_type_word(std::uint32_t word);
  void reseed() override {}

  void save(tdx_writer_t& group) const override;
  void relink(const id_map_t& saved_to_new, const id_map_t& new_to_saved) override;
  // Rebuilds a restored hold with live links; false when it was dropped.
  bool relink_hold(const id_map_t& saved_to_new);

  std::int32_t size = 1;
  std::shared_ptr<logic::log_t> log;
  std::shared_ptr<logic::ai_t> ai;
  std::shared_ptr<logic::pc_t> pc;
  std::shared_ptr<hug_t> hug;
  std::weak_ptr<hug_t> hug_partner;
  std::vector<std::weak_ptr<horizontal_t<int>>> position_proxies;
  std::int32_t general = 0;
  bool second_form = false;
  // The relocations made for the unit while their records live.
  std::vector<std::weak_ptr<logic::warping_t>> warp_list;

 private:
  std::uint32_t type_bits_ = 0;
  h_rect_t<int> area_{};
  mutable std::unique_ptr<attack_source_t> attack_source_;
  mutable bool attack_source_p94_ = false;
  mutable std::shared_ptr<const data::append_conditions_t> append_conditions_;
  mutable std::uint32_t stats_type_ = 0;
  mutable std::int32_t stats_level_ = 0;
  mutable bool stats_valid_ = false;
  mutable stats_t stats_{};
  std::unique_ptr<info::skill_entry_t> extra_entry_;
  struct cached_skill_list_t {
    std::unique_ptr<skill_list_t> list;
    bool p94 = false;
    bool reach_known = false;
    // Stands in for the attack skill's item of a passive-94 list.
    info::skill_entry_t substitute{};
  };
  std::array<cached_skill_list_t, 2> skill_lists_;
  std::int32_t skill_list_depth_ = 0;
};

// The chance of a capture at the attempt (counted from 1) for a target
// with the HP and maximum HP; 1 or more is certain, 0 or less impossible.
double capture_chance(const info::captureinf_t& record, std::int32_t attempt, double hp, double max_hp);

}  // namespace tobiro::battle::unit
