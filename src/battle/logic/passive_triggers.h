// Passives that make a unit react on its own: each entry's chance is rolled,
// the entries that passed are shuffled, and each is resolved to a skill
// (directly, or by a weighted pick among up to four skills) until a caller
// accepts one.
#pragma once

#include <cstdint>
#include <functional>
#include <limits>
#include <vector>

namespace tobiro::info {
struct passiveinf_t;
struct skillinf_t;
}  // namespace tobiro::info

namespace tobiro::battle::unit {
class unit_t;
}

namespace tobiro::battle::logic {

class use_services_t;

// What the battle and the skill engine tell a chance roll.
struct roll_context_t {
  bool chances_on = true;        // the battle lets chances pass at all
  bool crowd_situation = false;  // the crowd percent applies without counting
  bool third_factor = false;     // the third percent applies
  // The serial of the current action and the last one started; one roll per
  // key and action.
  std::int32_t* action_serial = nullptr;
  std::int32_t* last_serial = nullptr;
};

struct chance_percents_t {
  std::int32_t pinch = 100;
  std::int32_t crowd = 100;
  std::int32_t third = 100;
};

enum class chance_outcome_t { fail = 0, pending = 1, success = 2 };

// One entry's chance: decided at the roll, or pending until the crowd
// around the unit is counted by `chance()`.
class passive_chance_t {
 public:
  passive_chance_t(const roll_context_t& context, const unit::unit_t& unit, chance_percents_t percents, double base);

  // The base chance times the pinch, crowd and third factors; each factor is
  // worked out once.
  double chance();

  chance_outcome_t outcome = chance_outcome_t::pending;
  double roll = std::numeric_limits<double>::max();

 private:
  friend passive_chance_t passive_chance_roll(const roll_context_t&, const unit::unit_t&, std::int32_t,
                                              chance_percents_t, double);
  double pinch_factor();
  double crowd_factor();
  double third_factor();

  roll_context_t context_;
  const unit::unit_t& unit_;
  chance_percents_t percents_;
  double base_;
  double pinch_ = -1.0, crowd_ = -1.0, third_ = -1.0;  // -1: not worked out
};

// Rolls the key's generator once per action.
passive_chance_t passive_chance_roll(const roll_context_t& context, const unit::unit_t& unit, std::int32_t key,
                                     chance_percents_t percents, double base);

struct hit_support_passive_t {
  const info::passiveinf_t* record = nullptr;
};

// The unit's entries of the passive that `passes`, shuffled.
std::vector<hit_support_passive_t> collect_triggered_passives(
    const unit::unit_t& unit, std::int32_t passive, const std::function<bool(const info::passiveinf_t&)>& passes);
// The same with each entry passing by its record's chance.
std::vector<hit_support_passive_t> collect_passive_entries(const unit::unit_t& unit, std::int32_t passive);

// The rules' word on one entry for the unit now: its rate's chance on the
// passive's stream, as every triggered entry is rolled.
bool passive_entry_applies(const unit::unit_t& unit, const info::passiveinf_t& entry);

// 20 for a unit of record 10, 10 for record 20, else 0.
std::int32_t opposite_race_marker(const unit::unit_t& unit);

using trigger_callback_t = std::function<bool(std::int32_t race_marker, const info::passiveinf_t& passive,
                                              const info::skillinf_t& skill, const hit_support_passive_t& entry)>;
// Offers each triggered entry's skill to the callback until it accepts one;
// true when it did.
bool passive_trigger_pick(const unit::unit_t& unit, std::int32_t passive, const trigger_callback_t& accept);

// A passive reaction is queued for the unit to carry out on itself.
inline constexpr std::int32_t passive_reaction_announcement = 265;
// Fires the unit's trigger passive: the first skill its entries offer is
// queued with the services as the unit's reaction on itself, carrying the
// race marker. True when one was queued.
bool trigger_passive_reaction(unit::unit_t& unit, std::int32_t passive, use_services_t& services);

}  // namespace tobiro::battle::logic
