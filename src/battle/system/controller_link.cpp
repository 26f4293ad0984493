// The battle system's questions to its controller, and the units whose
// visibility the controller evaluates again when the player's turn opens.
#include <algorithm>

#include "battle/system/battle_system.h"

namespace tobiro::battle {

bool system_t::has_player_unit()
{
  if (!player.expired()) return true;
  return player_unit() != nullptr;
}

bool system_t::is_waiting_for_player()
{
  const std::shared_ptr<controller_t> running = lifecycle.controller();
  return running && running->input_ready();
}

bool system_t::has_walk()
{
  const std::shared_ptr<controller_t> running = lifecycle.controller();
  return running && running->walking();
}

void system_t::watch_visibility(const std::shared_ptr<unit_t>& unit, bool add)
{
  if (!unit) return;
  const auto entry = std::find_if(visibility_watch.begin(), visibility_watch.end(),
                                  [&](const auto& watched) { return watched.first == unit.get(); });
  if (!add) {
    if (entry != visibility_watch.end()) visibility_watch.erase(entry);
    return;
  }
  if (entry != visibility_watch.end())
    entry->second = unit;
  else
    visibility_watch.emplace_back(unit.get(), unit);
}

std::vector<std::shared_ptr<unit_t>> system_t::take_visibility_watch()
{
  std::vector<std::shared_ptr<unit_t>> live;
  for (const auto& [key, weak] : visibility_watch)
    if (std::shared_ptr<unit_t> unit = weak.lock()) live.push_back(std::move(unit));
  visibility_watch.clear();
  return live;
}

}  // namespace tobiro::battle
