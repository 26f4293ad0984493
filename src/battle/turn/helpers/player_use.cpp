/*
 * Runs a player's skill use through the skill engine, either once or with a repeat pass. Both ways
 * note the command on the unit before the engine runs, so it is recorded even when no use happens.
 * The order list's size before a pass tells the engine where that pass's own orders begin.
 */
#include "battle/turn/helpers/player_use.h"

#include "battle/logic/skill_use.h"
#include "battle/turn/helpers/player_skill_engine.h"
#include "battle/unit/unit_base.h"
#include "foundation/null_object_slot.h"
#include "foundation/slot_listing.h"
#include "game_data/records/skill_records.h"
#include "game_data/store/game_data_store.h"
#include "game_data/store/section_codecs.h"

namespace tobiro::battle::turn {

namespace {

constexpr std::int32_t battle_undecided = -1;

void note_last_command(unit::unit_t& unit, const logic::skill_use_t& use)
{
  // An override record takes precedence over the use's own. With neither, the command is stored
  // under command_skill_without_record.
  const info::skillinf_t* record = use.override_record ? use.override_record : use.record;
  if (!unit.pc) unit.pc = std::make_shared<logic::pc_t>();
  unit.pc->last_command = {0, record,
                           record ? static_cast<std::uint32_t>(record->skill_id) : command_skill_without_record};
}

}  // namespace

service_slot<player_skill_engine_t>& player_skill_engine()
{
  return null_object_slot<player_skill_engine_t, null_player_skill_engine_t>();
}
const slot_listing listed_player_skill_engine{player_skill_engine};

bool player_use_once(unit::unit_t& unit, logic::skill_use_t& use, act::order_list_t& orders,
                     std::shared_ptr<act::action_t>& action, std::int32_t flick)
{
  note_last_command(unit, use);
  // Both pass bits are set (0x3) and the repeatable bit is not, since this single run is first and
  // last at once.
  return player_skill_engine()->execute_skill(unit, use, use_first_pass | use_repeat_pass, flick, orders, orders.size(),
                                              action);
}

bool player_use_with_repeat(unit::unit_t& unit, logic::skill_use_t& use, act::order_list_t& orders,
                            std::shared_ptr<act::action_t>& action, std::int32_t flick)
{
  player_skill_engine_t& engine = *player_skill_engine();
  note_last_command(unit, use);
  std::size_t count = orders.size();
  std::uint32_t flags = use_first_pass | use_repeatable;
  // When the first pass does nothing, there is neither pairing nor repeat.
  if (!engine.execute_skill(unit, use, flags, flick, orders, count, action)) return false;
  const bool paired = engine.mark_pair_action(orders, count);
  // The first pass may have felled the unit or settled the battle; either one cancels the repeat.
  if (unit.hp() >= 1.0 && data::result_section_get().latest_result == battle_undecided) {
    engine.prepare_repeat(use);
    // The flags go from 0x5 to 0x6: the first-pass bit is dropped, the repeat bit added and the
    // repeatable bit kept.
    flags = (flags & ~use_first_pass) | use_repeat_pass;
    // Taken again so that the second pass and its pair mark skip the orders of the first.
    count = orders.size();
    engine.execute_skill(unit, use, flags, flick, orders, count, action);
    if (paired) engine.mark_pair_action(orders, count);
  }
  // The first pass alone decides the result; whether the repeat happened is not reported.
  return true;
}

}  // namespace tobiro::battle::turn
