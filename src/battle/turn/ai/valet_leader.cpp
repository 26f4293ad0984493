/*
 * Finds a valet's leader by walking the roster chain up to the valet itself, then falls back to
 * the last attacker or the player.
 */
#include "battle/turn/ai/valet_leader.h"

#include "battle/logic/actions/pending_reactions.h"
#include "battle/system/battle_system.h"
#include "battle/unit/unit_base.h"

namespace tobiro::battle::turn {

std::shared_ptr<battle::unit_t> leader_of(const battle::unit_t& unit, const leader_query_t& query)
{
  system_t* system = unit.system;
  if (!system) return nullptr;
  std::shared_ptr<battle::unit_t> ahead;
  const bool met = system->registry.chain().walk([&](const std::shared_ptr<battle::unit_t>& member) {
    if (member.get() == &unit) return true;
    // Overwritten by each later match, so the valet closest ahead remains when the walk stops.
    if (member->is_valet() && (!query.member_alive || alive(*member))) ahead = member;
    return false;
  });
  // Without meeting the unit, the walk would leave merely the roster's last valet here.
  if (met && ahead) return ahead;
  if (query.prefer_last_attacker)
    if (std::shared_ptr<unit::unit_t> attacker = logic::last_attacker().lock()) return attacker;
  std::shared_ptr<battle::unit_t> player = system->player_unit();
  if (player && query.player_alive && !alive(*player)) return nullptr;
  return player;
}

}  // namespace tobiro::battle::turn
