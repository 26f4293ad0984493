/*
 * Turns movement orders into commands chained on a unit: an instant placing, a timed one-cell walk
 * and a standing pause. The walk's time depends on a process-wide parity left by earlier steps, so
 * step times must be asked for in playing order and once per step. The standing order also hangs a
 * second chain on the driver and ties it to the unit's chain through two shared counters.
 */
#include "battle/act/movement_orders.h"

#include <algorithm>
#include <cmath>
#include <limits>
#include <memory>
#include <numbers>

#include "battle/stage/command_nodes.h"
#include "battle/stage/stage_interface.h"
#include "runtime/driver.h"

namespace tobiro::battle::act {

namespace {

constexpr double kStandardStep = 0.25;
constexpr double kPace1 = 0.49;
constexpr double kPace2 = 0.3233333333333333;
// A step that does not fix the parity ends a hair early, so that the next
// step of the run never waits a frame for it.
constexpr double kUnfixedFactor = 0.9999;
// The rate at which a placed actor comes down: at once.
constexpr double kSettleAtOnce = std::numeric_limits<float>::max();
constexpr std::int32_t kRunMotion = 0x6f;
// One step below 0.275 s.
constexpr double kStillPause = 0.27499999999999997;
constexpr double kShortestMarch = 0.375;

std::uint32_t heading(std::int32_t direction) { return static_cast<std::uint32_t>(direction); }

}  // namespace

std::int32_t& step_parity()
{
  static std::int32_t parity = 0;
  return parity;
}

tail_t imm_move_t::body(Interface::interface_t& iface, tail_t prev)
{
  prev->push(iface.turn(unit, heading(direction), false, false))
      ->push(iface.place(unit, {cell_x, cell_y}))
      ->push(iface.subside(unit, kSettleAtOnce));
  return prev;
}

// Odd directions are diagonal. A step that does not fix the parity is stretched or shortened when
// its kind differs from the recorded one: a straight step after a diagonal fix takes 0.25 * 1.414,
// about 0.354 s, and a diagonal one after a straight fix about 0.177 s, before the factors below.
double step_time(const move_t& move)
{
  const bool diagonal = (move.direction & 1) != 0;
  double seconds;
  // NaN marks a step without a time of its own. A given time skips both the parity and the pace.
  if (!std::isnan(move.step_time_seconds)) {
    seconds = diagonal ? move.step_time_seconds / std::numbers::sqrt2 : move.step_time_seconds;
  } else {
    const std::int32_t parity = step_parity();
    if (!move.fixes_parity && parity != 0 && (parity > 0) != diagonal)
      seconds = diagonal ? kStandardStep / std::numbers::sqrt2 : kStandardStep * std::numbers::sqrt2;
    else
      seconds = kStandardStep;
    if (move.pace == 1) seconds *= kPace1;
    if (move.pace == 2) seconds *= kPace2;
  }
  if (move.fixes_parity)
    step_parity() = diagonal ? 1 : -1;
  else
    seconds *= kUnfixedFactor;
  return seconds;
}

void play(move_t& move, context_t& context)
{
  Interface::interface_t& iface = *context.iface;
  tail_t node = context.begin_unit(move.unit);
  if (!node) return;
  // Called only once the unit has a node, because the call may change the parity for later steps.
  const double seconds = step_time(move);
  std::shared_ptr<int> counter;
  if (move.with_counter) {
    counter = std::make_shared<int>(0);
    node = node->push(iface.block_skip(std::weak_ptr<const void>(counter)));
  }
  if (move.regard != 0) node = node->push(iface.regard(move.regard));
  // The walk takes its time per cell of distance; a diagonal step is the
  // root of 2 cells long.
  const double per_cell = (move.direction & 1) != 0 ? seconds / std::numbers::sqrt2 : seconds;
  node = node->push(iface.turn(move.unit, heading(move.direction), false, false))
             ->push(iface.run(move.unit, {move.cell_x, move.cell_y}, per_cell));
  // Moving the counter into the callback leaves this function no reference; the skip node holds
  // only a weak one.
  if (counter) node->push(iface.callback(std::move(counter)));
}

void still_t::run(context_t& context)
{
  Interface::interface_t& iface = *context.iface;
  auto started = std::make_shared<int>(0);
  auto marched = std::make_shared<int>(0);
  const double run2 = iface.motion_length(unit, "RUN2");
  tail_t node = context.begin_unit(unit);
  if (!node) return;
  if (direction != -1) node = node->push(iface.turn(unit, heading(direction), false, false));
  // The weak pointers must be taken before the counters are moved into their callbacks.
  const std::weak_ptr<const void> watched_start = started;
  const std::weak_ptr<const void> watched_march = marched;
  node = node->push(iface.callback(std::move(started)));
  node = in_place ? node->push(iface.motion(unit, kRunMotion, watched_march, nullptr, false))
                  : node->push(iface.wait_watch(watched_march));
  node->push(iface.make_wait_time(kStillPause));
  // Half of RUN2, but at least 0.375 s and never more than RUN2 itself: a length of 1.0 gives 0.5,
  // 0.6 gives 0.375 and 0.3 gives 0.3.
  const double march = std::min(run2, std::max(run2 / 2.0, kShortestMarch));
  // This chain waits on the start counter, lets the march time pass and then hands over the march
  // counter, which the unit's motion or wait is watching.
  iface.driver()
      ->push(iface.wait_watch(watched_start))
      ->push(iface.make_wait_time(march))
      ->push(iface.callback(std::move(marched)));
}

}  // namespace tobiro::battle::act
