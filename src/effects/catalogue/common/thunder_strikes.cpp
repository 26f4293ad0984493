/*
 * Makes thunder by spawning lightning strips, balls, rings and glows and pacing them over time.
 * CThunder strikes random unstruck cells of a grid until it is full, while CThunderVolt and
 * CLightningVolt build their pieces in the constructor and then just run a private billboard as a
 * clock. That clock decides when the effect ends and supplies the screen rectangle, so its
 * lifetime has to match the strips made beside it. The spawn functions wrap these classes, and
 * spawn_thunder_disc also borrows the random generators and gives them back.
 */
#include "effects/catalogue/common/thunder_strikes.h"

#include <cmath>

#include "effects/billboard.h"
#include "effects/spawn_point.h"
#include "effects/world_quad.h"
#include "effects/catalogue/common/blade_parts.h"
#include "effects/catalogue/common/effect_anatomy.h"
#include "effects/catalogue/common/particle_bursts.h"
#include "effects/catalogue/common/runtime_names.h"
#include "effects/catalogue/common/spawn_helpers.h"
#include "effects/effect_random.h"
#include "effects/effect_spawn_param.h"
#include "effects/effect_table.h"
#include "effects/effect_textures.h"
#include "effects/lightning.h"
#include "effects/thunder_ball.h"
#include "effects/tweens.h"
#include "foundation/random.h"

using tobiro::effects::CLightningRun;
using tobiro::effects::CLightningVolt;
using tobiro::effects::new_lightning_run;
using tobiro::effects::new_thunder_ball;

