// A unit for the tests of the system and the rules that only need
// something standing on the floor: its HP, passives and class are plain
// values the test sets.
#pragma once

#include <cstdint>
#include <set>

#include "battle/system/unit_seam.h"

namespace battle_kit {

class stand_in_unit_t : public tobiro::battle::unit_t {
 public:
  double hp() const override { return hp_value; }
  bool has_passive(std::int32_t passive) const override { return passives.count(passive) != 0; }
  std::uint32_t type_word() const override
  {
    using namespace tobiro::battle;
    if (type == unit_type_player) return type_word_player;
    if (type == unit_type_bogey) return type_word_bogey;
    return type == unit_type_valet ? type_word_valet : type_word_enemy;
  }

  double hp_value = 1.0;
  std::set<std::int32_t> passives;
};

}  // namespace battle_kit
