// The camp: the mode in which the party is managed between dungeon runs and
// on request in the middle of a battle. One facility is open at a time; it
// runs as the process "Camp" around one system_t, whose nodes (the menus)
// keep it alive. When the last of them has gone, the process ends and the
// facility reports its outcome to the script.
#pragma once

#include <memory>
#include <vector>

#include "runtime/advancer.h"
#include "runtime/core.h"
#include "runtime/suicider.h"

class CProcess;

namespace tobiro::camp {

class io_t;
class facilitator_t;
class money_viewer_t;
class balloon_viewer_t;
class status_viewer_t;
class on_switch_player_t;
class sysmenu_care_t;
class system_t;

// The camp system being built or last built; a later camp replaces it.
std::weak_ptr<system_t>& current_system();

// Reads the held keys and buttons again from the devices, when the camp or
// a key capture opens: a key still held from before counts as held, not as
// a new press.
void resync_camp_input();

class pre_system_t {
 protected:
  explicit pre_system_t(const std::shared_ptr<system_t>& self) { current_system() = self; }
};

class system_t : public core::core_t, public pre_system_t {
 public:
  struct start_t {
    std::shared_ptr<facilitator_t> facilitator;
    std::shared_ptr<io_t> io;
  };

  // Sees through to the mode below and keeps the scenario or the battle
  // running behind the camp, as the facility asks.
  system_t(const std::shared_ptr<system_t>& self, start_t start);
  ~system_t() override;

  // The boost lasts a second in the camp.
  double boost_factor() override { return 1.0; }

  // Tells every live menu that the controlled player changed.
  void announce_player_switch();

  std::shared_ptr<io_t> io;
  std::shared_ptr<facilitator_t> facilitator;
  std::shared_ptr<status_viewer_t> status_viewer;
  std::shared_ptr<money_viewer_t> money_viewer;
  std::shared_ptr<balloon_viewer_t> balloon_viewer;
  // Set by a menu that spawns scene effects; the end of the camp clears them.
  bool clear_effects_at_end = false;
  std::vector<std::weak_ptr<on_switch_player_t>> switch_listeners;
  std::vector<std::shared_ptr<sysmenu_care_t>> sysmenu_care;
};

// Advances another process from inside the camp's frame: the scenario
// behind a camp opened from it, or the battle behind one opened from there.
class process_advancer_t : public advancer::node_t, public suicider::node_t {
 public:
  process_advancer_t(CProcess* process_, bool script_) : process(process_), script(script_) {}
  void advance(const inputter::state_t& state) override;

  CProcess* process;
  bool script;
};

// The running camp's system, or null.
system_t* running_system();

}  // namespace tobiro::camp
