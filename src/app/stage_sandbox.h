#pragma once
// The stage sandbox: a fake battle on a 10 x 8 placeholder floor with three
// placeholder units, where the stage's chains play without a battle system.
// The first unit is drawn as the demo fighter puppet.
// The game opens it in place of the story when its last argument is
// "stage". New chains start in `stage.driver()`; the units' actors stand in
// the stage's actor map under their ids.
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "app/sandbox_floor.h"
#include "battle/stage/stage_interface.h"
#include "runtime/core.h"
#include "runtime/scenario_bridge.h"
#include "runtime/three_d.h"

namespace tobiro::puppet {
class puppet_t;
}

namespace tobiro::battle::act {
class order_t;
}

namespace tobiro::sandbox {

inline constexpr int kFloorWidth = 10;
inline constexpr int kFloorDepth = 8;

struct unit_t {
  std::int32_t id;
  int cell_x;
  int cell_y;
  std::shared_ptr<Interface::actor_t> actor;
};

class sandbox_t : public core::has_3d_t, public core::core_t {
 public:
  explicit sandbox_t(const std::shared_ptr<sandbox_t>& self);
  ~sandbox_t() override;

  const unit_t& unit(std::int32_t id) const;

  // Carries the stage's script events ("kill" of a death) to the scripts,
  // as a battle's core does.
  core::scenario_bridge_t events;
  Interface::interface_t stage;
  std::vector<unit_t> units;
  std::shared_ptr<floor_t> floor;
  std::shared_ptr<puppet::puppet_t> fighter;

 private:
  std::shared_ptr<int> busy_token_;
};

// Starts the sandbox's scripted chains.
void play_sandbox_chains(sandbox_t& sandbox);
// Shows the stage's cockpit with the player's gauges, a running log, the
// help page, the radar, the alert, pop-ups and an arrow.
void show_sandbox_hud(sandbox_t& sandbox);

// The unit drawn as the demo fighter puppet with its sword and round
// shadow, facing the target unit.
std::shared_ptr<puppet::puppet_t> make_fighter(sandbox_t& sandbox, const unit_t& unit, const unit_t& target);
// Starts the chain in which the fighter attacks again and again.
void play_fighter_chain(sandbox_t& sandbox);

// The sandbox's order lists: "sbAttack", an attack each way between units
// 6 and 7, and "sbBlow", a blow that knocks unit 7 into unit 8 and kills
// it. The bytes of a document, and its presentation orders (action entries
// and death entries); none for a document that is missing or not a list.
std::vector<std::uint8_t> read_order_document(const std::u16string& name);
std::vector<std::shared_ptr<battle::act::order_t>> attack_orders(const sandbox_t& sandbox,
                                                                 const std::vector<std::uint8_t>& document);
// Puts the sandbox's units that left the stage back in their cells.
void put_back_units(sandbox_t& sandbox);
// Plays the attack list and the blow list in turn every few seconds, the
// first time after a pause; units that died come back before each list.
void play_attack_chain(sandbox_t& sandbox);

// True when the program's arguments ask for the sandbox.
bool stage_sandbox_requested(const std::vector<std::u16string>& arguments);
// Opens the sandbox as a process of its own; false when one is open already
// or it could not be made.
bool open_stage_sandbox();

}  // namespace tobiro::sandbox
