#include "battle/turn/helpers/floor_order_rules.h"

#include <algorithm>

#include "battle/logic/unit_ranges.h"
#include "battle/logic/visibility.h"
#include "battle/stage/stage_math.h"
#include "battle/system/battle_system.h"
#include "battle/unit/unit_base.h"

namespace tobiro::battle::turn {

std::int32_t floor_order_rules_t::room_of(horizontal_t<int> cell) const
{
  return Interface::stratum_room_index(system_.floor(), cell);
}

// Whether an object is a full battle unit depends on its class alone: the
// class is read from the object, the costly cast runs once for each class.
const unit::unit_t* floor_order_rules_t::full_unit(const unit_t& unit) const
{
  const std::type_info* type = &typeid(unit);
  auto known = std::find_if(unit_classes_.begin(), unit_classes_.end(),
                            [&](const unit_class_t& known_class) { return known_class.type == type; });
  if (known == unit_classes_.end())
    known = unit_classes_.insert(unit_classes_.end(), {type, dynamic_cast<const unit::unit_t*>(&unit) != nullptr});
  return known->full ? static_cast<const unit::unit_t*>(&unit) : nullptr;
}

bool floor_order_rules_t::attack_reaches(const unit_t& unit, const unit_t& target) const
{
  if (cells_of_ != &unit) {
    full_unit_ = full_unit(unit);
    cells_of_ = &unit;
    cells_ = full_unit_ ? logic::attack_range_cells(*full_unit_) : logic::cell_list_t{};
  }
  return full_unit_ && logic::can_see_rect(unit, target.footprint(), true, cells_);
}

}  // namespace tobiro::battle::turn
