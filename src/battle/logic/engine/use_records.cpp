/*
 * Stores traces of a use: positions in the dungeon's skill-use records, and used skills or
 * relocations in the user's AI memory. The memory functions pass over a user that has neither
 * party flag 2 nor any kind flag.
 */
#include "battle/logic/engine/use_records.h"

#include "battle/logic/actions/unit_terms.h"
#include "battle/logic/actions/skill_bytes.h"
#include "battle/logic/engine/step_primitives.h"
#include "battle/logic/relocation.h"
#include "battle/system/battle_system.h"
#include "battle/unit/unit_base.h"
#include "dungeon/grid.h"
#include "game_data/records/skill_records.h"
#include "game_data/store/game_data_store.h"

namespace tobiro::battle::logic {

void record_use_position(const unit::unit_t& user, const info::skillinf_t& record)
{
  if (!skill_bit(record, 84, 5) || !skill_bit(record, 81, 3)) return;
  const std::uint32_t flags = party_flags(user);
  const bool is_player = user.system && user.system->player_unit().get() == &user;
  const auto cell = static_cast<std::int32_t>(grid_no_of(user.cell));
  data::dung2_t& records = data::dung2_object();
  // The player and flag 0x10 units share one entry, so the later use overwrites the earlier;
  // valets keep one for each id.
  if (is_player || (flags & 0x10u))
    records.record_cell(cell, user.dir);
  else if (flags & 2u)
    records.set_cell(user.id, cell, user.dir);
}

void remember_used_skill(unit::unit_t& user, const info::skillinf_t& record)
{
  if (!(party_flags(user) & 2u) && kind_flags(user) == 0) return;
  ai_t* memory = step_memory(user);
  if (memory && memory->ids_valid) memory->ids.insert(record.skill_id);
}

void note_relocation_use(unit::unit_t& user, const warping_t& relocation)
{
  if (!(party_flags(user) & 2u) && kind_flags(user) == 0) return;
  const std::shared_ptr<unit::unit_t> target = relocation.lock_link();
  if (!target || !(party_flags(*target) & 0x03u)) return;
  // The copied value stops matching once start_fresh_use_records advances the counter.
  if (ai_t* memory = step_memory(user)) memory->uses_a = data::dung2_object().fresh_use_counter;
}

}  // namespace tobiro::battle::logic
