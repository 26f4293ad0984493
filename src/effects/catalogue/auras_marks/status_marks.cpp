/*
 * Marks a unit with a status: smoke falls onto it for the first part of the effect and bubbles
 * rise for the rest. CBatStatus runs both phases from one emission timer, choosing by its current
 * time which of the two to put out. The spawn functions build on one another: spawn_status_mark
 * adds an optional smoke column, the balls variant adds three waves of balls before it, and the
 * named variants supply colours. The rainbow variant calls spawn_status_mark directly, since it
 * lays its own balls.
 */
#include "effects/catalogue/auras_marks/status_marks.h"

#include "effects/catalogue/auras_marks/poison_effects.h"
#include "effects/catalogue/common/rising_balls.h"
#include "effects/catalogue/common/runtime_names.h"
#include "effects/catalogue/common/smoke_explosions.h"
#include "effects/catalogue/common/spawn_helpers.h"
#include "effects/effect_random.h"
#include "effects/effect_sounds.h"

namespace efEffect {
namespace {

// The balls' radius: 0.6 of the size, or of 3 when no size is given.
float ball_radius(float size) { return 0.6f * (size == 0.0f ? 3.0f : size); }

// The lift is used twice, as the height of the starting point and as an argument of the smoke
// itself.
void smoke_column(const D3DXVECTOR3& position, uint32_t argb, float lift, float size)
{
  auto* smoke = new CSmoke(position + D3DXVECTOR3(0.0f, lift, 0.0f), size, argb, nullptr, 0.012, lift, 0.0f);
  // Starts the smoke 0.2 s into its life, so that it enters already developed.
  smoke->time = 0.2;
}

}  // namespace

CBatStatus::CBatStatus(const D3DXVECTOR3& position_, uint32_t smoke_argb, uint32_t bubble_argb, int bubble_kind_)
    : CEffect(kControllerLayer, 1, 1, 0.0, kRegisterReuse),
      position(position_),
      smoke_colour(smoke_argb),
      bubble_colour(bubble_argb),
      bubble_kind(bubble_kind_)
{
  // Requested here, ahead of the first cloud that Update puts out.
  preload_effect_texture(resources, u"smoke_00");
  play_all({u"ef072", u"ef098"});
}

bool CBatStatus::Update(double dt)
{
  // The phase is the one of the time after the step, for every emission
  // the step makes.
  const bool cloud = time < kCloudTime;
  // A step that ends at 0.72 s makes only bubbles, even for emissions that fell due before 0.7 s.
  // Over the whole effect the 0.04 s period gives about 17 clouds and then about 12 bubbles.
  for (int n = emission_.due(time, dt, 0.04, kDuration); n > 0; --n) cloud ? put_cloud() : put_bubble();
  return time < kDuration;
}

void CBatStatus::put_cloud()
{
  D3DXVECTOR3 d;
  random_unit_vector(d);
  // Between 1 and 3 away from a centre that lies 5 above the position, so clusters start 2 to 8
  // above it.
  const D3DXVECTOR3 o = d * (3.0f - 2.0f * effect_r());
  const float size = 1.0f + effect_r();
  // The sideways speed is minus half the offset, which draws the falling smoke towards the unit's
  // axis: a cluster at x = 2 moves at -1 along x.
  const D3DXVECTOR3 velocity(-0.5f * o.x, -3.0f - 2.0f * effect_r(), -0.5f * o.z);
  spawn_smoke_cluster(position + D3DXVECTOR3(o.x, o.y + 5.0f, o.z), smoke_colour, size, &velocity, 0.0, 1.0);
}

void CBatStatus::put_bubble()
{
  D3DXVECTOR3 d;
  random_unit_vector(d);
  const float r = 6.0f - 4.0f * effect_r();
  // The shell has a radius of 2 to 6 around a point 2.5 up, so a bubble can start as low as 3.5
  // below the position.
  const D3DXVECTOR3 start = position + D3DXVECTOR3(r * d.x, r * d.y + 2.5f, r * d.z);
  const float s = 0.3f + 0.2f * effect_r();
  const sprite_animation_t sheet = bubble_sheet();
  BillboardParam param;
  make_billboard_param(param, start, s, s, bubble_colour, uv_rect_t{}, 0.0f);
  CBillboard* bubble = emit_billboard(new CBBSprite(1.0, param, bubble_kind, sheet), u"bubble_00");
  if (bubble == nullptr) return;
  // The bubble climbs 1.5 to 2.5 over its life of one second.
  set_position_to(*bubble, ease::linear, start + D3DXVECTOR3(0.0f, 1.5f + effect_r(), 0.0f));
  set_fade(*bubble, 0.1f, 0.7f);
  // Without the depth test, bubbles that start behind or below the scenery still show.
  bubble->depth_test = 0;
}

void spawn_status_mark(const D3DXVECTOR3& position, uint32_t smoke_argb, float lift, float size, uint32_t bubble_argb,
                       int bubble_kind)
{
  // The lift and size serve the column alone; the cloud and bubbles of CBatStatus have their own
  // fixed dimensions.
  if (lift > 0.0f) smoke_column(position, smoke_argb, lift, size);
  new CBatStatus(position, smoke_argb, bubble_argb, bubble_kind);
}

void spawn_status_mark_balls(const D3DXVECTOR3& position, uint32_t smoke_argb, float lift, float size,
                             uint32_t bubble_argb, int bubble_kind)
{
  // The waves start at 0, 0.3 and 0.6 s. A size of 0 still gives balls, with a radius of 0.6 * 3 =
  // 1.8.
  for (int i = 0; i < 3; ++i) spawn_rising_balls(position, bubble_argb, ball_radius(size), kWorldLayer, 0.3 * i);
  spawn_status_mark(position, smoke_argb, lift, size, bubble_argb, bubble_kind);
}

void spawn_status_mark_dark(const D3DXVECTOR3& position, float size)
{
  // The column's lift is a third of the size, so a size of 3 lifts it by 1 and a size of 0 leaves
  // the column out.
  spawn_status_mark_balls(position, 0x78000000u, size / 3.0f, size, 0xF0000000u, 2);
}

void spawn_status_mark_olive(const D3DXVECTOR3& position, float size)
{
  spawn_status_mark_balls(position, 0xA0969632u, size / 3.0f, size, 0x78969632u, kWorldLayer);
}

void spawn_status_mark_rainbow(const D3DXVECTOR3& position, float size)
{
  for (int i = 0; i < 3; ++i) {
    spawn_rising_balls(position, 0xF0000000u, ball_radius(size), 2, 0.3 * i);
    spawn_rising_balls(position, 0x5AFFFFFFu, ball_radius(size), kWorldLayer, 0.3 * i);
  }
  const float lift = size / 3.0f;
  // In each pair the smoke and the bubble share their red, green and blue and differ in alpha, the
  // bubble being the fainter.
  constexpr struct {
    uint32_t smoke, bubble;
  } kMarks[] = {{0xA032C832u, 0x7832C832u},
                {0xA0C86496u, 0x78C86496u},
                {0xA0C86432u, 0x78C86432u},
                {0x78FFFFFFu, 0x5AFFFFFFu},
                {0xA0C83232u, 0x78C83232u}};
  // Every mark is a full one with its own CBatStatus, sounds and, for a lift above 0, column. With
  // the dark column below that makes six columns at the same spot.
  for (const auto& m : kMarks) spawn_status_mark(position, m.smoke, lift, size, m.bubble, kWorldLayer);
  if (lift > 0.0f) smoke_column(position, 0x78000000u, lift, size);
}

}  // namespace efEffect
