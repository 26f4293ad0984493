/*
 * Adds a skill record's changes to the run's maximum HP and maximum MP bonuses. is_hit() picks out
 * the player's unit, and apply() then handles the HP part and the MP part independently, each
 * storing a clamped bonus and logging a line. The HP part also queues a display of the resulting
 * values.
 */
#include "battle/logic/actions/vital_bonus_action.h"

#include <algorithm>
#include <climits>
#include <cmath>
#include <cstdlib>
#include <memory>

#include "battle/logic/actions/attack_params.h"
#include "battle/logic/skill_use.h"
#include "battle/logic/unit_view.h"
#include "battle/unit/message_names.h"
#include "battle/unit/unit_base.h"
#include "game_data/records/skill_records.h"
#include "game_data/store/dungeon_bonuses.h"
#include "game_data/store/game_data_store.h"
#include "game_data/text/bt_text.h"

namespace tobiro::battle::logic {

namespace {

constexpr double bonus_limit = 99999.0;
constexpr std::int32_t text_hp_up = 256;
constexpr std::int32_t text_hp_down = 257;
constexpr std::int32_t text_mp_up = 258;
constexpr std::int32_t text_mp_down = 259;

void log_change(act::action_t& order, std::int32_t text, const unit::unit_t& unit, std::int32_t amount)
{
  bt_message_t message = bt_text_plain(static_cast<std::uint32_t>(text));
  unit::unit_message_name(message, unit);
  bt_message_put_num(message, amount);
  if (!message.body.empty()) order.push_show_log<4>(message.body);
}

}  // namespace

bool append_vital_t::is_hit(combatant_t& target)
{
  const unit::unit_t& unit = *target.unit;
  // A remembered answer wins. A miss is not stored here and gets worked out again on the next
  // call.
  if (const auto memo = hits.find(&unit); memo != hits.end()) return memo->second != 0;
  if (!is_player_unit(unit)) return false;
  hits[&unit] = 1;
  return true;
}

bool append_vital_t::apply(act::subject_t& subject, combatant_t& target)
{
  unit::unit_t& unit = *target.unit;
  if (subject.state < 2 || unit.hp() < 1.0 || has_object_flag(unit) || !is_player_unit(unit)) return false;
  data::dungeon_t& dungeon = data::dungeon_section_for_change();
  const float hp_change = record->real_params[0];
  // Changes below one point are no change.
  if (!std::isnan(hp_change) && std::trunc(std::fabs(hp_change)) != 0.0) {
    // The current HP stays where it is while the maximum moves.
    unit.set_hp(unit.hp_capped(), true);
    double& bonus = data::max_hp_bonus(dungeon);
    // The stored sum is clamped, while the log shows the requested change: 99990 plus 20 stores
    // 99999 and logs 20.
    bonus = std::clamp(bonus + hp_change, -bonus_limit, bonus_limit);
    log_change(*order, hp_change >= 0.0f ? text_hp_up : text_hp_down, unit,
               static_cast<std::int32_t>(std::min<double>(std::fabs(hp_change), INT_MAX)));
    // Built after the bonus is stored, so that it reads the HP and maximum that result from it.
    auto shown = std::make_unique<act::show_hp_t>();
    shown->side = unit.type_word();
    shown->unit = unit.id;
    shown->hp_value = unit.hp_capped();
    shown->hp_max = unit.max_hp();
    shown->footer_kind = unit.is_pinched() ? 1 : 0;
    order->push_suborder(std::move(shown));
  }
  const std::int32_t mp_change = record->first_param;
  // INT_MIN stands for no MP change; ruling it out also keeps std::abs() below from overflowing.
  if (mp_change != INT_MIN && mp_change != 0) {
    std::int32_t& bonus = data::max_mp_bonus(dungeon);
    // The 64-bit sum cannot overflow before it is clamped.
    const std::int64_t sum = std::int64_t{bonus} + mp_change;
    bonus = static_cast<std::int32_t>(std::clamp<std::int64_t>(sum, -99999, 99999));
    log_change(*order, mp_change > 0 ? text_mp_up : text_mp_down, unit, std::abs(mp_change));
  }
  return true;
}

}  // namespace tobiro::battle::logic
