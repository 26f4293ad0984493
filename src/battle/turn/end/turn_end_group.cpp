/*
 * Lists the changed unit's id first and the related unit's id second when there is one.
 */
#include "battle/turn/end/turn_end_group.h"

#include "battle/unit/unit_base.h"

namespace tobiro::battle::turn {

turn_end_group_t::turn_end_group_t(const unit::unit_t& unit, const unit::unit_t* related) : related_(related != nullptr)
{
  ids_.push_back(unit.id);
  if (related) ids_.push_back(related->id);
}

}  // namespace tobiro::battle::turn
