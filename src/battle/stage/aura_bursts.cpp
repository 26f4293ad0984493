/*
 * Turns each aura burst into short-lived billboards around a point. Each public method picks a
 * colour and billboard kind, from a constant or one of the two tint functions, and passes them to
 * spark_ring, which scatters and spawns the sparks. The class keeps no state of its own, so calls
 * may come in any order.
 */
#include "battle/stage/aura_bursts.h"

#include <cmath>

#include "effects/catalogue/common/spawn_helpers.h"
#include "foundation/random.h"

using efEffect::spawn_billboard;

namespace tobiro::Interface {
namespace {

constexpr int kSparksPerBurst = 10;
constexpr double kSparkLife = 1.0;
constexpr float kTwoPi = 6.28318530718f;
// Billboard kinds: 2 darkens (smoke), 5 glows.
constexpr int kDarkKind = 2;
constexpr int kGlowKind = 5;

// Colour and billboard kind travel together because the same colour is used both dark and glowing.
struct tint_t {
  std::uint32_t argb;
  int kind;
};

// Ten sparks on a horizontal ring of the aura's width, each at a random
// height within the aura's height, `rise` above the emit point.
void spark_ring(const D3DXVECTOR3& at, float width, float height, float rise, tint_t tint)
{
  // Width is the ring's diameter: a width of 2 gives a radius of 1 and sparks of size 0.6.
  const float radius = width * 0.5f;
  const float size = width * 0.3f;
  for (int i = 0; i < kSparksPerBurst; ++i) {
    const float angle = kTwoPi * random_float_range(0.0f, 1.0f);
    // With rise 0.6 and height 1.5, sparks start between 0.6 and 2.1 above the emit point. Angles
    // are drawn independently, so sparks can bunch up.
    const D3DXVECTOR3 point(at.x + std::cos(angle) * radius, at.y + rise + height * random_float_range(0.0f, 1.0f),
                            at.z + std::sin(angle) * radius);
    spawn_billboard(u"ball_02", point, kSparkLife, size, tint.argb, tint.kind);
  }
}

tint_t pulse_tint(std::int32_t colour)
{
  static constexpr std::uint32_t kColours[] = {0x00000000u, 0xb43232c8u, 0x64c86432u, 0x78643296u,
                                               0x6432c832u, 0x64000000u, 0x64969632u, 0x78c85032u};
  // The aura kinds carry indices 0..7; any other shows the first (clear).
  const std::uint32_t argb = colour >= 0 && colour < 8 ? kColours[colour] : kColours[0];
  // The black entry, index 5, is recognised by its exact value; changing it in the table alone
  // would make it glow.
  return {argb, argb == 0x64000000u ? kDarkKind : kGlowKind};
}

// Elements 2 and 7 share a tint and 12 alone is dark. Unlisted values, such as 0 or 8, get white
// at alpha 50 of 255.
tint_t element_tint(std::int32_t element)
{
  switch (element) {
    case 1:
      return {0x3cc85032u, kGlowKind};
    case 2:
    case 7:
      return {0x503232c8u, kGlowKind};
    case 3:
      return {0x3232c832u, kGlowKind};
    case 4:
      return {0x32969632u, kGlowKind};
    case 5:
      return {0x46643296u, kGlowKind};
    case 6:
      return {0x3cc86432u, kGlowKind};
    case 12:
      return {0x3c000000u, kDarkKind};
    default:
      return {0x32ffffffu, kGlowKind};
  }
}

}  // namespace

void catalogue_aura_bursts_t::smoke_burst(const D3DXVECTOR3& at, float width, float height)
{
  // Two rings, so twenty sparks: a dark one at alpha 100 and a fainter glow of the same colour at
  // alpha 30, each with its own random positions.
  spark_ring(at, width, height, 0.6f, {0x646464c8u, kDarkKind});
  spark_ring(at, width, height, 0.6f, {0x1e6464c8u, kGlowKind});
}

void catalogue_aura_bursts_t::watery_burst(const D3DXVECTOR3& at, float width, float height)
{
  spark_ring(at, width, height, 0.0f, {0x506464c8u, kGlowKind});
}

void catalogue_aura_bursts_t::red_burst(const D3DXVECTOR3& at, float width, float height)
{
  spark_ring(at, width, height, 0.0f, {0x3cc85032u, kGlowKind});
}

void catalogue_aura_bursts_t::evasion_burst(const D3DXVECTOR3& at, float width, float height)
{
  spark_ring(at, width, height, 0.6f, {0x643232c8u, kDarkKind});
  spark_ring(at, width, height, 0.6f, {0x1e3232c8u, kGlowKind});
}

void catalogue_aura_bursts_t::element_burst(const D3DXVECTOR3& at, float width, float height, std::int32_t element)
{
  spark_ring(at, width, height, 0.0f, element_tint(element));
}

void catalogue_aura_bursts_t::pulse_burst(const D3DXVECTOR3& at, float width, float height, std::int32_t colour)
{
  // Colour 0 still spawns ten sparks, but at alpha 0.
  spark_ring(at, width, height, 0.0f, pulse_tint(colour));
}

}  // namespace tobiro::Interface
