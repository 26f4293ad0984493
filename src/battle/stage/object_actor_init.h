// What a battle object is on the stage: the init record of the actor that
// shows a unit or a floor object. Its btActor record comes from the
// object's model id; its marker kind says what the radar and the marker
// make of it.
#pragma once

#include <cstdint>
#include <memory>

#include "dungeon/grid.h"

namespace tobiro::info {
struct unitinf_t;
}

namespace tobiro::battle {
class unit_t;
class lower_t;
}  // namespace tobiro::battle

namespace tobiro::Interface {

struct unit_actor_init_t;

// Items 2; objects of the record flag 5; traps by kind: 3 → 1, 4 → 4,
// 5 → 3; anything else 0.
std::int32_t lower_marker_kind(const info::unitinf_t& record);
// 12 for a unit of the party (13 with the leader mark); by the kind byte:
// 9 for a linked unit, 8, then 6 or 7 by the record's object flag; 0 for a
// unit of neither side.
std::int32_t unit_marker_kind(const battle::unit_t& unit);

// The unit standing on the cell, facing the direction (4 when unset).
std::shared_ptr<unit_actor_init_t> make_unit_actor_init(const battle::unit_t& unit, horizontal_t<int> cell,
                                                        std::int32_t direction);
// A floor object lies on its cell; only one whose record lets it hide
// (a trap the player may not know of) answers hiding requests.
std::shared_ptr<unit_actor_init_t> make_lower_actor_init(const battle::lower_t& object);

}  // namespace tobiro::Interface
