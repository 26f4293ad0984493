/*
 * Builds a large blast from short-lived spheres, cylinders and quads, and smaller impacts from
 * flashes, streaks and balls. CExplosion is a controller: its constructor only stores the spec,
 * its first Update builds the body from one row of colours, and from then on it adds wind marks
 * alone. The shells, bands and wind marks live 1.4 s or longer, so they go on after the controller
 * ends at 0.75 s. The free spawn functions set up their elements in one call and hand no pointer
 * back to the caller.
 */
#include "effects/catalogue/screen_model/explosions.h"

#include <cmath>

#include "effects/catalogue/common/axis_cylinder.h"
#include "effects/catalogue/common/effect_anatomy.h"
#include "effects/catalogue/common/particle_bursts.h"
#include "effects/catalogue/common/rising_smoke.h"
#include "effects/catalogue/common/runtime_names.h"
#include "effects/catalogue/common/smoke_explosions.h"
#include "effects/catalogue/common/spawn_helpers.h"
#include "effects/catalogue/common/wind_streak.h"
#include "effects/effect_model.h"
#include "effects/effect_random.h"
#include "effects/effect_sounds.h"
#include "effects/effect_spawn_param.h"
#include "effects/effect_textures.h"
#include "effects/spawn_point.h"
#include "effects/world_quad.h"

