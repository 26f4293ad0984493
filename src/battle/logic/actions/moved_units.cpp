/*
 * Holds weak pointers, so an entry does not keep its unit alive; a unit not owned by a shared_ptr
 * is skipped, and repeats are kept.
 */
#include "battle/logic/actions/moved_units.h"

#include "battle/unit/unit_base.h"

namespace tobiro::battle::logic {

std::vector<std::weak_ptr<unit::unit_t>>& moved_units()
{
  static std::vector<std::weak_ptr<unit::unit_t>> list;
  return list;
}

void add_moved_unit(unit::unit_t& unit)
{
  if (auto owned = std::static_pointer_cast<unit::unit_t>(unit.weak_from_this().lock())) moved_units().push_back(owned);
}

}  // namespace tobiro::battle::logic
