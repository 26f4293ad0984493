// What the stage shows of the battle's units and floor objects as they
// join it, and the camera's looks at the player and the bosses.
#pragma once

#include <cstdint>
#include <memory>

#include "dungeon/grid.h"

namespace tobiro::battle {

class lower_t;
class system_t;
class unit_t;

class staging_t {
 public:
  explicit staging_t(system_t& hub) : hub(hub) {}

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

  // The camera turns to the player over the seconds; false without a
  // player unit.
  bool look_player(float seconds);
  // The camera turns to the living bosses (all_bosses not 0) or to the
  // player, the offset moving or replacing the target; angles in radians.
  // False when bosses were asked for and none lives.
  bool look_boss(std::int32_t all_bosses, world_point offset, float angle_a, float angle_b, float distance,
                 float view_angle, float zoom, float seconds);

  system_t& hub;
  // Held by a look at a boss while its zoom lasts; the next look at the
  // player lets it go. The flag asks that look to ease back.
  std::shared_ptr<int> look_token;
  bool look_flag = false;
};

}  // namespace tobiro::battle
