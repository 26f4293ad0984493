#include "battle/turn/helpers/floor_order_rules.h"

#include <algorithm>
#include <climits>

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

void floor_order_rules_t::take_cells(const unit_t& unit) const
{
  if (cells_of_ == &unit) return;
  full_unit_ = logic::full_unit(unit);
  cells_of_ = &unit;
  cells_box_ = {INT_MAX, INT_MAX, INT_MIN, INT_MIN};
  // Most units asked about have no range for their attack: nothing to lay
  // out, and the kept cells are only emptied.
  logic::rangeinf_t* entry = full_unit_ ? logic::attack_range_entry(*full_unit_) : nullptr;
  if (!entry) {
    cells_.clear();
    return;
  }
  cells_ = logic::attack_range_cells(*full_unit_, *entry);
  for (const logic::cell_t& c : cells_)
    cells_box_ = {std::min(cells_box_.left, c.x), std::min(cells_box_.top, c.y), std::max(cells_box_.right, c.x),
                  std::max(cells_box_.bottom, c.y)};
}

bool floor_order_rules_t::attack_has_cells(const unit_t& unit) const
{
  take_cells(unit);
  return full_unit_ && !cells_.empty();
}

bool floor_order_rules_t::attack_reaches(const unit_t& unit, const unit_t& target) const
{
  take_cells(unit);
  if (!full_unit_) return false;
  // A target wholly outside the cells' bounds meets none of them; most of
  // the units asked about stand far from the party.
  const h_rect_t<int> area = logic::unit_area(target);
  if (area.right <= cells_box_.left || area.left > cells_box_.right || area.bottom <= cells_box_.top ||
      area.top > cells_box_.bottom)
    return false;
  return logic::attack_reaches(unit, target, cells_);
}

}  // namespace tobiro::battle::turn
