/*
 * Makes, recycles and draws the particles of a scene field. scene_spawn_particles looks through
 * the pool for an inactive particle, and scene_make_particle hands it to the maker for the
 * settings' kind. The maker draws its random values, gets a billboard from renew_or_make and hangs
 * a movement callback on its position track. The kEffectRegistered flag ties the steps together:
 * spawning sets it, drawing skips particles without it, and a particle whose flag is clear may be
 * rebuilt by a later spawn.
 */
#include "effects/scene_particles.h"

#include <array>
#include <cmath>
#include <cstdint>
#include <new>

#include "backends/d3d_app.h"
#include "effects/billboard.h"
#include "effects/effect_random.h"
#include "effects/quad_indices.h"
#include "effects/vertex_mgr.h"
#include "foundation/pi.h"
#include "script/scene/particle_field.h"

namespace tobiro::effects {

namespace {

// Together these give turn rates from pi/6 to pi/2 radians a second, before the particle's speed
// scale slows them.
constexpr float kPiSixth = 0.5235988f;
constexpr float kPiThird = 1.0471976f;

// Half the box either side of the look-at point.
float spread(float centre, float half) { return centre + (2.0f * effect_r() - 1.0f) * half; }

// The kind's speed scale of one particle; its v is that times the speed.
float speed_scale() { return 0.8f + 0.19999999f * effect_r(); }

// Seconds to cross the box's height, times the kind's factor.
double crossing_time(const scene_mgr_settings& s, float v, float factor)
{
  // A box from -10 to 10 at v = 2 with factor 0.25 gives 20 / 2 * 0.25 = 2.5 s. The tracks cover
  // their path in exactly this lifetime, so a smaller factor means faster movement. fabs keeps the
  // time positive for a negative speed.
  return double(std::fabs((s.top - s.bottom) / v) * factor);
}

// The modulo yields 0 to span - 1, so (102, 102) gives 102 to 203. lowest + span - 1 must stay
// within 255, or the shift loses the top bit.
uint32_t alpha(uint32_t lowest, uint32_t span, uint32_t u) { return (lowest + u % span) << 24; }

// Renewal returns the same address, so the pool's pointer stays valid and must not be added again.
CBillboard* renew_or_make(CBillboard* particle, double lifetime, const D3DXVECTOR3& position, float width, float height,
                          uint32_t argb)
{
  BillboardParam param;
  make_billboard_param(param, position, width, height, argb, uv_rect_t{}, 0.0f);
  if (particle == nullptr) return new CBillboard(lifetime, param, kSceneParticleBillboardKind);
  // A free particle is built anew in its own storage: every field starts
  // over as in a new one (no flags, no texture), without an allocation.
  const int32_t slot = particle->slot;
  // The slot has to be read before this call ends the old object, and is put back once the new one
  // stands.
  particle->~CBillboard();
  CBillboard* renewed = new (particle) CBillboard(lifetime, param, kSceneParticleBillboardKind);
  renewed->slot = slot;
  return renewed;
}

// Fills the tween_sway parameters; p2 must keep the order omega, radius, phi that the callback
// reads.
void sway(CBillboard& b, const D3DXVECTOR3& target, float omega, float radius, float phi)
{
  b.position.callback = tween_sway;
  b.position.ease = ease_linear;
  b.position.p1[0] = target.x;
  b.position.p1[1] = target.y;
  b.position.p1[2] = target.z;
  b.position.p2[0] = omega;
  b.position.p2[1] = radius;
  b.position.p2[2] = phi;
}

void set3(float (&out)[3], const D3DXVECTOR3& v)
{
  out[0] = v.x;
  out[1] = v.y;
  out[2] = v.z;
}

// Falls from the top to w + 1 below the bottom. Narrow flakes circle wider: at size 1 the radius
// is 1.25 for w = 0.1 and 0.625 for w = 0.2.
CBillboard* make_flake(CBillboard* particle, const scene_mgr_settings& S, const D3DXVECTOR3& at)
{
  // Each random value is drawn in its own statement, which fixes the order of the draws; as
  // arguments of one call their order would be unspecified.
  const float x = spread(at.x, S.half_x);
  const float z = spread(at.z, S.half_z);
  const float s = speed_scale();
  const float w = (0.1f + 0.1f * effect_r()) * S.size;
  const uint32_t u = effect_u32();
  const float omega = (kPiSixth + kPiThird * effect_r()) * s;
  const float phi = kTwoPi * effect_r();
  CBillboard* b = renew_or_make(particle, crossing_time(S, s * S.speed, 0.25f), {x, at.y + S.top, z}, w, w,
                                alpha(102, 102, u) | 0xFFFFFFu);
  sway(*b, {x, at.y + S.bottom - (w + 1.0f), z}, omega, S.size * S.size / (8.0f * w), phi);
  return b;
}

CBillboard* make_mote(CBillboard* particle, const scene_mgr_settings& S, const D3DXVECTOR3& at)
{
  const float x = spread(at.x, S.half_x);
  const float z = spread(at.z, S.half_z);
  const float height = effect_r();
  const float s = speed_scale();
  const double f = effect_frand();
  const float w = (0.3f + 0.3f * effect_r()) * S.size;
  const uint32_t u = effect_u32();
  D3DXVECTOR3 velocity, acceleration;
  random_unit_vector(velocity);
  velocity = velocity * (S.speed * (0.7f + 0.59999996f * effect_r()));
  random_unit_vector(acceleration);
  acceleration = acceleration * (S.speed * (1.0f + 0.6f * effect_r()));
  CBillboard* b =
      renew_or_make(particle, (2.0 + 2.0 * f) / double(s * S.speed),
                    {x, at.y + S.bottom + height * (S.top - S.bottom), z}, w, w, alpha(160, 95, u) | 0xFFFFFFu);
  // tween_motion passes its easing the age in seconds, not a fraction of the life, so velocity and
  // acceleration are per second.
  b->position.callback = tween_motion;
  b->position.ease = ease_linear;
  set3(b->position.p1, velocity);
  set3(b->position.p2, acceleration);
  // Fades in over the first 30 percent of its life and out after 70.
  b->opacity.callback = tween_fade;
  b->opacity.ease = ease_linear;
  b->opacity.p1[0] = 0.3f;
  b->opacity.p2[0] = 0.7f;
  return b;
}

// Rises from h + 1 below the bottom up to the top, the flake's path turned round, with a lifetime
// factor of 0.1 instead of 0.25.
CBillboard* make_spark(CBillboard* particle, const scene_mgr_settings& S, const D3DXVECTOR3& at)
{
  const float x = spread(at.x, S.half_x);
  const float z = spread(at.z, S.half_z);
  const float s = speed_scale();
  const float w = (0.2f + 0.2f * effect_r()) * S.size;
  const uint32_t u = effect_u32();
  const float omega = (kPiSixth + kPiThird * effect_r()) * s;
  const float phi = kTwoPi * effect_r();
  const float h = (1.3f + 0.40000009f * effect_r()) * w;
  CBillboard* b = renew_or_make(particle, crossing_time(S, s * S.speed, 0.1f), {x, at.y + S.bottom - (h + 1.0f), z}, w,
                                h, alpha(128, 127, u) | 0xC86428u);
  sway(*b, {x, at.y + S.top, z}, omega, S.size * S.size / (6.0f * w), phi);
  return b;
}

// Falls in a straight line. At size 1 the width is 0.025 to 0.05 and the height 40 to 80 times
// that. Kinds 3 and 4 differ in colour and in which draw gives the alpha.
CBillboard* make_streak(CBillboard* particle, const scene_mgr_settings& S, const D3DXVECTOR3& at)
{
  // Both numbers are drawn for either kind, so the draws after them keep their place in the random
  // sequence.
  const uint32_t u1 = effect_u32();
  const uint32_t u2 = effect_u32();
  const float x = spread(at.x, S.half_x);
  const float z = spread(at.z, S.half_z);
  const float s = speed_scale();
  const float w = (0.025f + 0.025f * effect_r()) * S.size;
  const float h = (40.0f + 40.0f * effect_r()) * w;
  const uint32_t argb = S.kind == 3 ? alpha(102, 102, u1) | 0x6464C8u : alpha(102, 102, u2) | 0x64C832u;
  CBillboard* b = renew_or_make(particle, crossing_time(S, s * S.speed, 0.01f), {x, at.y + S.top, z}, w, h, argb);
  b->position.callback = tween_float3;
  b->position.ease = ease_linear;
  set3(b->position.p1, {x, at.y + S.bottom - (h + 1.0f), z});
  return b;
}

// Four vertices make a quad of two triangles, hence count / 2: 1024 vertices are 512 triangles.
// The counter also rises without a device.
void draw_batch(const billboard_vertex_t* vertices, uint32_t count)
{
  if (IDirect3DDevice9Ex* device = d3d_device())
    device->DrawIndexedPrimitiveUP(D3DPT_TRIANGLELIST, 0, count, count / 2, billboard_index_list(), D3DFMT_INDEX16,
                                   vertices, kBillboardStride);
  ++billboard_draw_calls;
}

}  // namespace

CBillboard* scene_make_particle(CBillboard* particle, const scene_mgr_settings& s, const D3DXVECTOR3& at)
{
  // This check comes before the particle is touched, so on null the caller's particle is
  // unchanged.
  if (!(std::isfinite(s.speed) && s.speed != 0.0f && std::isfinite(s.size) && s.size != 0.0f)) return nullptr;
  switch (s.kind) {
    case 0:
      return make_flake(particle, s, at);
    case 1:
      return make_mote(particle, s, at);
    case 2:
      return make_spark(particle, s, at);
    case 3:
    case 4:
      return make_streak(particle, s, at);
    default:
      return nullptr;
  }
}

void scene_spawn_particles(std::vector<CBillboard*>& particles, size_t count, const scene_mgr_settings& s,
                           const D3DXVECTOR3& at)
{
  // Spawning only makes particles active, so the free ones left are all
  // past the last one taken.
  size_t next = 0;
  for (size_t i = 0; i < count; ++i) {
    while (next < particles.size() && (particles[next]->flags & kEffectRegistered) != 0) ++next;
    CBillboard* reused = next < particles.size() ? particles[next] : nullptr;
    // The limit only stops growth; a full pool still renews its free particles.
    if (reused == nullptr && particles.size() >= kMaxSceneParticles) return;
    CBillboard* particle = scene_make_particle(reused, s, at);
    // The settings are the same for the whole call, so once one particle is refused the rest would
    // be too.
    if (particle == nullptr) return;
    // This has to follow the making, because renewal clears the flags. It also makes the search
    // step past this particle on the next round.
    particle->flags |= kEffectRegistered;
    if (reused == nullptr) particles.push_back(particle);
  }
}

void scene_draw_particles(const std::vector<CBillboard*>& particles)
{
  // The buffer is shared by all calls, so two draws must not run at once.
  static std::array<billboard_vertex_t, kBatchVertices> batch;
  uint32_t n = 0;
  for (const CBillboard* b : particles) {
    if ((b->flags & kEffectRegistered) == 0) continue;
    n += uint32_t(b->BuildVertices(&batch[n]));
    // The equality only catches a full batch while particles add 0 or 4 vertices each. One that
    // adds 0 leaves n alone, and the next writes to the same place.
    if (n == kBatchVertices) {
      draw_batch(batch.data(), n);
      n = 0;
    }
  }
  if (n > 0) draw_batch(batch.data(), n);
}

// Adds a circle to the eased line. At time 0 theta is 0, so the particle begins a full radius
// beside its start point. With phi 0, radius 1 and omega pi/2 the offset is (1, 0, 0) at first and
// (0, 1, 0) after one second.
bool tween_sway(void* dst, const void* start, double time, double duration, EaseFn ease, const void* p1, const void* p2)
{
  const float* from = static_cast<const float*>(start);
  const float* to = static_cast<const float*>(p1);
  const float* wave = static_cast<const float*>(p2);
  const float e = ease(time / duration);
  const float theta = float(double(wave[0]) * time);
  const float radius = wave[1], phi = wave[2];
  const float circle[3] = {std::cos(theta) * std::cos(phi), std::sin(theta), std::cos(theta) * std::sin(phi)};
  float* out = static_cast<float*>(dst);
  for (int i = 0; i < 3; ++i) out[i] = from[i] + (to[i] - from[i]) * e + radius * circle[i];
  return true;
}

}  // namespace tobiro::effects
