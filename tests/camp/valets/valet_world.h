// The valets' own small world: four valets (a pair of them sharing their
// youkon, one marked hidden), a valet whose youriki rank opens a skill, two
// item kinds for the delivery box, usable tools for the underfoot menu and
// the interface texts of the valet menus; and a camp fixture over it.
#pragma once

#include <cstdint>

#include "core_fixture.h"

namespace valet_world {

inline constexpr std::int32_t herb = 0x02000001;   // stacks to 10
inline constexpr std::int32_t sword = 0x03000001;  // individual
// Usable stacks by the list their use opens.
inline constexpr std::int32_t tonic = 0x0A000000;      // none: used at once
inline constexpr std::int32_t lens = 0x0A000001;       // appraisal
inline constexpr std::int32_t whetstone = 0x0A000003;  // enhancement
inline constexpr std::int32_t polish = 0x0A000004;     // enhancement outside a battle only
inline constexpr std::int32_t courier = 0x0B000006;    // transfer
// The skills of the handling commands 86 and 87; 88's has no record.
inline constexpr std::int32_t throw_skill = 0x10000020;
inline constexpr std::int32_t kick_skill = 0x10000029;
inline constexpr std::int32_t fox = 1001;  // opens skill 303 at youriki rank 1
inline constexpr std::int32_t crow = 1002;
inline constexpr std::int32_t twin_a = 1010;  // the two share their youkon
inline constexpr std::int32_t twin_b = 1013;
inline constexpr std::int32_t ghost = 1020;    // hidden
inline constexpr std::int32_t nameless = 990;  // no unit record
inline constexpr std::int32_t nobody = 980;    // no unit record either

void install();

// Puts a valet into the roster with its three youkon values.
void add_valet(std::int32_t id, std::int32_t y1 = 0, std::int32_t y2 = 0, std::int32_t y3 = 0);

}  // namespace valet_world

class CampValets : public CampCore {
 protected:
  void install_world() override { valet_world::install(); }
};
