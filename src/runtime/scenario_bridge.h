#pragma once
// The battle hands work to the scenario scripts through its core's bridge:
// requests to call a script at a label wait in a queue and run while the
// battle is live and on top; while any waits, a busy token keeps the core
// busy, and once the queue is empty a draw on top drops the token and keeps
// the input quiet for a moment.
#include "runtime/core.h"

#include <deque>
#include <functional>
#include <memory>
#include <string>

namespace tobiro::core {

class scenario_bridge_t : public has_adv_t {
 public:
  struct request_t {
    std::u16string file;  // a script name; empty: the default script
    std::string label;
    std::function<void()> before;
    std::function<void()> after;
  };

  explicit scenario_bridge_t(core_t* owner);
  ~scenario_bridge_t() override;
  scenario_bridge_t(const scenario_bridge_t&) = delete;
  scenario_bridge_t& operator=(const scenario_bridge_t&) = delete;

  void add_request(request_t request) { requests.push_back(std::make_unique<request_t>(std::move(request))); }

  bool prelude(CProcess& process, busy_list_t& busy, bool only_on_top) override;
  bool step(CProcess& process, const inputter::state_t& state, busy_list_t& busy) override;
  void draw(CProcess& process, busy_list_t& busy) override;

  // Runs the waiting requests oldest first; true when a script took over,
  // which leaves the rest waiting.
  bool run_requests();

  std::u16string default_script;  // set by the command-line test entry
  std::deque<std::unique_ptr<request_t>> requests;
  std::function<void()> pending_call;  // the last run request's `after`
  bool script_called = false;
  std::shared_ptr<int> busy_token;
  core_t* core;

 private:
  void hold_busy(busy_list_t& busy);
  bool prepare(CProcess& process, busy_list_t& busy, bool only_on_top);
};

}  // namespace tobiro::core
