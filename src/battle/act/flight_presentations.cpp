/*
 * Turns the flight, scatter and pop-up records of a use into chains of stage commands on the
 * action's cue track. Nothing plays while these functions run: a push links a command behind a
 * node and returns the new tail, so two pushes on one node start together while chained pushes
 * follow each other. Both throwing builders make a token per unit, give weak references to it to
 * the commands that last as long as the flight, and put the token itself into a callback near the
 * chain's end. Scatter times and heights are drawn while the chain is built, not when it plays.
 */
#include "battle/act/flight_presentations.h"

#include <algorithm>
#include <cmath>
#include <limits>
#include <memory>
#include <numbers>

#include "battle/act/presentation_helpers.h"
#include "battle/act/tracks.h"
#include "battle/hud/hud_commands.h"
#include "battle/stage/actor_commands.h"
#include "battle/stage/actor_steps.h"
#include "battle/stage/command_nodes.h"
#include "battle/stage/stage_interface.h"
#include "foundation/random.h"
#include "runtime/driver.h"

namespace tobiro::battle::act {

namespace {

constexpr float kFlatArc = 0.01f;
constexpr float kLiftHeight = 3.0f;
constexpr double kSettleSpeed = 1.0;
constexpr float kFullArc = 0.99f;
constexpr float kScatterStartHeight = 5.0f;
constexpr double kScatterSpan = 1.0;
constexpr double kMinScatterDistance = 1.5;
constexpr double kHighArcTime = 0.25;
constexpr float kHighArcHeight = 7.0f;
constexpr double kExtraStart = 0.2;
constexpr double kLateExtraStart = 0.35;
constexpr double kExtraInterval = 0.5;
constexpr std::int32_t kExtraPicture = 1;

constexpr std::int32_t kStay = 0;
constexpr std::int32_t kThud = 3;

float_pair to_point(horizontal_t<int> cell) { return {float(cell.x), float(cell.y)}; }

// Seeded once, on the first call, with a single draw from xorshift128_next(); later scatters go on
// from the same state.
scatter_random_t& scatter_random()
{
  static scatter_random_t generator(xorshift128_next());
  return generator;
}

// The line hangs beside whatever else follows `at`, so no later command waits for it; without a
// text nothing is pushed.
void log_after(const tail_t& at, Interface::interface_t& iface, std::uint64_t serial,
               const std::optional<std::u16string>& text)
{
  if (text) at->push(Interface::hud_command::log(iface, serial, *text));
}

}  // namespace

// The absolute differences fold each direction into the angles 0 to pi/2. From (2, 2) to (5, 5)
// the angle is pi/4 and the factor 1.125 + 0.1875 = 1.3125; equal points give angle 0 and so
// 1.125.
float direction_factor(float_pair from, float_pair to)
{
  const float dx = std::fabs(to.x - from.x);
  const float dy = std::fabs(to.y - from.y);
  const float angle = std::atan2(dy, dx);
  return std::clamp(1.125f + 0.375f * angle / std::numbers::pi_v<float> * 2.0f, 1.125f, 1.5f);
}

// The state keeps all 32 bits and only the result drops one, which keeps it below the 2147483648
// that between() divides by. From state 1 the shifts lead to 270369, and 135184 is returned.
std::uint32_t scatter_random_t::draw()
{
  state_ ^= state_ << 13;
  state_ ^= state_ >> 17;
  state_ ^= state_ << 5;
  return state_ >> 1;
}

float scatter_random_t::between(float low, float high) { return low + (float(draw()) / 2147483648.0f) * (high - low); }

void present_flight(const flight_t& flight, Interface::interface_t& iface, action_waits_t& tracks,
                    const timing_record_t& timing, std::uint64_t serial)
{
  const auto token = std::make_shared<int>(0);
  const std::weak_ptr<const void> weak(token);
  const std::int32_t unit = flight.unit;
  const double time = timing.t10;
  const tail_t lifted =
      wait_time_for(tracks.cue_waits, timing.t5)->push(Interface::make_offset_callback(iface, unit, kLiftHeight));
  const tail_t c =
      lifted->push(Interface::make_hold_weak_callback(iface, unit, weak))->push(iface.callback_copy(flight.held));
  if (flight.blurred) c->push(iface.blur(unit, weak));
  const bool arc = flight.height > kFlatArc;
  if (arc) {
    // A unit tossed straight up over its own cell is not scaled, as it has no direction to take a
    // factor from.
    if (flight.start_cell != flight.target_cell)
      c->push(iface.hiscale(unit, weak, flight.height,
                            direction_factor(to_point(flight.start_cell), to_point(flight.target_cell))));
    c->push(iface.toss(unit, flight.height, time, flight.ratio));
  }
  // The flight and the toss hang on the same node and last the same time, so the move across and
  // the arc run as one. The chain goes on from the flight.
  tail_t d = c->push(iface.fly(unit, flight.target_cell, time));
  // A unit that ends on the ground still has to sink from its lift, unless a real arc with a ratio
  // of 0.99 or more has carried it. A flat flight settles whatever its ratio is.
  if ((flight.outcome == kStay || flight.outcome == kThud) && (!arc || flight.ratio < double(kFullArc)))
    d = d->push(iface.subside(unit, kSettleSpeed));
  if (flight.outcome == kThud) d->push(iface.play_se(u"ef093", 1.0f));
  // The landing cell is set on its own because it may differ from the cell flown to. Each outcome
  // but kStay removes the actor, the thud included.
  const tail_t landed = flight.outcome == kStay
                            ? d->push(Interface::make_place_callback(iface, unit, flight.landing_cell))
                            : d->push(iface.erase_actor(unit));
  landed->push(iface.callback_copy(token));
  log_after(d, iface, serial, flight.text);
}

void present_scatter(const scatter_t& scatter, Interface::interface_t& iface, action_waits_t& tracks,
                     const timing_record_t& timing, std::uint64_t serial)
{
  for (const scatter_entry_t& entry : scatter.entries) {
    const auto token = std::make_shared<int>(0);
    const std::weak_ptr<const void> weak(token);
    const std::int32_t unit = entry.unit;
    // Each entry has its own wait, token and chain, so one unit's landing does not hold up the
    // others.
    const tail_t anchor = wait_time_for(tracks.cue_waits, entry.anchor_kind == 1 ? timing.t1 : timing.t5);
    const tail_t c = anchor->push(iface.wait_watch(entry.wait_for))
                         ->push(Interface::make_hold_weak_callback(iface, unit, weak))
                         ->push(iface.callback_copy(entry.held));
    // INT_MIN in either coordinate means no target: such a unit is only lifted and set down again,
    // without being moved to the scatter's origin.
    const bool has_target = entry.target_cell.x != INT_MIN && entry.target_cell.y != INT_MIN;
    tail_t d;
    if (!has_target) {
      d = c->push(Interface::make_offset_callback(iface, unit, kLiftHeight))->push(iface.subside(unit, kSettleSpeed));
    } else {
      const float_pair target = to_point(entry.target_cell);
      const double distance = std::hypot(double(target.x) - scatter.origin.x, double(target.y) - scatter.origin.y);
      // The floor keeps a throw to a near cell from being too short to see, and the power makes
      // far throws grow less than their distance. A distance of 32 gives a reach of 16: about 1.6
      // to 5.0 s and a height of 33 to 37, or for arc kind 1 0.25 s more and a height of 39 to 42.
      const double dd = std::max(distance, kMinScatterDistance);
      const double reach = std::pow(dd, 0.8);
      double time = random_between(0.1, 0.3) * reach + random_between(0.0, 0.2);
      if (entry.arc_kind == 1) time += kHighArcTime;
      float height = 2.0f * float(reach);
      height += entry.arc_kind == 1 ? scatter_random().between(0.0f, 3.0f) + kHighArcHeight
                                    : scatter_random().between(1.0f, 5.0f);
      const tail_t x = c->push(iface.place_at_point(unit, scatter.origin, kScatterStartHeight));
      x->push(iface.hiscale(unit, weak, height, direction_factor(scatter.origin, target)));
      x->push(iface.toss(unit, height, time, kScatterSpan));
      d = x->push(iface.fly(unit, entry.target_cell, time));
    }
    // Kinds 1 and 2 thud, and kinds 0 and 2 leave the actor standing. So 1 thuds and goes, 2 thuds
    // and stays, 0 stays with the other sound, and other values go with that sound.
    const bool thud = entry.landing_kind == 1 || entry.landing_kind == 2;
    d->push(thud ? iface.play_se(u"ef093", 1.0f) : iface.play_se(u"sc033", 0.75f));
    if (entry.landing_kind != 0 && entry.landing_kind != 2) d->push(iface.erase_actor(unit));
    log_after(d, iface, serial, entry.text);
    d->push(iface.callback_copy(token));
  }
}

void present_extra(const extra_presentation_t& extra, Interface::interface_t& iface, action_waits_t& tracks,
                   h_rect_t<int> user_area, bool late)
{
  // Each picture counts its wait from this one anchor, not from the picture before. Three units
  // with `late` pop at 0.35, 0.85 and 1.35 s.
  const tail_t anchor = wait_time_for(tracks.cue_waits, late ? kLateExtraStart : kExtraStart);
  for (std::size_t i = 0; i < extra.units.size(); ++i)
    anchor->push(iface.make_wait_time(kExtraInterval * double(i)))
        ->push(Interface::hud_command::pop_image(iface, extra.units[i], user_area, kExtraPicture));
}

}  // namespace tobiro::battle::act
