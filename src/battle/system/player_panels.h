// Where the battle system has the head-up display make the player's panels
// (HP, MP and TP, the floor number and the captions) for the player unit it
// has just set: placed by the script, switched to another heroine, or
// restored from a save. The head-up display provides it; the null service
// makes none.
#pragma once

#include "foundation/service_slot.h"

namespace tobiro::battle {

class system_t;
class unit_t;

class player_panels_t {
 public:
  virtual ~player_panels_t() = default;
  virtual void set_up(system_t& system, const unit_t& player) = 0;
};

// No panels are set up.
class null_player_panels_t : public player_panels_t {
 public:
  void set_up(system_t&, const unit_t&) override {}
};
service_slot<player_panels_t>& player_panels();

}  // namespace tobiro::battle
