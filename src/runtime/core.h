#pragma once
// The runtime of one game mode: its node containers, the frame's input,
// advancing, drawing and the window-message hook. Cores are made only
// through pre_shared::make so that the constructor already holds its weak
// self.
#include "backends/input/input_info.h"
#include "runtime/advance_booster.h"
#include "runtime/advancer.h"
#include "runtime/busy_list.h"
#include "runtime/debug_overlay.h"
#include "runtime/draw.h"
#include "runtime/inputter.h"
#include "runtime/noncopyable.h"
#include "runtime/pre_shared.h"
#include "runtime/state_maker.h"
#include "runtime/suicider.h"
#include "platform/win_types.h"

#include <cstdint>
#include <functional>
#include <memory>
#include <vector>

class CProcess;

namespace tobiro::core {

class core_t;

class has_3d_t;

// The scenario bridge of a core: requests to the scenario scripts.
class has_adv_t {
 public:
  virtual ~has_adv_t() = default;
  // Before the steps of a live record; true when a script took over. With
  // `only_on_top`, requests run only while the process is the top one.
  virtual bool prelude(CProcess& process, busy_list_t& busy, bool only_on_top) = 0;
  // After every step; true stops the advance.
  virtual bool step(CProcess& process, const inputter::state_t& state, busy_list_t& busy) = 0;
  virtual void draw(CProcess& process, busy_list_t& busy) = 0;
};

class core_t : public noncopyable, public pre_shared::enable_pre_shared_from_this<core_t>, public boost_client_t {
 public:
  core_t(const std::shared_ptr<core_t>& self, has_3d_t* three_d_part, has_adv_t* adv_part);
  ~core_t() override;

  virtual void activate();
  virtual void deactivate() { running = false; }
  void on_boost_changed(bool) override {}
  double boost_factor() override { return 5.0; }

  // One frame of logic.
  void advance(CProcess& process, bool hold, double dt);
  // Draws the frame; true while a busy token is alive.
  bool draw(CProcess& process);
  bool on_message(void* window, uint32_t message, uintptr_t wparam);

  // The watcher lives while the caller keeps the token.
  std::shared_ptr<int> watch_settings(std::function<void()> watcher);
  // Input stays quiet for a moment (while the window is active).
  void swallow_input();
  // Starts the booster or extends the running one.
  void start_booster(double seconds);
  // While the object lives, the skip input does not speed the core up.
  void keep_weak(std::weak_ptr<void> blocker);
  // The system menu's pause listener: pausing makes one record count the
  // window as inactive; resuming keeps the input quiet for 0.25 s.
  void on_pause(bool paused);

  // Where node code reaches the core's lists.
  struct parts_t {
    busy_list_t* busy;
    suicider::owner_list_t* owned;
    draw::container_t* draw_nodes;
    advancer::container_t* advancers;
    inputter::container_t* inputters;
    input_info::input_inf_t* input;
  };

  struct timer_t {
    double remaining;
    std::shared_ptr<void> held;
  };

  has_3d_t* three_d = nullptr;  // the 3D layer, not owned; null for a 2D core
  has_adv_t* adv = nullptr;
  CProcess* process = nullptr;
  std::shared_ptr<state_maker_t> state_maker;
  busy_list_t busy;
  suicider::owner_list_t owned;
  draw::container_t draw_nodes;
  advancer::container_t advancers;
  inputter::container_t inputters;
  input_info::input_inf_t input;
  std::shared_ptr<debugdraw::debug_t> debug;
  std::weak_ptr<advance_booster_t> booster;
  double created_at = 0.0;
  bool vsync_off = false;
  bool boosted = false;
  bool advanced = false;
  bool running = true;
  bool step_request = false;
  bool see_through = false;
  parts_t parts{};
  std::vector<std::shared_ptr<void>> graveyard;
  std::vector<timer_t> timers;
  std::vector<std::shared_ptr<void>> kept;

 private:
  struct watcher_t {
    std::weak_ptr<int> token;
    std::function<void()> call;
  };

  bool step(inputter::state_t& state);
  bool prelude(inputter::state_t& state, bool only_on_top);
  void poll_again();
  void extra_steps(inputter::state_t& state);
  void count_down_timers(double dt);
  void release_all();

  std::vector<watcher_t> watchers_;
};

// Black bars over the parts of the back buffer outside the viewport.
class letterbox_t : public draw::node_t, public suicider::node_t {
 public:
  letterbox_t(const RECT& first, const RECT& second) : draw::node_t(0x7FFFFFFE, 1.0f), bars{first, second} {}
  void draw(const draw::draw_state_t&) override;

  RECT bars[2];
};

// Puts the world transform back to the identity before the 2D nodes.
class restore_t : public draw::node_t, public suicider::node_t {
 public:
  restore_t() : draw::node_t(1, 1.0f) {}
  void draw(const draw::draw_state_t&) override;
};

// Re-reads the held keys and buttons (or clears them while the game is
// paused), so that a key held before a mode change is not a new press.
void sync_input_state();

// The bars of a viewport inside a back buffer: none (false) when the
// viewport reaches past the buffer on every side.
bool letterbox_bars(const RECT& viewport, int32_t width, int32_t height, RECT bars[2]);

namespace stepping {

// The battle's core: busy from construction until its first restart.
class core_t : public tobiro::core::core_t {
 public:
  core_t(const std::shared_ptr<core_t>& self, has_3d_t* three_d_part, has_adv_t* adv_part);
  ~core_t() override;

  virtual void restart();
  // A run of the stepping process ended.
  virtual void on_run_end() {}

 private:
  std::shared_ptr<int> busy_token_;
};

}  // namespace stepping

}  // namespace tobiro::core
