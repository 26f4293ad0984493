// The base of every facility: the two flags the camp system reads when it
// starts, the viewers it stands on the screen, and the opening of the
// facility's first menu.
#pragma once

#include <memory>

#include "camp/balloon_viewer_maker.h"

namespace tobiro::camp {

class system_t;
class money_viewer_t;
class status_viewer_t;

class facilitator_t {
 public:
  facilitator_t(bool hide_battle_, bool run_script_) : hide_battle(hide_battle_), run_script(run_script_) {}
  virtual ~facilitator_t() = default;
  virtual std::shared_ptr<status_viewer_t> make_status_viewer(system_t&) { return nullptr; }
  virtual std::shared_ptr<money_viewer_t> make_money_viewer(system_t&) { return nullptr; }
  // Every facility has the help balloon.
  virtual std::shared_ptr<balloon_viewer_t> make_balloon_viewer(system_t& system)
  {
    return balloon_viewer_maker()->make(system);
  }
  // Opens the first menu.
  virtual void start(system_t& system) = 0;
  // Whether the command menu explains the row under its cursor.
  virtual bool command_balloon() { return true; }

  bool hide_battle;  // the battle is not shown behind the camp
  bool run_script;   // the scenario keeps running behind the camp
};

}  // namespace tobiro::camp
