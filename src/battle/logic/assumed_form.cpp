/*
 * Switches an eligible enemy to another unit record when its chance comes up, then has the stage
 * show the change. The pick and its generator stay in the enemy's AI memory, so the rule and any
 * other caller of form_record share one form and one random sequence.
 */
#include "battle/logic/assumed_form.h"

#include <algorithm>
#include <climits>
#include <string>

#include "battle/logic/memory_queries.h"
#include "battle/system/assumed_form_rule.h"
#include "battle/system/battle_parts.h"
#include "battle/system/battle_system.h"
#include "battle/unit/condition_edits.h"
#include "battle/unit/enemy_unit.h"
#include "game_data/bt_config.h"
#include "game_data/record_queries.h"
#include "game_data/records/skill_records.h"
#include "game_data/records/unit_records.h"
#include "game_data/store/random_draws.h"
#include "game_data/text/bt_text.h"

namespace tobiro::battle::logic {

extra_state_t& form_record(unit::enemy_unit_t& enemy)
{
  ai_t& ai = enemy.ai_memory();
  if (!ai.extra_state) {
    const passive84_pick_t pick = pick_passive84_id(enemy);
    ai.extra_state = std::make_unique<extra_state_t>(extra_state_t{pick.state, pick.id});
  }
  return *ai.extra_state;
}

namespace {

// The special mark of the first object flag byte and the mutant mark of the
// second (whose bit 0 only says the enemy is a common one).
constexpr std::uint8_t first_byte_special = 0x0C;
constexpr std::uint8_t second_byte_mutant = 0x04;

bool special_or_mutant(const battle::unit_t& unit)
{
  return (unit.flags[0] & first_byte_special) || (unit.flags[1] & second_byte_mutant);
}

constexpr std::int32_t own_model = 0x21FFFFFF;

struct rule_t final : assumed_form_rule_t {
  void apply(system_t& system, battle::unit_t& unit) override
  {
    auto* enemy = dynamic_cast<unit::enemy_unit_t*>(&unit);
    // An enemy refused here returns before form_record, so this rule makes no pick for it.
    if (!enemy || special_or_mutant(*enemy) || enemy->boss_mark() || !enemy->has_passive(info::passive_assumed_form) ||
        !data::find_conditioninf(unit::object_condition))
      return;
    float chance = 0.0f;
    for (const auto& [record, count] : enemy->passive_entries(info::passive_assumed_form))
      chance = std::max(chance, record->addend);
    extra_state_t& form = form_record(*enemy);
    if (!Xorshift::chance(double(chance), form.generator)) return;
    // The condition is added before the record lookup, so it stays even when no record is found
    // for the form.
    unit::add_condition(*enemy, unit::object_condition, double(INT_MAX));
    const info::unitinf_t* record = data::find_unitinf(form.value);
    if (!record) return;
    enemy->switch_record(*record, false, false);
    double scale = 1.0;
    // Neither mark was set on entry, so this holds only if the steps above changed the flags; an
    // unmarked form keeps scale 1.
    if (special_or_mutant(*enemy))
      scale = data::bt_config_double_or(
          enemy->flags[0] == 0 ? data::config_hostile_form_scale : data::config_friendly_form_scale, 1.0);
    // The aura takes the record's own id only when its race is own_model, and the race id
    // otherwise.
    system.parts.stage->manpu_aura(enemy->id, record->race_id == own_model ? record->id : record->race_id, scale);
    system.parts.stage->footer_text(enemy->id, std::u16string(bt_text_view(1, std::uint32_t(record->id))));
  }
};

}  // namespace

assumed_form_rule_t& rules_assumed_form()
{
  static rule_t rule;
  return rule;
}

}  // namespace tobiro::battle::logic
