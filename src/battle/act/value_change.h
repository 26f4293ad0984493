// The HP change a unit shows: a unit that falls shows at least all the HP
// it had and a cure that fills at least the gap it filled; and how that
// change and a second amount pop up over the unit.
#pragma once

#include <cstdint>
#include <memory>
#include <optional>

#include "dungeon/grid.h"

namespace tobiro::driver {
class has_push_t;
}
namespace tobiro::Interface {
class interface_t;
}

namespace tobiro::battle::act {

class action_t;
struct hp_change_t;
struct subject_t;
struct timing_record_t;
struct action_waits_t;

// Each value truncated; `capped` limits the change to the unit's range
// whichever way it goes.
std::int32_t shown_change(const hp_change_t& change, bool capped);

// The two pop-ups of a unit: the HP change less the extra amount at once
// (none when nothing is left of it), then the extra amount on its own a
// little later (none unless it is above 0).
struct hp_popups_t {
  std::optional<double> now;
  std::optional<double> later;
};
hp_popups_t hp_popups(const hp_change_t* hp, double extra);

// How long before the effect reaches the targets their HP pop-ups may
// start: the whole lead-in (0x20), half of it (0x40), a quarter (0x80).
double hp_spread(std::uint8_t presentation_flags, double lead_in);

// The cockpit's gauge of a player-side or valet unit, its footer and its
// pop-ups after `start`; gives the node the unit's later commands follow.
struct hp_target_t {
  std::int32_t unit = 0;
  // Bit 0: the player's side; bit 1: a valet.
  std::uint32_t side = 0;
  h_rect_t<int> place{};
};
std::shared_ptr<driver::has_push_t> present_hp(Interface::interface_t& iface,
                                               const std::shared_ptr<driver::has_push_t>& start,
                                               const hp_target_t& target, const hp_change_t* hp, double extra);

// The subject's HP presentation after the start node, which then becomes
// the node its later commands follow.
bool emit_subject(const subject_t& subject, Interface::interface_t& iface, std::shared_ptr<driver::has_push_t>& start,
                  const action_t& action);

// Places the subject's own commands (its HP change, then its other gauges,
// pop-up and cry) on the action's sub track, spread before the moment the
// effect reaches the targets; whether it showed anything beside its cry.
bool schedule_subject(subject_t& subject, Interface::interface_t& iface, action_waits_t& tracks,
                      timing_record_t& timing, const action_t& action);

// The pause between a unit's HP pop-up and the commands that follow it.
inline constexpr double kAfterHpPopup = 0.4;

}  // namespace tobiro::battle::act
