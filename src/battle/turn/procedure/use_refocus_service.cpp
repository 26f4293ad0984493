/*
 * Feeds a use's survivors to the refocus code: moves_of pairs each unit with its earlier cell, and
 * the result goes into one order or an order list.
 */
#include "battle/turn/procedure/use_refocus_service.h"

#include "battle/turn/procedure/refocus.h"
#include "battle/unit/unit_base.h"

namespace tobiro::battle::turn {

namespace {

unit_moves_t moves_of(const logic::survivors_t& units)
{
  unit_moves_t moves;
  // Survivors of another type are skipped, and a repeated unit id would keep the last entry.
  for (const logic::surviving_unit_t& survivor : units)
    if (auto unit = std::dynamic_pointer_cast<unit::unit_t>(survivor.unit))
      moves.units[unit->id] = {unit, survivor.earlier_cell};
  return moves;
}

class moved_units_refocus_t final : public logic::use_refocus_t {
 public:
  void refocus_onto_order(act::action_t& order, const logic::survivors_t& units) override
  {
    refocus_moved_units(moves_of(units), order, false);
  }
  void refocus_onto_list(act::order_list_t& orders, const logic::survivors_t& units) override
  {
    refocus_moved_units_as_orders(moves_of(units), orders, false);
  }
};

}  // namespace

logic::use_refocus_t& moved_units_refocus()
{
  static moved_units_refocus_t refocus;
  return refocus;
}

}  // namespace tobiro::battle::turn
