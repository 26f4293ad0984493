// The tables the unit tests read beside the battle world: passives,
// conditions, skills, a master record and the experience table, and a
// concrete unit whose level, HP, passives and conditions a test sets.
#pragma once

#include <memory>

#include "battle/kit/battle_fixture.h"
#include "battle/unit/unit_base.h"
#include "game_data/store/condition_list.h"
#include "game_data/world_fixture.h"

namespace battle_kit {

// Passive owners of the unit tests.
inline constexpr int condition_stunned = 0x24000005;
inline constexpr int condition_ticking = 0x24000015;
inline constexpr int condition_triple = 0x24000020;       // three records
inline constexpr int condition_copyable = 0x24000030;     // copyable by mode A
inline constexpr int condition_needs_reach = 0x24000052;  // byte 51 bit 7: its holder must reach its foes
inline constexpr int passives_119_low = 1001;             // {0.5, 2.0}
inline constexpr int passives_119_high = 1002;            // {1.5, 0.3}
inline constexpr int passives_32 = 1003;                  // values 5, 3, 5 and a zero
inline constexpr int passive_28_two = 1004;
inline constexpr int passive_28_zero = 1005;
inline constexpr int passive_27_zero = 1006;
inline constexpr int passive_1_third = 1007;  // stat 2: +5 and 0.1 of the base
inline constexpr int passives_94 = 1008;      // a zero value, then skill_strike
inline constexpr int passive_86 = 1009;
inline constexpr int passive_lurking = 1010;     // kind 91
inline constexpr int passives_58_any = 1011;     // any equipment: A; item 700 worn: B
inline constexpr int passive_58_not_700 = 1012;  // A unless item 700 is worn
inline constexpr int resist_125 = 125;
// The two conditions the battle world's floor-entry skill 0x1000055 gives;
// its third condition, 603979900, has no record.
inline constexpr int entry_condition_a = 603979898;
inline constexpr int entry_condition_b = 603979899;

inline constexpr int skill_a = 0x22000010;
inline constexpr int skill_b = 0x22000020;
inline constexpr int skill_swing = 0x22000030;   // an attack kind (byte 84 bit 7)
inline constexpr int skill_strike = 0x22000100;  // takes passive-86 parameters

// The units' passives and skills are rows of the battle world's btPassive
// and btSkill, which every battle test writes afresh.
void install_unit_world();

// A unit whose level, HP, passives and conditions the test sets, on the
// unit base or one of its classes.
template <class Base>
class test_unit_on_t : public Base {
 public:
  using Base::Base;

  std::int32_t level() const override { return level_value; }
  std::int32_t best_level() const override { return level_value; }
  std::int32_t max_level() const override { return 99; }
  tobiro::info::level_result_t set_level(std::int32_t) override { return {}; }
  tobiro::info::level_result_t add_experience(std::int32_t) override { return {}; }
  std::int32_t clamp_experience(std::int32_t) override { return 0; }
  double hp() const override { return hp_value; }
  bool set_hp_within(double hp, bool, double) override { return set_hp(hp, false); }
  bool set_hp(double hp, bool) override
  {
    hp_value = hp;
    return true;
  }
  tobiro::battle::unit::sight_t sight_range() const override { return {}; }
  void equipment_bonuses(tobiro::battle::unit::stats_t& out, const tobiro::battle::unit::stats_t&) const override
  {
    out = {};
  }
  void add_equipment_bonuses(tobiro::battle::unit::stats_t&, const tobiro::battle::unit::stats_t&) const override {}
  tobiro::data::shared_passive_map_t passive_source() const override { return passives; }
  const tobiro::data::condition_list_t* conditions() const override { return &condition_list; }
  tobiro::data::condition_list_t& conditions_for_update() override { return condition_list; }

  // Gives the unit every passive record of the owner.
  void add_passives(std::int32_t owner)
  {
    tobiro::data::add_passive_source(owner, *passives, 1);
    this->drop_caches();
  }

  std::int32_t level_value = 1;
  double hp_value = 100.0;
  tobiro::data::shared_passive_map_t passives = std::make_shared<tobiro::data::passive_map_t>();
  tobiro::data::condition_list_t condition_list;
};

// The plain test unit's members are compiled once, beside the unit world.
extern template class test_unit_on_t<tobiro::battle::unit::unit_t>;
using test_unit_t = test_unit_on_t<tobiro::battle::unit::unit_t>;

// The unit tests' fixture: the battle world with the unit tables, and the
// units' serial counter and seed table.
class UnitFixture : public BattleFixture {
 protected:
  void SetUp() override;

  std::shared_ptr<test_unit_t> make_unit(int race, tobiro::horizontal_t<int> at = {0, 0},
                                         tobiro::battle::system_t* system = nullptr, std::uint32_t type_word = 0x100);

  std::int32_t serial = 1;
  tobiro::battle::floor_seed_t seeds{1, 2, 3, 4};
};

}  // namespace battle_kit
