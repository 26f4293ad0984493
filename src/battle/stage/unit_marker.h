// The marker of an actor: whether its unit is currently marked as known to
// the player, with the inputs that decide it. The actor's cell and the
// cell's room sit here too, keyed by the unit.
#pragma once

#include <climits>
#include <cstdint>
#include <memory>
#include <vector>

#include "dungeon/grid.h"

namespace tobiro::Interface {

struct actor_t;

class implement_t;

// Set while the battle asks that watched units stay unrevealed.
bool& marker_blind();

struct marker_t {
  class watcher_t;

  void update(implement_t& impl);
  // Shown is cleared and the unit leaves the recorded set; kind 13 stays
  // recorded. Does not re-evaluate.
  void forget(implement_t& impl);
  void hold(std::weak_ptr<const void> holder, implement_t& impl);
  // Drops expired holders from the back; true when a live one remains.
  bool held();

  std::int32_t initial_kind = 0;
  std::int32_t kind = 0;
  bool shown = false;
  bool watched = false;
  bool recorded = false;
  std::vector<std::weak_ptr<const void>> holds;
  std::vector<std::weak_ptr<const void>> radar_holds;
  horizontal_t<int> cell{INT_MIN, INT_MIN};
  std::int32_t room = -2;
  std::int32_t unit = 0;
  std::weak_ptr<actor_t> owner;
  std::weak_ptr<watcher_t> watcher;
};

}  // namespace tobiro::Interface
