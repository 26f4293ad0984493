// The driver's upkeep around the player's commands: a valet waiting to
// join, the exclamation over the player once new enemies were seen, the
// player's first view and the condition icons in the command phase, and
// the non-player units whose visibility is evaluated again.
#pragma once

#include <cstdint>
#include <memory>
#include <vector>

#include "battle/controller/controller_parts.h"
#include "runtime/inputter.h"

namespace tobiro::battle {

namespace act {
class order_t;
}

class upkeep_t {
 public:
  upkeep_t(main_t& hub, system_t& system, Interface::interface_t* iface, input_holds_t& holds, input_phase_t& phase)
      : hub(hub), system(system), iface(iface), holds(holds), phase(phase)
  {
  }

  void bring_waiting_valet();
  void pop_notice();
  void command_phase_upkeep(const inputter::state_t& state);
  void present_first_view();
  void show_condition_icons(double seconds);
  // True when it played orders, which ends the frame.
  bool refresh_npc_visibility();
  void refresh_watched_visibility();
  // Every listed non-player unit evaluates its visibility again; expired
  // entries leave the list.
  void update_npc_visibility(std::vector<std::shared_ptr<act::order_t>>& orders);
  // The turn step asks for the lurking units' visibility to be evaluated.
  void request_visibility_refresh() { visibility_refresh_request_ = true; }

  // The player turn the condition icons were last shown for, and how long
  // its command phase has run (-infinity once they were shown).
  std::uint32_t icon_watch() const { return icon_watch_; }
  double icon_timer() const { return icon_timer_; }

 private:
  main_t& hub;
  system_t& system;
  Interface::interface_t* iface;
  input_holds_t& holds;
  input_phase_t& phase;

  bool visibility_refresh_request_ = false;
  std::uint32_t icon_watch_ = 0;
  double icon_timer_ = 0.0;
};

}  // namespace tobiro::battle
