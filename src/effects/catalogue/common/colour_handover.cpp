/*
 * Holds one process-wide set of colours, one slot per part of a hit, between the calls of a
 * recipe. A typed table fills the slots its recipe asked for, and later calls empty them one by
 * one as they take their colour. The table call therefore has to come before the calls that rely
 * on it.
 */
#include "effects/catalogue/common/colour_handover.h"

#include <array>

#include "effects/catalogue/common/hit_composites.h"

namespace tobiro::effects {
namespace {

// Has to cover the highest colour_part, since the enum value is used as an index without a check:
// hit_streaks is 5, so 6 slots.
constexpr std::size_t kParts = 6;

struct handed_colours {
  std::array<std::uint32_t, kParts> argb{};
  // Kept apart from the colours because 0 is itself a possible colour and cannot mean "none".
  std::array<bool, kParts> present{};
};

handed_colours& handed()
{
  static handed_colours colours;
  return colours;
}

}  // namespace

void clear_handed_colours() { handed() = {}; }

void hand_over_colour(colour_part part, std::uint32_t argb)
{
  handed().argb[std::size_t(part)] = argb;
  handed().present[std::size_t(part)] = true;
}

std::uint32_t take_handed_colour(colour_part part, std::uint32_t fallback)
{
  const std::size_t i = std::size_t(part);
  if (!handed().present[i]) return fallback;
  // Only the mark is cleared; a second take for the same part then gets its fallback.
  handed().present[i] = false;
  return handed().argb[i];
}

void hand_over_typed_colours(typed_table table, int type, const bool (&given)[4])
{
  std::uint32_t c[4] = {};
  // The hit table colours the flash's core and glow, its streaks and lines;
  // the glow and flash tables the streaks, the ring pair, the glow and the
  // lines.
  colour_part parts[4] = {colour_part::ball_streaks, colour_part::ring_pair, colour_part::glow_hit,
                          colour_part::hit_streaks};
  switch (table) {
    case typed_table::hit:
      efEffect::typed_hit_colours(type, &c[0], &c[1], &c[2], &c[3]);
      parts[0] = colour_part::flash_core;
      parts[1] = colour_part::flash_glow;
      parts[2] = colour_part::ball_streaks;
      break;
    case typed_table::glow:
      efEffect::typed_glow_colours(type, &c[0], &c[1], &c[2], &c[3]);
      break;
    case typed_table::flash:
      efEffect::typed_flash_colours(type, &c[0], &c[1], &c[2], &c[3]);
      break;
  }
  // Drops colours an earlier call left untaken, so they cannot leak into this hit. With the hit
  // table and given = {true, false, false, true}, only flash_core and hit_streaks are present
  // afterwards.
  clear_handed_colours();
  for (std::size_t i = 0; i < 4; ++i)
    if (given[i]) hand_over_colour(parts[i], c[i]);
}

}  // namespace tobiro::effects
