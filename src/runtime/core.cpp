/*
 * Runs one game mode frame by frame. Advancing builds an input record, offers it to the scenario
 * bridge, then runs one or more steps, each passing the record through the inputters, the
 * advancers and the cursor. Drawing clears the buffer, draws the nodes alone or around the 3D
 * part, and reports whether a busy token is alive. Objects in the graveyard outlast the advance
 * and go at the end of the draw, or at the next advance if no draw came between. Cores alive
 * together share one state maker, so a pause or quiet time set through one reaches the others.
 */
#include "runtime/core.h"

#include "backends/d3d_app.h"
#include "backends/graphics_defaults.h"
#include "backends/render_state.h"
#include "backends/sound_effects.h"
#include "platform/clock.h"
#include "platform/window_messages.h"
#include "runtime/core_stack.h"
#include "runtime/system_menu_listeners.h"
#include "runtime/three_d.h"
#include "shell/frame_control.h"
#include "shell/main_thread_requests.h"
#include "shell/main_window.h"
#include "shell/process.h"
#include "shell/settings.h"
#include "shell/shell_services.h"

#include <cfloat>
#include <cmath>
#include <limits>

namespace tobiro::core {
namespace {

constexpr double kSmallestStep = DBL_MIN;
constexpr uint32_t kPresentIntervalImmediate = 0x80000000u;

std::weak_ptr<state_maker_t>& shared_state_maker()
{
  static std::weak_ptr<state_maker_t> maker;
  return maker;
}

// Only a weak pointer is kept between calls, so the maker dies with its last holder and the next
// core starts with a fresh one.
std::shared_ptr<state_maker_t> fetch_state_maker()
{
  std::shared_ptr<state_maker_t> maker = shared_state_maker().lock();
  if (!maker) {
    maker = std::make_shared<state_maker_t>();
    shared_state_maker() = maker;
  }
  return maker;
}

void pause_with_system_menu(bool opening, bool, void* user, int32_t) { static_cast<core_t*>(user)->on_pause(opening); }

// Clears the current-record pointer however the advance ends.
struct current_record_t {
  state_maker_t& maker;
  current_record_t(state_maker_t& m, inputter::state_t& s) : maker(m) { maker.current = &s; }
  ~current_record_t() { maker.current = nullptr; }
};

}  // namespace

void sync_input_state() { shell_input()->sync_state(frame_control.paused != 0); }

bool letterbox_bars(const RECT& viewport, int32_t width, int32_t height, RECT bars[2])
{
  // A 1280x720 viewport at the origin of a 1280x720 buffer does not pass this test: the result is
  // true with two empty bars, which the letterbox skips when drawing.
  if (viewport.left <= 0 && viewport.top <= 0 && viewport.right > width && viewport.bottom > height) return false;
  bars[0] = bars[1] = RECT{0, 0, 0, 0};
  // One pair is made, side bars first. In a 1280x720 buffer, a viewport from x 160 to 1120 gives
  // bars 0 to 160 and 1120 to 1280 over the full height.
  if (viewport.left >= 1) {
    bars[0] = RECT{0, 0, viewport.left, height};
    bars[1] = RECT{viewport.right, 0, width, height};
  } else if (viewport.top > 0) {
    bars[0] = RECT{0, 0, width, viewport.top};
    bars[1] = RECT{0, viewport.bottom, width, height};
  }
  return true;
}

void letterbox_t::draw(const draw::draw_state_t&)
{
  IDirect3DDevice9Ex* dev = d3d_device();
  if (!dev) return;
  RECT rects[2];
  uint32_t count = 0;
  for (const RECT& r : bars)
    if (r.left < r.right && r.top < r.bottom) rects[count++] = r;
  // Direct3D does not accept a rectangle array with a count of 0, so there is no call when both
  // bars are empty.
  if (count) dev->Clear(count, rects, D3DCLEAR_TARGET | D3DCLEAR_ZBUFFER, 0xFF000000, 0.0f, 0);
}

void restore_t::draw(const draw::draw_state_t&) { D3D_SetTransform(D3DTS_WORLD, graphic::identity_matrix().get()); }

core_t::core_t(const std::shared_ptr<core_t>& self, has_3d_t* three_d_part, has_adv_t* adv_part)
    : three_d(three_d_part), adv(adv_part), state_maker(fetch_state_maker())
{
  // Has to come before the weak_from_this test below; a core made without a self stays off the
  // core stack.
  set_weak_this(self);
  created_at = GetPreciseTime();
  vsync_off = (settings::Vsync ? 0u : kPresentIntervalImmediate) == kPresentIntervalImmediate;
  // These pointers lead into this very object, which is one reason why a core must not be copied.
  parts = parts_t{&busy, &owned, &draw_nodes, &advancers, &inputters, &input};

  RECT bars[2];
  if (letterbox_bars(main_window::game_area.rect, main_window::screen_width, main_window::screen_height, bars)) {
    auto letterbox = std::make_shared<letterbox_t>(bars[0], bars[1]);
    draw_nodes.add(letterbox);
    suicider::own(owned, letterbox);
  }
  auto restore = std::make_shared<restore_t>();
  draw_nodes.add(restore);
  suicider::own(owned, restore);
  debug = std::make_shared<debugdraw::debug_t>(draw_nodes);
  inputters.add(debug->impl);
  AddSystemMenuListener(pause_with_system_menu, this);

  if (!weak_from_this().expired()) {
    // The aliasing pointer leads to the input record but shares the core's reference count, so the
    // weak pointer kept by the stack expires together with the core.
    if (!core_stack().raise(this)) core_stack().push(this, std::shared_ptr<input_info::input_inf_t>(self, &input));
    core_stack().refresh_cursor();
  }
}

core_t::~core_t()
{
  // The listener was registered with a raw pointer to this core, so it has to be removed before
  // the core is gone.
  RemoveSystemMenuListener(pause_with_system_menu, this);
  graveyard.clear();
  timers.clear();
  kept.clear();
  suicider::release(owned);
  // Destructors run by one round can put new objects into lists that were already cleared. Further
  // rounds pick those up, and the fixed count ends the loop in any case.
  for (int i = 0; i < 10; ++i) release_all();
}

void core_t::release_all()
{
  busy.clear();
  advancers.clear();
  inputters.clear();
  draw_nodes.clear();
  graveyard.clear();
  timers.clear();
  kept.clear();
  suicider::release(owned);
}

void core_t::activate()
{
  if (three_d) three_d->activate(*this);
  sync_input_state();
}

void core_t::on_pause(bool paused)
{
  if (paused) {
    state_maker->inactive_once = true;
  } else {
    state_maker->input_quiet = 0.25;
  }
}

// The list refers to the token weakly, so dropping the returned pointer ends the watch. An empty
// function still gets a token but is not stored.
std::shared_ptr<int> core_t::watch_settings(std::function<void()> watcher)
{
  auto token = std::make_shared<int>(0);
  while (!watchers_.empty() && watchers_.back().token.expired()) watchers_.pop_back();
  if (watcher) watchers_.push_back({token, std::move(watcher)});
  return token;
}

void core_t::swallow_input()
{
  if (!state_maker->window_active) return;
  state_maker->inactive_once = true;
  state_maker->input_quiet = 0.25;
  // Set only while an advance is running; this changes the record already in use, while the two
  // values above are for records made later.
  if (state_maker->current) state_maker->current->accept = false;
}

void core_t::start_booster(double seconds)
{
  std::shared_ptr<advance_booster_t> running_booster = booster.lock();
  // A booster that is still alive but has no owner does not count as running and is replaced. For
  // a running one the time only grows: with 2.0 s left, a request for 0.5 changes nothing and one
  // for 3.0 gives 3.0.
  if (running_booster && running_booster->owner()) {
    if (seconds > 0.0) running_booster->remaining = std::max(running_booster->remaining, seconds);
    return;
  }
  auto b = std::make_shared<advance_booster_t>(graveyard, seconds);
  booster = b;
  advancers.add(b);
  suicider::own(owned, b);
}

void core_t::keep_weak(std::weak_ptr<void> blocker) { state_maker->keep_weak(std::move(blocker)); }

// A timer that runs out is marked with NaN and erased on the next call, so its held object
// survives the advance in which the time ended. With 0.01 left and a dt of 0.016 it is marked now
// and released one advance later.
void core_t::count_down_timers(double dt)
{
  for (std::size_t i = 0; i < timers.size();) {
    if (std::isnan(timers[i].remaining)) {
      timers.erase(timers.begin() + std::ptrdiff_t(i));
      continue;
    }
    timers[i].remaining -= dt;
    if (timers[i].remaining <= 0.0) timers[i].remaining = std::numeric_limits<double>::quiet_NaN();
    ++i;
  }
}

// A takeover does not stop the advance by itself: it leaves a dead record, and the caller decides
// whether to go on.
bool core_t::prelude(inputter::state_t& state, bool only_on_top)
{
  if (!adv || !state.live) return false;
  if (!adv->prelude(*process, busy, only_on_top)) return false;
  state.live = false;
  state.hold = false;
  return true;
}

void core_t::poll_again()
{
  input_service& input = *shell_input();
  input.add_time(kSmallestStep);
  input.poll_pad_shortcut();
}

bool core_t::step(inputter::state_t& state)
{
  // Cleared before the passes, so that a request made by a node during them is still there for the
  // caller to see.
  step_request = false;
  input.update();
  inputters.input_pass(state);
  advancers.advance_pass(state);
  core_stack().update_cursor(state);
  if (adv) return adv->step(*process, state, busy);
  return false;
}

// Repeats for as long as a pass asks for another one, and ends early when a script takes over. The
// bridge's step is not called here, only its prelude.
void core_t::extra_steps(inputter::state_t& state)
{
  while (step_request) {
    poll_again();
    step_request = false;
    input.update();
    inputters.input_pass(state);
    advancers.advance_pass(state);
    core_stack().update_cursor(state);
    if (prelude(state, true)) return;
  }
}

void core_t::advance(CProcess& p, bool hold, double dt)
{
  process = &p;
  // True when no draw has come since the last advance; the graveyard, which the draw would have
  // emptied, is then emptied here.
  if (advanced) {
    graveyard.clear();
  } else {
    advanced = true;
  }
  count_down_timers(dt);

  // The guard below holds a mere reference to the maker, so this copy keeps it alive until the
  // guard is gone.
  std::shared_ptr<state_maker_t> maker = state_maker;
  double scaled = dt;
  inputter::state_t state = maker->make(p, hold, *this, scaled, inputters, input);
  // Lets swallow_input reach this record during the steps; the guard resets the pointer on every
  // return below.
  current_record_t current(*maker, state);
  boosted = state.boosted;

  // The result is not needed: a takeover clears state.live, which rules out the boosted branch,
  // and the ordinary step still runs.
  prelude(state, false);
  if (!maker->input_lock.expired()) {
    state.accept = state.live = state.hold = state.enabled = false;
  }

  // Boosted time is cut into steps of at most 1/59 s that add up to the same total: a dt of 0.05
  // gives 2.95, so 3 steps. A dt of 1/60 gives 1, which is raised to 2 unless vsync is off. The
  // minimum also keeps a dt of 0 from causing a division by zero.
  if (!booster.expired() && state.live && state.input_dt > 0.0) {
    const int32_t minimum = vsync_off ? 1 : 2;
    int32_t n = int32_t(std::ceil(state.dt / (1.0 / 59.0)));
    if (n < minimum) n = minimum;
    state.dt /= n;
    state.input_dt /= n;
    if (step(state)) return;
    // With n = 1 the loop does not run, so this forces an extra step. With a larger n every step
    // clears it first, and only a request from the last step remains.
    step_request = true;
    for (int32_t i = 1; i < n; ++i) {
      poll_again();
      if (step(state)) return;
    }
    state.dt = state.input_dt = kSmallestStep;
    if (step_request) {
      extra_steps(state);
    } else {
      // Without a request only the inputters run once more; advancers and cursor are left alone.
      poll_again();
      input.update();
      inputters.input_pass(state);
      prelude(state, true);
    }
    return;
  }

  const std::weak_ptr<advance_booster_t> before = booster;
  if (step(state)) return;
  // Comparing in both directions tells whether the two weak pointers have different owners. A
  // booster started during the step thus asks for an extra step, while one that was merely
  // extended does not.
  if (!booster.expired() && (before.owner_before(booster) || booster.owner_before(before))) step_request = true;
  if (!step_request) return;
  state.dt = state.input_dt = kSmallestStep;
  extra_steps(state);
}

bool core_t::draw(CProcess& p)
{
  IDirect3DDevice9Ex* dev = d3d_device();
  const bool on_top = CProcess::Top() == &p;
  if (see_through) {
    if (on_top) {
      const std::vector<CProcess*>& stack = CProcess::Stack();
      // Finds the visible process nearest to the top other than this one. This one counts as
      // hidden while the other draws, so a similar search made from there passes over it.
      for (auto it = stack.rbegin(); it != stack.rend(); ++it) {
        if (*it == &p || !(*it)->visible) continue;
        const uint8_t was_visible = p.visible;
        p.visible = 0;
        (*it)->Draw();
        p.visible = was_visible;
        break;
      }
    }
    // The colour is kept, since it may hold the picture just drawn by the process below.
    if (dev) dev->Clear(0, nullptr, D3DCLEAR_ZBUFFER | D3DCLEAR_STENCIL, 0, 1.0f, 0);
  } else if (dev) {
    dev->Clear(0, nullptr, D3DCLEAR_TARGET | D3DCLEAR_ZBUFFER | D3DCLEAR_STENCIL, 0xFF000000, 1.0f, 0);
  }

  if (three_d) {
    three_d->draw(
        [this] {
          // This runs inside the 3D part's own draw, so the filters changed for the prepare pass
          // are put back before control returns there.
          state_entry min{state_entry::kind::sampler, 0, D3DSAMP_MINFILTER};
          state_entry mag{state_entry::kind::sampler, 0, D3DSAMP_MAGFILTER};
          min.read();
          mag.read();
          min.write(graphic::sprite_filter());
          mag.write(graphic::sprite_filter());
          draw_nodes.prepare_pass(draw::top_level_state());
          mag.restore();
          min.restore();
        },
        [this](has_3d_t::LAYER layer) {
          graphic::state_guard_2d_t guard_2d;
          const draw::draw_state_t top = draw::top_level_state();
          draw::level_guard_t guard(top);
          // The two bands meet between -1 and 0, so a node belongs either behind the 3D picture or
          // in front of it.
          if (layer == has_3d_t::behind) {
            draw_nodes.banded_draw_pass(top, INT32_MIN, -1);
          } else {
            draw_nodes.banded_draw_pass(top, 0, INT32_MAX);
          }
        });
  } else {
    graphic::state_guard_2d_t guard_2d;
    draw_nodes.prepare_pass(draw::top_level_state());
    const draw::draw_state_t top = draw::top_level_state();
    draw::level_guard_t guard(top);
    draw_nodes.draw_pass(top);
  }
  if (adv) adv->draw(p, busy);
  // Emptied only now, so that objects retired during the advance lasted until the frame was drawn.
  graveyard.clear();
  advanced = false;
  return busy.tidy();
}

bool core_t::on_message(void*, uint32_t message, uintptr_t wparam)
{
  if (message == WM_ACTIVATE) {
    state_maker->window_active = wparam != 0;
    if (wparam != 0) {
      state_maker->input_quiet = 0.25;
    } else {
      state_maker->inactive_once = true;
    }
  } else if (message == WM_SETTINGS_CHANGED) {
    for (std::size_t i = 0; i < watchers_.size();) {
      if (watchers_[i].token.expired()) {
        watchers_.erase(watchers_.begin() + std::ptrdiff_t(i));
        continue;
      }
      // A watcher may call watch_settings, which can move the vector's storage. The copy keeps the
      // running function alive, and an index stays usable where an iterator would not.
      const std::function<void()> call = watchers_[i].call;
      call();
      ++i;
    }
    sound::clear_cache();
  }
  return true;
}

namespace stepping {

core_t::core_t(const std::shared_ptr<core_t>& self, has_3d_t* three_d_part, has_adv_t* adv_part)
    : tobiro::core::core_t(self, three_d_part, adv_part), busy_token_(std::make_shared<int>(1))
{
  busy.add(busy_token_);
}

core_t::~core_t() { busy_token_.reset(); }

void core_t::restart()
{
  busy_token_.reset();
  // Comes before the refresh, which takes the pointer position from the core on top.
  core_stack().raise(this);
  core_stack().refresh_cursor();
  sync_input_state();
  state_maker->first_frame = true;
}

}  // namespace stepping

}  // namespace tobiro::core
