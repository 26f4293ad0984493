// A running battle that records what the game data asks of it and stands
// in place while it lives.
#pragma once

#include <cstdint>
#include <functional>
#include <vector>

#include "game_data/store/running_battle.h"

namespace fixture {

class fake_running_battle_t : public tobiro::data::running_battle_t {
 public:
  fake_running_battle_t() = default;
  // Copying is off because installed_ was set up with a reference to this very object, so a copy
  // would not be the battle that stands in place.
  fake_running_battle_t(const fake_running_battle_t&) = delete;
  fake_running_battle_t& operator=(const fake_running_battle_t&) = delete;

  bool running() override { return true; }
  bool set_active_player(std::int32_t id) override
  {
    // The id is recorded before the answer is given, so refused ids show up in tried as well.
    tried.push_back(id);
    return accept_player;
  }
  bool boss_alive() override { return boss; }
  void refresh_mp_display() override { ++mp_refreshes; }
  std::uint32_t floor_settings_word() override { return floor_word; }
  void on_initialized_floor() override { ++floor_steps; }
  tobiro::data::item_roll_streams_t* roll_streams() override { return streams; }
  // The first test keeps an unset state_writer from being called, which would throw; without a
  // writer the answer is simply false.
  bool write_state(tdx_writer_t& root) override { return state_writer && state_writer(root); }

  std::vector<std::int32_t> tried;
  bool accept_player = true;
  bool boss = false;
  int mp_refreshes = 0;
  std::uint32_t floor_word = 0;
  int floor_steps = 0;
  tobiro::data::item_roll_streams_t* streams = nullptr;
  std::function<bool(tdx_writer_t& root)> state_writer;

 private:
  // Declared last, so it is built after the fields the overrides answer from and destroyed before
  // them.
  scoped_install<tobiro::data::running_battle_t> installed_{tobiro::data::running_battle(), *this};
};

}  // namespace fixture
