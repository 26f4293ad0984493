/*
 * Tries a push on the real grid and answers whether it would take a unit out of the player's
 * attack reach. knockback_verdict runs the same resolve_push as the real effect, compares the
 * result with the recorded origins, and leaves it to push_undo_t to restore the positions on
 * return.
 */
#include "battle/logic/actions/knockback_verdict.h"

#include <memory>

#include "battle/logic/actions/knockback_action.h"
#include "battle/logic/actions/unit_terms.h"
#include "battle/logic/unit_ranges.h"
#include "battle/logic/visibility.h"
#include "battle/system/battle_system.h"
#include "battle/unit/unit_base.h"
#include "game_data/record_queries.h"
#include "game_data/records/skill_records.h"
#include "game_data/store/condition_list.h"

namespace tobiro::battle::logic {

namespace {

constexpr std::uint8_t condition_flag_needs_reach = 0x80;

// Puts every unit the push moved back where it stood, however the
// verdict ends.
class push_undo_t {
 public:
  explicit push_undo_t(push_state_t& state) : state_(state) {}
  ~push_undo_t()
  {
    // Each origin is the cell before the unit's first move, so a unit pushed over several cells
    // returns in one step.
    for (const auto& [unit, origin] : state_.origins) unit->set_position(origin);
  }
  push_undo_t(const push_undo_t&) = delete;
  push_undo_t& operator=(const push_undo_t&) = delete;

 private:
  push_state_t& state_;
};

// The player depends on reaching the units: a condition of its own asks
// for it, a party unit darkens the others, or the turn chain holds a
// marked living unit.
bool reach_matters(system_t& system, const unit::unit_t& player)
{
  // The list may be null, and a slot may hold no condition; neither counts.
  if (const data::condition_list_t* list = player.conditions())
    for (const data::condition_list_t::slot_t& slot : list->slots)
      if (slot.entry.condition && (slot.entry.condition->flags2 & condition_flag_needs_reach)) return true;
  for (const auto& [id, other] : system.registry.units()) {
    const auto* u = dynamic_cast<const unit::unit_t*>(other.get());
    if (u && u->has_passive(info::passive_darkness) && (party_flags(*u) & 2u) != 0) return true;
  }
  return system.registry.chain().walk([](const std::shared_ptr<battle::unit_t>& unit) {
    return unit && alive(*unit) && (unit->key.flag || unit->has_passive(info::passive_counts_as_flagged));
  });
}

}  // namespace

std::int32_t knockback_verdict(unit::unit_t& user, unit::unit_t& target, const info::skillinf_t& record, std::int32_t)
{
  // Only a user with party flag 2 is judged.
  if ((party_flags(user) & 2u) == 0 || !target.system) return 0;
  push_state_t state;
  // Declared after state, which it refers to, and before the push, so that each return below puts
  // the units back.
  const push_undo_t undo(state);
  revive_set_t revive;
  bool moved = false;
  resolve_push(user, target, record, state, revive, &moved);
  // A push that stalled at once changes nobody's reach.
  if (!moved) return 0;
  system_t& system = *target.system;
  const auto player = std::dynamic_pointer_cast<unit::unit_t>(system.player_unit());
  if (!player || !player->current_record || !reach_matters(system, *player)) return 0;
  if (!player->attack_source().skill) return 0;
  // Taken after the push, so the range belongs to the board as it would then stand.
  const cell_list_t attack_cells = attack_range_cells(*player);
  for (const auto& [unit, origin] : state.origins)
    if (unit->cell != origin && !attack_reaches(*player, *unit, attack_cells)) return 1;
  return 0;
}

}  // namespace tobiro::battle::logic
