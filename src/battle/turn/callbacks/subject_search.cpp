/*
 * Searches an action's subjects from back to front, so the latest entry for a unit wins.
 */
#include "battle/turn/callbacks/subject_search.h"

#include "battle/logic/actions/use_order.h"

namespace tobiro::battle::turn {

act::subject_t* last_subject_of(act::action_t& action, std::int32_t unit_id)
{
  // Null entries are skipped.
  for (auto at = action.subjects.rbegin(); at != action.subjects.rend(); ++at)
    if (*at && (*at)->unit_id == unit_id) return at->get();
  return nullptr;
}

}  // namespace tobiro::battle::turn
