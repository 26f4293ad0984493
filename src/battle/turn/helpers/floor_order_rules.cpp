#include "battle/turn/helpers/floor_order_rules.h"

#include "battle/logic/unit_ranges.h"
#include "battle/logic/unit_view.h"
#include "battle/logic/visibility.h"
#include "battle/stage/stage_math.h"
#include "battle/system/battle_system.h"
#include "battle/unit/unit_base.h"

namespace tobiro::battle::turn {

std::int32_t floor_order_rules_t::room_of(horizontal_t<int> cell) const
{
  return Interface::stratum_room_index(system_.floor(), cell);
}

bool floor_order_rules_t::attack_reaches(const unit_t& unit, const unit_t& target) const
{
  if (cells_of_ != &unit) {
    full_unit_ = logic::full_unit(unit);
    cells_of_ = &unit;
    cells_ = full_unit_ ? logic::attack_range_cells(*full_unit_) : logic::cell_list_t{};
  }
  return full_unit_ && logic::attack_reaches(unit, target, cells_);
}

}  // namespace tobiro::battle::turn
