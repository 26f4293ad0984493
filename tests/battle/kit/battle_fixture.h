// The fixture of the battle tests: the battle world installed, the game
// data fresh, a window-less core environment and the recording parts in
// place of the stage, cockpit, turn code and controller.
#pragma once

#include <gtest/gtest.h>

#include <memory>

#include "backends/input/di_application.h"
#include "battle/act/battle_views.h"
#include "battle/controller/gateway/battle_io_link.h"
#include "battle/system/battle_lifecycle.h"
#include "battle/system/battle_system.h"
#include "battle/unit/unit_save.h"
#include "camp/balloon_viewer_maker.h"
#include "camp/viewers/balloon_viewer.h"
#include "dungeon/room_tables.h"
#include "game_data/floor/floor_entry.h"
#include "game_data/record_queries.h"
#include "game_data/store/game_data_blob.h"
#include "game_data/store/value_tables.h"
#include "battle/kit/battle_world.h"
#include "battle/kit/recording_parts.h"
#include "battle/kit/stand_in_unit.h"
#include "battle/kit/rules_services.h"
#include "runtime/core.h"
#include "shell/main_window.h"
#include "shell/settings.h"
#include "support/scoped_settings.h"
#include "support/window_stand_ins.h"

namespace battle_kit {

class BattleFixture : public ::testing::Test {
 public:
  BattleFixture();
  ~BattleFixture() override;

 protected:
  void SetUp() override;
  void TearDown() override;

  // Enters the floor into the dungeon position and opens a battle on it.
  system_t& open_battle(int floor = floor_plain, bool flag = false);

  // A unit placed straight into the unit map and the chain.
  std::shared_ptr<stand_in_unit_t> add_unit(system_t& system, std::int32_t type, std::int32_t race,
                                            tobiro::horizontal_t<int> cell, chain_key_t key = {}, bool leader = false);

  // A player unit of its class, as a saved battle keeps it.
  std::shared_ptr<tobiro::battle::unit_t> add_player(system_t& system, tobiro::horizontal_t<int> cell);

  std::shared_ptr<command_log_t> log;
  std::shared_ptr<recording_controller_maker_t> controller;
  // Set, the battles made from then on play on the game's stage in place of
  // the recording one.
  bool on_the_games_stage = false;

 private:
  DIApplication input_;
  DIApplication* saved_input_ = nullptr;
  // Records what each new battle queues on its parts into the fixture's log.
  struct recording_maker_t : tobiro::battle::battle_parts_maker_t {
    explicit recording_maker_t(BattleFixture& f) : fixture(f) {}
    battle_parts_t make(system_t&) override;
    // The operation guide is not shown in a test.
    void show_operation_guide_now() override {}
    BattleFixture& fixture;
  };
  recording_maker_t maker_{*this};
  // The presentation sees the running battle as the game shows it.
  scoped_install<tobiro::battle::act::partner_query_t> partner_{tobiro::battle::act::partner_query(),
                                                                tobiro::battle::act::battle_partner_query()};
  scoped_install<tobiro::battle::act::unit_actor_maker_t> actor_maker_{tobiro::battle::act::unit_actor_maker(),
                                                                       tobiro::battle::act::battle_unit_actor_maker()};
  // The camp's menus opened inside a battle work on the battle's gateway.
  scoped_install<tobiro::camp::battle_link_t> battle_io_{tobiro::camp::battle_link(), tobiro::battle::battle_io_link()};
  scoped_install<tobiro::camp::balloon_viewer_maker_t> balloons_{tobiro::camp::balloon_viewer_maker(),
                                                                 tobiro::camp::help_balloon_maker()};
  window_activity_stand_in window_active_;
  scoped_install<tobiro::core::window_activity_t> activity_{tobiro::core::window_activity(), window_active_};
  tobiro::battle::battle_parts_maker_t* previous_maker_ = nullptr;
  tobiro::battle::unit_maker_t* previous_unit_maker_ = nullptr;
  std::unique_ptr<rules_services_t> rules_;
  const scoped_settings kept_;
};

}  // namespace battle_kit
