/*
 * Runs a burst and a flame row that their taker steps through Update, plus a small emitter that
 * lives on its own. spawn_fire_burst makes the burst and then hands it a head; Update moves that
 * head, swaps it for fragments when it ends, and drops smoke wherever something still flies. The
 * row counts the steps it has made, and each step adds a rectangle to its list and starts a
 * CFlame, which calls spawn_flame_puff until its duration is over.
 */
#include "effects/catalogue/fire/fire_bursts.h"

#include <cmath>
#include <cstdlib>

#include "effects/afterimage_billboard.h"
#include "effects/billboard.h"
#include "effects/catalogue/common/fire_shots.h"
#include "effects/catalogue/common/runtime_names.h"
#include "effects/catalogue/screen_model/rising_hit.h"
#include "effects/catalogue/common/spawn_helpers.h"
#include "effects/catalogue/common/wind_streak.h"
#include "effects/effect_random.h"
#include "effects/effect_sounds.h"
#include "effects/effect_table.h"
#include "effects/spawn_point.h"
#include "foundation/random.h"

using tobiro::effects::effect_group2_flag;
using tobiro::effects::set_effect_group2_flag;

namespace efEffect {
namespace {

// Raises the group-2 flag for the life of the scope when asked, and puts
// back whatever it was.
class group2_scope {
 public:
  explicit group2_scope(bool raise) : before_(effect_group2_flag())
  {
    // Passing false leaves the flag as it stands, so a scope opened while the flag is already up
    // does not lower it.
    if (raise) set_effect_group2_flag(true);
  }
  ~group2_scope() { set_effect_group2_flag(before_); }
  // A copy would put the saved value back a second time, at the end of its own life.
  group2_scope(const group2_scope&) = delete;
  group2_scope& operator=(const group2_scope&) = delete;

