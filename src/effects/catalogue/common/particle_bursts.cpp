/*
 * Emits short bursts of billboards for hits: balls, sparks, streaks, rings and flashes. The public
 * functions choose sizes, colours and random spreads and mostly pass through a few local helpers,
 * where flash creates a billboard with its depth test off, and ballistic and streak add motion. A
 * billboard that cannot be made is skipped and the rest of the burst goes on. The returned pointer
 * is generally the last one made, so it stands for one part and not for the whole burst.
 */
#include "effects/catalogue/common/particle_bursts.h"

#include <algorithm>
#include <cmath>

#include "effects/catalogue/common/effect_anatomy.h"
#include "effects/catalogue/common/runtime_names.h"
#include "effects/catalogue/common/spawn_helpers.h"
#include "effects/effect_random.h"
#include "effects/effect_sounds.h"
#include "effects/world_quad.h"

namespace efEffect {

namespace {

constexpr int kFlashKind = 5;
constexpr int kBurstParticles = 16;
constexpr int kHitStreaks = 12;

CBillboard* flash(const char16_t* texture, const D3DXVECTOR3& position, double lifetime, float width, float height,
                  uint32_t argb, float roll, double delay)
{
  // The billboard is configured only after emit_billboard has accepted it; on null nothing more is
  // done with it, and callers of flash have to test the result.
  CBillboard* b = emit_billboard(
      new CBillboard(lifetime, billboard_param(position, width, height, argb, roll), kFlashKind), texture);
  if (b == nullptr) return nullptr;
  b->depth_test = 0;
  set_delay(*b, delay);
  return b;
}

// A ballistic particle thrown with v under a, eased by the square root of
// its time in seconds.
CBillboard* ballistic(const char16_t* texture, const D3DXVECTOR3& position, double lifetime, float size, uint32_t argb,
                      const D3DXVECTOR3& v, const D3DXVECTOR3& a, double delay)
{
  CBillboard* b = flash(texture, position, lifetime, size, size, argb, 0.0f, delay);
  if (b == nullptr) return nullptr;
  set_motion(*b, ease::sqrt, v, a);
  set_fade(*b, 0.2f, 0.8f);
  return b;
}

// A camera-facing streak narrowing from w0 while it lengthens to `length`,
// flying `distance` along its direction.
CBillboard* streak(const char16_t* texture, const D3DXVECTOR3& position, uint32_t argb, const D3DXVECTOR3& direction,
                   float roll, float w0, float end_width, float length, float distance, float fade_fall,
                   double duration, double delay)
{
  // The start is spread over a twentieth of the duration and the streak lives 0.35 of it, so with
  // a duration of 1 s a streak is gone about 0.4 s after `delay`. The draw comes before creation,
  // so a failed streak uses up a random number too.
  const double start_delay = delay + 0.05 * duration * effect_frand();
  auto* p =
      new CPrimitive(0.35 * duration, billboard_param(position, w0, 0.0f, argb, roll), kFlashKind, direction, true);
  p->face_camera = true;
  if (emit_billboard(p, texture) == nullptr) return nullptr;
  set_size_to(*p, ease::linear, end_width, length);
  // The callers in this file pass a negative distance, so the streak travels against `direction`:
  // -1.5 along (1, 0, 0) ends 1.5 units towards negative x.
  set_position_to(*p, ease::linear, position + direction * distance);
  set_fade(*p, 0.0f, fade_fall);
  p->depth_test = 0;
  set_delay(*p, start_delay);
  return p;
}

CBillboard* planar_streaks(const D3DXVECTOR3& position, uint32_t argb, int count, float width_factor,
                           float length_scale, double duration, double delay, bool ground)
{
  CBillboard* last = nullptr;
  for (int i = 0; i < count; ++i) {
    const float theta = kTwoPi * effect_r();
    const float l = (0.8f + 0.4f * effect_r()) * length_scale;
    // The same angle serves as the roll passed to streak, tying the image's turn to its path.
    // `ground` swaps the xy plane for the horizontal xz plane.
    const D3DXVECTOR3 d = ground ? D3DXVECTOR3(std::sin(theta), 0.0f, std::cos(theta))
                                 : D3DXVECTOR3(std::sin(theta), std::cos(theta), 0.0f);
    // Travel is drawn separately from the length and scales with length_scale, not with `l`, so a
    // short streak may fly further than a long one.
    const float distance = -(1.2f + 0.6f * effect_r()) * length_scale;
    if (CBillboard* b = streak(u"hit2", position, argb, d, theta, 0.21f * l * width_factor, 0.07f * l * width_factor, l,
                               distance, 0.7f, duration, delay))
      last = b;
  }
  return last;
}

// Sixteen "ball_03" balls; the burst helpers differ in size and colour.
CBillboard* ball_particles(const D3DXVECTOR3& position, uint32_t argb, float scale, float size_base, float size_range,
                           double delay)
{
  CBillboard* last = nullptr;
  for (int i = 0; i < kBurstParticles; ++i) {
    const double lifetime = 0.35 + 0.15 * effect_frand();
    const float size = size_base + size_range * effect_r();
    const float speed = (0.6f + 0.6f * effect_r()) * scale * 2.5f;
    // The throw is a random direction plus a lift, both growing with `scale`, while the downward
    // pull stays at 20. Larger bursts therefore spread wider before they drop.
    const D3DXVECTOR3 v = random_direction() * speed + D3DXVECTOR3(0.0f, 1.8f * scale, 0.0f);
    if (CBillboard* b =
            ballistic(u"ball_03", position, lifetime, size, argb, v, D3DXVECTOR3(0.0f, -20.0f, 0.0f), delay))
      last = b;
  }
  return last;
}

}  // namespace

CBillboard* spawn_shine(const D3DXVECTOR3& position, uint32_t start_rgb, float size, uint32_t target_argb,
                        double lifetime, double delay)
{
  struct part {
    const char16_t* texture;
    float size;
    float roll;
    uint32_t alpha;
  };
  static constexpr part kParts[] = {
      {u"shine_00", 0.6f, 0.0f, 200}, {u"shine_00", 1.4f, 0.1f, 100}, {u"ball_03", 0.4f, 0.0f, 240}};
  CBillboard* last = nullptr;
  for (const part& p : kParts) {
    // The alpha comes from the table, so callers need to supply just the RGB part of start_rgb.
    // The target is used whole, and a target with alpha 0 makes the shine fade out.
    CBillboard* b = flash(p.texture, position, lifetime, p.size * size, p.size * size, with_alpha(start_rgb, p.alpha),
                          p.roll, delay);
    if (b == nullptr) continue;
    set_colour_to(*b, ease::linear, target_argb);
    last = b;
  }
  return last;
}

CBillboard* spawn_ball_burst(const D3DXVECTOR3& position, uint32_t argb, float scale, double delay)
{
  // The balls' result is dropped and the shine's returned, so null here does not mean that no
  // balls were made. Ball sizes run from 0.2 and do not follow `scale`; only their speed does.
  ball_particles(position, argb, scale, 0.2f, 0.3f, delay);
  return spawn_shine(position, 0xC86432u, scale, 0x00C83232u, 0.2, delay);
}

CBillboard* spawn_coloured_burst(const D3DXVECTOR3& position, uint32_t ball_argb, float scale, uint32_t shine_start_rgb,
                                 uint32_t shine_target_argb)
{
  ball_particles(position, ball_argb, scale, 0.25f, 0.25f, 0.0);
  CBillboard* last = spawn_shine(position, shine_start_rgb, scale, shine_target_argb, 0.2, 0.0);
  // A scale of exactly 3 still gets the first sound.
  play_se(scale <= 3.0f ? u"sb002" : u"sb000", 100, 0.0);
  return last;
}

CBillboard* spawn_spark_burst(const D3DXVECTOR3& position, uint32_t argb, float scale)
{
  // Only the particle size uses the clamped value: a scale of 1 is sized as 1.5, yet its speed is
  // still worked out from 1.
  const float k = std::clamp(scale, 1.5f, 4.5f);
  // The pull weakens for small bursts so that slow sparks are not dragged down at once: a scale of
  // 4 or more gives 33, 3 gives 23 and 1 gives 3.
  const float fall = 33.0f - std::max(0.0f, (4.0f - scale) * 10.0f);
  CBillboard* last = nullptr;
  for (int i = 0; i < kBurstParticles; ++i) {
    const double lifetime = 0.25 + 0.1 * effect_frand();
    const float size = (0.05f + 0.07f * effect_r()) * k;
    const float speed = 3.0f * (0.6f + 0.6f * effect_r()) * scale;
    const D3DXVECTOR3 v = random_direction() * speed + D3DXVECTOR3(0.0f, 3.0f * scale, 0.0f);
    if (CBillboard* b = ballistic(u"ball_03", position, lifetime, size, argb, v, D3DXVECTOR3(0.0f, -fall, 0.0f), 0.0))
      last = b;
  }
  return last;
}

CBillboard* spawn_hit_streaks(const D3DXVECTOR3& position, uint32_t argb, float width_factor, float size,
                              double duration, double delay)
{
  CBillboard* last = nullptr;
  for (int i = 0; i < kHitStreaks; ++i) {
    const float roll = kTwoPi * effect_r();
    // Width depends on width_factor alone, so a larger `size` makes streaks longer and sends them
    // further without thickening them. They narrow to a third of this width.
    const float w0 = (1.4f + 0.7f * effect_r()) * width_factor;
    const float length = (0.4f + 0.2f * effect_r()) * size;
    const D3DXVECTOR3 d = random_direction();
    const float distance = -(1.2f + 0.6f * effect_r()) * size;
    if (CBillboard* b =
            streak(u"hit2", position, argb, d, roll, w0, w0 / 3.0f, length, distance, 0.8f, duration, delay))
      last = b;
  }
  return last;
}

// Uses the width and length ranges of spawn_hit_streaks, halved in width and stretched by 1.7,
// with no roll. With both draws at 0.5 and factors of 1, a streak starts 0.875 wide and grows to
// 0.85 long. A count of zero or less returns null.
CBillboard* spawn_ball_streaks(const D3DXVECTOR3& position, uint32_t argb, float width_factor, float size, int count,
                               double duration, double delay)
{
  CBillboard* last = nullptr;
  for (int i = 0; i < count; ++i) {
    const float w0 = (1.4f + 0.7f * effect_r()) * width_factor * 0.5f;
    const float length = (0.4f + 0.2f * effect_r()) * size * 1.7f;
    const D3DXVECTOR3 d = random_direction();
    const float distance = -(1.2f + 0.6f * effect_r()) * size;
    if (CBillboard* b =
            streak(u"ball_03", position, argb, d, 0.0f, w0, w0 / 3.0f, length, distance, 0.8f, duration, delay))
      last = b;
  }
  return last;
}

CBillboard* spawn_hit_streaks_n(const D3DXVECTOR3& position, uint32_t argb, int count, float width_factor,
                                float length_scale, double duration, double delay)
{
  return planar_streaks(position, argb, count, width_factor, length_scale, duration, delay, false);
}

CBillboard* spawn_ground_streaks(const D3DXVECTOR3& position, uint32_t argb, int count, float width_factor,
                                 float length_scale, double duration, double delay)
{
  return planar_streaks(position, argb, count, width_factor, length_scale, duration, delay, true);
}

CBillboard* spawn_impact_rings(const D3DXVECTOR3& position, uint32_t argb, int count, float size_factor, float size,
                               double delay)
{
  // The two shines do not depend on `count`, so a count of zero still flashes. The second replaces
  // `last` only when it was made, which keeps the first as the result otherwise.
  CBillboard* last = spawn_shine(position, 0xC86432u, 1.5f * size * size_factor, 0x00C83232u, 0.2, delay);
  if (CBillboard* b = spawn_shine(position, 0xC86432u, 2.0f * size * size_factor, 0x00C83232u, 0.2, delay)) last = b;
  const uint32_t ring = half_alpha(argb);
  for (int i = 0; i < count; ++i) {
    if (CBillboard* b = spawn_billboard(u"circle_11", position, 0.3, 1.5f * size, ring, kFlashKind)) {
      set_delay(*b, 0.05 * i + delay);
      last = b;
    }
  }
  // The delays restart from `delay`, so these rings run alongside the first set: with a count of
  // 3, both have rings at 0, 0.05 and 0.1 s.
  for (int i = 0; i < count; ++i) {
    if (CBillboard* b = spawn_billboard(u"circle_30", position, 0.3, 2.8f * size, ring, kFlashKind)) {
      set_delay(*b, 0.05 * i + delay);
      last = b;
    }
  }
  return last;
}

CBillboard* spawn_hit_flash(const D3DXVECTOR3& position, uint32_t core_argb, uint32_t glow_argb, float size,
                            float stretch, float roll, bool side_strokes, double delay)
{
  // Widens the glows by less than their height: a stretch of 2 doubles the height but gives k =
  // 1.3. At 1 or below k stays 1, so a squashed flash loses height and keeps its width.
  const float k = stretch <= 1.0f ? 1.0f : 1.0f + 0.3f * (stretch - 1.0f);
  CBillboard* last = flash(u"ball_03", position, 0.2, 0.3f * size * stretch, 0.0f, core_argb, roll, delay);
  if (last != nullptr) {
    // The core begins as a flat bar with no height and ends 5 * size tall with no width, closing
    // into a needle along the roll.
    set_size_to(*last, ease::linear, 0.0f, 5.0f * size);
    set_fade(*last, 0.1f, 0.7f);
  }
  struct glow {
    const char16_t* texture;
    float factor;
  };
  static constexpr glow kGlows[] = {{u"ball_02", 0.4f}, {u"ball_02", 0.9f}, {u"hit1", 1.2f}};
  for (const glow& g : kGlows) {
    CBillboard* b = flash(g.texture, position, 0.2, 0.0f, 0.0f, glow_argb, roll, delay);
    if (b == nullptr) continue;
    set_size_to(*b, ease::sqrt, g.factor * size * k, g.factor * size * stretch);
    set_fade(*b, 0.0f, 0.7f);
    last = b;
  }
  if (!side_strokes) return last;
  // The strokes share the position and are set apart by their vertical anchors, with the second
  // 0.05 s later.
  const float anchors[] = {2.5f, 3.0f};
  for (int i = 0; i < 2; ++i) {
    BillboardParam param = billboard_param(position, 0.3f * size * stretch, 0.0f, half_alpha(glow_argb), roll);
    param.anchor_y = anchors[i];
    CBillboard* b = emit_billboard(new CBillboard(0.2, param, kFlashKind), u"hit2");
    if (b == nullptr) continue;
    set_size_to(*b, ease::linear, 0.1f * size * stretch, 1.5f * size);
    set_fade(*b, 0.0f, 0.7f);
    b->depth_test = 0;
    set_delay(*b, delay + 0.05 * i);
    last = b;
  }
  return last;
}

CBillboard* spawn_glow_hit(const D3DXVECTOR3& position, uint32_t argb, float size, double delay)
{
  // The factors and textures are matched by index, so the two arrays must keep the same length and
  // order. They give the glow layers of spawn_hit_flash at a stretch of 1.
  static constexpr float kFactors[] = {0.4f, 0.9f, 1.2f};
  static constexpr const char16_t* kTextures[] = {u"ball_02", u"ball_02", u"hit1"};
  CBillboard* last = nullptr;
  for (int i = 0; i < 3; ++i) {
    CBillboard* b = flash(kTextures[i], position, 0.2, 0.0f, 0.0f, argb, 0.0f, delay);
    if (b == nullptr) continue;
    set_size_to(*b, ease::sqrt, kFactors[i] * size, kFactors[i] * size);
    set_fade(*b, 0.0f, 0.7f);
    last = b;
  }
  return last;
}

CBillboard* spawn_slash_pair(const D3DXVECTOR3& position, float size, float stretch, double lifetime, float roll)
{
  const float c = 1.5f * size;
  const float anchors[] = {-2.0f, -2.1f};
  CBillboard* last = nullptr;
  for (int i = 0; i < 2; ++i) {
    BillboardParam param = billboard_param(position, 0.2f * c * stretch / 3.0f, c, 0xC8C85032u, roll);
    param.anchor_y = anchors[i];
    CBillboard* b = emit_billboard(new CBillboard(lifetime, param, kFlashKind), u"hit2");
    if (b == nullptr) continue;
    // The stroke triples in width while its height falls to a tenth. With size 2 and stretch 1, c
    // is 3 and it goes from 0.2 by 3 to 0.6 by 0.3.
    set_size_to(*b, ease::linear, 0.2f * c * stretch, 0.1f * c);
    set_fade(*b, 0.1f, 0.9f);
    b->depth_test = 0;
    set_delay(*b, 0.02 * i);
    last = b;
  }
  return last;
}

// Gives two identical rings at half the colour's alpha, the second 0.05 s behind; if one fails,
// the other is returned.
CBillboard* spawn_ring_pair(const D3DXVECTOR3& position, uint32_t argb, float size, double delay)
{
  CBillboard* last = nullptr;
  for (int i = 0; i < 2; ++i) {
    if (CBillboard* b = spawn_billboard(u"circle_11", position, 0.4, 1.5f * size, half_alpha(argb), kFlashKind)) {
      set_delay(*b, delay + 0.05 * i);
      last = b;
    }
  }
  return last;
}

CBillboard* spawn_cross_flash_triple(const D3DXVECTOR3& position, float size)
{
  CBillboard* last = nullptr;
  for (int i = 0; i < 3; ++i) {
    CBillboard* b = flash(u"cross_01", position, 1.2, 6.0f * size, 6.0f * size, 0x78C85032u, 0.0f, 0.1 * i);
    if (b == nullptr) continue;
    // The crosses start at six times `size` and close in to it, so they contract instead of
    // bursting outwards.
    set_size_to(*b, ease_quick_rise, size, size);
    set_fade(*b, 0.01f, 1.0f);
    last = b;
  }
  play_se(u"ef014", 90, 0.0);
  // The three repeats at 0, 0.1 and 0.2 s match the delays of the three crosses. They play even if
  // a cross could not be made, so a new spacing has to be set in both places.
  play_se(u"ef044", 100, 0.0);
  play_se(u"ef044", 100, 0.1);
  play_se(u"ef044", 100, 0.2);
  play_se(u"ef109b", 100, 0.0);
  return last;
}

}  // namespace efEffect
