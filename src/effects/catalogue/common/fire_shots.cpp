/*
 * Builds fireballs and streams of fire breath out of smoke billboards. A ball is an undrawn head
 * owned by a fire_head: the constructor sets the head's path and spawns a trail that copies it,
 * then each Update steps the head through advance, which drops puffs at its position. The path
 * must be complete before spawn_head_trail runs, because the trail takes its copy there.
 * CFireBreath has no head and lays puffs along a line, and the functions at the end start shots or
 * rows of such emitters from spawn parameters.
 */
#include "effects/catalogue/common/fire_shots.h"

#include <algorithm>
#include <cmath>

#include "effects/afterimage_billboard.h"
#include "effects/billboard.h"
#include "effects/catalogue/common/particle_bursts.h"
#include "effects/catalogue/common/runtime_names.h"
#include "effects/effect_table.h"
#include "effects/effect_textures.h"
#include "effects/spawn_point.h"
#include "foundation/random.h"

using tobiro::effects::CBBAfter;

namespace efEffect {
namespace {

constexpr uint32_t kFireColour = 0xC8C85032u;
// In units per second. The ball constructors scale a unit direction by it, which is what lets
// cut_at_ground return its fraction as seconds.
constexpr float kBallSpeed = 20.0f;

float u_range(float a, float b) { return random_float_range(a, b); }

// The undrawn head: kind 5, the start state every trail copies.
std::unique_ptr<CBillboard> make_head(double lifetime, const D3DXVECTOR3& start, float size, uint32_t argb)
{
  BillboardParam param;
  make_billboard_param(param, start, size, size, argb, uv_rect_t{}, 0.0f);
  return std::make_unique<CBillboard>(lifetime, param, kWorldLayer);
}

// The smoke puff both throws share: w from the size, a horizontal throw of
// up to `throw_factor` x size, braked, and a lift.
CBillboard* throw_puff(int kind, double lifetime, const D3DXVECTOR3& position, uint32_t argb, float size,
                       float throw_factor, const D3DXVECTOR3* extra_velocity)
{
  const float w = size * (0.4f + 0.2f * effect_r());
  CBillboard* puff = flash_billboard(u"smoke", lifetime, kind, position, w, w, 0.0f, argb);
  if (puff == nullptr) return nullptr;
  const float a = kTwoPi * effect_r();
  // With a size of 2, a throw_factor of 5 and an effect_r of 0.5, the throw is 2.5 x 2 = 5 units
  // long.
  const float k = throw_factor * effect_r();
  const D3DXVECTOR3 throw_velocity(k * std::cos(a) * size, 0.0f, k * std::sin(a) * size);
  const float brake = -1.3f - 0.3f * effect_r();
  const float lift = (1.5f + 0.5f * effect_r()) * size;
  const float life = float(lifetime);
  const D3DXVECTOR3 extra = extra_velocity != nullptr ? *extra_velocity : D3DXVECTOR3(0.0f, 0.0f, 0.0f);
  // Dividing the velocity by life and the acceleration by its square makes the distances
  // independent of the lifetime: a puff that lives half as long covers the same path twice as
  // fast. The brake acts on the random throw only, so extra_velocity is not slowed.
  set_motion(*puff, ease::linear, (throw_velocity + extra) * (1.0f / life),
             D3DXVECTOR3(brake * throw_velocity.x, lift, brake * throw_velocity.z) * (1.0f / (life * life)));
  set_size_to(*puff, ease::linear, 2.4f * w, 2.4f * w);
  set_fade(*puff, 0.2f, 0.6f);
  return puff;
}

// The point where the fall from `start` by `delta` reaches height 0, and the
// seconds it takes at 20 units a second. A path that does not come down to
// the ground from above lands at once below its start.
struct landing {
  D3DXVECTOR3 end;
  double seconds;
};

landing cut_at_ground(const D3DXVECTOR3& start, const D3DXVECTOR3& delta)
{
  // The share of delta needed to come down to height 0. From a height of 6 with a delta of (16,
  // -12, 0) it is 0.5, so the ball lands 8 units along x after half a second. A level or rising
  // path gives 0.
  const float k = delta.y < 0.0f ? (0.0f - start.y) / delta.y : 0.0f;
  // Drops a start at or below the ground, where k is not positive, and a division by a tiny fall
  // that overflows to infinity.
  const float fraction = k > 0.0f && std::isfinite(k) ? k : 0.0f;
  // Keeps the start's z and ignores delta.z; both callers pass a delta without depth.
  return {D3DXVECTOR3(start.x + fraction * delta.x, 0.0f, start.z), double(fraction)};
}

// Head and trail of a ball flying straight from `start` to the landing.
void launch_ball(fire_head& flight, const D3DXVECTOR3& start, const landing& land, float size, uint32_t argb)
{
  flight.head = make_head(land.seconds, start, size, argb);
  // Has to come before the trail is spawned, or the trail would copy a head without a path.
  set_position_to(*flight.head, ease::linear, land.end);
  spawn_head_trail(*flight.head, argb, 0);
  play_all({u"ef064", u"ef063"});
}

}  // namespace

void collect_inset_rect(const CBillboard& billboard, std::vector<screen_rect_t>& out)
{
  float rect[4];
  billboard.GetScreenRect(rect);
  // Cuts a fifth off each side, leaving the middle 60%: edges at 100 and 200 become 120 and 180.
  // The differences are signed, so the edges move inwards whichever of the two is larger.
  const float dx = 0.2f * (rect[2] - rect[0]);
  const float dy = 0.2f * (rect[3] - rect[1]);
  out.push_back(screen_rect_t{rect[0] + dx, rect[1] + dy, rect[2] - dx, rect[3] - dy});
}

void spawn_head_trail(const CBillboard& head, uint32_t argb, uint8_t depth_test)
{
  // Starting from the head's initial state gives the trail the same start point and size; only the
  // colour is replaced.
  BillboardParam param = head.initial;
  param.colour = argb;
  auto* trail = static_cast<CBBAfter*>(emit_billboard(new CBBAfter(head.lifetime, param, kWorldLayer), u"smoke"));
  if (trail == nullptr) return;
  // Copies the whole track, callback and end points included, so the trail follows the path by
  // itself and does not need the head afterwards. Later changes to the head's track do not reach
  // it.
  trail->position = head.position;
  set_size_to(*trail, ease::linear, 0.0f, 0.0f);
  set_fade(*trail, 0.1f, 1.0f);
  trail->interval = 0.033;
  trail->copy_lifetime = 0.3;
  trail->depth_test = depth_test;
}

CBillboard* spawn_fire_smoke(const D3DXVECTOR3& position, uint32_t argb, float size, const D3DXVECTOR3* extra_velocity,
                             double lifetime)
{
  // The throw factor of 5 scatters these puffs wider than the factor of 2 that spawn_breath_smoke
  // uses.
  return throw_puff(kWorldLayer, lifetime, position, argb, size, 5.0f, extra_velocity);
}

CBillboard* spawn_breath_smoke(int kind, double lifetime, const D3DXVECTOR3& position, uint32_t argb, float size)
{
  return throw_puff(kind, lifetime, position, argb, size, 2.0f, nullptr);
}

// Returns false when there is no head or the head's life is over, which the effects pass on as
// their own end.
bool fire_head::advance(const CEffect& effect, double dt, uint32_t argb, float size, uint8_t depth_test)
{
  if (!head) return false;
  const double step = group_step(effect, dt);
  // The clock is moved before Update so that the head is evaluated at its new time. It runs on the
  // group's step, while the puffs below are counted on the effect's own time and dt.
  head->time += step;
  if (!head->Update(step)) return false;
  const int puffs = puffs_.due(effect.time, dt, 0.025, effect.time);
  for (int i = 0; i < puffs; ++i)
    if (CBillboard* puff = spawn_fire_smoke(head->current.position, argb, size * u_range(0.7f, 0.8f), nullptr, 0.4))
      puff->depth_test = depth_test;
  return true;
}

void fire_head::collect(std::vector<screen_rect_t>& out) const
{
  if (head) collect_inset_rect(*head, out);
}

// A duration of 0 becomes one second and a speed of 0 becomes 20, so a spawn block that leaves
// them empty still gives a moving ball.
CFireShoot::CFireShoot(const D3DXVECTOR3& start, uint32_t argb, float speed, double duration_, float arc_height,
                       double start_time, float facing, float size_)
    : CEffect(kWorldLayer, 1, 1, start_time, kRegisterNone),
      duration(duration_ == 0.0 ? 1.0 : duration_),
      size(size_),
      colour(argb)
{
  const float v = speed == 0.0f ? 20.0f : speed;
  start_position = end_position = start - D3DXVECTOR3(0.0f, 0.0f, 1.0f);
  // A facing of 1 gives heading 0, towards +x, and a facing of -1 gives -pi, towards -x.
  const float heading = (facing - 1.0f) * kPi / 2.0f;
  end_position = end_position + D3DXVECTOR3(std::cos(heading), std::sin(heading), 0.0f) * (v * float(duration));
  // An arced shot comes down to height 0 however high it started; a flat one keeps the height of
  // its start.
  if (arc_height > 0.0f) end_position.y = 0.0f;
  // This colour is not seen, since the head is not drawn; the trail and the puffs use the one
  // passed in.
  flight.head = make_head(duration, start_position, size, kFireColour);
  CBillboard& head = *flight.head;
  head.position.callback = tween_bezier_arc;
  head.position.ease = ease_fn(ease::linear);
  head.position.p1[0] = end_position.x;
  head.position.p1[1] = end_position.y;
  head.position.p1[2] = end_position.z;
  head.position.p2[1] = arc_height;
  head.keep_mask |= kTrackPosition;
  spawn_head_trail(head, colour, 1);
  play_all({u"ef064", u"ef063"});
}

bool CFireShoot::Update(double dt)
{
  // The effect's own clock also ends the flight, even if the head has time left.
  // CollectScreenRects applies the same limit.
  if (!flight.head || time >= duration) return false;
  return flight.advance(*this, dt, colour, size, 1);
}

void CFireShoot::CollectScreenRects(std::vector<screen_rect_t>& out)
{
  if (duration > time) flight.collect(out);
}

CFireBall::CFireBall(const D3DXVECTOR3& position, float dx, float dy, uint32_t argb, float size_, double start_time)
    : CEffect(kWorldLayer, 1, 1, start_time, kRegisterNone), size(size_), colour(argb)
{
  start_position = position - D3DXVECTOR3(0.0f, 0.0f, 1.0f);
  D3DXVECTOR3 direction(dx, dy, 0.0f);
  // Only the direction of (dx, dy) counts. From a height of 8, the pair (3, -4) becomes a velocity
  // of (12, -16) and lands after 0.5 s, 6 units along x. A zero vector stays zero and lands at
  // once.
  D3DXVec3Normalize(&direction, &direction);
  const landing land = cut_at_ground(start_position, direction * kBallSpeed);
  end_position = land.end;
  duration = land.seconds;
  launch_ball(flight, start_position, land, size, colour);
}

bool CFireBall::Update(double dt) { return flight.advance(*this, dt, colour, size, 0); }

void CFireBall::CollectScreenRects(std::vector<screen_rect_t>& out) { flight.collect(out); }

CFireBreath2::CFireBreath2(const D3DXVECTOR3& position, float side, float angle, uint32_t argb, float size_,
                           double start_time)
    : CEffect(kWorldLayer, 1, 1, start_time, kRegisterNone), size(size_), colour(argb)
{
  start_position = position - D3DXVECTOR3(0.0f, 0.0f, 1.0f);
  // The angle is in half turns below the horizontal: 0.25 heads 45 degrees down towards +x, and a
  // negative side mirrors it to 45 degrees down towards -x.
  float theta = -kPi * angle;
  if (side < 0.0f) theta = kPi - theta;
  const landing land = cut_at_ground(start_position, D3DXVECTOR3(std::cos(theta), std::sin(theta), 0.0f) * kBallSpeed);
  end_position = land.end;
  duration = land.seconds;
  launch_ball(flight, start_position, land, size, colour);
}

bool CFireBreath2::Update(double dt) { return flight.advance(*this, dt, colour, size, 0); }

void CFireBreath2::CollectScreenRects(std::vector<screen_rect_t>& out) { flight.collect(out); }

CRotateFireBall::CRotateFireBall(const D3DXVECTOR3& position, float size_, float turns, double start_time)
    : CEffect(kWorldLayer, 1, 1, start_time, kRegisterNone),
      start_position(position),
      end_position(position),
      size(size_)
{
  flight.head = make_head(duration, start_position, size, colour);
  CBillboard& head = *flight.head;
  const float sign = turns >= 0.0f ? 1.0f : -1.0f;
  head.position.callback = tween_orbit;
  head.position.ease = ease_fn(ease::linear);
  head.position.p1[1] = kTwoPi * turns;
  // One full turn beyond p1[1], in the direction of the sign: turns of 0.25 give pi / 2 and 5 pi /
  // 2, and -0.25 gives the same angles negated. Zero counts as positive.
  head.position.p2[1] = kTwoPi * turns + kTwoPi * sign;
  head.position.p2[2] = 5.0f * size;
  spawn_head_trail(head, colour, 0);
  play_all({u"ef064", u"ef063"});
}

bool CRotateFireBall::Update(double dt) { return flight.advance(*this, dt, colour, size, 0); }

void CRotateFireBall::CollectScreenRects(std::vector<screen_rect_t>& out) { flight.collect(out); }

CFireBreath::CFireBreath(const D3DXVECTOR3& from_, const D3DXVECTOR3& to_, double duration_, float size_, uint32_t argb,
                         bool kind3_smoke_, double start_time)
    : CEffect(kControllerLayer, start_time),
      duration(duration_),
      from(from_),
      to(to_),
      size(size_),
      colour(argb),
      kind3_smoke(kind3_smoke_)
{
}

bool CFireBreath::Update(double dt)
{
  const int puffs = puffs_.due(time, dt, 0.01, time);
  for (int k = 0; k < puffs; ++k) {
    // Places each puff at its own moment within the update. With time 0.05, dt 0.03 and duration
    // 0.1, the puff at k = 1 lies at 0.3 of the line.
    const double along = (k * 0.01 + time - dt) / duration;
    const D3DXVECTOR3 point = from + (to - from) * float(along);
    spawn_breath_smoke(kind3_smoke ? 3 : 5, 0.4, point, colour,
                       (0.2f + 0.8f * float(along)) * size * u_range(0.7f, 0.8f));
  }
  return duration > time;
}

CFireShoot* spawn_fire_shot(const tobiro::effects::EffectSpawnParam& block, uint32_t argb, bool arc)
{
  const D3DXVECTOR3 p = point_of(block.position);
  const float facing = block.angle();
  // Eight puffs in mirrored pairs at 22.5, 45, 67.5 and 90 degrees. The added 0.7 keeps even the
  // last pair moving the way the shot faces.
  for (int c = 1; c <= 4; ++c) {
    const float alpha = float(c) * kPi / 8.0f;
    for (const float sign : {-1.0f, 1.0f}) {
      const float l = 2.0f + effect_r();
      const D3DXVECTOR3 extra((std::cos(alpha) + 0.7f) * facing * l, sign * std::sin(alpha) * l, 0.0f);
      if (CBillboard* puff = spawn_fire_smoke(p, argb, block.scale * u_range(0.3f, 0.4f), &extra, 0.4))
        puff->depth_test = 0;
    }
  }
  const float second = block.value2();
  // The second value has two meanings. With arc set, 8 gives a height of 8 and a flight of 0.8 s;
  // without it, 8 is the flight time in seconds and the path stays flat.
  return new CFireShoot(p, argb, block.value(), arc ? second / 10.0 : second, arc ? second : 0.0f, block.start_time,
                        facing, block.scale);
}

CFireShoot* spawn_fire_shot_plain(const tobiro::effects::EffectSpawnParam& block)
{
  spawn_shine(point_of(block.position), 0xC86432u, 2.0f * block.scale, 0xC83232u, 0.5, 0.0);
  return spawn_fire_shot(block, kFireColour, false);
}

namespace {

// n emitters 0.2 s apart from `origin` along `line`.
void emit_stream(const D3DXVECTOR3& origin, const D3DXVECTOR3& line, double duration, float size, uint32_t argb)
{
  // At least one emitter and at most 1024; a duration of 1 s gives five.
  const int n = clamp_count(std::max(duration / 0.2, 1.0), 1 << 10);
  // The fire front covers 100 units a second, so a line of 50 units takes half a second.
  const double seconds = D3DXVec3Length(&line) / 100.0;
  // The negative start times stagger the emitters: the third one starts at -0.4 and so begins 0.4
  // s after the first.
  for (int i = 0; i < n; ++i) new CFireBreath(origin, origin + line, seconds, size, argb, true, -0.2 * i);
}

}  // namespace

void spawn_fire_breath(const D3DXVECTOR3& origin, const D3DXVECTOR3& end, int type, double duration, float size)
{
  static constexpr uint32_t kColours[] = {0xC8C85032u, 0xC86464C8u, 0xA064FA14u, 0xC8969632u, 0xC8643296u, 0xC8C86432u};
  // Types 1 to 6 index the table from 0; any other type falls back to the plain fire colour.
  const uint32_t argb = type >= 1 && type <= 6 ? kColours[type - 1] : kFireColour;
  const D3DXVECTOR3 line = end - origin;
  for (int j = 0; j < 5; ++j) {
    D3DXMATRIX turn;
    // Fans five streams around the vertical axis at -36, -18, 0, 18 and 36 degrees. A rotation
    // keeps the length, so they all take the same time.
    D3DXMatrixRotationY(&turn, float(j - 2) * kPi / 10.0f);
    D3DXVECTOR3 d;
    D3DXVec3TransformNormal(&d, &line, &turn);
    emit_stream(origin, d, duration, size, argb);
  }
  play_all({u"ef064", u"ef063"});
}

// Sends a single stream without the fan, and plays no sound of its own.
void spawn_fire_stream(const tobiro::effects::EffectSpawnParam& block, uint32_t argb, double duration)
{
  const D3DXVECTOR3 origin = point_of(block.position);
  emit_stream(origin, point_of(block.target) - origin, duration, block.scale, argb);
}

}  // namespace efEffect