 private:
  bool before_;
};

}  // namespace

std::unique_ptr<CBillboard> spawn_burst_fragment(const D3DXVECTOR3& start, uint32_t argb, float angle, float distance,
                                                 double lifetime, float size)
{
  BillboardParam param;
  make_billboard_param(param, start, size, size, argb, uv_rect_t{}, 0.0f);
  auto head = std::make_unique<CBillboard>(lifetime, param, kWorldLayer);
  set_position_to(*head, ease::linear, start + D3DXVECTOR3(std::cos(angle), std::sin(angle), 0.0f) * distance);
  spawn_head_trail(*head, argb, 0);
  return head;
}

// Makes no head. One must be assigned before the first Update, which otherwise finds neither head
// nor fragments and ends the effect at once.
CFireBurst::CFireBurst(const D3DXVECTOR3& position_, float size_, uint32_t argb, float angle_, double start_time)
    : CEffect(kWorldLayer, 1, 1, start_time, kRegisterNone),
      position(position_),
      size(size_),
      colour(argb),
      angle(angle_)
{
}

void CFireBurst::drop_puff(const D3DXVECTOR3& at) const
{
  if (CBillboard* puff = spawn_fire_smoke(at, colour, size * random_float_range(0.7f, 0.8f), nullptr, 0.4))
    puff->depth_test = 0;
}

void CFireBurst::burst()
{
  const D3DXVECTOR3 at = head->current.position;
  spawn_ring_wave(at, 0x8CFFFFFFu, 6.0f * size, colour, 1.0f, 0.7);
  // A random bit turns the whole ring by half a gap: the fragments leave at 0, 45, 90 degrees and
  // so on, or at 22.5, 67.5, 112.5.
  const float phase = (xorshift128_next() & 0x7FFFFFFFu) % 2u != 0 ? kPi / 8.0f : 0.0f;
  for (int i = 0; i < 8; ++i)
    fragments.push_back(spawn_burst_fragment(at, colour, float(i) * kPi / 4.0f + phase, 30.0f, 1.5, 0.3f * size));
  play_all({u"ef060", u"ef061", u"ef064", u"ef063"});
  head.reset();
}

bool CFireBurst::Update(double dt)
{
  const double step = group_step(*this, dt);
  if (head) {
    // The burst holds the head itself, so it advances the head's clock as well as calling its
    // Update; the fragments below are treated the same way.
    head->time += step;
    // burst() clears the head, so the block below already moves the new fragments in this same
    // call.
    if (!head->Update(step)) burst();
  }
  if (!head) {
    for (auto& fragment : fragments) {
      fragment->time += step;
      if (!fragment->Update(step)) fragment.reset();
    }
    // Finished fragments are only emptied inside the loop, which keeps its iteration valid. They
    // must be gone before the puffs below and CollectScreenRects, which dereference every entry
    // without a null check.
    std::erase(fragments, nullptr);
    if (fragments.empty()) return false;
  }
  const int puffs = puffs_.due(time, dt, 0.025, time);
  for (int i = 0; i < puffs; ++i) {
    if (head) {
      drop_puff(head->current.position);
      continue;
    }
    for (const auto& fragment : fragments) drop_puff(fragment->current.position);
  }
  return true;
}

void CFireBurst::CollectScreenRects(std::vector<screen_rect_t>& out)
{
  if (head) collect_inset_rect(*head, out);
  for (const auto& fragment : fragments) collect_inset_rect(*fragment, out);
}

CFireBurst* spawn_fire_burst(const tobiro::effects::EffectSpawnParam& block, uint32_t argb)
{
  // Needs a name: a temporary would restore the flag at the end of this statement, before the
  // burst, its head and the trail are made.
  const group2_scope group2(block.value2() != 0.0f);
  float theta = -kPi * block.value();
  // Mirrors left to right and keeps the slope: a value of 0.25 gives -45 degrees, and a negative
  // direction turns that into 225, with the same sine and the opposite cosine.
  if (block.angle() < 0.0f) theta = kPi - theta;
  const D3DXVECTOR3 p(block.position.x, block.position.y, block.position.z - 1.0f);
  auto* burst = new CFireBurst(p, block.scale, argb, theta, block.start_time);
  const float y = block.position.y;
  // A level angle has no run to the ground: the head falls in place.
  const float s = std::sin(theta);
  const float run = s != 0.0f ? y * std::fabs(std::cos(theta) / s) : 0.0f;
  const float distance = std::sqrt(run * run + (y * s) * (y * s));
  burst->head = spawn_burst_fragment(p, argb, theta, distance, std::fabs(y / 18.0f), burst->size);
  play_all({u"ef064", u"ef063"});
  return burst;
}

CGroundFlame::CGroundFlame(const D3DXVECTOR3& position_, float count, float step_, float size_, uint32_t argb,
                           bool upper_, double start_time)
    : CEffect(kWorldLayer, 1, 1, start_time, kRegisterNone),
      position(position_),
      step(std::trunc(count) < 0.0f ? -step_ : step_),
      size(size_),
      colour(argb),
      step_count(uint32_t(clamp_count(std::fabs(std::trunc(count)), 1 << 12))),
      upper(upper_)
{
}

void CGroundFlame::take_step(uint32_t c)
{
  const D3DXVECTOR3 q(position.x + 1.5f * size * step * float(c), position.y + 0.3f, position.z);
  const float grow = upper ? 1.2f : 1.0f;
  BillboardParam param;
  make_billboard_param(param, q, size, 0.0f, 0xFFFFFFFFu, uv_rect_t{}, 0.0f);
  param.anchor_y = 1.0f;
  auto rectangle = std::make_unique<CBillboard>(flame_life, param, kWorldLayer);
  set_size_to(*rectangle, ease_sqrt_until<25>, grow * size, 1.5f * grow * size);
  // Starts the rectangle at the age it would have had if made on time: step 3 falls due at 0.3, so
  // at time 0.35 it begins at 0.05. Steps caught up in one long frame thus keep their spacing.
  rectangle->time = time - double(c) * step_interval;
  rectangles.add(std::move(rectangle));
  new CFlame(q, 0.4, 0.4, 0.03, 1.5f * size, 3.0f * size, colour);
  play_se(u"ef064", 100, 0.0);
  for (int i = 0; i < 2; ++i) {
    const float z = 2.8f * size * (0.8f + 0.4f * effect_r());
    spawn_wind_streak(q, colour, 0.8, 0.4f * z, z, kWorldLayer);
    spawn_wind_streak(q, colour, 0.8, 0.2f * z, 0.7f * z, kWorldLayer);
  }
  if (upper) new CUpper(q, 1.2f * size, 0xC8C85032u, 1.0f, false, 5);
}

bool CGroundFlame::Update(double dt)
{
  // Must come first: with no steps, the unsigned step_count - 1 below would wrap to 4294967295 and
  // the effect would practically never end.
  if (step_count == 0) return false;
  // Runs before new steps are taken, since their rectangles already start at their age for this
  // frame and would otherwise be advanced twice.
  rectangles.update(group_step(*this, dt));
  if (steps_made < step_count) {
    const int due = steps_.due(time, dt, step_interval, time);
    // A long frame can owe more steps than remain, so the count is tested again on each pass.
    for (int i = 0; i < due && steps_made < step_count; ++i) {
      take_step(steps_made);
      if (++steps_made == step_count && upper) play_se(u"ef063", 100, 0.0);
    }
  }
  // Five steps end at 4 * 0.1 + 0.8 = 1.2 s.
  return time < double(step_count - 1) * step_interval + flame_life;
}

void CGroundFlame::CollectScreenRects(std::vector<screen_rect_t>& out) { rectangles.collect(out); }

CGroundFlame* new_ground_flame(const tobiro::effects::EffectSpawnParam& block, uint32_t argb, bool upper)
{
  const D3DXVECTOR3 p = point_of(block.position);
  // The request's value is the step count and its angle field serves as the step length, not as an
  // angle.
  return new CGroundFlame(p, block.value(), block.angle(), block.scale, argb, upper, block.start_time);
}

CFlame::CFlame(const D3DXVECTOR3& position_, double duration_, double puff_lifetime_, double interval_, float size_,
               float rise_, uint32_t argb)
    : CEffect(kControllerLayer),
      duration(duration_),
      puff_lifetime(puff_lifetime_),
      interval(interval_),
      position(position_),
      size(size_),
      rise(rise_),
      colour(argb)
{
}

bool CFlame::Update(double dt)
{
  const int puffs = puffs_.due(time, dt, interval, time);
  // Puffs due in the final call are still spawned, and the last ones outlive the emitter.
  for (int i = 0; i < puffs; ++i) spawn_flame_puff(position, colour, size, rise, puff_lifetime);
  return duration > time;
}

CBillboard* spawn_flame_puff(const D3DXVECTOR3& position, uint32_t argb, float size, float rise, double lifetime)
{
  const float w = size * (0.4f + 0.2f * effect_r());
  CBillboard* puff = flash_billboard(u"smoke_00", lifetime, kWorldLayer, position, w, w, 0.0f, argb);
  if (puff == nullptr) return nullptr;
  const float a = kTwoPi * effect_r();
  const float k = 5.0f * effect_r();
  const D3DXVECTOR3 throw_velocity(k * std::cos(a) * size, 0.0f, k * std::sin(a) * size);
  const float brake = -1.3f - 0.3f * effect_r();
  const float lift = (2.0f + 0.5f * effect_r()) * size;
  // Drawn in a statement of its own because two draws in one argument list could run in either
  // order.
  const float azimuth = kTwoPi * effect_r();
  const D3DXVECTOR3 spread = dir_from_angles(kTwoPi * effect_r(), azimuth);
  const float life = float(lifetime);
  // Speeds are divided by the life and accelerations by its square, so a longer life slows the
  // motion without lengthening the path. The brake opposes only the throw: at -1.3 the throw is
  // spent after 1 / 1.3, about 0.77 of the life, and then reverses. The height of the spread is
  // ignored in favour of the rise.
  set_motion(
      *puff, ease::linear,
      D3DXVECTOR3(spread.x * size + throw_velocity.x, 0.8f * rise, spread.z * size + throw_velocity.z) * (1.0f / life),
      D3DXVECTOR3(brake * throw_velocity.x, lift, brake * throw_velocity.z) * (1.0f / (life * life)));
  set_size_to(*puff, ease::linear, 2.4f * w, 2.4f * w);
  set_fade(*puff, 0.2f, 0.6f);
  return puff;
}

}  // namespace efEffect
