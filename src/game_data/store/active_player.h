// Which party player the party follows: integer entry 0, changed through
// the running battle while one runs.
#pragma once

#include <cstdint>

namespace tobiro::data {

// Id 0 is refused; without a battle the id simply becomes the controlled
// player.
bool set_active_player(std::int32_t id);

// Moves control to the next party player in id order (or the previous one),
// wrapping round; a controlled id outside the party starts from the first
// (or the last). Gives the new id, or 0 when the party is empty, the step
// comes back to the same player or the change was refused.
std::int32_t next_active_player();
std::int32_t previous_active_player();

}  // namespace tobiro::data
