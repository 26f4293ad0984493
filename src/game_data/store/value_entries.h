// The entries of the integer value table that the program itself reads or
// writes, by their role; scripts reach the same entries by number.
#pragma once

#include <cstdint>

namespace tobiro::data {

inline constexpr std::uint32_t current_player_entry = 0;
inline constexpr std::uint32_t money_entry = 3;
inline constexpr std::uint32_t youkon_entry = 4;
inline constexpr std::uint32_t radar_mode_entry = 5;
// The dungeon position: the floor's state word (floor number, kind and flag
// bits), the floor record's id, the dungeon's id and the floor's level.
inline constexpr std::uint32_t floor_state_entry = 6;
inline constexpr std::uint32_t floor_id_entry = 7;
inline constexpr std::uint32_t dungeon_id_entry = 12;
inline constexpr std::uint32_t floor_level_entry = 18;
// The four run seeds from entry 8 on; the last two hold the stored seed.
inline constexpr std::uint32_t run_seeds_entry = 8;
inline constexpr std::uint32_t seed_high_entry = 10;
inline constexpr std::uint32_t seed_low_entry = 11;
inline constexpr std::uint32_t party_count_entry = 13;
inline constexpr std::uint32_t mp_limit_entry = 14;
// A passive of the player object, and the member it belongs to.
inline constexpr std::uint32_t player_passive_entry = 15;
inline constexpr std::uint32_t player_passive_owner_entry = 16;
inline constexpr std::uint32_t purchase_flags_entry = 17;
// Where a boss (or the unit of a single-room floor) fell: its cell, each
// coordinate minus 2, and its direction.
inline constexpr std::uint32_t defeat_x_entry = 19;
inline constexpr std::uint32_t defeat_y_entry = 20;
inline constexpr std::uint32_t defeat_direction_entry = 21;
// Non-zero: the next chance step to another floor succeeds.
inline constexpr std::uint32_t pending_advance_entry = 22;
inline constexpr std::uint32_t append_stream_entry = 23;
// Whether the battle's condition level is not 0.
inline constexpr std::uint32_t condition_level_entry = 25;
inline constexpr std::uint32_t player_turns_entry = 32;
inline constexpr std::uint32_t requested_floor_entry = 33;
// One bit per floor event kind met once.
inline constexpr std::uint32_t met_events_entry = 36;
inline constexpr std::uint32_t enemy_coin_entry = 37;
// Non-zero: the next entered cell is not recorded.
inline constexpr std::uint32_t skip_entered_cell_entry = 40;

}  // namespace tobiro::data
