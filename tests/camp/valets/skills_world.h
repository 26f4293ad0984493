// A small world for the barn's growth menus and the shortcut registration:
// three youriki ranks, a level cap of 5, two players of different weapon
// classes, valets grouped by race and the texts these menus show.
#pragma once

#include <cstdint>
#include <vector>

#include "core_fixture.h"

namespace skills_world {

inline constexpr std::int32_t herb = 0x02000001;
inline constexpr std::int32_t sword = 0x03000001;         // only member 10 wields it
inline constexpr std::int32_t aki_skill = 0x10000100;     // in member 10's master record only
inline constexpr std::int32_t rated_skill = 0x10000300;   // cost 5, rate 25
inline constexpr std::int32_t hidden_skill = 0x10000301;  // negative cost, hidden rate, repositions
inline constexpr std::int32_t common_skill = 0x10000302;  // registers as 0x10000001, repositions
inline constexpr std::int32_t fox = 1001;                 // youriki ranks 1 to 3; race group 100
inline constexpr std::int32_t vixen = 1003;               // race group 100 too
inline constexpr std::int32_t owl = 1005;                 // race group 0
inline constexpr std::int32_t stray = 1007;               // no race record
inline constexpr std::int32_t boar = 1011;                // race group 110
inline constexpr std::int32_t deer = 1021;                // race group 120
inline constexpr std::int32_t stone = 1030;               // ranks, but cannot take youriki
inline constexpr std::int32_t twin_a = 1040;              // the two spoofers share their growth
inline constexpr std::int32_t twin_b = 1041;

// Writes the tables once per process and starts every test on a new game.
void install();
void add_valet(std::int32_t id, std::int32_t level = 1);
// Per-level build-up prices: index k is the price of reaching level k.
void set_level_prices(std::vector<std::int32_t> prices);

}  // namespace skills_world

// The camp over this world.
class CampSkills : public CampCore {
 protected:
  void install_world() override { skills_world::install(); }
};
