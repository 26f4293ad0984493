#include "battle/logic/actions/result_suborders.h"

#include <cstdio>

namespace tobiro::battle::act {

std::string erase_actors_so::describe() const
{
  std::string text = "erase actors";
  for (const std::int32_t id : unit_ids) text += " " + std::to_string(id);
  return text;
}

std::string dead_to_hide_like_so::describe() const { return "hide as dead " + std::to_string(unit_id); }

std::string shake_so::describe() const
{
  char text[48];
  std::snprintf(text, sizeof text, "shake %.3f %.3f", strength, second_strength);
  return text;
}

std::string sound_so::describe() const
{
  char text[64];
  std::snprintf(text, sizeof text, "sound %s %.3f", name.c_str(), static_cast<double>(volume));
  return text;
}

}  // namespace tobiro::battle::act
