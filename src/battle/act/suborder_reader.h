// A sub-order of an action entry of an order-list document: {"kind": name,
// fields...}. The kinds are those a demo list can state by value alone;
// kinds that hold a battle unit, the battle system or another order's
// objects are not among them.
#pragma once

#include <cstdint>
#include <functional>
#include <memory>

#include "dungeon/grid.h"

class tdx_object_t;

namespace tobiro::battle::act {

struct suborder_t;

// A unit's area on the floor, by unit id, for the readers of demo order lists.
using area_of_t = std::function<h_rect_t<int>(std::int32_t)>;

// Null, with a log line, for an unknown kind.
std::unique_ptr<suborder_t> read_suborder(const tdx_object_t& entry, const area_of_t& area_of);

}  // namespace tobiro::battle::act
