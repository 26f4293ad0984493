/*
 * Stepping finds the controlled id in the ordered party set, picks a neighbour and passes it
 * through set_active_player, which hands the change to a running battle or else writes the integer
 * entry.
 */
#include "game_data/store/active_player.h"

#include <iterator>

#include "game_data/store/game_data_store.h"
#include "game_data/store/running_battle.h"
#include "game_data/store/value_tables.h"

namespace tobiro::data {

namespace {

std::int32_t change_to(std::int32_t current, std::int32_t candidate)
{
  // A party of one steps onto itself and ends here, without a change request.
  if (candidate == current) return 0;
  return set_active_player(candidate) ? candidate : 0;
}

}  // namespace

bool set_active_player(std::int32_t id)
{
  if (id == 0) return false;
  if (running_battle()->running()) return running_battle()->set_active_player(id);
  set_integer_value(current_player_entry, id);
  return true;
}

std::int32_t next_active_player()
{
  const id_set_t& players = player_section_get();
  if (players.empty()) return 0;
  const std::int32_t current = get_integer_value(current_player_entry);
  auto it = players.find(current);
  // With players 2, 5 and 9, a current 9 wraps to 2, and so does an unknown 7.
  if (it == players.end() || ++it == players.end()) it = players.begin();
  return change_to(current, *it);
}

std::int32_t previous_active_player()
{
  const id_set_t& players = player_section_get();
  if (players.empty()) return 0;
  const std::int32_t current = get_integer_value(current_player_entry);
  auto it = players.find(current);
  // end() is never dereferenced: std::prev below turns it into the last player.
  if (it == players.end() || it == players.begin()) it = players.end();
  return change_to(current, *std::prev(it));
}

}  // namespace tobiro::data
