/*
 * Raises or lowers a unit's level and reports it in the order. is_hit lets through only units
 * whose level can still move in the wanted direction, and apply runs change_level and turns the
 * outcome into a level display followed by a log line.
 */
#include "battle/logic/actions/level_action.h"

#include <algorithm>
#include <cmath>
#include <memory>

#include "battle/logic/actions/attack_params.h"
#include "battle/logic/skill_use.h"
#include "battle/logic/unit_view.h"
#include "battle/unit/message_names.h"
#include "battle/unit/unit_base.h"
#include "game_data/records/skill_records.h"
#include "game_data/saturate.h"

namespace tobiro::battle::logic {

namespace {

constexpr std::int32_t text_level_up = 3;
constexpr std::int32_t text_level_down = 4;

// The player unit and objects keep their levels.
bool out_of_reach(const unit::unit_t& unit) { return has_object_flag(unit) || is_player_unit(unit); }

}  // namespace

// Kind classes 0 and 1 have a parameter each and all others share the third; a step of 0 makes
// is_hit fail for that class.
std::int32_t level_t::step_for(const unit::unit_t& unit) const
{
  switch (kind_class_of(unit.type_word())) {
    case 0:
      return record->first_param;
    case 1:
      return record->int_params[0];
    default:
      return record->int_params[1];
  }
}

bool level_t::is_hit(combatant_t& target)
{
  const unit::unit_t& unit = *target.unit;
  if (out_of_reach(unit)) return false;
  const std::int32_t d = step_for(unit);
  if (d == 0) return false;
  const std::int32_t level = unit.level();
  // A unit at its maximum cannot rise and one at level 1 cannot fall.
  if (d > 0 && !(level < unit.max_level())) return false;
  if (d < 0 && !(level > 1)) return false;
  // There is no roll: the first question stores 0, which stands for a hit here, and later ones
  // repeat the stored answer.
  const auto [memo, fresh] = hits.try_emplace(&unit, 0);
  return fresh || memo->second == 0;
}

level_change_t change_level(unit::unit_t& unit, std::int32_t step)
{
  // Both values are read before set_level, since the gain is measured against the old maximum.
  const double max_before = unit.computed_max_hp();
  const double hp_before = unit.hp_capped();
  const std::int32_t level = std::max(data::saturating_add(unit.level(), step), 1);
  const info::level_result_t result = unit.set_level(level);
  if (result.kind == 0) return {};
  // Counts whole points: a maximum going from 50.6 to 53.2 gives 53 - 50 = 3, so 20 HP become 23.
  // A lower maximum gives no rise and HP is not written here.
  const double rise = std::floor(unit.computed_max_hp()) - std::floor(max_before);
  if (rise >= 1.0) unit.set_hp(hp_before + rise, false);
  bt_message_t text = bt_text_plain(result.kind >= 1 ? text_level_up : text_level_down);
  unit::unit_message_name(text, unit);
  return {text.body, result.kind, true};
}

bool level_t::apply(act::subject_t& subject, combatant_t& target)
{
  unit::unit_t& unit = *target.unit;
  if (subject.state < 2 || unit.hp() < 1.0 || out_of_reach(unit)) return false;
  const std::int32_t level_before = unit.level();
  const level_change_t change = change_level(unit, step_for(unit));
  // An unchanged level still answers true, but shows and logs nothing.
  if (!change.changed) return true;
  auto shown = std::make_unique<act::show_levelup_t>();
  shown->side = unit.type_word();
  shown->unit = unit.id;
  shown->area = unit.area();
  shown->level = unit.level();
  shown->hp_value = unit.hp_capped();
  shown->hp_max = unit.max_hp();
  shown->footer_kind = unit.is_pinched() ? 1 : 0;
  // Measured from the levels themselves and not from the step, so a capped rise shows its real
  // size and a fall from 5 to 3 shows -2.
  shown->levels_gained = unit.level() - level_before;
  order->push_suborder(std::move(shown));
  if (!change.text.empty()) order->push_show_log<8>(change.text);
  return true;
}

}  // namespace tobiro::battle::logic
