// The deaths of units: the death motion alone, the full death that tells
// the battle scripts ("kill" or "seize") before the actor turns dead, and
// the quiet death without motion or event. Each death's motion lasts while
// its token lives; the actor keeps a copy, so the motion stays until the
// actor goes.
#pragma once

#include <cstdint>

#include "battle/act/toppable.h"
#include "dungeon/grid.h"

namespace tobiro::battle::act {

// Only the death motion, `delay` seconds after the unit's earlier commands.
class dead_anime_t final : public toppable_t {
 public:
  dead_anime_t(std::int32_t unit_, double delay_) : toppable_t(unit_), delay(delay_) {}
  tail_t body(Interface::interface_t& iface, tail_t prev) override;
  double delay = 0.0;
};

// Why a unit leaves the battle: 3 shows no death motion; 0 or less tells
// the scripts "kill", above 0 "seize"; 4 and 5 add one-shot effect 31.
inline constexpr std::int32_t kNoMotionReason = 3;

class dead_to_hide_t final : public toppable_t {
 public:
  dead_to_hide_t(std::int32_t unit_, std::int32_t kind_id_, const h_rect_t<int>& area_, bool no_event_, bool result_,
                 bool instant_, std::int32_t reason_)
      : toppable_t(unit_),
        kind_id(kind_id_),
        area(area_),
        no_event(no_event_),
        result(result_),
        instant(instant_),
        reason(reason_)
  {
  }
  tail_t body(Interface::interface_t& iface, tail_t prev) override;
  // The unit's btUnit id, also the scripts' parameter.
  std::int32_t kind_id = 0;
  h_rect_t<int> area{};
  bool no_event = false;
  bool result = false;
  bool instant = false;
  std::int32_t reason = 0;
};

class dead_to_hide_like_t final : public toppable_t {
 public:
  dead_to_hide_like_t(std::int32_t unit_, std::int32_t kind_id_, bool instant_, double delay_)
      : toppable_t(unit_), kind_id(kind_id_), instant(instant_), delay(delay_)
  {
  }
  tail_t body(Interface::interface_t& iface, tail_t prev) override;
  std::int32_t kind_id = 0;
  bool instant = false;
  double delay = 0.0;
};

// One fallen unit of an action as its death is shown: `skip_log` drops
// the death motion, the scripts' event and the wait for the motion;
// `wait_motion` waits for the death motion, with no tail when `short_wait`.
struct fallen_death_t {
  std::int32_t unit = 0;
  std::int32_t record_id = 0;
  h_rect_t<int> area{};
  bool player_side = false;
  bool side_bit10 = false;
  bool skip_log = false;
  std::int32_t capture = 0;
  bool wait_motion = false;
  bool short_wait = false;
};
// The death after the chain point; the token lasts until the actor turned
// dead. Gives the last node of the chain.
tail_t present_fallen(Interface::interface_t& iface, const tail_t& chain, const fallen_death_t& death,
                      std::shared_ptr<int> token);

// How long a death waits for its motion, from the unit's btUnit record:
// not at all without a record or its wait flag, the motion's length with
// the short flag, else half a second more.
struct death_wait_t {
  bool wait = false;
  bool short_wait = false;
};
death_wait_t death_wait_of(std::int32_t kind_id);

}  // namespace tobiro::battle::act
