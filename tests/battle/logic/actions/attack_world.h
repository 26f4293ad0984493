// What the attack tests find in the battle world: attack skills, units
// with the knock-out and reaction flags, the passives of hits, and a
// fixture on a difficulty whose damage factor is 1.
#pragma once

#include <memory>
#include <string>
#include <vector>

#include "battle/logic/actions/action_world.h"
#include "battle/kit/skill_engine_driver.h"
#include "battle/unit/npc_unit.h"
#include "game_data/record_queries.h"
#include "script/script_variables.h"

namespace battle_kit {

// Attack skills. "Fixed" attacks are physical and ignore defence.
inline constexpr int attack_fixed_30 = 0x22000600;  // wardable
inline constexpr int attack_certain = 0x22000601;   // certain kill, miss 100 %
inline constexpr int attack_computed = 0x22000602;  // stat 2 against defence
inline constexpr int attack_joint = 0x22000603;     // level base, joint; only at enemies
inline constexpr int attack_death = 0x22000604;     // fixed 5, death 100 %
inline constexpr int attack_gated = 0x22000605;     // power needs passive 37: 3 x base + 50, final 0.1
inline constexpr int attack_fixed_10 = 0x22000606;  // wardable
inline constexpr int attack_one = 0x22000607;       // fixed 10, exactly 1
inline constexpr int attack_counter = 0x22000608;   // fixed 7
inline constexpr int attack_harmless = 0x22000609;  // fixed 10, no damage
inline constexpr int attack_missing = 0x2200060A;   // fixed 10, miss 100 %
inline constexpr int attack_critical = 0x2200060B;  // stat 2, critical 100 %
inline constexpr int attack_chancy = 0x2200060C;    // stat 2, critical 10 %, miss 30 %, pierce mark

// Unit records.
inline constexpr int race_knocked_out = 570;  // knocked out instead of killed; 100 HP
inline constexpr int race_reacting = 571;     // collects reactions; 200 HP
inline constexpr int race_120 = 572;
inline constexpr int race_template = 573;  // 500 HP, stat 2 40
inline constexpr int race_8 = 574;

// Passive owners.
inline constexpr int repels = 1400;           // kind 36
inline constexpr int evades = 1401;           // kind 105, 1.0
inline constexpr int covers = 1402;           // kind 154, 1.0
inline constexpr int resists_fighter = 1403;  // kind 31: factor -1 against race_fighter
inline constexpr int powers = 1404;           // kind 37
inline constexpr int drains_7_tp = 1405;
inline constexpr int drains_4_tp = 1406;
inline constexpr int drains_4_percent = 1407;   // kind 19
inline constexpr int drains_79_percent = 1408;  // kind 19
inline constexpr int reinforced = 1409;         // kind 48: race_enemy from hit 3 to 5, chance 0 to 2
inline constexpr int splits = 1410;             // kind 49: race_enemy below 0.9
inline constexpr int transforms = 1411;         // kind 81: race_enemy at 0.8 or less
inline constexpr int retaliates = 1412;         // kind 46: attack_counter, with its lines
inline constexpr int thirty_passives = 1413;    // thirty kinds the damage and the follow-ups read, small values

inline constexpr int difficulty_plain = 5;
inline constexpr int difficulty_spares_player = 6;  // factor 1.5, flag 0x04

// An npc unit; knock-outs and hit counts live in its AI memory.
class test_npc_t : public test_unit_on_t<tobiro::battle::unit::npc_unit_t> {
 public:
  using test_unit_on_t::test_unit_on_t;
  std::int32_t visibility_step(bool) override { return 0; }
};

class AttackFixture : public ActionFixture {
 protected:
  void SetUp() override
  {
    ActionFixture::SetUp();
    SetScriptVariable("Difficulty", difficulty_plain);
  }
  void TearDown() override
  {
    SetScriptVariable("Difficulty", 0);
    ActionFixture::TearDown();
  }

  std::shared_ptr<test_npc_t> make_npc(int race, tobiro::horizontal_t<int> at = {0, 0})
  {
    return std::make_shared<test_npc_t>(tobiro::battle::unit::make_unit_init(
        nullptr, serial, seeds, *tobiro::data::find_unitinf(race), at, 4, tobiro::battle::type_word_enemy));
  }

  std::unique_ptr<use_run_t> attack(int skill, std::shared_ptr<tobiro::battle::unit::unit_t> user,
                                    const std::vector<std::shared_ptr<tobiro::battle::unit::unit_t>>& targets,
                                    const tobiro::info::unitinf_t* template_unit = nullptr)
  {
    tobiro::battle::logic::skill_use_t use(tobiro::data::find_skillinf(skill), 0, {}, false);
    use.follow_up = template_unit;
    return run_skill_use(use, std::move(user), targets);
  }
};

// The order's log lines, without their variant.
inline std::vector<std::string> log_lines(const tobiro::battle::act::action_t& order)
{
  std::vector<std::string> out;
  for (const std::string& line : tobiro::battle::act::describe_order(order))
    if (line.rfind("log", 0) == 0) out.push_back(line.substr(5));
  return out;
}

}  // namespace battle_kit
