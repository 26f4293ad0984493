#pragma once
// The maker of each step's input record, shared by every live core.
#include "backends/input/input_info.h"
#include "runtime/inputter.h"

#include <deque>
#include <memory>

class CProcess;

namespace tobiro::core {

// What the maker asks of the core whose record it makes.
class boost_client_t {
 public:
  virtual double boost_factor() = 0;
  virtual void on_boost_changed(bool boosted) = 0;

 protected:
  ~boost_client_t() = default;
};

class state_maker_t {
 public:
  state_maker_t();

  // The record of one advance of core `core`; `dt` comes back scaled.
  inputter::state_t make(CProcess& process, bool hold, boost_client_t& core, double& dt,
                         inputter::container_t& inputters, input_info::input_inf_t& input);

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

}  // namespace tobiro::core
