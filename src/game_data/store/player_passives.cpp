/*
 * Builds the passive map of a party member from its own records, the player role and the item
 * section, and caches the result behind shared pointers. Lookups build a missing map on demand.
 * invalidate_player_cache drops them all, so it has to be called after a change to anything
 * fill_member_passives reads. A caller still holding a shared map then keeps the old contents, and
 * the changed generation tells it that they are out of date.
 */
#include "game_data/store/player_passives.h"

#include "game_data/records/skill_records.h"
#include "game_data/records/unit_records.h"
#include "game_data/store/game_data_store.h"
#include "game_data/store/item_passives.h"
#include "game_data/store/value_entries.h"

namespace tobiro::data {

namespace {

struct player_caches_t {
  shared_passive_map_t current;
  std::unordered_map<std::int32_t, shared_passive_map_t> members;
  std::uint32_t generation = 1;
};

player_caches_t& caches()
{
  static player_caches_t held;
  return held;
}

std::int32_t current_player_id()
{
  const std::vector<std::int32_t>& ints = integer_section_get();
  return ints.empty() ? 0 : ints[current_player_entry];
}

shared_passive_map_t built_for(std::int32_t member)
{
  auto map = std::make_shared<passive_map_t>();
  fill_member_passives(*map, member);
  return map;
}

}  // namespace

void fill_member_passives(passive_map_t& map, std::int32_t member)
{
  add_passive_source(info::common_member_passive, map, 1);
  add_passive_source(member, map, 1);
  const std::vector<std::int32_t>& ints = integer_section_get();
  if (ints.size() > player_passive_owner_entry && ints[player_passive_owner_entry] == member)
    add_passive_source(ints[player_passive_entry], map, 1);
  // Takes all passives of the qualifying items other members wear; it is kept apart so that only
  // their party-wide kind reaches this member's map.
  passive_map_t shared;
  for (const item_t& item : item_section_get(game_data_store().items).items) {
    add_item_passives(item, map, member, false);
    const bool worn_by_other = item.equipped() && item.owner_or_count != member;
    if (worn_by_other && item.record != nullptr && (item.record->flags69 & 0x04) != 0)
      add_item_passives(item, shared, item.owner_or_count, false);
  }
  const auto [first, last] = shared.equal_range(info::passive_party_power);
  map.insert(first, last);
}

shared_passive_map_t member_passives(std::int32_t member)
{
  // The current player has a slot of its own, so its map is not built a second time under members.
  if (member == current_player_id()) return current_player();
  shared_passive_map_t& slot = caches().members[member];
  if (!slot) slot = built_for(member);
  return slot;
}

namespace {

shared_passive_map_t& current_slot()
{
  shared_passive_map_t& slot = caches().current;
  if (!slot) slot = built_for(current_player_id());
  return slot;
}

}  // namespace

// Hands out a share of the map, which stays alive across an invalidation for as long as the caller
// holds it, unlike the reference from current_player_map.
shared_passive_map_t current_player() { return current_slot(); }

const passive_map_t& current_player_map() { return *current_slot(); }

void invalidate_player_cache()
{
  player_caches_t& c = caches();
  c.current.reset();
  c.members.clear();
  c.generation = next_player_cache_generation(c.generation);
  status_section_t* status = game_data_store().status.get();
  if (status == nullptr) return;
  const status_t& now = status_section_get();
  // Leaves early when all three values are already reset, so the section is opened for change only
  // when something differs.
  if (now.derived_value == 0 && now.kind16_target_mask == -1 && now.derived_skill_id == 0) return;
  status_t& changed = status_section_for_change();
  changed.derived_value = 0;
  changed.kind16_target_mask = -1;
  changed.derived_skill_id = 0;
}

std::uint32_t player_cache_generation() { return caches().generation; }

}  // namespace tobiro::data
