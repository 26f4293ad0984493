// A running battle that records what the game data asks of it and stands
// in place while it lives.
#pragma once

#include <cstdint>
#include <vector>

#include "game_data/store/running_battle.h"

namespace fixture {

class fake_running_battle_t : public tobiro::data::running_battle_t {
 public:
  fake_running_battle_t() { tobiro::data::set_running_battle(this); }
  ~fake_running_battle_t() override { tobiro::data::set_running_battle(nullptr); }
  fake_running_battle_t(const fake_running_battle_t&) = delete;
  fake_running_battle_t& operator=(const fake_running_battle_t&) = delete;

  bool set_active_player(std::int32_t id) override
  {
    tried.push_back(id);
    return accept_player;
  }
  bool boss_alive() override { return boss; }
  void refresh_mp_display() override { ++mp_refreshes; }
  std::uint32_t floor_settings_word() override { return floor_word; }
  void on_initialized_floor() override { ++floor_steps; }

  std::vector<std::int32_t> tried;
  bool accept_player = true;
  bool boss = false;
  int mp_refreshes = 0;
  std::uint32_t floor_word = 0;
  int floor_steps = 0;
};

}  // namespace fixture
