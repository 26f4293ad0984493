/*
 * Keeps markers that emit short-lived billboards and smoke around a point. Each Update turns dt
 * into a step that is 0 while the marker's group is masked out, asks its periodic streams how many
 * items are due, and spawns that many. The streams are asked before the checks for a pause, so a
 * held marker has no backlog to release afterwards. Three markers share position, size, colour and
 * alpha handling through CCircleMarker, while CEncount and CMagicBarrier do the group test
 * themselves. No Update here returns false, so a marker's end has to come from outside.
 */
#include "effects/catalogue/traps/trap_markers.h"

#include <cmath>

#include "effects/catalogue/auras_marks/aura_sparks.h"
#include "effects/catalogue/common/effect_anatomy.h"
#include "effects/catalogue/common/runtime_names.h"
#include "effects/catalogue/common/smoke_explosions.h"
#include "effects/catalogue/common/spawn_helpers.h"
#include "effects/effect_random.h"
#include "effects/effect_table.h"
#include "effects/effect_textures.h"
#include "effects/world_quad.h"
#include "foundation/random.h"

using tobiro::effects::effect_group_mask;
using tobiro::effects::release_effect_resources;

namespace efEffect {
namespace {

const D3DXVECTOR3 kUp(0.0f, 1.0f, 0.0f);

// The colour's RGB under the alpha byte trunc(k x A).
uint32_t faded(uint32_t colour, float k, uint32_t a) { return with_alpha(colour, uint32_t(k * float(a))); }

// A ground quad of the kind lying flat at the position.
CBillboard* ground_quad(const texture_ref& image, const char16_t* texture, const D3DXVECTOR3& position, double lifetime,
                        float size, uint32_t argb, int kind, float roll = 0.0f)
{
  return emit_billboard(new CPrimitive(lifetime, billboard_param(position, size, size, argb, roll), kind, kUp, false),
                        image, texture);
}

// A point on the floor disc of the radius, at a random bearing and distance.
D3DXVECTOR3 point_in_disc(const D3DXVECTOR3& centre, float radius)
{
  // Bearing and distance are drawn separately and the distance is not corrected for area, so
  // points gather towards the centre.
  const float a = kTwoPi * effect_r();
  const float rho = effect_r() * radius;
  return centre + D3DXVECTOR3(rho * std::cos(a), 0.0f, rho * std::sin(a));
}

}  // namespace

CCircleMarker::CCircleMarker(const D3DXVECTOR3& position_, float size_, uint32_t colour_)
    : CEffect(kControllerLayer, 1, 1, 0.0, kRegisterNone), position(position_), size(size_), colour(colour_)
{
}

// Gives back what the derived constructors loaded into resources with preload_effect_texture.
CCircleMarker::~CCircleMarker() { release_effect_resources(resources); }

uint32_t CCircleMarker::effective_alpha() const
{
  const int32_t a = alpha < 0 ? 0 : (alpha > 255 ? 255 : alpha);
  // Multiplies before dividing, since the integer division would otherwise give 0 for any alpha
  // below 255. Colour alpha 100 at alpha 128 gives 12800 / 255 = 50.
  return (colour >> 24) * uint32_t(a) / 255u;
}

// A step of 0 tells the callers to hold back, because they emit only for positive steps.
double CCircleMarker::group_step(double dt) const { return (uint32_t(group) & effect_group_mask()) != 0 ? dt : 0.0; }

CCircleTrap::CCircleTrap(const D3DXVECTOR3& position_, float size_) : CCircleMarker(position_, size_, 0x64FFFFFFu)
{
  preload_effect_texture(resources, u"ball_03");
  // The four images are loaded once and handed to every quad the trap emits.
  load_effect_texture(shadow_image_, u"circle_02");
  load_effect_texture(ring_image_, u"s_ring0");
  load_effect_texture(wave_image_, u"circle_04");
  load_effect_texture(mote_image_, u"ball_02");
  // Emits the second before the trap's start in one go, so it appears already running, with about
  // five shadows and ten rings. Setting time to 1.0 lets Update go on from there without repeating
  // that second.
  time = 1.0;
  emit(1.0, 1.0);
}

bool CCircleTrap::Update(double dt)
{
  emit(time, group_step(dt));
  return true;
}

// Each stream's boundaries are passed even while paused, so emission
// resumes at the next boundary rather than catching up.
void CCircleTrap::emit(double t, double dt)
{
  const bool on = alpha != 0 && dt > 0.0;
  const int shadows = shadows_.due(t, dt, 0.2, kNoEnd);
  const int rings = rings_.due(t, dt, 0.1, kNoEnd);
  const int waves = waves_.due(t, dt, 0.6, kNoEnd);
  const int motes = motes_.due(t, dt, 0.2, kNoEnd);
  if (!on) return;
  const uint32_t a = effective_alpha();
  for (int i = 0; i < shadows; ++i) {
    // The shadow's colour is fixed, so the marker's alpha does not dim it; an alpha of 0 still
    // stops it with the rest.
    CBillboard* q = ground_quad(shadow_image_, u"circle_02", position, 0.5, 1.2f * size, 0x78000000u, 2);
    if (q == nullptr) continue;
    set_fade(*q, 0.1f, 0.7f);
    // Spreads a batch over the step by age: with dt 1.0 the quads are 1.0, 0.8, 0.6 s old and so
    // on, instead of lying on top of each other.
    q->time = dt - i * 0.2;
  }
  for (int i = 0; i < rings; ++i) {
    // The marker's time serves as the starting angle in radians, so each new ring begins further
    // round than earlier ones and the ring seems to turn.
    CBillboard* q =
        ground_quad(ring_image_, u"s_ring0", position, 0.5, 0.9f * size, faded(colour, 0.6f, a), kind, float(t));
    if (q == nullptr) continue;
    set_roll_to(*q, ease::linear, float(t) + 0.2f);
    set_fade(*q, 0.1f, 0.7f);
    q->time = dt - i * 0.1;
  }
  for (int i = 0; i < waves; ++i) {
    CBillboard* q = ground_quad(wave_image_, u"circle_04", position, 1.6, 0.0f, faded(colour, 0.7f, a), kind);
    if (q == nullptr) continue;
    // Created at size 0, the wave spreads to 1.4 times the marker's size.
    set_size_to(*q, ease::sqrt, 1.4f * size, 1.4f * size);
    set_fade(*q, 0.1f, 0.7f);
    q->time = dt - i * 0.6;
  }
  for (int i = 0; i < motes; ++i) {
    const float w = (0.2f + 0.2f * effect_r()) * size;
    const D3DXVECTOR3 start = point_in_disc(position, size);
    const float rise = (2.0f + 0.5f * effect_r()) * size;
    // Twice as tall as wide, so the mote reads as an upright streak.
    CBillboard* m =
        emit_billboard(new CBillboard(1.4, billboard_param(start, w, 2.0f * w, faded(colour, 0.6f, a)), kind),
                       mote_image_, u"ball_02");
    if (m == nullptr) continue;
    set_position_to(*m, ease::linear, start + D3DXVECTOR3(0.0f, rise, 0.0f));
    set_fade(*m, 0.1f, 0.7f);
    m->time = dt - i * 0.1;
  }
}

CTwinkle::CTwinkle(const D3DXVECTOR3& position_, float size_) : CCircleMarker(position_, size_, 0xFFFFFFFFu)
{
  preload_effect_texture(resources, u"cross_00");
}

bool CTwinkle::Update(double dt)
{
  const double step = group_step(dt);
  const int n = sparkles_.due(time, step, 0.2, kNoEnd);
  if (alpha == 0 || step <= 0.0) return true;
  for (int i = 0; i < n; ++i) sparkle();
  return true;
}

void CTwinkle::sparkle()
{
  // Between 0.5 * 2.2 = 1.1 s and 0.8 * 2.2 = 1.76 s.
  const double lifetime = (0.5 + 0.3 * effect_r()) * 2.2;
  const float half = (0.3f + 0.3f * effect_r()) * size;
  const float theta = kTwoPi * effect_r();
  const D3DXVECTOR3 start = point_in_disc(position, size);
  const float rise = (2.0f + 0.5f * effect_r()) * size;
  // Anywhere from one full turn backwards to one full turn forwards.
  const float turn = kTwoPi * 2.0f * effect_r() - kTwoPi;
  // Each sparkle peaks at 180 to 254 parts in 255 of the marker's effective alpha, so their
  // brightness varies.
  const uint32_t peak = effective_alpha() * (180u + xorshift128_next() % 75u) / 255u;
  // The alpha byte is 0, so the sparkle is born invisible and the opacity tween below brings it
  // up.
  CBillboard* b = emit_billboard(new CBillboard(lifetime, billboard_param(start, half, half, 0x00505050u, theta), kind),
                                 u"cross_00");
  if (b == nullptr) return;
  set_position_to(*b, ease::linear, start + D3DXVECTOR3(0.0f, rise, 0.0f));
  set_roll_to(*b, ease::linear, theta + turn);
  b->opacity.callback = tween_float;
  b->opacity.ease = ease_pulse5;
  // Opacity runs from 0 to 1, hence the division by 255.
  b->opacity.p1[0] = float(peak) / 255.0f;
}

CSmokeTest::CSmokeTest(const D3DXVECTOR3& position_, float size_) : CCircleMarker(position_, size_, 0x80808080u)
{
  preload_effect_texture(resources, u"smoke_00");
}

bool CSmokeTest::Update(double dt)
{
  const double step = group_step(dt);
  // The period shrinks as the speed grows: speed 2 gives 0.03 s. The test avoids a division by
  // zero.
  const double period = speed != 0.0 ? 0.06 / speed : 0.0;
  const int n = clusters_.due(time, step, period, kNoEnd);
  if (alpha == 0 || step <= 0.0) return true;
  for (int i = 0; i < n; ++i) cluster();
  return true;
}

void CSmokeTest::cluster()
{
  const float azimuth = kTwoPi * effect_r();
  const float elevation = kTwoPi * effect_r();
  const D3DXVECTOR3 d = dir_from_angles(elevation, azimuth);
  // Runs between three sizes and a fixed 1 unit: with size 0.5 the clusters start 1.0 to 1.5 units
  // away.
  const float distance = 3.0f * size + effect_r() * (1.0f - 3.0f * size);
  const D3DXVECTOR3 start = position + d * distance;
  const float half = (1.0f + effect_r()) * size;
  // The horizontal part points back towards the marker's axis at half the starting distance, so
  // outer clusters move in faster. The rise does not follow the size.
  const D3DXVECTOR3 drift(-0.5f * distance * d.x, 3.0f + 2.0f * effect_r(), -0.5f * distance * d.z);
  spawn_smoke_cluster(start, with_alpha(colour, effective_alpha()), half, &drift, 0.0, speed);
}

CEncount::CEncount(const D3DXVECTOR3& position_, float size_)
    : CEffect(kControllerLayer, 1, 1, 0.0, kRegisterNone), position(position_), size(size_)
{
}

bool CEncount::Update(double dt)
{
  const double step = (uint32_t(group) & effect_group_mask()) != 0 ? dt : 0.0;
  struct layer {
    double period;
    float lift, radius;
  };
  // Lift and radius are multiples of the size. The lowest layer is the widest and emits most
  // often, every 0.05 s; the topmost follows at half that rate. The loop's 4 has to match the
  // number of rows.
  static constexpr layer kLayers[] = {{0.05, 0.0f, 1.0f}, {0.1, 0.8f, 0.8f}, {0.15, 0.65f, 0.65f}, {0.2, 0.55f, 0.55f}};
  for (int k = 0; k < 4; ++k) {
    const int n = layers_[k].due(time, step, kLayers[k].period, kNoEnd);
    // Continues rather than returns, so the remaining layers' streams are still asked during a
    // pause.
    if (step <= 0.0) continue;
    const D3DXVECTOR3 centre = position + D3DXVECTOR3(0.0f, kLayers[k].lift * size, 0.0f);
    for (int i = 0; i < n; ++i) spawn_smoke_aura_sparks(centre, kLayers[k].radius * size, 0.35f * size);
  }
  return true;
}

CMagicBarrier::CMagicBarrier(const D3DXVECTOR3& position_, float size_, bool with_preroll)
    : CEffect(kControllerLayer, 1, 1, 0.0, kRegisterNone), position(position_), size(size_)
{
  // Runs in the body, after position and size are set, because the runes read them from the
  // barrier.
  if (with_preroll) preroll();
}

void CMagicBarrier::preroll()
{
  // The ages are spaced by the 0.3 s period Update uses, so the runes stand as if they had been
  // emitted earlier.
  for (int i = 0; i < 60; ++i) spawn_barrier_rune(*this, i * 0.3);
}

bool CMagicBarrier::Update(double dt)
{
  const double step = (uint32_t(group) & effect_group_mask()) != 0 ? dt : 0.0;
  const int n = runes_.due(time, step, 0.3, kNoEnd);
  if (alpha == 0 || step <= 0.0) return true;
  for (int i = 0; i < n; ++i) spawn_barrier_rune(*this, 0.0);
  return true;
}

void spawn_barrier_rune(const CMagicBarrier& barrier, double start_time)
{
  const float s = barrier.size;
  // The rune is centred one size above the barrier's position.
  const D3DXVECTOR3 at = barrier.position + D3DXVECTOR3(0.0f, s, 0.0f);
  CBillboard* b = emit_billboard(new CBillboard(1.6, billboard_param(at, s, s, barrier.colour), 5), u"mag_deff");
  if (b == nullptr) return;
  set_size_to(*b, ease::sqrt, 1.7f * s, 1.7f * s);
  set_fade(*b, 0.2f, 0.7f);
  // Set last, which places the rune partway through the growth and fade prepared above.
  b->time = start_time;
}

void spawn_smoke_puff(const D3DXVECTOR3& position, float size)
{
  spawn_smoke_pair(nullptr, 0.0, position, 0xA0F0F0F0u, size);
}

void spawn_smoke_single(const D3DXVECTOR3& position, float size)
{
  auto* smoke =
      new CSmoke(position + D3DXVECTOR3(0.0f, size / 4.0f, 0.0f), size, 0xA0F0F0F0u, nullptr, 0.015, 1.0f, 0.0f);
  // Moved 0.4 s ahead after construction, so the smoke shows already under way.
  smoke->time = 0.4;
}

}  // namespace efEffect
