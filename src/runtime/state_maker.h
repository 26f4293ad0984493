#pragma once
// The maker of each step's input record, shared by every live core, and the
// booster node that makes a core cut its frames into sub-steps.
#include "runtime/core.h"

#include <deque>

namespace tobiro::core {

// True while the main window is the active window; tests replace it.
extern bool (*main_window_active)();

class core_t::state_maker_t {
 public:
  state_maker_t();

  // The record of one advance of core `core`; `dt` comes back scaled.
  inputter::state_t make(CProcess& process, bool hold, core_t& core, double& dt, inputter::container_t& inputters,
                         input_info::input_inf_t& input);

  // True while a live blocker stands at the front of the list.
  bool blocked();
  void keep_weak(std::weak_ptr<void> blocker);

  double time_scale = 1.0;
  bool first_frame = true;
  bool inactive_once = false;
  bool window_active;
  bool boosted_last = false;
  double input_quiet = 0.0;
  int32_t last_poll = 0;
  std::weak_ptr<void> input_lock;
  std::deque<std::weak_ptr<void>> blockers;
  inputter::state_t* current = nullptr;
};

class core_t::advance_booster_t : public advancer::node_t,
                                  public suicider::node_t,
                                  public std::enable_shared_from_this<core_t::advance_booster_t> {
 public:
  advance_booster_t(core_t& core_, double seconds) : core(&core_), remaining(seconds) {}
  void advance(const inputter::state_t& state) override;

  core_t* core;
  double remaining;
};

}  // namespace tobiro::core
