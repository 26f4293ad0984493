// The gauge sub-orders: what a use cost at the motion's start, HP gauges
// and footers, DP and TP at the action's end. Commands of one run that hang
// after the same wait start together.
#include "battle/act/gauge_suborders.h"

#include <climits>
#include <cmath>
#include <utility>

#include "battle/act/suborder_playback.h"
#include "battle/act/tracks.h"
#include "battle/hud/hud_commands.h"
#include "battle/logic/engine/consumption_suborder.h"
#include "battle/logic/actions/timed_suborders.h"
#include "battle/stage/command_nodes.h"
#include "battle/stage/stage_interface.h"
#include "battle/system/unit_seam.h"
#include "game_data/saturate.h"
#include "runtime/driver.h"
#include "foundation/null_object_slot.h"
#include "foundation/slot_listing.h"

namespace tobiro::battle::act {

namespace hud = Interface::hud_command;

namespace {

constexpr std::int32_t kStartPoint = 1;
constexpr std::int32_t kMotionEndPoint = 6;
constexpr double kPopupDelay = 0.25;
constexpr std::uint32_t kPlayerGauge = 0x1;
constexpr std::uint32_t kValetGauge = 0x2;

}  // namespace

service_slot<entry_popups_t>& entry_popups() { return null_object_slot<entry_popups_t, null_entry_popups_t>(); }
const slot_listing listed_entry_popups{entry_popups};

// NaN in hp or dp and INT_MIN in mp or tp mean that the gauge is left alone; zero is a real value
// and is shown.
tail_t play(consumption_so& so, Interface::interface_t& iface, action_waits_t& tracks, timing_record_t& timing)
{
  // The wait is asked for only when a gauge changes.
  const auto at_start = [&] { return anchored_wait(tracks, timing, kStartPoint); };
  // Ends as the tail pushed last, in the order HP, MP, TP, DP, entries. It stays empty when the
  // use changed nothing, so a caller must test the result before pushing on it.
  tail_t last;
  if (!std::isnan(so.hp)) last = at_start()->push(hud::update_pc_gauge(iface, so.hp, so.hp_max, false));
  if (so.mp != INT_MIN) last = at_start()->push(hud::update_mp_gauge(iface, so.mp, so.mp_max, false));
  if (so.tp != INT_MIN) last = at_start()->push(hud::update_tp_gauge(iface, so.unit_id, so.tp, so.tp_max, false));
  // The gauge counts whole points, cut toward zero.
  if (!std::isnan(so.dp))
    last = at_start()->push(hud::update_dp_gauge(iface, data::saturate_trunc<std::int32_t>(so.dp, 0), false));
  // The callback takes its own copy of so.entries, so it does not reach back into the sub-order
  // when it runs. The pop-up service is looked up only then, and the stage is held by address and
  // has to outlive the wait.
  if (so.entries) {
    last = wait_time_for(tracks.cue_waits, time_point(timing, kMotionEndPoint) + kPopupDelay)
               ->push(iface.callback_function(
                   [stage = &iface, shown = so.entries] { entry_popups()->show(*stage, *shown); }));
  }
  return last;
}

tail_t play(show_hp_t& so, Interface::interface_t& iface, action_waits_t& tracks, timing_record_t& timing)
{
  // A start order waits at offset 0 of the cue track whatever the timing record says; the others
  // wait for the action's last point.
  const tail_t wait = so.at_start ? wait_time_for(tracks.cue_waits, 0.0) : anchored_wait(tracks, timing, kLastPoint);
  // The player's bit wins: a side of 3 moves only the player's gauge. With neither bit set, only
  // the footer changes.
  if (so.side & kPlayerGauge)
    wait->push(hud::update_pc_gauge(iface, so.hp_value, so.hp_max, false));
  else if (so.side & kValetGauge)
    wait->push(hud::update_valet_gauge(iface, so.unit, so.hp_value, so.hp_max));
  // The footer hangs on the same wait as the gauge, so both change together, and what follows is
  // chained to the footer.
  return wait->push(iface.footer_hp(so.unit, so.hp_value, so.hp_max, so.footer_kind));
}

tail_t show_dp_t::run(Interface::interface_t& iface, action_waits_t& tracks, timing_record_t& timing)
{
  return anchored_wait(tracks, timing, kLastPoint)->push(hud::update_dp_gauge(iface, dp_value, false));
}

tail_t show_tp_t::run(Interface::interface_t& iface, action_waits_t& tracks, timing_record_t& timing)
{
  return anchored_wait(tracks, timing, kLastPoint)->push(hud::update_tp_gauge(iface, unit, tp_value, tp_max, tp_flag));
}

std::string show_dp_t::describe() const { return "dp " + std::to_string(dp_value); }

// Unit 7 with 30 of 100 points reads "tp 7 30/100"; tp_flag is left out.
std::string show_tp_t::describe() const
{
  return "tp " + std::to_string(unit) + " " + std::to_string(tp_value) + "/" + std::to_string(tp_max);
}

std::string show_valet_turn_t::describe() const { return "valet turn"; }

}  // namespace tobiro::battle::act
