// What a non-player step asks of the turn procedure: the turn of one
// computer-controlled unit, the record of the units' cells, the units that
// moved since, their presentation and the player's view. The game installs
// the turn procedure's; the null object lets no unit act, records no cells
// and sees no unit move.
#pragma once

#include <cstdint>
#include <memory>
#include <vector>

#include "foundation/service_slot.h"

namespace tobiro::battle::unit {
class unit_t;
struct sight_t;
}  // namespace tobiro::battle::unit

namespace tobiro::battle::turn {

struct npc_step_context_t;
using moved_units_t = std::vector<std::shared_ptr<unit::unit_t>>;

class npc_turn_procedure_t {
 public:
  virtual ~npc_turn_procedure_t() = default;
  // The unit's turn (the enemy's, the valet's or the bogey's): positive
  // when it acted, negative when it declined, 0 when nothing happened.
  virtual std::int32_t npc_turn(npc_step_context_t& context, unit::unit_t& unit, std::int32_t count, std::int32_t phase,
                                std::int32_t may_act, std::int32_t may_roam, bool first_valet) = 0;
  // Forgets the moved units and records every unit's cell again when the
  // unit map changed since the last time.
  virtual void refresh_positions(npc_step_context_t& context) = 0;
  // The units whose cell changed since the record, re-indexed.
  virtual moved_units_t reindex_moved_units(npc_step_context_t& context) = 0;
  // Presents the moved units at their cells (into the step's action when
  // it has one): -1 when the player's view must be presented again, 1 when
  // it was, 0 otherwise.
  virtual std::int32_t refocus_moved_units(npc_step_context_t& context, const moved_units_t& moved) = 0;
  // Presents the player's view from the cell (-1 off the floor) again.
  virtual void present_player_scope(npc_step_context_t& context, unit::unit_t& player, std::int32_t cell,
                                    const unit::sight_t& sight) = 0;
};

// Npcs do nothing, and no unit counts as moved.
class null_npc_turn_procedure_t : public npc_turn_procedure_t {
 public:
  std::int32_t npc_turn(npc_step_context_t&, unit::unit_t&, std::int32_t, std::int32_t, std::int32_t, std::int32_t,
                        bool) override
  {
    return 0;
  }
  void refresh_positions(npc_step_context_t&) override {}
  moved_units_t reindex_moved_units(npc_step_context_t&) override { return {}; }
  std::int32_t refocus_moved_units(npc_step_context_t&, const moved_units_t&) override { return 0; }
  void present_player_scope(npc_step_context_t&, unit::unit_t&, std::int32_t, const unit::sight_t&) override {}
};

service_slot<npc_turn_procedure_t>& npc_turn_procedure();

}  // namespace tobiro::battle::turn
