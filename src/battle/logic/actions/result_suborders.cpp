#include "battle/logic/actions/result_suborders.h"

namespace tobiro::battle::act {

std::string erase_actors_t::describe() const
{
  std::string text = "erase actors";
  for (const std::int32_t id : units) text += " " + std::to_string(id);
  return late ? text + " late" : text;
}

}  // namespace tobiro::battle::act
