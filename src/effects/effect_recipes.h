// The recipe of every effect id, one row per id (or per run of ids that
// differ only in a constant), in a small notation the spawner compiles once.
//
// steps:  calls joined by " + ", each `name(arg, ...)`, in the order they run.
//         A call prefixed "value=0? " runs only when the block's value is 0;
//         "repeat? " runs once for each burst after the first (the count is
//         int(value), 0..64).
// args:   the block's fields position, target, block, scale, angle, kind,
//         value, value2, time, and pos.x/y/z, tgt.x/y/z; numbers; 0x... ARGB
//         colours; 'texture' names; ~ for a value the class or routine works
//         out itself; + - * / and parentheses in single precision;
//         max(a, b); int(x) (truncated, NaN 0, saturated); nz(x) (1 when x is
//         not 0); or(x, d) (d when x is 0); half(c) (alpha byte halved);
//         kind1/kind2 (the id's colours chosen by kind). In a run, "a | b | c"
//         gives each id of the run its own value, in order.
// sounds: names joined by ", ", each optionally with %volume and @delay in
//         seconds, @value (the block's value), @stagger (each one a fixed step
//         after the one before) or @first (the seconds the first call reports);
//         prefixed "value!=0? " when only played for a non-zero value and
//         "value=0? " when only for a zero one.
#pragma once

#include <cstdint>
#include <span>

namespace tobiro::effects {

enum recipe_mark : std::uint8_t {
  returns = 1,  // effect_spawn hands back the effect of the last call
  group2 = 2,   // the effects are built in update group 2
};

struct effect_recipe {
  std::int16_t first_id;
  std::int16_t last_id;
  const char* steps;
  const char* sounds;
  std::uint8_t marks;
};

// Every id from 1 to 731 in ascending order, the default ids included.
std::span<const effect_recipe> effect_recipes();

// The two colours an id that colours by kind uses for `kind`; zero for other ids.
struct kind_colours {
  std::uint32_t first = 0;
  std::uint32_t second = 0;
};
kind_colours colours_by_kind(int id, int kind);

}  // namespace tobiro::effects