namespace efEffect {
namespace {

constexpr double kShellLifetime = 1.5;
constexpr double kWindPeriod = 0.1;
constexpr float kShellLatitude = 1.8849558f;
// Pi / 10, or 18 degrees: the step between the turns of neighbouring bands.
constexpr float kBandTurn = 0.31415927f;

// The rows hold ARGB values in the order a to e. Their alpha byte counts for the shells, the flat
// ring and the dark wind; the bands, the bright wind and the flash replace it with their own.
constexpr explosion_colours kSchemeOne = {0x64C89664u, 0xC8C86432u, 0xFAC85032u, 0x64643296u, 0x7DC83232u};
constexpr explosion_colours kSchemeFour = {0x64502814u, 0xC8FFD700u, 0xFAC86432u, 0x64969632u, 0x7D3C3C14u};
constexpr explosion_colours kSchemeFive = {0x64502814u, 0xC8C86496u, 0xFAFFE6B4u, 0x64643296u, 0x7D28143Cu};
constexpr explosion_colours kSchemeSeven = {0x6428143Cu, 0xC887CDEBu, 0xFA5FBEFFu, 0x646464C8u, 0x7D3232C8u};
constexpr explosion_colours kSchemeDefault = {0x64145014u, 0xC864FA14u, 0xFA32C832u, 0x6464F064u, 0x7D3C3C14u};

// One of the six sphere shells, its UV window sliding by (0.1, v) per second.
void put_shell(const D3DXVECTOR3& position, float s, uint32_t argb, int layer, float v)
{
  ModelParam param;
  param.position = position;
  // The shell starts at zero scale and opens to s with a square-root ease, fast at first and
  // slower towards the end.
  param.scale = D3DXVECTOR3(0, 0, 0);
  param.colour = param.colour2 = argb;
  param.uv_rect = {0.0f, 0.0f, 1.0f, 3.0f};
  auto* shell = new CEffectModel(kShellLifetime, param, layer);
  // A shell without geometry is deleted here, and the blast goes on with the others.
  if (!shell->model.BuildSphere(16, 16, 0.0f, kShellLatitude)) {
    delete shell;
    return;
  }
  load_effect_texture(shell->texture, u"effect06");
  // Clears only the alpha of the second colour, so the shell runs from argb to the same RGB at
  // alpha 0.
  shell->start.colour2 &= 0xFFFFFFu;
  scale_to(*shell, ease::sqrt, D3DXVECTOR3(s, s, s));
  model_fade(*shell, 0.0f, 0.6f);
  shell->uv_track.callback = tween_float4_add;
  shell->uv_track.ease = ease_fn(ease::linear);
  // Both corners of the UV window get the same offset, so the window slides without changing size.
  // A negative v slides it the other way.
  const float slide[4] = {0.1f, v, 0.1f, v};
  for (int k = 0; k < 4; ++k) shell->uv_track.p1[k] = slide[k];
}

// A spinning ground band of height h, clear at its top ring.
void put_band(const D3DXVECTOR3& position, float s, uint32_t argb, int i)
{
  const float theta = kTwoPi * effect_r();
  // Later bands are lower: i = 0, 1 and 2 give s, 0.8 s and 0.6 s. Each then sinks to half that
  // height while its radius opens from zero.
  const float h = s * float(5 - i) / 5.0f;
  ModelParam param;
  param.position = position;
  param.scale = D3DXVECTOR3(0, h, 0);
  param.angle = theta;
  param.colour = param.colour2 = with_alpha(argb, 0x78);
  param.uv_rect = {0.0f, 0.0f, 4.0f, 1.0f};
  auto* band = textured_cylinder(kShellLifetime, param, kWorldLayer, 12, 1.3f + float(i) / 15.0f, 1.0f, u"effect09");
  if (band == nullptr) return;
  band->start.colour &= 0xFFFFFFu;
  scale_to(*band, ease::sqrt, D3DXVECTOR3(s, h / 2, s));
  band->angle_track.callback = tween_float;
  band->angle_track.ease = ease_fn(ease::linear);
  // The first band turns by -18 degrees and the last by +18, while the middle one (i = 1) keeps
  // its random angle.
  band->angle_track.p1[0] = theta + float(i - 1) * kBandTurn;
  model_fade(*band, 0.2f, 0.6f);
}

// A flat quad lying on the ground, or null when its manager refused it.
CPrimitive* put_flat(const char16_t* texture, const D3DXVECTOR3& position, double lifetime, float size, uint32_t argb)
{
  BillboardParam param;
  make_billboard_param(param, position, size, size, argb, uv_rect_t{}, 0.0f);
  // The cast holds because the object passed in is a CPrimitive. Null passes through it unchanged,
  // so callers must test the result.
  return static_cast<CPrimitive*>(
      emit_billboard(new CPrimitive(lifetime, param, kWorldLayer, D3DXVECTOR3(0, 1, 0), false), texture));
}

// Shared body of both impact blasts: `streaks` adds the hit streaks and one more sound and changes
// nothing else.
void spawn_impact(const D3DXVECTOR3& p, float s, bool streaks)
{
  spawn_glow_hit(p, 0xDCC83232u, s, 0.0);
  spawn_ball_streaks(p, 0x8CC85032u, 0.15f, 1.1f * s, 8, 0.6, 0.0);
  if (streaks) spawn_hit_streaks_n(p, 0xF0C83232u, 12, 0.5f, 1.2f * s, 0.8, 0.0);
  spawn_billboard(u"circle_11", p, 0.4, 1.2f * s, 0x64C85032u, kWorldLayer);
  // The same circle again, 0.05 s later, so that two of them follow each other.
  if (CBillboard* second = spawn_billboard(u"circle_11", p, 0.4, 1.2f * s, 0x64C85032u, kWorldLayer))
    set_delay(*second, 0.05);
  spawn_ball_spray(p, 0.6f * s);
  new CExplode(p, {.size = 0.3f * s,
                   .start_radius = 0.3f * s,
                   .end_radius = 0.8f * s,
                   .sphere = true,
                   .argb = 0x00C85032u,
                   .draw_group = ~0u,
                   .depth_test = true,
                   .duration = 0.4});
  play_all({u"sb002", u"sb005", u"ef061"});
  if (streaks) play_all({u"ef060"});
}

}  // namespace

// The reference names a constant with static storage, so a caller may keep it.
const explosion_colours& explosion_scheme(int scheme)
{
  switch (scheme) {
    case 1:
      return kSchemeOne;
    case 4:
      return kSchemeFour;
    case 5:
      return kSchemeFive;
    case 7:
      return kSchemeSeven;
    default:
      return kSchemeDefault;
  }
}

CExplosion::CExplosion(const D3DXVECTOR3& position_, const explosion_spec& spec)
    : CEffect(kControllerLayer, 1, 1, 0.0, kRegisterReuse),
      position(position_),
      size(spec.size),
      sound(spec.sound),
      flash(spec.flash),
      scheme(spec.scheme)
{
}

bool CExplosion::Update(double)
{
  // The row is looked up at each update, so a change of `scheme` after the build still reaches the
  // later wind marks.
  const explosion_colours& colours = explosion_scheme(scheme);
  if (started == 0) {
    started = 1;
    build(colours);
  }
  const float s = size;
  // The boundaries count from the blast's start and only within its life, so
  // that neither a late first frame nor a long frame over its end changes
  // how much wind it makes.
  for (int n = wind_.due(time, time, kWindPeriod, kLifetime); n > 0; --n) {
    const double life = 1.4 + 0.4 * effect_frand();
    // With effect_r from 0 to 1 and s = 2, w lies between 2.7 and 3.6. The dark mark shares this w
    // and life but is 1.2 times as large in its last measure and goes on layer 2.
    const float w = (0.9f + 0.3f * effect_r()) * 1.5f * s;
    spawn_wind_streak(position, with_alpha(colours.c, 0x64), life, 0.2f * w, w, kWorldLayer);
    spawn_wind_streak(position, colours.a, life, 0.2f * w, 1.2f * w, 2);
  }
  return time < kLifetime;
}

void CExplosion::build(const explosion_colours& colours)
{
  const float s = size;
  // Two black shells on layer 2 slide their texture one way; four coloured ones on layer 5 slide
  // it the other way, each faster than the one before.
  const struct {
    uint32_t argb;
    int layer;
    float v;
  } shells[] = {{0x7D000000u, 2, -0.4f}, {0x64000000u, 2, -0.8f}, {colours.d, 5, 1.0f},
                {colours.b, 5, 1.2f},    {colours.c, 5, 1.4f},    {colours.e, 5, 1.6f}};
  for (const auto& shell : shells) put_shell(position, s, shell.argb, shell.layer, shell.v);

  if (CPrimitive* ring = put_flat(u"circle_18", position, kShellLifetime, 0.0f, colours.b)) {
    set_size_to(*ring, ease::sqrt, 1.6f * s, 1.6f * s);
    set_fade(*ring, 0.0f, 0.7f);
  }
  for (int i = 0; i < 3; ++i) put_band(position, s, colours.c, i);

  if (flash > 0.0f) {
    // A flash stronger than 1 stays at full alpha rather than spilling into
    // the colour.
    const uint32_t a = uint32_t(clamp_count(255.0 * flash, 255));
    const uint32_t flash_argb = with_alpha(colours.b, a);
    spawn_billboard(u"circle_11", position, 1.05, 1.65f * s, flash_argb, kWorldLayer);
    // The wave's tint has its own limit: a flash of 0.5 gives alpha 30, 1 gives 60, and the clamp
    // takes hold only above 4.25.
    spawn_ring_wave(position, flash_argb, 3.3f * s, with_alpha(0x6464C8u, uint32_t(clamp_count(60.0 * flash, 255))),
                    1.0f, 0.9);
  }
  if (sound != 0) play_all({u"ef929b", u"ef078b", u"ef079"});
}

void spawn_smoke_ring(const D3DXVECTOR3& position, float size, double lifetime, double start)
{
  for (int i = 0; i < 20; ++i)
    spawn_rising_smoke(position, 0xA0C85032u, lifetime, size * (0.8f + 0.4f * effect_r()), false, start - 0.4, 5.0f,
                       kWorldLayer);
}

void spawn_ball_spray(const D3DXVECTOR3& position, float scale)
{
  for (int i = 0; i < 20; ++i) {
    const float k = i < 10 ? 1.0f : 0.5f;
    // With effect_r from 0 to 1, z is 0.28 to 0.42 for the first ten balls and 0.14 to 0.21 for
    // the rest. `scale` does not enter here; it stretches only the flight.
    const float z = (1.4f + 0.7f * effect_r()) * 0.4f * 0.5f * k;
    CBillboard* ball = flash_billboard(u"ball_02", 0.49, kWorldLayer, position, z, z, 0.0f, 0xA0C85032u);
    if (ball == nullptr) continue;
    ball->depth_test = 0;
    // The minus sign merely sends the ball opposite to the drawn direction. At scale 1 it travels
    // 1.68 to 2.52 units.
    const float d = (-1.2f - 0.6f * effect_r()) * 1.4f * scale;
    const float elevation = kTwoPi * effect_r();
    const float azimuth = kTwoPi * effect_r();
    set_position_to(*ball, ease::sqrt, position + dir_from_angles(elevation, azimuth) * d);
    set_fade(*ball, 0.0f, 0.9f);
    // A delay of up to 0.07 s keeps the balls from leaving all at once.
    set_delay(*ball, 0.07 * effect_frand());
  }
}

void spawn_explosion(const tobiro::effects::EffectSpawnParam& block)
{
  const D3DXVECTOR3 p = point_of(block.position);
  const float s = block.scale;
  spawn_primitive_root4(u"circle_11", p, 0.7, 2.0f * s, 0xC8C85032u, kWorldLayer);
  // Two identical glows lie on top of each other, which strengthens the ground flash.
  for (int i = 0; i < 2; ++i) {
    if (CPrimitive* glow = put_flat(u"ball_03", p, 0.66, 0.28f * s, 0xFFC86432u)) set_fade(*glow, 0.1f, 0.8f);
  }
  new CExplosion(p, {.size = s, .sound = true, .flash = 1.0f, .scheme = 1});
}

void spawn_impact_blast(const D3DXVECTOR3& position, float scale) { spawn_impact(position, scale, false); }

void spawn_impact_blast_streaks(const D3DXVECTOR3& position, float scale) { spawn_impact(position, scale, true); }

}  // namespace efEffect
