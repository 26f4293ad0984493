/*
 * Moves queued script calls along one path: prelude and step both go through prepare, which takes
 * the busy token, runs the parked follow-up and then decides whether the queue may run. A
 * request's before hook runs just ahead of its script, while its after hook is parked in
 * pending_call for a later prepare or the destructor.
 */
#include "runtime/scenario_bridge.h"

#include "foundation/resource_paths.h"
#include "runtime/scenario_services.h"
#include "shell/process.h"

#include <lua.hpp>

namespace tobiro::core {
namespace {

constexpr int kScriptPathKind = 6;

void end_reading_modes()
{
  scenario_engine_t& engine = *scenario_engine();
  engine.clear_auto_mode();
  if (engine.skip_mode_on()) engine.toggle_skip_mode();
}

}  // namespace

scenario_bridge_t::scenario_bridge_t(core_t* owner) : core(owner) {}

scenario_bridge_t::~scenario_bridge_t()
{
  if (pending_call) std::exchange(pending_call, nullptr)();
  busy_token.reset();
  // The full collection comes last, once the follow-up has run, so that script boxes nothing
  // refers to any more let go of their objects now.
  if (lua_State* L = scenario_engine()->lua_state()) lua_gc(L, LUA_GCCOLLECT, 0);
}

void scenario_bridge_t::hold_busy(busy_list_t& busy)
{
  if (requests.empty() || busy_token) return;
  busy_token = std::make_shared<int>(1);
  busy.add(busy_token);
}

// The shared start of the prelude and the step; true when requests should
// run now.
bool scenario_bridge_t::prepare(CProcess& process, busy_list_t& busy, bool only_on_top)
{
  hold_busy(busy);
  // The member is emptied before the call, so a hook that leads back here cannot run twice; the
  // queue is tested afterwards, so requests the hook adds count at once.
  if (pending_call) std::exchange(pending_call, nullptr)();
  return !requests.empty() && (!only_on_top || CProcess::Top() == &process);
}

bool scenario_bridge_t::prelude(CProcess& process, busy_list_t& busy, bool only_on_top)
{
  return prepare(process, busy, only_on_top) && run_requests();
}

bool scenario_bridge_t::step(CProcess& process, const inputter::state_t& state, busy_list_t& busy)
{
  if (!state.live) return false;
  return prepare(process, busy, true) && run_requests();
}

bool scenario_bridge_t::run_requests()
{
  while (!requests.empty()) {
    // Taken off the queue before its hooks run, so a hook may add requests without disturbing this
    // one.
    const std::unique_ptr<request_t> request = std::move(requests.front());
    requests.pop_front();
    pending_call = request->after;
    if (request->before) request->before();
    end_reading_modes();
    const std::u16string path =
        request->file.empty()
            ? default_script
            : std::u16string(make_resource_path(resource_path_kinds, kScriptPathKind, request->file.c_str()));
    if (scenario_engine()->call_script_entry(path, request->label)) {
      script_called = true;
      return true;
    }
  }
  return false;
}

void scenario_bridge_t::draw(CProcess& process, busy_list_t& busy)
{
  hold_busy(busy);
  if (requests.empty() && busy_token && CProcess::Top() == &process) {
    busy_token.reset();
    if (core) core->swallow_input();
  }
}

}  // namespace tobiro::core
