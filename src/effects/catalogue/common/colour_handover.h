#pragma once
// Colours one call of a spawn recipe works out for the calls after it. The
// typed hit, glow and flash tables hand their four colours to the parts of
// the hit that take them; a later call whose colour the recipe leaves to the
// routine (~) takes its part's colour, once.
#include <cstdint>

namespace tobiro::effects {

enum class colour_part : std::uint8_t { flash_core, flash_glow, ball_streaks, ring_pair, glow_hit, hit_streaks };

// Forgets every colour handed over before.
void clear_handed_colours();
void hand_over_colour(colour_part part, std::uint32_t argb);
// The colour handed to the part, which is then forgotten; the fallback when
// none was handed.
std::uint32_t take_handed_colour(colour_part part, std::uint32_t fallback);

// The tables' colours A..D for a request's type, handed to the parts they
// colour; `given[i]` says whether the recipe asked for colour i.
enum class typed_table : std::uint8_t { hit, glow, flash };
void hand_over_typed_colours(typed_table table, int type, const bool (&given)[4]);

}  // namespace tobiro::effects
