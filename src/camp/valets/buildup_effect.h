// What the barn's growth menus show once a valet has grown: the screen
// flashes white; in a battle three sounds play, elsewhere two lights rise
// and the camp's effect node stays at least ten seconds to show them.
#pragma once

namespace tobiro::camp {

class system_t;

class buildup_effect_t {
 public:
  virtual ~buildup_effect_t() = default;

  static void play_buildup_effect(system_t& system);
};

}  // namespace tobiro::camp
