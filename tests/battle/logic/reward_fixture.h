// The fixture of the experience and defeat tests: the battle world with
// experience shares, level caps and a money cap of its own, a running
// battle with a player unit, and hooks that answer what the battle system
// does not keep yet.
#pragma once

#include <memory>
#include <optional>

#include "battle/kit/recording_orders.h"
#include "battle/kit/tuned_config.h"
#include "battle/logic/rule_hooks.h"
#include "battle/unit/player_unit.h"
#include "battle/unit/unit_world.h"
#include "foundation/service_slot.h"

namespace reward_kit {

// The state and rolls a test sets.
struct test_hooks_t : tobiro::battle::logic::null_rule_hooks_t {
  bool no_experience() override { return no_exp; }
  std::int32_t reference_level(bool valets) override { return valets ? valet_level : player_level; }
  std::int32_t dungeon_id() override { return dungeon; }
  std::int32_t dp_gain(std::int32_t key) override { return key == dp_key ? dp : 0; }
  bool sacrifice_marker() override { return sacrifice; }

  bool no_exp = false;
  std::int32_t player_level = 1;
  std::int32_t valet_level = 1;
  std::int32_t dungeon = 0;
  std::int32_t dp_key = 48;
  std::int32_t dp = 0;
  bool sacrifice = false;
};

class RewardTest : public battle_kit::UnitFixture {
 protected:
  void SetUp() override
  {
    // The world goes in first, so that its configuration does not replace
    // this one when the test runs in a process of its own.
    battle_kit::install_battle_world();
    fixture::tv_array v = battle_kit::config_values();
    v[6] = fixture::tv(2);     // the player's level cap
    v[7] = fixture::tv(2);     // the valets'
    v[9] = fixture::tv(1000);  // the money cap
    v[21] = fixture::tv(1.0);
    v[22] = fixture::tv(0.5);
    v[23] = fixture::tv(0.25);
    v[24] = fixture::tv(0.1);
    v[25] = fixture::tv(2.0);    // kills inside a skill use
    v[70] = fixture::tv(10.0f);  // DP drained per turn
    v[165] = fixture::tv(3.0);
    v[166] = fixture::tv(0.5);
    v[197] = fixture::tv(1);
    tuned_.emplace(v);
    UnitFixture::SetUp();
  }

  void TearDown() override
  {
    UnitFixture::TearDown();
    tuned_.reset();
  }

  // A running battle whose player unit stands at (2, 2).
  tobiro::battle::system_t& battle_with_player()
  {
    tobiro::battle::system_t& system = open_battle();
    system.registry.units().clear();
    player = std::make_shared<tobiro::battle::unit::player_unit_t>(tobiro::battle::unit::make_unit_init(
        &system, serial, seeds, *tobiro::data::find_unitinf(battle_kit::race_player), {2, 2}, 4,
        tobiro::battle::type_word_player));
    system.registry.units()[player->id] = player;
    system.registry.keep_player(player);
    return system;
  }

  test_hooks_t hooks;
  scoped_install<tobiro::battle::logic::rule_hooks_t> installed{tobiro::battle::logic::rule_hooks(), hooks};
  std::shared_ptr<tobiro::battle::unit::player_unit_t> player;

 private:
  std::optional<battle_kit::tuned_config_t> tuned_;
};

}  // namespace reward_kit
