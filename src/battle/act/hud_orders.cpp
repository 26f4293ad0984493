/*
 * Builds the stage commands of the orders that show numbers, gauges and texts, one body per order.
 * A body gets the tail it starts after and returns the tail that the next order is to follow. Most
 * bodies hang their commands, and any delay, on a side branch and return `prev` itself, so what
 * they show holds nothing up. The level change can instead return the end of its own chain.
 * pop_item_at stands apart from this: it hangs on the action's cue track at a time point and
 * returns the pop-up's tail.
 */
#include "battle/act/hud_orders.h"

#include <algorithm>
#include <cmath>
#include <limits>

#include "battle/act/tracks.h"
#include "battle/act/value_change.h"
#include "battle/hud/hud_commands.h"
#include "battle/logic/actions/timed_suborders.h"
#include "battle/stage/actor_steps.h"
#include "battle/stage/command_nodes.h"
#include "battle/stage/one_shots.h"
#include "battle/stage/stage_actor.h"
#include "battle/stage/stage_interface.h"
#include "game_data/records/stage_records.h"
#include "runtime/driver.h"

namespace tobiro::battle::act {

namespace {

constexpr std::int32_t kLevelEffect = 81;
constexpr std::int32_t kLevelEffectAlt = 82;
constexpr std::uint8_t kAltLevelEffectBit = 4;
constexpr float kNoHeight = std::numeric_limits<float>::quiet_NaN();

// A delay of zero or less adds no wait and gives back `prev` itself, so the command starts at
// once.
tail_t after_delay(Interface::interface_t& iface, const tail_t& prev, double delay)
{
  return delay > 0.0 ? prev->push(iface.make_wait_time(delay)) : prev;
}

}  // namespace

// The number is pushed even when the shown change is 0, and its sign comes from `negative`, not
// from the change.
tail_t pop_hp_t::body(Interface::interface_t& iface, tail_t prev)
{
  after_delay(iface, prev, delay)
      ->push(Interface::pop_number(iface, unit, place, static_cast<double>(shown_change(change, change.pinched)),
                                   negative));
  return prev;
}

tail_t change_hp_t::body(Interface::interface_t& iface, tail_t prev)
{
  // The gauge, the footer and the number all hang on this one node, so they start together after
  // the delay.
  const tail_t start = after_delay(iface, prev, delay);
  if (is_player)
    start->push(Interface::hud_command::update_pc_gauge(iface, change.new_value, change.max_hp, false));
  else if (is_valet)
    start->push(Interface::hud_command::update_valet_gauge(iface, unit, change.new_value, change.max_hp));
  start->push(iface.footer_hp(unit, change.new_value, change.max_hp, hp_style));
  const std::int32_t shown = shown_change(change, change.pinched);
  // A change that shows as 0 pops no number, though the gauge and footer above still take the new
  // value.
  if (pop && shown != 0)
    start->push(Interface::pop_number(iface, unit, place, static_cast<double>(shown), change.delta < 0.0));
  return prev;
}

tail_t change_tp_t::body(Interface::interface_t& iface, tail_t prev)
{
  prev->push(Interface::hud_command::update_tp_gauge(iface, unit, tp, tp_max, tp_flag));
  return prev;
}

tail_t change_dp_t::body(Interface::interface_t& iface, tail_t prev)
{
  prev->push(Interface::hud_command::update_dp_gauge(iface, dp, false));
  return prev;
}

// Handing `prev` back leaves the chain as it was, so the next order starts where this one would
// have.
tail_t change_valet_turn_t::body(Interface::interface_t&, tail_t prev) { return prev; }

tail_t change_lv_t::body(Interface::interface_t& iface, tail_t prev)
{
  // The order's own hold goes with its run; only a focused level change
  // keeps it until its commands have played.
  std::shared_ptr<const void> held = std::move(keep);
  tail_t tail;
  if (is_player || is_valet) {
    // The level is set before the gauge moves, as the two are chained. If both flags are set, the
    // player's branch is taken.
    tail = is_player ? prev->push(Interface::hud_command::set_pc_level(iface, level))
                           ->push(Interface::hud_command::update_pc_gauge(iface, hp, hp_max, false))
                     : prev->push(Interface::hud_command::set_valet_level(iface, unit, level))
                           ->push(Interface::hud_command::update_valet_gauge(iface, unit, hp, hp_max));
    // The level-up pop-up is a side branch that the returned tail does not wait for; a lost or
    // unchanged level shows none.
    if (gained > 0) tail->push(Interface::pop_levelup(iface, unit, area, pop_flag));
  } else if (focus_unit != 0) {
    std::int32_t effect = kLevelEffect;
    // An actor that is not on the stage, or has no record, keeps the usual effect.
    if (const auto actor = iface.impl->find_actor(focus_unit))
      if (const auto* record = actor->actorinf(); record && (record->flags2 & kAltLevelEffectBit))
        effect = kLevelEffectAlt;
    // This is one single chain, so the order that follows waits for all of it. The regard ends
    // first to free the camera for the level's area; the footer and the log come half a second
    // later, then the effect, then the release of the hold.
    tail = prev->push(iface.end_regard())
               ->push(iface.look_at_rect(area.left, area.top, area.right, area.bottom, kNoHeight))
               ->push(iface.make_wait_time(0.5))
               ->push(iface.footer_hp(unit, hp, hp_max, hp_style));
    if (log_text) tail = tail->push(Interface::hud_command::log(iface, log_serial, *log_text));
    tail = tail->push(Interface::play_singly(iface, effect, area, unit, area))
               ->push(iface.make_wait_time(0.75))
               ->push(iface.callback(std::move(held)));
    // With -1 the camera stays on the area; any other unit here gets the regard back. 0 never
    // comes this far.
    if (focus_unit != -1) tail = tail->push(iface.regard(focus_unit));
    return tail;
  }
  (tail ? tail : prev)->push(iface.footer_hp(unit, hp, hp_max, hp_style));
  // The focused branch has returned by now with its own footer. An order for neither the player, a
  // valet nor a focus shows only the footer and returns `prev`.
  return tail ? tail : prev;
}

tail_t add_valet_cockpit_t::body(Interface::interface_t& iface, tail_t prev)
{
  prev->push(
      Interface::hud_command::add_valet_cockpit(iface, valet_id, record_id, level, hp, max_hp, roster_key, entry_flag));
  return prev;
}

tail_t log_t::body(Interface::interface_t& iface, tail_t prev)
{
  // A missing text is logged as an empty line, not skipped, unlike the optional text of a level
  // change.
  const std::u16string line = text ? *text : std::u16string{};
  after_delay(iface, prev, delay)->push(Interface::hud_command::log_ex(iface, serial, line, keep, nullptr));
  return prev;
}

tail_t footer_t::body(Interface::interface_t& iface, tail_t prev)
{
  prev->push(iface.footer_text(unit, text));
  return prev;
}

tail_t pop_item_t::body(Interface::interface_t& iface, tail_t prev)
{
  // A non-zero item_id takes the place of the order's unit in the call.
  prev->push(Interface::hud_command::pop_item(iface, item_id != 0 ? item_id : unit, item, burnt ? 2 : 1));
  return prev;
}

std::shared_ptr<driver::has_push_t> pop_item_at(Interface::interface_t& iface, action_waits_t& tracks,
                                                timing_record_t& timing, std::int32_t selector, std::int32_t unit,
                                                horizontal_t<int> item, std::int32_t burnt)
{
  // Any non-zero `burnt` counts as burnt, so 5 passes 2 just as 1 does.
  return wait_time_for(tracks.cue_waits, time_point(timing, selector))
      ->push(Interface::hud_command::pop_item(iface, unit, item, burnt != 0 ? 2 : 1));
}

tail_t singly_od::body(Interface::interface_t& iface, tail_t prev)
{
  after_delay(iface, prev, delay)->push(Interface::play_singly(iface, effect, place, unit, place2));
  return prev;
}

}  // namespace tobiro::battle::act
