/*
 * Shows the party's values on the cockpit and answers two passives of the player from a cache. The
 * cache is tied to the player cache generation and is also reset when a player unit is placed.
 */
#include "battle/system/party.h"

#include <algorithm>
#include <utility>

#include "battle/system/battle_system.h"
#include "game_data/game_mode.h"
#include "game_data/store/game_data_store.h"
#include "game_data/store/player_passives.h"
#include "game_data/store/value_tables.h"

namespace tobiro::battle {

std::array<bool, 2> party_t::player_passive_flags()
{
  const std::uint32_t generation = data::player_cache_generation();
  if (generation != passive_cache_counter_) {
    passive_cache_counter_ = generation;
    // Without a player unit both flags are stored as false until the generation changes or the
    // counter is reset.
    const std::shared_ptr<unit_t> unit = registry.player_unit();
    player_sight_passives_ = {unit && unit->has_passive(info::passive_seen_anew),
                              unit && unit->has_passive(info::passive_sees_anew)};
  }
  return player_sight_passives_;
}

void party_t::show_party_status(const unit_t& player)
{
  // The exchange clears the mark, so a rise is played once. An mp of 5 is first shown as 4, and
  // the increase follows after the wait.
  const bool raised = std::exchange(mp_raised_, false);
  const std::int32_t mp = data::status_section_get().mp;
  parts.cockpit->status_values(raised ? mp - 1 : mp);
  parts.stage->speak_party();
  if (raised) {
    parts.stage->wait_time(0.25);
    parts.cockpit->mp_increase();
    parts.stage->play_sound(u"sc299", 1.0);
  }
  refresh_valet_gauge(player);
}

void party_t::refresh_valet_gauge(const unit_t& player)
{
  if (data::game_mode().mode_flag) return;
  parts.cockpit->refresh_valet_gauge(player.id);
  if (!data::valet_section_get().empty()) parts.cockpit->refresh_valet_gauge(0);
}

void party_t::show_mp()
{
  const std::int32_t limit = data::get_integer_value(data::mp_limit_entry);
  // An mp of 5 under a limit of 3 shows 3, and a negative mp shows 0.
  const std::int32_t mp = std::max(0, std::min(data::status_section_get().mp, limit));
  parts.cockpit->mp_gauge(mp, limit);
}

}  // namespace tobiro::battle