namespace efEffect {

// The pieces meet without a jump: both slopes reach 1 at 0.5 and 0.85. For example 0.25 gives 0.5,
// 0.7 gives 1 and 0.94 gives 0.4. It serves as the size ease of the running bolt's clock, which
// therefore opens and closes again.
float ease_volt_pulse(double t)
{
  if (t < 0.5) return float(2.0 * t);
  if (t > 0.85) return float((1.0 - t) / 0.15);
  return 1.0f;
}

namespace {

constexpr float kVoltHeight = 40.0f;
// Bounds the search for a free cell, so a crowded grid cannot hang the frame.
constexpr int kMostDraws = 10000;

// A strip from `top` down to `foot`, glowing at its ends.
tobiro::effects::CLightningVolt* standing_strip(const D3DXVECTOR3& top, const D3DXVECTOR3& foot, float width,
                                                double lifetime)
{
  // The qualification is needed: efEffect has a CLightningVolt of its own in this file, the bolt
  // along the ground, and the bare name would find that one.
  auto* strip = new tobiro::effects::CLightningVolt(top, (top + foot) * 0.5f, foot, width, lifetime, 0.0f, 0);
  strip->pinch_ends = 1;
  return strip;
}

}  // namespace

// The step a group held still by the mask does not take.
void push_widened_rect(const CBillboard& clock, bool vertical, std::vector<screen_rect_t>& out)
{
  // The chosen side doubles around its middle. A rectangle of 10, 20, 30, 60 becomes 10, 0, 30, 80
  // when vertical and 0, 20, 40, 60 otherwise.
  float r[4];
  clock.GetScreenRect(r);
  if (vertical) {
    const float half = 0.5f * (r[3] - r[1]);
    out.push_back({r[0], r[1] - half, r[2], r[3] + half});
  } else {
    const float half = 0.5f * (r[2] - r[0]);
    out.push_back({r[0] - half, r[1], r[2] + half, r[3]});
  }
}

CThunder::CThunder(const D3DXVECTOR3& position_, float bolt_width_, float ring_size_, float height_)
    : CEffect(kControllerLayer, 1, 1, 0.0, kRegisterReuse),
      position(position_),
      bolt_width(bolt_width_),
      ring_size(ring_size_),
      height(height_)
{
  // Goes with `struck` starting at 1. The mark and the count must agree, or the count could not
  // reach 36 exactly when the last cell is taken.
  cells[3][3] = 1;
}

// Draws cells at random until a free one turns up, so the order varies but no cell is struck
// twice. The taken cell is marked and counted before anything is spawned.
void CThunder::strike()
{
  D3DXVECTOR3 p;
  bool found = false;
  for (int draws = 0; draws < kMostDraws && !found; ++draws) {
    const int r = random_int(0, 0x7FFFFFFF) % kCells;
    const int c = random_int(0, 0x7FFFFFFF) % kCells;
    if (cells[r][c] != 0) continue;
    cells[r][c] = 1;
    ++struck;
    // Cells are 6 apart and the half step centres them: index 0 lies at -15, 3 at 3 and 5 at 15
    // from the position.
    p = position + D3DXVECTOR3((float(r) - 3.0f + 0.5f) * 6.0f, 0.0f, (float(c) - 3.0f + 0.5f) * 6.0f);
    found = true;
  }
  if (!found) {
    const float phi = kTwoPi * effect_r();
    // The square root spreads points evenly over the disc of radius 18; without it they would
    // crowd the middle. This fallback leaves `struck` unchanged.
    const float rho = 18.0f * std::sqrt(effect_r());
    p = position + D3DXVECTOR3(std::cos(phi) * rho, 0.0f, std::sin(phi) * rho);
  }
  const D3DXVECTOR3 top(p.x, p.y + height, p.z);
  for (const float width : {1.2f, 0.6f, 0.6f}) standing_strip(top, p, width * bolt_width, 1.0);
  // The count was raised above, so the first strike makes it 2 and gets no ring, the second makes
  // it 3 and does.
  if (struck % 2 == 1) spawn_thunder_ring(p, 0.7, 13.0f * ring_size, 0x646464C8u);
  new_thunder_ball(p, 6.0f * bolt_width, 1.2f, blue ? 1 : 0, 1.1);
}

bool CThunder::Update(double dt)
{
  // Counts the hundredths of a second crossed in this frame, so the rate does not depend on frame
  // length. With time 0.035 and dt 0.02 it is 3 - 1 = 2 strikes. The 35 free cells last about 0.35
  // s.
  const int ticks = int(std::floor(time / 0.01) - std::floor((time - dt) / 0.01));
  for (int i = 0; i < ticks; ++i) {
    strike();
    if (struck >= kCells * kCells) return false;
  }
  return true;
}

CThunderVolt::CThunderVolt(const D3DXVECTOR3& position_, float size_, bool blue_, double delay_, double start_time)
    : CEffect(kWorldLayer, 1, 1, start_time, kRegisterReuse),
      position(position_),
      size(size_),
      blue(blue_),
      delay(delay_)
{
  BillboardParam param;
  make_billboard_param(param, position, size / 2.0f, kVoltHeight, 0xFFFFFFFFu, uv_rect_t{}, 0.0f);
  param.anchor_y = 1.0f;
  clock = std::make_unique<CBillboard>(1.0, param, kWorldLayer);
  // The clock and the strips both last 1 s and start at -delay, so the effect ends as its bolt
  // does.
  clock->time = -delay;
  const D3DXVECTOR3 top = position + D3DXVECTOR3(0.0f, kVoltHeight, 0.0f);
  for (const float width : {size / 2.0f, size / 4.0f, size / 4.0f}) {
    tobiro::effects::CLightningVolt* strip = standing_strip(top, position, width, 1.0);
    strip->time = -delay;
    if (!blue) load_effect_texture(strip->texture, u"thunder_04");
  }
  if (CBillboard* ring =
          spawn_billboard(u"circle_11", position, 0.7, 6.5f * size, blue ? 0x806464C8u : 0x50C8C88Cu, kWorldLayer))
    ring->time = -delay;
  if (CEffect* ball = new_thunder_ball(position, 4.0f * size, 0.35f * size, blue ? 1 : 0, 1.0)) ball->time = -delay;
  // The charging glow starts at once while the other pieces wait. It reaches full strength as the
  // bolt lands and fades over the last half second: with a delay of 1 the life is 2 s, the rise
  // ends at 0.5 of it and the fall begins at 0.75. The test skips it when there is no wait to
  // fill.
  if (delay > 0.0) {
    const double charge = delay + 1.0;
    if (CPrimitive* glow = flat_primitive(u"ball_02", charge, position, 2.0f * size, 2.0f * size, 0.0f,
                                          blue ? 0xFF6464C8u : 0xFFC86432u))
      set_fade(*glow, float(delay / charge), float((charge - 0.5) / charge));
  }
  for (const char16_t* name : {u"ef153", u"ef931"}) play_after(name, delay);
}

// Defined here because the header only forward-declares CBillboard, and unique_ptr needs the full
// type to delete it. The same holds for CLightningVolt below.
CThunderVolt::~CThunderVolt() = default;

bool CThunderVolt::Update(double dt)
{
  if (!clock) return false;
  const double step = group_step(*this, dt);
  clock->time += step;
  // Stays alive through the charge without updating the clock's billboard. After that, its own
  // Update decides when the volt is over.
  if (clock->time < 0.0) return true;
  return clock->Update(step);
}

void CThunderVolt::CollectScreenRects(std::vector<screen_rect_t>& out)
{
  if (clock && clock->time >= 0.0) push_widened_rect(*clock, false, out);
}

CLightningVolt::CLightningVolt(const D3DXVECTOR3& position, float angle, float length, float width, bool registered,
                               double start_time)
    : CEffect(kWorldLayer, 1, 1, start_time, registered ? kRegisterAppendIfLow : kRegisterNone),
      registered_in_table(registered)
{
  // Angle 0 runs along +z and a quarter turn along +x.
  const D3DXVECTOR3 end = position + D3DXVECTOR3(length * std::sin(angle), 0.0f, length * std::cos(angle));
  const D3DXVECTOR3 mid = (position + end) * 0.5f;
  // Shared by the clock and the three runs. A bolt of length 20 takes 0.4 s.
  const double lifetime = 0.02 * length;
  BillboardParam param;
  make_billboard_param(param, position, 0.0f, width / 2.0f, 0xFFFFFFFFu, uv_rect_t{}, 0.0f);
  param.anchor_x = -angle;
  clock = std::make_unique<CBillboard>(lifetime, param, kWorldLayer);
  // The clock's centre travels from the start to the far end while its half-length pulses up to
  // length / 2, so the rectangle follows the bolt.
  set_position_to(*clock, ease::linear, end);
  set_size_to(*clock, ease_volt_pulse, length / 2.0f, width / 2.0f);
  set_anchor_to(*clock, ease::linear, angle, 0.0f);
  // About one segment for two units of length: 25.7 is cut to 25 and the integer division gives
  // 12. The limit is applied before halving.
  const int32_t segments = clamp_count(std::trunc(length), 1 << 16) / 2;
  for (const float w : {0.35f, 0.15f, 0.15f})
    new_lightning_run(u"thunder_04", position, length / 10.0f, mid, end, w * width, 0.9f * width, segments, lifetime);
  play_all({u"ef153", u"ef931"});
}

CLightningVolt::~CLightningVolt() = default;

bool CLightningVolt::Update(double dt)
{
  if (!clock) return false;
  const double step = group_step(*this, dt);
  clock->time += step;
  return clock->Update(step);
}

void CLightningVolt::CollectScreenRects(std::vector<screen_rect_t>& out)
{
  if (clock) push_widened_rect(*clock, true, out);
}

bool spawn_thunder_ring(const D3DXVECTOR3& position, double lifetime, float size, uint32_t argb)
{
  CBillboard* b = flash_billboard(u"circle_11", lifetime, kWorldLayer, position, 0.0f, 0.0f, 0.0f, argb);
  if (b == nullptr) return false;
  set_size_to(*b, ease::sqrt, size, size);
  set_fade(*b, 0.0f, 0.7f);
  // Turns the depth test off, so scenery in front does not hide the ring.
  b->depth_test = 0;
  return true;
}

void spawn_thunder_ball(const D3DXVECTOR3& position, float size)
{
  play_all({u"ef153"});
  new_thunder_ball(position, 1.5f * size + 5.5f, 0.7f, 1, 0.5);
}

CLightningVolt* spawn_lightning_volt(const tobiro::effects::EffectSpawnParam& param, bool registered)
{
  const D3DXVECTOR3 p = point_of(param.position);
  const float s = param.scale;
  spawn_shine(p, 0xC86432u, 3.0f * s, 0x00C83232u, 0.5, 0.0);
  D3DXMATRIX turn;
  D3DXMatrixRotationY(&turn, param.mirror + kPi);
  for (int a = 1; a <= 4; ++a)
    for (const float side : {-1.0f, 1.0f}) {
      // Four angles from 22.5 to 90 degrees, mirrored to both sides. The factor 1.7 stretches the
      // fan along the bolt's line.
      const float phi = float(a) * kPi / 8.0f;
      const D3DXVECTOR3 flat(side * std::sin(phi), 0.0f, 1.7f * std::cos(phi));
      D3DXVECTOR3 v;
      D3DXVec3TransformNormal(&v, &flat, &turn);
      // The minus sign cancels the half turn in the matrix, so the fan opens towards the side the
      // bolt runs to. The random reach of 4 to 6 does not grow with scale.
      v = v * -(4.0f + 2.0f * effect_r());
      CLightningRun* arc = new_lightning_run(u"thunder_04", p, 0.7f * s, p + v * 0.5f, p + v, 0.2f * s, 0.8f * s,
                                             clamp_count(3.0 * s, 1 << 16), 0.3);
      arc->depth_test = 0;
      // The pairs start 0.02 s apart, from the one nearest the bolt's line to the sideways one.
      arc->time = -0.02 * (a - 1);
    }
  return new CLightningVolt(p, param.mirror, param.value(), s, registered, param.start_time);
}

void spawn_thunder_disc(const tobiro::effects::EffectSpawnParam& param)
{
  // Fixed points: the generators are swapped for a fixed state and put back.
  const xorshift128_state_t global = xorshift128_global();
  // Both states are saved before either is overwritten, and put back after the last draw. A return
  // added in between would leave the whole program on the fixed sequence.
  const xorshift128_state_t effect = effect_random_state();
  xorshift128_global() = {0x2545F491u, 0x9E3779B9u, 0x6A09E667u, 0xBB67AE85u};
  seed_effect_random(0x3C6EF372u, 0xA54FF53Au, 0x510E527Fu, 0x9B05688Cu);
  const D3DXVECTOR3 centre = point_of(param.position);
  const float size = 2.0f * param.scale / 3.0f;
  const double delay = param.value();
  for (int i = 0; i < 16; ++i) {
    // The order of the three draws is part of the pattern: swapping them or adding another moves
    // the points. The root in the radius spreads them evenly over the disc.
    const float angle = kTwoPi * effect_r();
    const float radius = std::sqrt(effect_r()) * 5.0f * param.scale;
    const double late = 1.2 * effect_frand();
    new CThunderVolt(centre + D3DXVECTOR3(std::cos(angle) * radius, 0.0f, std::sin(angle) * radius), size, false, delay,
                     -late);
    // Adds the volt's own lateness to the shared delay, so the sounds are staggered like the
    // volts.
    for (const char16_t* name : {u"ef933", u"ef931"}) play_after(name, late + delay);
  }
  play_after(u"ef930", delay);
  xorshift128_global() = global;
  effect_random_state() = effect;
}

}  // namespace efEffect
