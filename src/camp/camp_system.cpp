/*
 * Brings the camp up and down and keeps the process behind it running. The constructor takes over
 * the gateway and the facilitator, has the facilitator make the viewers, and then picks the script
 * or battle process, which process_advancer_t updates as the camp advances. Menus register in
 * switch_listeners to hear of a player switch.
 */
#include "camp/camp_system.h"

#include <algorithm>

#include "backends/input/di_application.h"
#include "camp/camp_links.h"
#include "camp/facilitator.h"
#include "camp/io.h"
#include "camp/on_switch_player.h"
#include "runtime/process_body.h"
#include "runtime/widget/menu.h"
#include "shell/process.h"

namespace tobiro::camp {

std::weak_ptr<system_t>& current_system()
{
  static std::weak_ptr<system_t> system;
  return system;
}

void resync_camp_input() { DIApplication::SyncState(false); }

system_t::system_t(const std::shared_ptr<system_t>& self, start_t start)
    : core::core_t(self, nullptr, nullptr),
      pre_system_t(self),
      io(std::move(start.io)),
      facilitator(std::move(start.facilitator))
{
  status_viewer = facilitator->make_status_viewer(*this);
  money_viewer = facilitator->make_money_viewer(*this);
  balloon_viewer = facilitator->make_balloon_viewer(*this);
  see_through = true;
  widget::menu::default_item_effect_colour = 0xFF000000u;

  CProcess* behind = nullptr;
  bool script = false;
  // If a script is wanted but no such process exists, the battle is tried next, unless hide_battle
  // is set. With neither found, nothing is updated behind the camp.
  if (facilitator->run_script && (behind = CProcess::Find("Script"))) {
    script = true;
  } else if (!facilitator->hide_battle) {
    behind = CProcess::Find("Battle");
  }
  if (behind) {
    auto advancer = std::make_shared<process_advancer_t>(behind, script);
    advancers.add(advancer);
    suicider::own(owned, advancer);
  }
  resync_camp_input();
}

system_t::~system_t()
{
  // Menus that become active while the camp comes down must not rebuild
  // over the gateway released below.
  running = false;
  if (clear_effects_at_end) effect_link()->clear_all_effects();
  switch_listeners.clear();
  // The viewers were made by the facilitator for this system, so they go before it, and the
  // gateway goes last.
  balloon_viewer.reset();
  money_viewer.reset();
  status_viewer.reset();
  facilitator.reset();
  io.reset();
}

void system_t::announce_player_switch()
{
  std::erase_if(switch_listeners, [](const std::weak_ptr<on_switch_player_t>& w) { return w.expired(); });
  // Loops over a copy because a listener that opens a menu appends to switch_listeners, which
  // could move the vector's storage. Each entry is locked in turn, as an earlier listener may have
  // ended a later one.
  const std::vector<std::weak_ptr<on_switch_player_t>> listeners = switch_listeners;
  for (const std::weak_ptr<on_switch_player_t>& w : listeners)
    if (const std::shared_ptr<on_switch_player_t> listener = w.lock()) listener->on_switch_player();
}

void process_advancer_t::advance(const inputter::state_t& state)
{
  const std::vector<CProcess*>& stack = CProcess::Stack();
  // The process may have ended since the last frame, so its pointer is only compared with the
  // stack before it is used.
  if (!process || std::find(stack.rbegin(), stack.rend(), process) == stack.rend()) {
    suicide();
    return;
  }
  CProcess* camp = script ? CProcess::Find("Camp") : nullptr;
  if (!camp) {
    process->Update(state.dt);
    return;
  }
  // The scenario sees itself on top while it runs behind the camp.
  camp->AddRef();
  // The reference just taken keeps the camp's process valid through the update, because its active
  // flag is written back afterwards.
  const std::uint8_t was_active = camp->active;
  CProcess* top = CProcess::Top();
  CProcess::BringToTop(process);
  camp->active = 0;
  process->Update(state.dt);
  camp->active = was_active;
  CProcess::BringToTop(top);
  camp->Release();
}

system_t* running_system()
{
  process::common::process_t::body_t* body = process::camp_process().body;
  // Null while the camp process has no body. The cast relies on that body's core being a system_t.
  return body ? static_cast<system_t*>(body->core_raw) : nullptr;
}

}  // namespace tobiro::camp
