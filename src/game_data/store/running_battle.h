// What the game data asks of a running battle. The battle installs itself
// in running_battle() when it starts and puts back the one it replaced when
// it ends; that is the only place a battle is registered. While none runs
// the slot holds the null battle, which answers every question as outside
// a battle.
#pragma once

#include <cstdint>

#include "foundation/service_slot.h"

class tdx_writer_t;

namespace tobiro::data {

struct item_roll_streams_t;

class running_battle_t {
 public:
  virtual ~running_battle_t() = default;
  // True for every battle but the null one.
  virtual bool running() = 0;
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
  // The streams new items roll with in the battle; null: the rolls of
  // outside a battle, where new items are identified and no kind is
  // remembered.
  virtual item_roll_streams_t* roll_streams() = 0;
  // Writes the battle's resumable state into a fresh root object for a
  // save; false when it has none, and the save then holds no "battle"
  // member. A loaded state waits in game_data_store().battle for the battle
  // to resume from.
  virtual bool write_state(tdx_writer_t& root) = 0;
};

// No battle runs.
class null_running_battle_t : public running_battle_t {
 public:
  bool running() override { return false; }
  bool set_active_player(std::int32_t) override { return false; }
  bool boss_alive() override { return false; }
  void refresh_mp_display() override {}
  std::uint32_t floor_settings_word() override { return 0; }
  void on_initialized_floor() override {}
  item_roll_streams_t* roll_streams() override { return nullptr; }
  bool write_state(tdx_writer_t&) override { return false; }
};

service_slot<running_battle_t>& running_battle();

}  // namespace tobiro::data
