/*
 * Gives each floor sub-order a short line of text built from its current members, without changing
 * anything. Flags are written as 1 or 0, or as a trailing word that is absent when the flag is
 * off.
 */
#include "battle/logic/actions/floor_suborders.h"

namespace tobiro::battle::act {

namespace {

std::string flag_text(bool flag) { return flag ? "1" : "0"; }

}  // namespace

std::string ignite_actor_t::describe() const
{
  return "ignite " + std::to_string(unit) + " " + flag_text(ignite) + (with_sound ? " first" : "");
}

std::string burn_item_so::describe() const
{
  // The variant is joined to the word without a space, so the default begins "burn6".
  return "burn" + std::to_string(variant) + " " + std::to_string(unit_id) + " at " + std::to_string(x) + "," +
         std::to_string(y) + " item " + std::to_string(item_id);
}

std::string hide_actor_so::describe() const
{
  // The two flags stand side by side: unit 3 with only the first set reads "hide 3 10".
  return "hide " + std::to_string(unit_id) + " " + flag_text(first_flag) + flag_text(second_flag);
}

std::string dash_actor_t::describe() const
{
  return "dash " + std::to_string(unit) + " dir " + std::to_string(direction) + " to " + std::to_string(cell_x) + "," +
         std::to_string(cell_y) + (with_regard ? " player" : "");
}

std::string del_unit_actor_so::describe() const
{
  std::string line = "delete";
  for (const std::int32_t id : unit_ids) line += " " + std::to_string(id);
  return line;
}

std::string discard_object_so::describe() const { return "discard" + std::to_string(variant); }

}  // namespace tobiro::battle::act
