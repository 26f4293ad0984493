// The units an order shows, copied from the battle units when the order is
// built so that the presentation does not depend on their later state: the
// common snapshot, the result record of a target or pile-up, and the
// pile-ups a knocked-back unit runs into. Plain records the rules fill; the
// presentation folder reads them.
#pragma once

#include <climits>
#include <cstdint>
#include <limits>
#include <memory>
#include <vector>

#include "dungeon/grid.h"

namespace tobiro::info {
struct unitinf_t;
}

namespace tobiro::battle::act {

// What befell a unit met by a target's flight.
struct result_t {
  std::int32_t unit_id = 0;
  // 1: the unit took damage.
  std::int32_t state = 0;
  std::weak_ptr<const void> ref;
  // The flight ends in a crash.
  bool blocked = false;
  // The cell against which a flight without pile-up measures its contact.
  horizontal_t<int> contact = empty_point;
};

// A flight's times, written when the blow is declared.
struct crash_timing_t {
  double travel = 0.0;
  double ratio = 0.0;
  double contact = 0.0;
  double start = 0.0;
};

namespace detail {
struct pre_unit_t {
  virtual ~pre_unit_t() = default;
  std::int32_t id = 0;
  // The id word at the head of the unit's static record.
  std::int32_t record_id = 0;
  const info::unitinf_t* record = nullptr;
  std::uint32_t flags = 0;
  // The unit cannot act.
  bool disabled = false;
  bool active = false;
  // Starts as `active`; the rules may change it while the action resolves.
  bool active_now = false;
  bool marked = false;
  bool noticed = false;
};
}  // namespace detail

class pre_unit_t : public detail::pre_unit_t {
 public:
  virtual bool has_record() const { return false; }
  h_rect_t<int> area{};
  // Where the unit stands when the action ends; the presentation compares
  // it with `area` to tell whether the unit moved.
  h_rect_t<int> area_end{};
};

// What a unit took when it was shoved into another or against a wall: the
// values the presentation plays, fixed when the damage was dealt.
struct damage_record_t {
  std::int32_t unit_id = 0;
  std::int32_t record_id = 0;
  const info::unitinf_t* record = nullptr;
  std::uint32_t party_flags = 0;
  std::int32_t user_id = 0;
  std::int32_t timing = 0;
  h_rect_t<int> area{};
  double hp_before = 0.0;
  double hp_after = 0.0;
  double max_hp = 0.0;
  double change = 0.0;
  bool pinched = false;
  bool down = false;
  // 5 felled by its own side, 0 by the other side, -1 still standing.
  std::int32_t defeat_kind = -1;
  bool hit_first = false;
  bool stopped = false;
};

// A unit pushed along by a knocked-back target; each pile-up links to the
// next one the flight meets.
class pileup_t : public pre_unit_t, public crash_timing_t {
 public:
  bool has_record() const override { return result != nullptr; }
  // -1, or the direction 0..7 the unit is turned to.
  std::int32_t turn_dir = -1;
  std::unique_ptr<result_t> result;
  std::shared_ptr<pileup_t> pileup;
  // Its reaction has been played.
  bool reacted = false;
  // Where the push starts and ends, the units it hits and the skill
  // action's crash value.
  h_rect_t<int> from_area{};
  h_rect_t<int> to_area{};
  std::vector<std::int32_t> hit_units;
  std::int32_t crash_value = 0;
  double time = 0.0;
  double scale = 1.0;
  // Where a knockback found it, its weight in the presentation (12 heavy,
  // 0 else), the damage it dealt on (first) and took (second), and its
  // reactions.
  horizontal_t<int> origin{};
  std::int32_t weight = 0;
  std::unique_ptr<damage_record_t> first_damage;
  std::unique_ptr<damage_record_t> second_damage;
  std::vector<std::int32_t> reactions;
};

}  // namespace tobiro::battle::act
