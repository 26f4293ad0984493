/*
 * Builds the input record of one step: it settles the step's time first, then whether the step may
 * take input. The time passes through first-frame zeroing, boost factor and time scale, and the
 * caller's dt changes with it. The poll counter, quiet time and boost flag carry over between
 * calls, so a second call within one poll gives a record that accepts no input.
 */
#include "runtime/state_maker.h"

#include "backends/input/di_application.h"
#include "runtime/skip_input.h"
#include "runtime/window_activity.h"
#include "shell/main_thread_requests.h"
#include "shell/process.h"
#include "shell/settings.h"

namespace tobiro::core {
namespace {

int32_t poll_counter() { return g_input ? g_input->poll_counter : 0; }

}  // namespace

state_maker_t::state_maker_t() : window_active(window_activity()->main_window_active()) {}

bool state_maker_t::blocked()
{
  while (!blockers.empty() && blockers.front().expired()) blockers.pop_front();
  return !blockers.empty();
}

void state_maker_t::keep_weak(std::weak_ptr<void> blocker)
{
  // Both ends are trimmed here; an expired blocker in the middle stays until it reaches an end.
  if (blocker.expired()) return;
  while (!blockers.empty() && blockers.front().expired()) blockers.pop_front();
  while (!blockers.empty() && blockers.back().expired()) blockers.pop_back();
  blockers.push_back(std::move(blocker));
}

inputter::state_t state_maker_t::make(CProcess& process, bool hold, boost_client_t& core, double& dt,
                                      inputter::container_t& inputters, input_info::input_inf_t& input)
{
  const bool on_top = CProcess::Top() == &process;
  bool boost = false;
  // Steps that already have zero time leave first_frame set; the first one with time in it is cut
  // to zero.
  if (first_frame && dt > 0.0) {
    first_frame = false;
    dt = 0.0;
  } else {
    const bool skip = skip_input_state();
    const bool scaled = time_scale != 1.0;
    if ((skip || scaled) && on_top) {
      if (skip) {
        const double f = core.boost_factor();
        if (f > 1.0 && !blocked()) {
          // With dt 0.016, factor 4 and time_scale 0.5, the step becomes 0.064 and then 0.032.
          dt *= f;
          boost = true;
        }
      }
      if (scaled) dt *= time_scale;
    }
  }
  if (boost != boosted_last) {
    boosted_last = boost;
    core.on_boost_changed(boost);
  }
  const bool quiet = input_quiet > 0.0;
  const bool stale = quiet || poll_counter() == last_poll;

  inputter::state_t s;
  s.dt = dt;
  s.window_active = window_activity()->main_window_active() && !inactive_once;
  s.on_top = on_top;
  s.hold = hold;
  s.boosted = boost;
  s.enabled = process.active && !(!s.window_active && settings::PauseInactive != 0) && dialog_box_depth == 0;
  if (s.enabled && !hold) {
    s.live = on_top;
    s.input_dt = dt;
  }
  s.inputters = &inputters;
  s.input = &input;
  s.accept = s.live && s.window_active && !stale && !hold;

  last_poll = poll_counter();
  inactive_once = false;
  // Counts down by the scaled dt and may end below zero, which reads as not quiet.
  if (quiet) input_quiet -= dt;
  return s;
}

}  // namespace tobiro::core
