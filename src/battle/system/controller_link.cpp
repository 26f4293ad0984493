// The battle system's questions to its controller.
#include "battle/system/battle_system.h"

namespace tobiro::battle {

bool system_t::has_player_unit()
{
  if (registry.has_kept_player()) return true;
  return player_unit() != nullptr;
}

bool system_t::is_waiting_for_player()
{
  // The local shared pointer keeps the controller alive while it is asked; with no controller
  // running the answer is simply false.
  const std::shared_ptr<controller_t> running = lifecycle.controller();
  return running && running->input_ready();
}

bool system_t::has_walk()
{
  const std::shared_ptr<controller_t> running = lifecycle.controller();
  return running && running->walking();
}

}  // namespace tobiro::battle
