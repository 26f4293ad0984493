// The base of every facility: the two flags the camp system reads when it
// starts, and the opening of the facility's first menu.
#pragma once

namespace tobiro::camp {

class system_t;

class facilitator_t {
 public:
  facilitator_t(bool hide_battle_, bool run_script_) : hide_battle(hide_battle_), run_script(run_script_) {}
  virtual ~facilitator_t() = default;
  // Opens the first menu.
  virtual void start(system_t& system) = 0;

  bool hide_battle;  // the battle is not shown behind the camp
  bool run_script;   // the scenario keeps running behind the camp
};

}  // namespace tobiro::camp
