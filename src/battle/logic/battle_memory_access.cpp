/*
 * Finds the memory belonging to a unit by its class, testing for computer-controlled units first,
 * then the player's, then the rest. The existing_ queries create nothing, so they can return null.
 */
#include "battle/logic/battle_memory_access.h"

#include "battle/unit/npc_unit.h"
#include "battle/unit/player_unit.h"

namespace tobiro::battle::logic {

log_t& battle_memory(unit::unit_t& unit)
{
  if (auto* npc = dynamic_cast<unit::npc_unit_t*>(&unit)) return npc->ai_memory();
  if (dynamic_cast<unit::player_unit_t*>(&unit)) {
    if (!unit.pc) unit.pc = std::make_shared<pc_t>();
    return *unit.pc;
  }
  if (!unit.log) unit.log = std::make_shared<log_t>();
  return *unit.log;
}

const log_t* existing_memory(const battle::unit_t& unit)
{
  const auto* u = dynamic_cast<const unit::unit_t*>(&unit);
  if (!u) return nullptr;
  if (dynamic_cast<const unit::npc_unit_t*>(u)) return u->ai.get();
  if (dynamic_cast<const unit::player_unit_t*>(u)) return u->pc.get();
  return u->log.get();
}

const ai_t* existing_ai_memory(const battle::unit_t& unit)
{
  const auto* npc = dynamic_cast<const unit::npc_unit_t*>(&unit);
  return npc ? npc->ai.get() : nullptr;
}

generator_t& extra_stream(const unit::unit_t& unit, ai_t& memory)
{
  if (!memory.extra_rng) {
    // The extra stream starts from a copy, so making it leaves the active stream where it was;
    // later calls carry on from the stored position.
    memory.extra_rng = std::make_unique<generator_t>(*unit.active_stream);
    memory.extra_rng->discard(3);
  }
  return *memory.extra_rng;
}

}  // namespace tobiro::battle::logic
