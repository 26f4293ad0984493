// Battle objects named in battle messages, coloured by side or kind so the
// player tells them apart in the battle log.
#pragma once

#include "game_data/text/bt_text.h"

namespace tobiro::battle {
class lower_t;
class unit_t;
}  // namespace tobiro::battle

namespace tobiro::battle::unit {

// Fills "<unit>" with the unit's name: the party's colour for the player's
// side, the enemies' colour for enemies, a bare reset for anything else.
bt_message_t& unit_message_name(bt_message_t& message, const battle::unit_t& unit);

// Fills the placeholder of the floor object's kind: an item with its name
// and count, an item or trap record by its name in its colour, anything
// else as "<unit>" without colour.
bt_message_t& bt_message_put_lower(bt_message_t& message, const battle::lower_t& lower);

}  // namespace tobiro::battle::unit
