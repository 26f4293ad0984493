/*
 * Passes control to the next player of the party in id order and, once the data store has accepted
 * the change, has the running camp system announce it.
 */
#include "camp/player_switch.h"

#include "game_data/store/active_player.h"
#include "game_data/store/game_data_store.h"
#include "game_data/store/value_tables.h"
#include "camp/camp_system.h"

namespace tobiro::camp {

bool switch_active_player(int)
{
  const data::id_set_t& players = data::player_section_get();
  if (players.empty()) return false;
  const std::int32_t current = data::get_integer_value(data::current_player_entry);
  // With players 1, 3 and 7, 3 leads to 7 and 7 wraps round to 1. A current id outside the party
  // starts at the first player, and a party of one ends at itself and returns false.
  auto next = players.contains(current) ? players.upper_bound(current) : players.begin();
  if (next == players.end()) next = players.begin();
  if (*next == current) return false;
  // In a battle the switch is the battle's, which may refuse it.
  if (!data::set_active_player(*next)) return false;
  if (system_t* system = running_system()) system->announce_player_switch();
  return true;
}

}  // namespace tobiro::camp
