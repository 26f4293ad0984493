// The battle's floor: loading a stratum (generated, raw or of a fixed
// size), the floor records that placements, rewards and enemies are taken
// from, the floor's stage warnings, what the map shows of it and the events
// of a floor's arrival. It owns the built floor, the floor's state, its
// stage count and its detection; it asks the registry for the units and
// floor objects, the turn state for the turn counters, the stage and
// cockpit services, the floor's streams and the population, and the hub
// only for the difficulty and the 3D layer the floor is built into.
#pragma once

#include <array>
#include <cstdint>
#include <optional>
#include <string>

#include "battle/system/battle_state.h"
#include "battle/system/floor_detection.h"
#include "battle/system/floor_stage.h"
#include "dungeon/stratum.h"

namespace tobiro::info {
struct floorinf_t;
}

namespace tobiro::battle {

class population_t;
class system_t;
class turn_state_t;
class unit_registry_t;
struct battle_parts_t;
struct battle_streams_t;

class strata_t {
 public:
  strata_t(system_t& hub, unit_registry_t& registry, turn_state_t& turns, battle_parts_t& parts,
           battle_streams_t& streams, population_t& population)
      : hub(hub), registry(registry), turns(turns), parts(parts), streams(streams), population(population)
  {
  }

  // The built floor; null before a floor stands.
  stratum::implement_t* floor() const { return floor_holder_.floor.get(); }
  // The holder a floor is built into, for a floor drawn by hand.
  stratum::stratum_holder& floor_holder() { return floor_holder_; }
  // The loaded floor's state; a skill that changes the sight and a set-up
  // of a floor by hand write it through the second.
  const floor_state_t& floor_state() const { return floor_state_; }
  floor_state_t& floor_state_for_change() { return floor_state_; }
  // The stage warnings reached on this floor; a restored backup counts the
  // elapsed turns again.
  const floor_stage_t& floor_stage() const { return stage_; }
  floor_stage_t& floor_stage_for_change() { return stage_; }
  // What the map shows of the floor, its floor source read from the dungeon
  // section on first use.
  detection_state_t& detection();

  bool load_stratum(bool flag);
  bool load_raw_stratum(std::int32_t mode, std::int32_t rank, const std::string& name, std::int32_t ver, bool flag);
  bool load_fixed_stratum(std::int32_t w, std::int32_t h, const std::string& name, std::int32_t ver, bool flag);
  bool load_stratum_map(const std::string& name, std::int32_t ver, bool flag);

  // Floors that placements, rewards and enemies are taken from: the
  // current floor shifted by the difficulty's offsets, chosen once a floor.
  const info::floorinf_t* leveled_floor_info();
  const info::floorinf_t* placement_floor_info();
  const info::floorinf_t* reward_floor_info();
  const info::floorinf_t* enemy_floor_info();
  // The first floor record at the offset, or stepping back toward the
  // current floor, within the current floor's thousand; else the current.
  const info::floorinf_t* near_floor_info(std::int32_t offset) const;
  void reset_floor_optionals();

  // Stage warnings at the current turn.
  void advance_floor_stage(bool quiet);

  // The floor events. The sense word is the difficulty's, copied into the
  // dungeon section as the floor starts: it reveals the map and marks
  // traps, items and enemies.
  std::uint32_t floor_sense_word() const;
  void sense_floor();
  // On a floor's arrival the player's item-growth passives grow the held
  // stacks of their source item and may turn one into the target item;
  // true when an item turned.
  bool age_held_items();
  // What follows once the floor script reports the floor ready, and once a
  // saved battle stands again: the held items age, then the floor is
  // sensed.
  void on_initialized_floor();
  // The floor state from the loaded floor's record and the integer
  // entries, as a load or a restored backup leaves it.
  void refill_floor_state();
  // Where the loaded floor came from; none before a floor was built and
  // while a backup is being read.
  const std::optional<stratum_source_t>& stratum() const { return stratum_; }
  void forget_stratum() { stratum_.reset(); }
  // The floor's event as the floor rolled it (weather and flags).
  std::uint32_t floor_condition() const { return floor_condition_; }
  void set_floor_condition(std::uint32_t condition) { floor_condition_ = condition; }
  // The turn counter at the last floor stage check.
  std::int32_t stage_turn() const { return stage_turn_; }

 private:
  system_t& hub;
  unit_registry_t& registry;
  turn_state_t& turns;
  battle_parts_t& parts;
  battle_streams_t& streams;
  population_t& population;
  stratum::stratum_holder floor_holder_;
  floor_state_t floor_state_;
  floor_stage_t stage_;
  detection_state_t detection_;
  // The levelled, placement, reward and enemy floors, chosen once a floor.
  std::array<std::optional<const info::floorinf_t*>, 4> floor_optionals;
  std::optional<stratum_source_t> stratum_;
  std::int32_t stage_turn_ = 0;
  std::uint32_t floor_condition_ = 0;

  void announce_stage(std::int32_t index, bool quiet);
};

}  // namespace tobiro::battle
