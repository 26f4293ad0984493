// The turn code as the battle system asks it: the action serial, the
// free-cell searches (the square spiral around a point, turned by a
// direction, tested with the placement rule for the record's kind and
// size), and the detection aura and the player's view of a unit entering
// the floor.
#pragma once

#include "battle/system/battle_parts.h"

namespace tobiro::battle::turn {

class spiral_turn_code_t : public turn_code_t {
 public:
  explicit spiral_turn_code_t(system_t& system) : system_(system) {}

  // The action serial the battle's lines and uses take starts again at 1.
  void reset_serial() override;

  // With a player cell, the free cell of the first ring nearest to it comes
  // first.
  std::optional<horizontal_t<int>> find_free_cell(const info::unitinf_t& record, horizontal_t<int> anchor,
                                                  std::int32_t dir, horizontal_t<int> player) override;
  // The search kind is the direction the spiral opens toward.
  std::optional<horizontal_t<int>> find_free_cell_near(const info::unitinf_t& record, horizontal_t<int> point,
                                                       std::int32_t search_kind) override;
  // The unit's detection state; the rule decides it when its memory holds
  // none yet.
  bool shows_aura(battle::unit_t& unit) override;
  // The player's view recorded and played at once on the battle's stage.
  void refresh_visibility() override;
  // The step is undefined: nothing happens.
  void unit_turn_step(std::int32_t unit_id) override;

 private:
  system_t& system_;
};

}  // namespace tobiro::battle::turn
