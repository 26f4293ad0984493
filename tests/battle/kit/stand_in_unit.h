// A unit for the tests of the system and the rules that only need
// something standing on the floor: its HP, passives and class are plain
// values the test sets.
#pragma once

#include <algorithm>
#include <cstdint>
#include <set>
#include <utility>
#include <vector>

#include "battle/system/unit_seam.h"
#include "game_data/records/unit_records.h"

namespace battle_kit {

class stand_in_unit_t : public tobiro::battle::unit_t {
 public:
  double hp() const override { return hp_value; }
  bool has_passive(std::int32_t passive) const override { return passives.count(passive) != 0; }
  bool gain_condition(std::int32_t id, double duration) override
  {
    gained.emplace_back(id, duration);
    return true;
  }
  bool is_visible() const override { return !hidden; }
  bool has_status_icons() const override { return status_icons; }
  bool has_conditions() const override { return conditions_on; }
  bool refresh_passives() override
  {
    ++refreshes;
    return passives_change;
  }
  std::uint32_t type_word() const override
  {
    using namespace tobiro::battle;
    if (type == unit_type_player) return type_word_player;
    if (type == unit_type_bogey) return type_word_bogey;
    return type == unit_type_valet ? type_word_valet : type_word_enemy;
  }
  // A square of its record's size, as the full units stand.
  tobiro::h_rect_t<int> footprint() const override
  {
    const int size = record ? std::max(1, record->class_code) : 1;
    return {cell.x, cell.y, cell.x + size, cell.y + size};
  }

  double hp_value = 1.0;
  bool hidden = false;
  bool status_icons = false;
  bool conditions_on = false;
  // What a refresh of its passives answers, and how often it was asked.
  bool passives_change = false;
  int refreshes = 0;
  std::set<std::int32_t> passives;
  // The conditions given, each with its duration.
  std::vector<std::pair<std::int32_t, double>> gained;
};

}  // namespace battle_kit
