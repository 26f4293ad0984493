/*
 * Checks that cap_floor_weights() cuts one column down to a cap and hands the excess to the other
 * non-zero weights. With cap 0.5, a weight of 0.9 gives up 0.4 and the two weights of 0.2 rise to
 * 0.4; the zero weight stays zero. Flag bit 1 selects the second cap, 0.6, even when bit 0 is set
 * too.
 */
#include <gtest/gtest.h>

#include <array>
#include <vector>

#include "game_data/floor_weights.h"

using tobiro::data::cap_floor_weights;
using tobiro::info::floorinf_t;

namespace {
floorinf_t floor_with(std::uint8_t flags, std::array<float, 4> first_weights)
{
  // Value-initialised so that the weights past the first four are zero and take no share.
  floorinf_t f{};
  f.flags = flags;
  for (std::size_t i = 0; i < first_weights.size(); ++i) f.weights[i] = first_weights[i];
  return f;
}
}  // namespace

TEST(FloorWeights, CapsOneColumnAndSpreadsTheRest)
{
  struct Case {
    std::uint8_t flags;
    std::int32_t column;
    std::array<float, 4> before, after;
  };
  const Case cases[] = {
      {0x01, 3, {0.2f, 0.2f, 0.9f, 0}, {0.4f, 0.4f, 0.5f, 0}},
      {0x02, 3, {0.2f, 0.2f, 0.9f, 0}, {0.35f, 0.35f, 0.6f, 0}},  // bit 1: cap B
      {0x03, 3, {0.2f, 0.2f, 0.9f, 0}, {0.35f, 0.35f, 0.6f, 0}},
      {0x00, 3, {0.2f, 0.2f, 0.9f, 0}, {0.2f, 0.2f, 0.9f, 0}},  // not taking part
      {0x01, 3, {0, 0, 0.9f, 0}, {0, 0, 0.9f, 0}},              // nothing to spread to
      {0x01, 1, {0.4f, 0.1f, 0, 0.1f}, {0.4f, 0.1f, 0, 0.1f}},  // at or below the cap
      {0x01, 0, {0.2f, 0.2f, 0.9f, 0}, {0.2f, 0.2f, 0.9f, 0}},  // column outside 1..16
      {0x01, 17, {0.2f, 0.2f, 0.9f, 0}, {0.2f, 0.2f, 0.9f, 0}},
  };
  for (const auto& c : cases) {
    std::vector<floorinf_t> floors = {floor_with(c.flags, c.before)};
    // Columns count from 1, so column 3 is weights[2]. The floors are passed as a half-open range.
    cap_floor_weights(floors.data(), floors.data() + 1, c.column, 0.5f, 0.6f);
    for (std::size_t i = 0; i < 4; ++i)
      EXPECT_FLOAT_EQ(floors[0].weights[i], c.after[i]) << int(c.flags) << " col " << c.column << " w" << i;
  }
}
