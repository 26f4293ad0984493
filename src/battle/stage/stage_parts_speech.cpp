// The voice lines the battle system asks for: a character's greeting and
// the party's speech as it enters a floor.
#include <set>
#include <vector>

#include "battle/stage/stage_parts.h"
#include "battle/system/battle_system.h"
#include "game_data/records/unit_records.h"
#include "game_data/store/game_data_store.h"

namespace tobiro::battle {

namespace {

constexpr std::int32_t greeting_situation = 1;
// Type-word bits of the party's side: the player, the valets and the bogey.
constexpr std::uint32_t party_side = 0xFF;

}  // namespace

void stage_parts_t::speak(std::int32_t record_id) { append(stage.speak(record_id, greeting_situation, {})); }

void stage_parts_t::speak_party()
{
  std::set<std::int32_t> speakers(data::player_section_get().begin(), data::player_section_get().end());
  if (system_)
    for (const auto& [id, unit] : system_->registry.units())
      if (unit && unit->current_record && (unit->type_word() & party_side)) speakers.insert(unit->current_record->id);
  std::vector<Interface::voice_candidate_t> lines;
  for (const std::int32_t record : speakers) lines.push_back({record, 0, greeting_situation});
  if (!lines.empty()) append(stage.speak_list(std::move(lines), {}));
}

}  // namespace tobiro::battle
