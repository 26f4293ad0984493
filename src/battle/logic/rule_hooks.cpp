/*
 * Gives the battle rules one access point to their hooks, with null_rule_hooks_t as the null
 * object, and supplies the condition grant which that type uses.
 */
#include "battle/logic/rule_hooks.h"

#include <climits>

#include "battle/unit/condition_edits.h"
#include "game_data/records/skill_records.h"
#include "foundation/null_object_slot.h"
#include "foundation/slot_listing.h"

namespace tobiro::battle::logic {

bool grant_lasting_condition(unit::unit_t& unit, const info::conditioninf_t& condition,
                             std::vector<std::int32_t>& ids_before)
{
  // INT_MIN asks for no end; the earlier ids are handed over even when nothing changed.
  unit::condition_edit_t edit = unit::add_condition(unit, condition.id, double(INT_MIN));
  ids_before = std::move(edit.ids_before);
  return edit.changed;
}

service_slot<rule_hooks_t>& rule_hooks() { return null_object_slot<rule_hooks_t, null_rule_hooks_t>(); }
const slot_listing listed_rule_hooks{rule_hooks};

}  // namespace tobiro::battle::logic
