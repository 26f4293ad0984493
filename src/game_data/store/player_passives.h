// The passives of the party members, kept until the party's equipment,
// membership or player changes: one map for the current player and one per
// other member, rebuilt on their next use after an invalidation.
#pragma once

#include <cstdint>

#include "game_data/store/passive_map.h"

namespace tobiro::data {

// Every member's common passives, its own, the player role's passives when
// integer value 16 names it, its items' passives and the party-wide kind-61
// passives of items other members wear.
void fill_member_passives(passive_map_t& map, std::int32_t member);
// The current player's map (integer value 0) or the member's.
shared_passive_map_t member_passives(std::int32_t member);
shared_passive_map_t current_player();
// The current player's map in place, kept until the next invalidation.
const passive_map_t& current_player_map();

// Drops both caches, moves the generation on and resets the status
// section's derived player values.
void invalidate_player_cache();
// Player units compare it with the value they saw; never 0.
std::uint32_t player_cache_generation();
// The generation after g: 0 is skipped.
constexpr std::uint32_t next_player_cache_generation(std::uint32_t g) { return g == 0xFFFFFFFFu ? 1u : g + 1u; }

}  // namespace tobiro::data
