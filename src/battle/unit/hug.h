// Holds between units: the holder owns the hold, the held unit watches it.
// The rules read where the held unit stands from the hold: where it was
// seized, or beside the holder's mark once the holder has moved.
#pragma once

#include <cstdint>
#include <memory>
#include <utility>

#include "dungeon/grid.h"

class tdx_value_t;
class tdx_writer_t;

namespace tobiro::battle {
class object_t;
}

namespace tobiro::battle::unit {

class unit_t;

struct unit_link_t {
  std::int32_t id = 0;
  std::weak_ptr<object_t> object;

  std::shared_ptr<unit_t> lock_unit() const;
};
unit_link_t make_unit_link(unit_t& unit);

class hug_t {
 public:
  unit_link_t holder;
  unit_link_t held;
  horizontal_t<int> mark_a{-1, -1};  // the holder's corner, moved with it
  horizontal_t<int> mark_b{-2, -2};  // the holder's corner when the hold was made
  horizontal_t<int> held_point{-1, -1};
  std::int32_t dir = -1;  // from the holder toward the held unit
};

std::shared_ptr<hug_t> make_hug(unit_t& held, unit_t& holder);
// The hold and the direction from the held unit toward the holder (-1
// when the hold has none).
std::pair<std::shared_ptr<hug_t>, std::int32_t> make_hug_facing(unit_t& held, unit_t& holder);

horizontal_t<int> hug_front_point(const hug_t& hug);
h_rect_t<int> unit_front_rect(const hug_t& hug);

struct released_hug_t {
  horizontal_t<int> front{0, 0};
  std::shared_ptr<unit_t> holder;
  std::shared_ptr<unit_t> held;
};
// Ends the hold the unit owns; all empty when it owns none.
released_hug_t release_hug(unit_t& holder);
// Drops the unit's part in holds: first the hold it is in, then its own.
void clear_hug_slot(unit_t& unit);

std::shared_ptr<hug_t> hug_in(const unit_t& unit);  // the hold the unit is held in
std::shared_ptr<unit_t> hug_holder_of(const unit_t& unit);
std::shared_ptr<unit_t> hug_holder(const hug_t& hug);
std::shared_ptr<unit_t> hug_held(const hug_t& hug);
bool in_hug(const unit_t& unit);
// 1 held, else -1 holding, else 0.
std::int32_t hug_role(const unit_t& unit);

// A restored hold made live again, keeping its saved geometry.
void rebuild_hug(unit_t& held, unit_t& holder);

// The saved form: held id, holder id, dir, mark A, mark B, held point.
void write_hug(tdx_writer_t& array, const hug_t& hug);
std::shared_ptr<hug_t> read_hug(const tdx_value_t& array);

}  // namespace tobiro::battle::unit
