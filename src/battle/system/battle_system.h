// The battle system: the one object that holds a battle from its creation
// by a script to its release. It is the core of the Battle process, owns the
// floor and its seed, every unit and floor object, the turn counters, the
// seeded streams of the floor, the floor conditions, and reaches the stage,
// cockpit, turn code and controller through their interfaces. What it does
// with that state lives in its parts: the run, the floor, the population,
// the party, the rewards, the staging and the backup.
#pragma once

#include <array>
#include <cstdint>
#include <deque>
#include <functional>
#include <limits>
#include <map>
#include <memory>
#include <optional>
#include <set>
#include <span>
#include <string>
#include <utility>
#include <vector>

#include "battle/system/battle_backup.h"
#include "battle/system/battle_parts.h"
#include "battle/system/battle_state.h"
#include "battle/system/battle_streams.h"
#include "battle/system/command_queues.h"
#include "battle/system/distributer.h"
#include "battle/system/lifecycle.h"
#include "battle/system/party.h"
#include "battle/system/population.h"
#include "battle/system/reward_slots.h"
#include "battle/system/rewards.h"
#include "battle/system/staging.h"
#include "battle/system/strata.h"
#include "battle/system/summon_list.h"
#include "battle/system/turn_state.h"
#include "battle/system/unit_registry.h"
#include "dungeon/stratum.h"
#include "game_data/store/item_rolls.h"
#include "runtime/core.h"
#include "runtime/three_d.h"

class tdx_value_t;
class tdx_writer_t;

namespace tobiro::info {
struct difficultyinf_t;
struct floorinf_t;
}  // namespace tobiro::info

namespace tobiro::data {
struct deviltry_list_t;
struct item_t;
}  // namespace tobiro::data

namespace tobiro::battle {

class litem_t;

// The hub owns the parts and the state they share: the registry of the
// units and floor objects, the seeded streams, the turn state, the floor
// conditions, the difficulty and the higher parts of the battle. It
// answers the registry's questions and the questions the rest of the
// battle puts to the controller.
class system_t : public core::has_3d_t, public core::stepping::core_t {
 public:
  system_t(const std::shared_ptr<system_t>& self, bool hide_party_status, bool mp_raised);
  ~system_t() override;

  void restart() override;

  // The registry's questions, asked of the hub.
  void register_unit(const std::shared_ptr<unit_t>& unit) { registry.register_unit(unit); }
  void register_and_renumber(const std::shared_ptr<unit_t>& unit) { registry.register_and_renumber(unit); }
  std::shared_ptr<unit_t> player_unit() { return registry.player_unit(); }
  std::int32_t player_unit_id() { return registry.player_unit_id(); }
  bool unit_exists(std::int32_t second_id, bool require_alive)
  {
    return registry.unit_exists(second_id, require_alive);
  }
  std::shared_ptr<unit_t> find_unit(std::int32_t second_id, bool require_alive)
  {
    return registry.find_unit(second_id, require_alive);
  }
  chain_key_t unit_order_key(const unit_t& unit) const { return registry.unit_order_key(unit); }
  const stratum::implement_t* floor() const { return strata.floor(); }

  // The difficulty the battle plays at, taken from the game as it begins.
  const info::difficultyinf_t* difficulty() const { return difficulty_; }
  void set_difficulty(const info::difficultyinf_t* difficulty) { difficulty_ = difficulty; }
  // The floor conditions: the difficulty's, the scripts' and the turn's.
  conditions_t& conditions() { return conditions_; }
  const conditions_t& conditions() const { return conditions_; }
  // The uses still to come, drained by the controller.
  use_queues_t& use_queues() { return use_queues_; }

  // What the rest of the battle asks of the controller; false without one.
  bool has_player_unit();
  bool is_waiting_for_player();
  bool has_walk();

  // The parts.
  lifecycle_t lifecycle;
  strata_t strata{*this, registry, turns, parts, streams, population};
  population_t population{*this, registry, strata, parts, streams, staging, rewards};
  party_t party;
  rewards_t rewards{*this, registry, parts, streams, strata, population};
  staging_t staging{registry, parts, lifecycle};
  battle_backup_t backup{*this, registry, parts, strata, population, party, rewards, staging, turns};
  battle_streams_t streams{floor_seed_from_game_data()};

  // The members keep this order: they are made from the first and torn
  // down from the last.
 private:
  const info::difficultyinf_t* difficulty_ = nullptr;
  conditions_t conditions_;

 public:
  battle_parts_t parts;
  // The units and floor objects.
  unit_registry_t registry{this};
  turn_state_t turns;

 private:
  use_queues_t use_queues_;
};

// The battle of the Battle process; null while none runs.
system_t* running_system();

// The kotodama of a race's base and a rank: 0 for race or rank 0.
std::int32_t kotodama_id(std::int32_t race, std::int32_t rank);
// The valets counted for the summons: the grouped races (byte 74 bit 3)
// once for each group of ten ids, kept in the set.
std::int32_t count_valet_entries(std::span<const std::int32_t> ids, std::set<std::int32_t>& groups);

}  // namespace tobiro::battle
