// The battle stage: the implementation owns the two driver containers in
// which command chains run, the actors and the camera-follow state, and
// follows the regarded actor with the camera as the last step of a frame.
#pragma once

#include <array>
#include <cstdint>
#include <map>
#include <memory>
#include <vector>

#include "game_data/store/game_data_store.h"
#include "runtime/advancer.h"
#include "platform/d3d9_types.h"
#include "platform/d3dx9_math.h"

namespace tobiro::core {
class core_t;
class has_3d_t;
class field_view_t;
class scenario_bridge_t;
}  // namespace tobiro::core

namespace tobiro::stratum {
class implement_t;
}

namespace tobiro::battle {
class cockpit_t;
class unit_t;
}  // namespace tobiro::battle

namespace tobiro::driver {
class container_t;
}

namespace tobiro::Interface {

struct actor_t;
class cockpit_t;
struct actor_init_t;
struct unit_puppet_t;
struct residuum_t;
class action_informer_t;
class interface_t;

// A unit's size on the stage; not known for a unit without actor, residuum
// or btActor record.
struct unit_extent_t {
  float scale = 0.0f;
  float radius = 0.0f;
  float height = 0.0f;
  bool known = false;
};

class implement_t : public advancer::node_t {
 public:
  static constexpr std::int32_t kOrder = 0x7ffffffd;
  static constexpr std::int32_t kFirstDriverOrder = std::int32_t(0x80000002u);
  static constexpr std::int32_t kSecondDriverOrder = std::int32_t(0x80000003u);

  implement_t(const std::shared_ptr<implement_t>& self, core::core_t& core, core::has_3d_t* layer,
              core::scenario_bridge_t* events);
  ~implement_t() override;

  // The camera follows the regarded actor while no regard blocker lives.
  void advance(const inputter::state_t& state) override;

  // A light that follows the owner's lifetime, fading in and out; a light
  // without a free slot is not shown.
  std::shared_ptr<void> light(const std::shared_ptr<void>& owner, const D3DLIGHT9& light, double fade_in,
                              double fade_out);

  // Builds the actor of a unit's init record and enters it; empty when the
  // init is empty, names unit 0 or an unknown btActor id, or is of another
  // kind than a unit's.
  std::shared_ptr<actor_t> add_actor(const std::shared_ptr<actor_init_t>& init);
  // The unit's actor through the two-entry cache of recent look-ups.
  std::shared_ptr<actor_t> find_actor(std::int32_t unit);
  // Hides the actor at once and drops the stage's hold on it.
  void erase_actor(std::int32_t unit);
  // The live actor's informer, else the unit's residuum, else null.
  const action_informer_t* informer_of(std::int32_t unit);
  // The informer's extent; for a unit without one, its btActor record's
  // radius and height with the scale its status gives, unscaled.
  unit_extent_t unit_extent(std::int32_t unit);
  // The actor's world position, NaN without an actor.
  const D3DXVECTOR3& actor_position(std::int32_t unit);

  // The camera follows the regarded actor, leading it while it moves.
  void regard(std::int32_t unit);
  bool is_following();
  void follow_regarded();
  // How far the watched actor stands from the camera target on the screen;
  // (0, 0) without a watched actor or when it stands on the target.
  std::array<float, 2> watched_offset();
  core::field_view_t& view();

  core::core_t* core;
  core::has_3d_t* layer;
  core::scenario_bridge_t* events;
  std::shared_ptr<driver::container_t> first_driver;
  std::shared_ptr<driver::container_t> second_driver;
  driver::container_t* first_driver_ptr;
  driver::container_t* second_driver_ptr;
  // The facade that made this implementation.
  interface_t* facade = nullptr;
  // The head-up display, made by the installed cockpit maker; null without one.
  std::shared_ptr<cockpit_t> cockpit;
  cockpit_t* cockpit_ptr = nullptr;
  std::map<std::int32_t, std::shared_ptr<actor_t>> actors;
  std::shared_ptr<std::map<std::int32_t, residuum_t>> residua;
  std::int32_t actor_count = 0;
  struct cache_entry_t {
    std::int32_t unit = 0;
    std::weak_ptr<actor_t> actor;
  };
  std::array<cache_entry_t, 2> actor_cache{};
  // The watched actor.
  std::weak_ptr<actor_t> focus;
  std::int32_t follow_state = 0;
  bool follow_offset_set = false;
  std::array<float, 3> follow_offset{};
  std::array<float, 3> follow_position{};
  std::weak_ptr<actor_t> regard_actor;
  std::vector<std::weak_ptr<const void>> regard_blockers;
  // Yaw, pitch, distance and the two perspective values held by a command.
  std::array<bool, 5> camera_overrides{};
  // What new effect actors take along while it lives.
  std::weak_ptr<const void> take_along_object;
  // The floor whose rooms the actors' cells are in; none outside a floor.
  stratum::implement_t* floor = nullptr;
  // The battle system's side of the cockpit, told when a unit's actor goes;
  // none until a battle's cockpit registers itself, and none again once it
  // is gone.
  battle::cockpit_t* battle_cockpit = nullptr;
  // The battle's unit table, which answers for units without an actor;
  // none outside a battle.
  const std::map<std::int32_t, std::shared_ptr<battle::unit_t>>* units = nullptr;
  // The units whose markers were revealed, saved with the battle.
  data::int_set_section_t recorded_markers;
  // Bits that show whole marker kinds at once.
  std::int32_t marker_mode = 0;
  // The mode's first bit as the floor map last followed it.
  bool marker_map_bit = false;

  // Builds a hidden puppet of each kind once, so that its resources are
  // loaded before an actor of the kind shows; a kind that made none is
  // tried again next time.
  void preload_unit_puppet(std::int32_t kind);
  void preload_unit_puppets(const std::vector<std::int32_t>& kinds);
  std::unique_ptr<std::map<std::int32_t, std::shared_ptr<unit_puppet_t>>> preload_cache;

  // Withholds the HP gauges of marker kinds 12 and 13 while the holder
  // lives.
  void hold_footer_gauges(std::weak_ptr<const void> holder);

  // Expires first when the stage goes: what outlives it pushes no chain.
  std::shared_ptr<const void> alive = std::make_shared<int>(0);

 private:
  // The btActor records the actors point at stay loaded while the stage lives.
  std::shared_ptr<const void> actor_records_hold_;
};

}  // namespace tobiro::Interface
