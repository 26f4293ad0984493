// The tables of the skill actions' tests, written over the battle world's
// in this program's own data folder: skills whose records the protocol
// orders, conditions with durations and replacements, the passives the
// actions read and the battle texts they show.
#pragma once

#include "battle/unit/unit_world.h"

namespace battle_kit {

// Skills of the protocol tests.
inline constexpr int skill_with_extras = 0x22000500;  // extras in file order: 2 and 5 first, then 1 and 3
inline constexpr int skill_alone = 0x22000501;        // no extra records

inline void install_action_world()
{
  static const bool installed = [] {
    // first_param tags each record; flags85 32 is flag 0x2000.
    fixture::write_table("btSkill", "skill", R"([
      {"skill_id": 578815232, "effect_kind": 24, "first_param": 1},
      {"skill_id": 578815232, "effect_kind": 65, "first_param": 2, "flags85": 32},
      {"skill_id": 570426624, "effect_kind": 24, "first_param": 10},
      {"skill_id": 578815232, "effect_kind": 50, "first_param": 3},
      {"skill_id": 578815232, "effect_kind": 24, "first_param": 5, "flags85": 32},
      {"skill_id": 570426625, "effect_kind": 65, "first_param": 20}])");
    return true;
  }();
  (void)installed;
}

class ActionFixture : public UnitFixture {
 protected:
  void SetUp() override
  {
    install_battle_world();
    install_unit_world();
    install_action_world();
    UnitFixture::SetUp();
  }
};

}  // namespace battle_kit
