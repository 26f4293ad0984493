/*
 * Reads a unit's hold, fixed state and use block afresh on each call; a block reason of 0 means it
 * may act.
 */
#include "battle/turn/ai/unit_mobility.h"

#include "battle/logic/actions/unit_terms.h"
#include "battle/logic/use_permission.h"
#include "battle/unit/unit_base.h"

namespace tobiro::battle::turn {

bool in_hold(const unit::unit_t& unit) { return unit.hug || !unit.hug_partner.expired(); }

bool unit_may_move(const unit::unit_t& unit)
{
  return !in_hold(unit) && !logic::is_fixed(unit) && logic::use_block_reason(unit) == 0;
}

}  // namespace tobiro::battle::turn
