#include "battle/logic/battle_rule_hooks.h"

#include <algorithm>

#include "battle/system/battle_system.h"
#include "battle/system/script_calls.h"
#include "battle/unit/battle_memory.h"
#include "battle/unit/valet_unit.h"
#include "game_data/record_queries.h"
#include "game_data/records/floor_records.h"
#include "game_data/records/skill_records.h"
#include "game_data/records/unit_records.h"
#include "game_data/store/value_tables.h"

namespace tobiro::battle::logic {

namespace {

// The difficulty's rules: bit 1 MP costs nothing. Its flag byte: bit 6
// defeats earn no experience.
constexpr std::int32_t rule_free_mp = 0x02;
constexpr std::uint8_t difficulty_no_experience = 0x40;
// A record of a grouped race (byte 71 bit 5): its members fall as a group.
constexpr std::uint8_t record_grouped_race = 0x20;

// A valet that joined through a skill with a DP cost lives on DP.
bool lives_on_dp(const battle::unit_t& unit)
{
  const auto* valet = dynamic_cast<const unit::valet_unit_t*>(&unit);
  if (!valet || valet->entry_value == 0 || unit.hp() < 1.0) return false;
  const info::skillinf_t* skill = data::find_skillinf(valet->entry_value);
  return skill && skill->rank > 0;
}

std::int32_t level_of(const battle::unit_t* unit, std::int32_t otherwise)
{
  const auto* rules_unit = dynamic_cast<const unit::unit_t*>(unit);
  return rules_unit ? rules_unit->level() : otherwise;
}

std::vector<std::shared_ptr<battle::unit_t>> roster_valets(system_t& system)
{
  std::vector<std::shared_ptr<battle::unit_t>> valets;
  system.registry.chain().walk([&](const std::shared_ptr<battle::unit_t>& u) {
    if (u->is_valet()) valets.push_back(u);
    return false;
  });
  return valets;
}

class battle_rule_hooks_t final : public rule_hooks_t {
 public:
  explicit battle_rule_hooks_t(system_t* fixed) : fixed_(fixed) {}

  std::uint8_t difficulty_flags()
  {
    const system_t* system = current();
    return system && system->difficulty() ? system->difficulty()->flags : 0;
  }

  bool free_cost() override
  {
    const system_t* system = current();
    return system && system->difficulty() && (system->difficulty()->rule_flags & rule_free_mp);
  }
  bool no_experience() override { return difficulty_flags() & difficulty_no_experience; }

  // Computer-controlled units stand still while time stops.
  std::int32_t npc_stop_count() override
  {
    const system_t* system = current();
    return system ? system->conditions().stw.value_or(0) : 0;
  }

  float experience_rate() override
  {
    const system_t* system = current();
    return system && system->difficulty() ? system->difficulty()->factors[2] : 1.0f;
  }

  // The player's level; for the valets the highest level among those
  // standing, the player's when none stands.
  std::int32_t reference_level(bool valets) override
  {
    system_t* system = current();
    if (!system) return 1;
    const std::int32_t level = level_of(system->player_unit().get(), 1);
    if (!valets) return level;
    std::int32_t best = 0;
    for (const std::shared_ptr<battle::unit_t>& valet : roster_valets(*system))
      best = std::max(best, level_of(valet.get(), 0));
    return best > 0 ? best : level;
  }

  void set_defeat_mark() override
  {
    if (system_t* system = current()) system->rewards.mark_defeat();
  }

  bool sacrifice_marker() override
  {
    const system_t* system = current();
    return system && system->conditions().level != 0;
  }

  std::int32_t floor_mode() override
  {
    const system_t* system = current();
    return system ? std::int32_t(system->strata.floor_state().kind()) : 0;
  }

  std::int32_t dungeon_id() override { return data::get_integer_value(data::dungeon_id_entry); }

  // With a defeated unit the race's youriki roll, counted by the enemy
  // floor's amount of its kind; without one the floor's youkon roll for a
  // common (race 0) or a strong enemy.
  reward_roll_t reward_roll(std::int32_t race, const unit::unit_t* defeated, bool in_use) override
  {
    system_t* system = current();
    if (!system) return {};
    if (!defeated) {
      const std::int32_t result = system->rewards.youkon_drop(race != 0, in_use);
      return {result, result != 0 ? system->rewards.youkon_amount(result) : 0};
    }
    const std::int32_t result = system->rewards.youriki_drop(race, *defeated, in_use);
    if (result == 0) return {};
    const info::floorinf_t* record = system->strata.enemy_floor_info();
    return {result, record ? record->youkon_amounts[result == 2 ? 1 : 0] : 1};
  }

  std::vector<std::int32_t> roster_races() override
  {
    std::vector<std::int32_t> races;
    system_t* system = current();
    if (!system) return races;
    for (const std::shared_ptr<battle::unit_t>& unit : roster_valets(*system))
      if (const auto* valet = dynamic_cast<const unit::valet_unit_t*>(unit.get())) races.push_back(valet->race);
    return races;
  }

  // One point for every key, scaled as the battle scales its points; a
  // strong or a group defeat leaves the summon factor out. The
  // configuration keeps no amount under these ids: they are its checkers.
  std::int32_t dp_gain(std::int32_t key) override
  {
    system_t* system = current();
    if (!system) return 0;
    return system->rewards.scaled_points(1, key != 49 && key != 50 && system->rewards.pop_until_living());
  }

  bool group_defeat(const unit::unit_t& unit) override
  {
    return unit.record && (unit.record->flags71 & record_grouped_race);
  }

  std::int32_t defeat_hook(std::int32_t record_id, std::int32_t kind) override
  {
    return current() ? battle::defeat_hook(record_id, kind) : 0;
  }

  bool any_dp_consumer() override
  {
    system_t* system = current();
    if (!system) return false;
    const auto units = roster_valets(*system);
    return std::any_of(units.begin(), units.end(), [](const auto& unit) { return lives_on_dp(*unit); });
  }

  std::vector<std::int32_t> units_leaving_without_dp() override
  {
    std::vector<std::int32_t> ids;
    system_t* system = current();
    if (!system) return ids;
    for (const std::shared_ptr<battle::unit_t>& unit : roster_valets(*system))
      if (lives_on_dp(*unit)) ids.push_back(unit->id);
    return ids;
  }

  bool rewards_withheld(const unit::unit_t& defeated) override { return defeated.ai && defeated.ai->ai_flag3; }

  // A granted condition lasts until it is removed, whoever grants it.
  bool grant_condition(unit::unit_t& unit, const info::conditioninf_t& condition, const unit::unit_t&,
                       std::vector<std::int32_t>& ids_before) override
  {
    return grant_lasting_condition(unit, condition, ids_before);
  }

 private:
  system_t* current() const { return fixed_ ? fixed_ : running_system(); }

  system_t* const fixed_;
};

}  // namespace

rule_hooks_t& battle_rule_hooks()
{
  static battle_rule_hooks_t hooks(nullptr);
  return hooks;
}

std::unique_ptr<rule_hooks_t> battle_rule_hooks_of(system_t& system)
{
  return std::make_unique<battle_rule_hooks_t>(&system);
}

}  // namespace tobiro::battle::logic
