/*
 * Scans a unit's condition list for the first entry that a cure record matches; a unit without a
 * list has nothing to cure.
 */
#include "battle/logic/actions/curable.h"

#include <climits>

#include "battle/unit/unit_base.h"
#include "game_data/records/skill_records.h"
#include "game_data/store/condition_list.h"

namespace tobiro::battle::logic {

bool has_curable(const unit::unit_t& unit, const info::skillinf_t& record)
{
  const data::condition_list_t* list = unit.conditions();
  if (!list) return false;
  for (const data::condition_list_t::slot_t& slot : list->slots) {
    const data::condition_entry_t& entry = slot.entry;
    // An entry without a source record never matches the INT_MIN case, while a match by id does
    // not need one.
    if (record.first_param == INT_MIN ? entry.passive && (entry.passive->flags & 0x01) : entry.id == record.first_param)
      return true;
  }
  return false;
}

}  // namespace tobiro::battle::logic
