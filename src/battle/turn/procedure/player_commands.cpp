/*
 * Builds the stay and step commands as closures to be run later, and tests an action against a
 * passive-127 entry. Each command notes itself on the player before it makes orders. The closures
 * hold the player by reference and the choice or direction by pointer, so these must outlive the
 * command.
 */
#include "battle/turn/procedure/player_commands.h"

#include <memory>

#include "battle/act/movement_orders.h"
#include "battle/logic/actions/use_order.h"
#include "battle/logic/engine/step_primitives.h"
#include "battle/unit/battle_memory.h"
#include "battle/unit/unit_base.h"
#include "game_data/records/skill_records.h"

namespace tobiro::battle::turn {

namespace {

constexpr std::uint32_t last_direction = 8;

void note_command(unit::unit_t& player, std::uint32_t id)
{
  if (!player.pc) player.pc = std::make_shared<logic::pc_t>();
  player.pc->last_command = {0, nullptr, id};
}

// Only zero against nonzero counts: sides 1 and 2 are the same side, 0 and 1 are opposite ones.
bool other_side(std::uint32_t side, std::uint32_t player_side) { return (side == 0) == (player_side != 0); }
bool same_side(std::uint32_t side, std::uint32_t player_side) { return (side == 0) == (player_side == 0); }

}  // namespace

turn_command_t stay_command(unit::unit_t& player, const stay_choice_t* choice)
{
  return [&player, choice](act::order_list_t& orders, std::shared_ptr<act::action_t>&, std::int32_t&) {
    note_command(player, command_stay);
    auto still = std::make_shared<act::still_t>();
    still->unit = player.id;
    still->direction = choice->value;
    still->in_place = choice->flag;
    orders.push_back(std::move(still));
    return false;
  };
}

turn_command_t step_command(unit::unit_t& player, const std::uint32_t* direction)
{
  return [&player, direction](act::order_list_t& orders, std::shared_ptr<act::action_t>&, std::int32_t&) {
    note_command(player, command_step);
    // The value is unsigned, so a -1 stored here reads as 0xFFFFFFFF and moves nothing; the
    // command has been noted all the same.
    if (*direction <= last_direction)
      logic::move_unit(orders, player, 0, false, static_cast<std::int32_t>(*direction), false);
    return false;
  };
}

bool passive127_matches(const info::passiveinf_t& entry, const act::action_t& action, const unit::unit_t& player)
{
  const std::uint32_t mask = static_cast<std::uint32_t>(entry.target1);
  const std::uint32_t player_side = player.flags[0];
  // Null subjects are skipped, so an action without subjects matches no entry.
  const auto find = [&action](auto&& test) {
    for (const auto& subject : action.subjects)
      if (subject && test(*subject)) return true;
    return false;
  };
  bool found = false;
  if (mask & 0x2) found = find([&](const act::subject_t& s) { return other_side(s.unit_flags & 0xFF, player_side); });
  if (!found && (mask & 0x1))
    found = find([&](const act::subject_t& s) { return same_side(s.unit_flags & 0xFF, player_side); });
  if (!found && (mask & 0x4)) found = find([&](const act::subject_t& s) { return s.unit_id == player.id; });
  // A mask with none of the three low bits also ends here, whatever the skill.
  if (!found) return false;
  const std::int32_t skill = action.skill.skill_id;
  return skill == entry.target2 || skill == entry.target3 || skill == entry.skill_id;
}

}  // namespace tobiro::battle::turn
