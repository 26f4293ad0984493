// What the stage shows of the battle's units and floor objects as they
// join it, the units whose visibility is evaluated again when the player's
// turn opens, and the camera's looks at the player and the bosses.
#pragma once

#include <cstdint>
#include <memory>
#include <set>
#include <utility>
#include <vector>

#include "dungeon/grid.h"

namespace tobiro::battle {

struct battle_parts_t;
class lifecycle_t;
class lower_t;
class unit_registry_t;
class unit_t;

// It asks the registry for the player and the units, the stage, cockpit
// and turn code for what they show, and the run whether the battle still
// prepares.
class staging_t {
 public:
  staging_t(unit_registry_t& registry, battle_parts_t& parts, const lifecycle_t& lifecycle)
      : registry(registry), parts(parts), lifecycle(lifecycle)
  {
  }

  // A unit's or floor object's actor joins the stage followed by its
  // entry: in order with the set-up while the battle prepares (mode 0),
  // later (mode 2) after every running chain, or at once beside them when
  // asked to run in parallel.
  void show_unit(unit_t& unit) { show_unit_after(unit, false); }
  void show_unit_after(unit_t& unit, bool parallel);
  void show_lower(lower_t& object) { show_lower_after(object, false); }
  void show_lower_after(lower_t& object, bool parallel);
  std::int32_t staging_mode() const;
  // What follows a unit's actor onto the stage: a valet's panel (not in
  // mode 2), its condition icons, its aura, its gauge and its pictures;
  // an enemy's entry changes what the player sees.
  void present_unit_entry(unit_t& unit, std::int32_t mode);
  // A floor object's name under its actor; it changes what the player
  // sees.
  void present_lower_entry(lower_t& object, std::int32_t mode);
  // Only once the battle has begun (mode 2) and with a player unit.
  void refresh_visibility(std::int32_t mode);
  // Adds the unit to the units whose visibility is evaluated again when
  // the player's turn opens, or takes it out.
  void watch_visibility(const std::shared_ptr<unit_t>& unit, bool add);
  bool has_visibility_watch() const { return !visibility_watch_.empty(); }
  // Empties the watch and hands back its live units in the order they came.
  std::vector<std::shared_ptr<unit_t>> take_visibility_watch();

  // First sightings of enemies. An enemy that leaves the view is noted; one
  // that comes back was seen before and is not greeted again.
  void note_out_of_view(std::int32_t id);
  bool note_back_in_view(std::int32_t id) { return out_of_view_.erase(id) != 0; }
  bool is_out_of_view(std::int32_t id) const { return out_of_view_.contains(id); }
  void forget_out_of_view() { out_of_view_.clear(); }
  // Greets the enemy with an exclamation; the holder answered lives while
  // the view that shows it plays.
  std::shared_ptr<int> greet(std::int32_t id);
  bool is_greeted(std::int32_t id) const { return exclaim_.contains(id); }
  std::shared_ptr<int> greeting_holder() const { return exclamation_holder_.lock(); }
  // True once there were greetings and their view played; both the
  // greeted and the out-of-view enemies are forgotten then.
  bool end_greetings();

  // The camera turns to the player over the seconds; false without a
  // player unit.
  bool look_player(float seconds);
  // The camera turns to the living bosses (all_bosses not 0) or to the
  // player, the offset moving or replacing the target; angles in radians.
  // False when bosses were asked for and none lives.
  bool look_boss(std::int32_t all_bosses, world_point offset, float angle_a, float angle_b, float distance,
                 float view_angle, float zoom, float seconds);
  // Held by a look at a boss while its zoom lasts; the next look at the
  // player lets it go. The flag asks that look to ease back.
  const std::shared_ptr<int>& look_token() const { return look_token_; }
  bool look_flag() const { return look_flag_; }

 private:
  unit_registry_t& registry;
  battle_parts_t& parts;
  const lifecycle_t& lifecycle;
  std::shared_ptr<int> look_token_;
  bool look_flag_ = false;
  // The watched units in the order they were added; one entry per unit.
  std::vector<std::pair<const unit_t*, std::weak_ptr<unit_t>>> visibility_watch_;
  std::set<std::int32_t> out_of_view_;
  std::set<std::int32_t> exclaim_;
  std::weak_ptr<int> exclamation_holder_;
};

}  // namespace tobiro::battle
