/*
 * Lays rocks, flashes and lightning over square grids of cells in the horizontal plane around a
 * point. The pattern functions walk the cells, turn each index pair into a position and call the
 * rock and flash spawners there, mostly with sizes that follow the pattern's scale. Delays travel
 * as negative start times: an effect whose clock starts at -0.3 begins 0.3 seconds later. Some
 * patterns also play their own sounds.
 */
#include "effects/catalogue/screen_model/crush_grids.h"

#include <cmath>
#include <cstdlib>

#include "effects/billboard.h"
#include "effects/catalogue/screen_model/crush_hits.h"
#include "effects/catalogue/common/effect_anatomy.h"
#include "effects/catalogue/common/fire_storm.h"
#include "effects/catalogue/common/glaciation.h"
#include "effects/catalogue/common/runtime_names.h"
#include "effects/catalogue/common/spawn_helpers.h"
#include "effects/catalogue/common/thunder_cell_strikes.h"
#include "effects/catalogue/common/wind_effects.h"
#include "effects/effect_random.h"
#include "effects/effect_sounds.h"
#include "effects/thunder_ball.h"
#include "effects/world_quad.h"

using tobiro::effects::new_thunder_ball;

namespace efEffect {
namespace {

// The spark colours leave the top byte at zero because each spark gets a random alpha of its own.
struct flash_palette {
  uint32_t pillar, inner_ring, sparks, outer_ring;
};
constexpr flash_palette kOrange = {0x64C86432u, 0xFFC89664u, 0xC86432u, 0x64C89664u};
constexpr flash_palette kRed = {0x64C83232u, 0xFFC85032u, 0xC83232u, 0x64C85032u};

// Takes null, so a spawner's result can be passed straight in even when no billboard was made.
void start_at(CBillboard* b, bool depth_test, double start_time)
{
  if (b == nullptr) return;
  b->depth_test = depth_test ? 1 : 0;
  b->time = start_time;
}

// Visits the cells with |i| + |j| <= r row by row, j and then i from -r.
template <class Visit>
void for_each_cell(int r, Visit visit)
{
  // The cells form a diamond: r = 1 gives 5 cells, 2 gives 13 and 3 gives 25. A negative r visits
  // none.
  for (int j = -r; j <= r; ++j)
    for (int i = -r; i <= r; ++i)
      if (std::abs(i) + std::abs(j) <= r) visit(i, j);
}

// Neighbouring cells stand 5 * a apart; callers passing scale / 10 get a spacing of half their
// scale.
D3DXVECTOR3 cell_at(const D3DXVECTOR3& q, float a, int i, int j)
{
  return q + D3DXVECTOR3(5.0f * a * float(i), 0.0f, 5.0f * a * float(j));
}

}  // namespace

// The rock is sunk by m below the cell, so a larger one starts deeper: m = 1.2 gives a depth of
// 1.2 and a size vector of (2.4, 4.8, 2.4).
CCrush* spawn_crush_rock(const D3DXVECTOR3& cell, float m, double start_time)
{
  auto* crush = new CCrush(cell - D3DXVECTOR3(0.0f, m, 0.0f), D3DXVECTOR3(2.0f * m, 4.0f * m, 2.0f * m));
  load_crush_model(*crush);
  crush->time = start_time;
  return crush;
}

// The value a sets the widths of pillar, rings and sparks, while b sets the pillar's height and
// how strongly the sparks are thrown.
void spawn_crush_flash(const D3DXVECTOR3& q, bool depth_test, float a, float b, bool red, double lifetime,
                       double start_time)
{
  const flash_palette& palette = red ? kRed : kOrange;
  BillboardParam param;
  // The pillar starts 2 * a wide with no height and is sized toward zero width and height b, so it
  // thins out as it shoots up.
  make_billboard_param(param, q, 2.0f * a, 0.0f, palette.pillar, uv_rect_t{}, 0.0f);
  param.anchor_y = 1.0f;
  if (CBillboard* pillar = emit_billboard(new CBillboard(lifetime, param, kWorldLayer), u"ball_05")) {
    set_size_to(*pillar, ease::root4, 0.0f, b);
    set_fade(*pillar, 0.0f, 0.7f);
    start_at(pillar, depth_test, start_time);
  }
  start_at(spawn_primitive_root4(u"circle_02", q, 1.2 * lifetime, 1.7f * a, palette.inner_ring, kWorldLayer),
           depth_test, start_time);
  for (int n = 0; n < 8; ++n) {
    const float size = (0.1f + 0.4f * effect_r()) * a;
    // The alpha falls within 140..254.
    const uint32_t colour = with_alpha(palette.sparks, 140u + effect_u32() % 115u);
    const double spark_life = 0.8 + 0.4 * effect_frand();
    make_billboard_param(param, q, size, size, colour, uv_rect_t{}, 0.0f);
    CBillboard* spark = emit_billboard(new CBillboard(spark_life, param, kWorldLayer), u"ball_02");
    const float azimuth = kTwoPi * effect_r();
    const float elevation = kTwoPi * effect_r();
    const D3DXVECTOR3 d = dir_from_angles(elevation, azimuth);
    const float k = 5.0f - 4.0f * effect_r();
    const float w = (1.0f + effect_r()) * b / 18.0f;
    const float rise = (20.0f + 20.0f * effect_r()) * b / 18.0f;
    // Tested only after the random draws, so a refused spark uses up as many numbers as a shown
    // one and the sparks after it keep their values.
    if (spark == nullptr) continue;
    set_motion(*spark, ease::linear, D3DXVECTOR3(k * d.x * w, rise + k * d.y, k * d.z * w),
               D3DXVECTOR3(0.0f, -10.0f, 0.0f));
    set_fade(*spark, 0.0f, 0.7f);
    start_at(spark, depth_test, start_time);
  }
  start_at(spawn_primitive_root4(u"circle_04", q, 1.1 * lifetime, 1.2f * a, palette.outer_ring, kWorldLayer),
           depth_test, start_time);
}

// The centre counts toward n: 1 gives a single flash, 3 gives 13, and 0 or less gives none.
void spawn_crush_flash_diamond(const D3DXVECTOR3& q, int n, float scale, double delay)
{
  const float c = scale / 10.0f;
  for_each_cell(n - 1, [&](int i, int j) {
    // Rows ripple along z, each 0.02 seconds after the one before. With no delay, row -1 starts
    // already 0.02 seconds old and row 1 waits 0.02.
    spawn_crush_flash(cell_at(q, c, i, j), false, 0.4f * scale, 0.8f * scale, false, 0.3, -0.02 * j - delay);
  });
}

// Covers all nine cells of the 3 x 3 block, including the corners that a diamond of radius 1
// leaves out.
void spawn_crush_flash_square(const D3DXVECTOR3& q, float scale, double delay)
{
  const float c = scale / 10.0f;
  for (int j = -1; j <= 1; ++j)
    for (int i = -1; i <= 1; ++i)
      spawn_crush_flash(cell_at(q, c, i, j), false, 0.4f * scale, 0.8f * scale, false, 0.3, -0.02 * j - delay);
}

void spawn_crush_plus(const D3DXVECTOR3& q, float scale, double delay)
{
  const float a = scale / 10.0f;
  for_each_cell(1, [&](int i, int j) {
    const D3DXVECTOR3 cell = cell_at(q, a, i, j);
    spawn_crush_flash(cell, true, 0.4f * scale, 0.8f * scale, false, 0.3, -0.02 * j - delay);
    // The centre rock is the largest: at scale 12, m is 1.5 there and 1.0 on the four arms. The
    // rocks start together, without the ripple of the flashes.
    spawn_crush_rock(cell, scale / 12.0f * (1.5f - 0.5f * float(std::abs(i) + std::abs(j))), -delay);
  });
}

void spawn_crush_diamond(const D3DXVECTOR3& q, float scale)
{
  const float a = scale / 10.0f;
  for_each_cell(2, [&](int i, int j) {
    // Rocks shrink outward but stay above zero at the rim: at scale 10, m is 1.5, 1.0 and 0.5 for
    // 0, 1 and 2 steps from the centre.
    spawn_crush_rock(cell_at(q, a, i, j), scale / 10.0f * (1.5f - 0.5f * float(std::abs(i) + std::abs(j))), 0.0);
  });
  play_all({u"ef073", u"ef810", u"ef803", u"ef806"});
}

void spawn_crush_diamond_large(const D3DXVECTOR3& q, float scale)
{
  const float a = scale / 12.0f;
  for_each_cell(3, [&](int i, int j) {
    // At scale 12, m runs 2.0, 1.5, 1.0, 0.5 from the centre to the third step.
    spawn_crush_rock(cell_at(q, a, i, j), scale / 12.0f * (2.0f - 0.5f * float(std::abs(i) + std::abs(j))), 0.0);
  });
  play_se(u"ef077", 90, 0.0);
  play_all({u"ef073", u"ef810", u"ef803", u"ef806"});
}

void spawn_thunder_crush(const D3DXVECTOR3& q)
{
  // Holds the grid back behind the fire and ice. Its sign depends on the receiver: delay
  // parameters take it as it is, start times take it negated.
  constexpr double kLate = 0.3;
  new CFireStorm(q, 2.0f, false);
  new CGlaciation(q, 1.0f, 0.6, 0.0);
  for_each_cell(3, [&](int i, int j) {
    const D3DXVECTOR3 cell = cell_at(q, 1.0f, i, j);
    // Steps from the centre choose the content: a large rock at 0, bolts with ring and ball on the
    // eight cells at 2, small rocks on the twelve at 3. The four cells at 1 stay empty.
    switch (std::abs(i) + std::abs(j)) {
      case 0:
        spawn_crush_rock(cell, 1.2f, -kLate);
        break;
      case 2:
        spawn_cell_bolts(cell, 3, 1.0f, true, kLate);
        if (CBillboard* ring = spawn_billboard(u"circle_11", cell, 0.7, 6.5f, 0x806464C8u, kWorldLayer))
          set_delay(*ring, kLate);
        if (CEffect* ball = new_thunder_ball(cell, 2.5f, 0.7f, 1, 1.0)) ball->time = -kLate;
        break;
      case 3:
        spawn_crush_rock(cell, 0.8f, -kLate);
        break;
      default:
        break;
    }
  });
  for (int k = 0; k < 8; ++k)
    if (CBillboard* swirl = spawn_wind_ring(q, 30.0f, 0.0f, 0x64FFFFFFu, 2, 1.6 + 0.4 * effect_r()))
      set_delay(*swirl, 0.2 * k);
  // These sounds wait as long as the grid does, so they fall together with its rocks and bolts.
  for (const char16_t* name : {u"ef153", u"ef931", u"ef930", u"ef803", u"ef073", u"ef810", u"ef806"})
    play_se(name, 100, kLate);
  play_all({u"ef077", u"ef121"});
}

// Sixteen points around the edge of a square of half side 10, in steps of 5, starting at +x and
// turning toward -z. The reference is to static storage and stays valid.
const D3DXVECTOR3& crush_ring16(int i)
{
  static const D3DXVECTOR3 kRing[16] = {
      {10, 0, 0},  {10, 0, -5}, {10, 0, -10}, {5, 0, -10}, {0, 0, -10}, {-5, 0, -10}, {-10, 0, -10}, {-10, 0, -5},
      {-10, 0, 0}, {-10, 0, 5}, {-10, 0, 10}, {-5, 0, 10}, {0, 0, 10},  {5, 0, 10},   {10, 0, 10},   {10, 0, 5},
  };
  // The remainder of a negative number is negative in C++, so 16 is added and the remainder taken
  // again: -1 gives 15, and 16 gives 0.
  return kRing[((i % 16) + 16) % 16];
}

}  // namespace efEffect
