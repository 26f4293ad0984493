/*
 * Builds each ring from one loop: `spark_ring` draws random points on a horizontal circle and
 * hands every listed spark at a point to `spawn_aura_spark`. That function creates the billboard
 * and sets its whole path, growth, colour change and fade at once, so nothing here has to update
 * it later. The ring functions differ in their colours, their kinds and the height they pass. Two
 * of them choose the colour at run time, one by a checked table index and one by a switch with a
 * default.
 */
#include "effects/catalogue/auras_marks/aura_sparks.h"

#include <cmath>
#include <initializer_list>

#include "effects/catalogue/common/effect_anatomy.h"
#include "effects/catalogue/common/runtime_names.h"
#include "effects/effect_random.h"
#include "foundation/log.h"

namespace efEffect {
namespace {

struct spark_kind {
  uint32_t start_argb;
  uint32_t end_argb;
  int kind;
};

constexpr double kSparkLifetime = 1.0;
constexpr int kPoints = 10;

// The angles are drawn independently, so points may fall close together. Sparks of one point share
// its position and differ in colour and kind. The result belongs to the last attempt: it is null
// if that spark was refused, even when earlier ones were made.
CBillboard* spark_ring(const D3DXVECTOR3& centre, float radius, float size, float height,
                       std::initializer_list<spark_kind> sparks)
{
  CBillboard* last = nullptr;
  for (int i = 0; i < kPoints; ++i) {
    const float a = kTwoPi * effect_r();
    const D3DXVECTOR3 point(centre.x + std::cos(a) * radius, centre.y + height, centre.z + std::sin(a) * radius);
    for (const spark_kind& s : sparks)
      last = spawn_aura_spark(point, size, s.start_argb, s.end_argb, s.kind, kSparkLifetime);
  }
  return last;
}

constexpr uint32_t kPulseColours[kPulseAuraColours] = {0x00000000u, 0xb43232c8u, 0x64c86432u, 0x78643296u,
                                                       0x6432c832u, 0x64000000u, 0x64969632u, 0x78c85032u};

// Elements 2 and 7 share a colour. An end colour of 0 lets the spark run out to fully clear.
// Element 12 has no RGB and takes kind 2, as the dark sparks of the smoke rings do.
spark_kind element_spark(int element)
{
  switch (element) {
    case 1:
      return {0x3cc85032u, 0, 5};
    case 2:
    case 7:
      return {0x503232c8u, 0, 5};
    case 3:
      return {0x3232c832u, 0, 5};
    case 4:
      return {0x32969632u, 0, 5};
    case 5:
      return {0x46643296u, 0, 5};
    case 6:
      return {0x3cc86432u, 0, 5};
    case 12:
      return {0x3c000000u, 0, 2};
    default:
      return {0x32ffffffu, 0, 5};
  }
}

}  // namespace

CBillboard* spawn_aura_spark(const D3DXVECTOR3& position, float size, uint32_t start_argb, uint32_t end_argb, int kind,
                             double lifetime)
{
  const float w = size * (0.8f + 0.2f * effect_r());
  CBillboard* spark = flash_billboard(u"ball_02", lifetime, kind, position, w, w, kTwoPi * effect_r(), start_argb);
  if (spark == nullptr) return nullptr;
  const float a = kTwoPi * effect_r();
  const float k = 5.0f * effect_r();
  const float vx = k * std::cos(a) * size, vz = k * std::sin(a) * size;
  const float drag = -1.3f - 0.3f * effect_r();
  const float lift = (7.5f + 4.5f * effect_r()) * size;
  // Dividing by the lifetime and by its square keeps the path the same for any lifetime: a spark
  // of 2 s gets half the speed and a quarter of the acceleration.
  const float l = float(lifetime), l2 = l * l;
  set_motion(*spark, ease::linear, D3DXVECTOR3(vx, size, vz) * (1.0f / l),
             D3DXVECTOR3(drag * vx, lift, drag * vz) * (1.0f / l2));
  set_size_to(*spark, ease::linear, 1.6f * w, 1.6f * w);
  set_colour_to(*spark, ease::linear, end_argb);
  set_fade(*spark, 0.2f, 0.6f);
  return spark;
}

CBillboard* spawn_red_aura_sparks(const D3DXVECTOR3& centre, float radius, float size)
{
  return spark_ring(centre, radius, size, 0.0f, {{0x3cc85032u, 0, 5}});
}

CBillboard* spawn_smoke_aura_sparks(const D3DXVECTOR3& centre, float radius, float size)
{
  // Two sparks at each point make twenty in all, and the one returned is from the fainter kind 5
  // layer.
  return spark_ring(centre, radius, size, 0.6f, {{0x646464c8u, 0x32000000u, 2}, {0x1e6464c8u, 0, 5}});
}

CBillboard* spawn_watery_aura_sparks(const D3DXVECTOR3& centre, float radius, float size)
{
  return spark_ring(centre, radius, size, 0.0f, {{0x506464c8u, 0, 5}});
}

CBillboard* spawn_blue_smoke_aura_sparks(const D3DXVECTOR3& centre, float radius, float size)
{
  return spark_ring(centre, radius, size, 0.6f, {{0x643232c8u, 0x32000000u, 2}, {0x1e3232c8u, 0, 5}});
}

CBillboard* spawn_pulse_aura_sparks(const D3DXVECTOR3& centre, float radius, float size, int colour_index)
{
  // The catalogue call clamps its index before it comes here; this check keeps other callers from
  // reading past the table.
  if (colour_index < 0 || colour_index >= kPulseAuraColours) {
    debug_log("aura sparks: pulse colour index %d is outside 0..7; nothing made", colour_index);
    return nullptr;
  }
  const uint32_t argb = kPulseColours[colour_index];
  // The dark entry is recognised by its value, not its index, so changing it in the table means
  // changing this test too.
  return spark_ring(centre, radius, size, 0.0f, {{argb, 0, argb == 0x64000000u ? 2 : 5}});
}

CBillboard* spawn_element_aura_sparks(const D3DXVECTOR3& centre, float radius, float size, int element)
{
  return spark_ring(centre, radius, size, 0.0f, {element_spark(element)});
}

}  // namespace efEffect
