/*
 * Describes the two sub-orders as text, with unit ids in list order; held actors are named whether
 * or not their holder still lives.
 */
#include "battle/logic/actions/result_suborders.h"

namespace tobiro::battle::act {

std::string erase_actors_t::describe() const
{
  std::string text = "erase actors";
  for (const std::int32_t id : units) text += " " + std::to_string(id);
  return late ? text + " late" : text;
}

std::string show_held_actors_so::describe() const
{
  std::string text = "show held actors";
  for (const auto& [id, holder] : entries) text += " " + std::to_string(id);
  return text;
}

}  // namespace tobiro::battle::act
