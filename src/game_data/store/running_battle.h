// What the game data asks of a running battle. The battle registers itself
// while it runs; without one every question answers as outside a battle.
#pragma once

#include <cstdint>

namespace tobiro::data {

class running_battle_t {
 public:
  virtual ~running_battle_t() = default;
  // Makes the party member the controlled player; false when it cannot be
  // now.
  virtual bool set_active_player(std::int32_t id) = 0;
  // Whether some unit carrying the boss flag still has hit points.
  virtual bool boss_alive() = 0;
  virtual void refresh_mp_display() = 0;
  // The settings word of the floor the battle stands on.
  virtual std::uint32_t floor_settings_word() = 0;
  // The battle's own steps after a floor was set up.
  virtual void on_initialized_floor() = 0;
};

// Null while no battle runs.
running_battle_t* running_battle();
void set_running_battle(running_battle_t* battle);

}  // namespace tobiro::data
