// What the skill actions' tests find in the battle world: skills whose
// records the protocol orders, conditions with durations and the passive
// owners the actions read.
#pragma once

#include "battle/unit/unit_world.h"

namespace battle_kit {

// Skills of the protocol tests.
inline constexpr int skill_with_extras = 0x22000500;  // extras in file order: 1, 2 first, 3 (no action), 5 first
inline constexpr int skill_alone = 0x22000501;        // no extra records
inline constexpr int skill_wardable = 0x22000502;     // an attack whose flag bytes let it be warded
inline constexpr int skill_unwardable = 0x22000503;   // an attack with byte 33 bit 1

// Conditions.
inline constexpr int stun = 0x24000001;          // 3 turns at level 0, 6 at level 1; removes `poison`
inline constexpr int poison = 0x24000003;        // hostile, 2 to 5 turns
inline constexpr int sleep = 0x24000008;         // hostile, 3 turns
inline constexpr int fixed_length = 0x2400000A;  // 4 turns used unchanged; bonuses +2 and +1
inline constexpr int side_bonus = 0x2400000B;    // 4 turns at level 0, bonuses +2 same side, +1 other
inline constexpr int wear = 0x24000014;
inline constexpr int hold = 0x24000007;

// Passive owners.
inline constexpr int survives = 1200;            // kind 155
inline constexpr int resists_poison = 1201;      // kind 3: 1.0 for class 0, 0.2 for class 1
inline constexpr int poison_04 = 1202;           // kind 3: 0.4 for class 0
inline constexpr int overcomes_15 = 1203;        // kind 100: 1.5 for every condition
inline constexpr int wards_half = 1204;          // kind 137: 0.5
inline constexpr int warded = 1205;              // kind 101
inline constexpr int wards_when_stunned = 1206;  // kind 137: 1.0, only with `stun`
inline constexpr int wards_curses = 1210;        // kind 107

using ActionFixture = UnitFixture;

}  // namespace battle_kit
