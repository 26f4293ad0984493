// Bookings that outlive a skill use, kept in the game data's reservation
// map so that they survive saving: booking a record of kind 1 to 3 and
// cancelling the bookings of one kind and id.
#pragma once

#include <cstdint>
#include <functional>

#include "dungeon/grid.h"
#include "game_data/store/reserve_entry.h"

namespace tobiro::battle::turn {

// Field positions in a record's values.
inline constexpr int reserve_owner = 0;
inline constexpr int reserve_id = 1;
inline constexpr int reserve_duration = 2;
inline constexpr int reserve_extra = 3;  // kind 2
inline constexpr int reserve_left = 3;   // kind 3
inline constexpr int reserve_top = 4;    // kind 3

inline constexpr std::int32_t reserve_id_mask = static_cast<std::int32_t>(0xFF7FFFFFu);

// What a reservation effect books or cancels: its flag word when set,
// else its skill id without bit 23.
std::int32_t reservation_id(std::int32_t skill_id, std::int32_t flag_word);
std::int32_t reservation_duration(std::int32_t turns);

struct booking_t {
  std::int32_t kind = 1;  // 1 to 3
  std::int32_t owner = 0;
  std::int32_t skill_id = 0;
  std::int32_t flag_word = 0;
  std::int32_t turns = 0;
  std::int32_t extra = 0;        // kind 2
  horizontal_t<int> cell{0, 0};  // kind 3: the owner's top-left cell
};
// Inserts the record behind the records of its kind; the record.
data::reserve_t<0>& book_reservation(data::reserve_map_t& map, const booking_t& booking);

// Removes every record of the kind booked for the id, handing each to
// `before_removal` first; false when none matched.
bool cancel_reservations(data::reserve_map_t& map, std::int32_t kind, std::int32_t skill_id, std::int32_t flag_word,
                         const std::function<void(const data::reserve_t<0>&)>& before_removal);

}  // namespace tobiro::battle::turn
