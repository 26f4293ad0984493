// The voices that greet the player's first turn on a floor: on a boss
// floor the party's valets speak, once for each boss floor serial; else
// the player speaks when the dungeon holds a greeting for it.
#include <memory>
#include <vector>

#include "battle/controller/main.h"
#include "battle/stage/actor_speech.h"
#include "battle/system/battle_system.h"
#include "battle/system/unit_seam.h"
#include "game_data/records/floor_records.h"
#include "game_data/store/game_data_store.h"

namespace tobiro::battle {

namespace {

constexpr std::uint32_t boss_floor_kind = 3;
constexpr std::int32_t greeting_situation = 1;
constexpr std::uint8_t side_valet = 0x02;

// The dungeon section's saved words for the greeting: the serial of the
// last boss floor greeted, and a greeting of the player still to come
// (not 0).
std::int32_t& greeted_serial(data::dungeon_t& dungeon) { return dungeon.mark_b; }
std::int32_t& player_greeting(data::dungeon_t& dungeon) { return dungeon.counter_e; }

// A unit offers only lines its record lets it speak by itself.
void offer_voices(const unit_t& unit, std::vector<Interface::voice_candidate_t>& voices)
{
  for (const action_entry_t& entry : unit.action_entries(greeting_situation))
    voices.push_back({entry.record_id, entry.zero, entry.kind});
}

}  // namespace

std::vector<Interface::voice_candidate_t> arrival_greeting(system_t& system)
{
  std::vector<Interface::voice_candidate_t> voices;
  data::dungeon_t& dungeon = data::dungeon_section_get();
  const info::floorinf_t* floor = system.strata.floor_state().record;
  if (system.strata.floor_state().kind() == boss_floor_kind && floor && floor->serial != greeted_serial(dungeon)) {
    greeted_serial(data::dungeon_section_for_change()) = floor->serial;
    for (const auto& [id, unit] : system.registry.units())
      if (unit && (unit->flags[0] & side_valet)) offer_voices(*unit, voices);
    return voices;
  }
  if (player_greeting(dungeon) == 0) return voices;
  player_greeting(data::dungeon_section_for_change()) = 0;
  if (const std::shared_ptr<unit_t> player = system.player_unit()) offer_voices(*player, voices);
  return voices;
}

}  // namespace tobiro::battle
