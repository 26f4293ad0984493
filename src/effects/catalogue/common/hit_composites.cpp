/*
 * Recipes that layer the shared burst, ring, streak and shine spawners into complete hit effects,
 * mostly fire-and-forget calls with fixed colours and size ratios. The typed variants first turn
 * the request's float into an integer type and use it to pick a row of a colour table, with a
 * shared fallback row. Where a recipe needs its own sprites, small local helpers emit the
 * billboard and then attach its tweens. Emission may yield null, so each helper or caller checks
 * before touching the result, and one refused sprite doesn't stop the others.
 */
#include "effects/catalogue/common/hit_composites.h"

#include <cmath>

#include "effects/billboard.h"
#include "effects/catalogue/common/effect_anatomy.h"
#include "effects/catalogue/common/particle_bursts.h"
#include "effects/catalogue/common/runtime_names.h"
#include "effects/effect_sounds.h"
#include "effects/effect_spawn_param.h"
#include "effects/effect_view.h"
#include "effects/spawn_point.h"

namespace efEffect {

namespace {

constexpr int kFlashKind = 5;
constexpr float kDegree = kPi / 180.0f;

// A row per type 1..6 and a last row for every other type.
template <class Row>
const Row& row_of(const Row (&rows)[7], int type)
{
  // Type 3 reads index 2, while 0, 7 and negative types read index 6, so no type can index outside
  // the table.
  return rows[type >= 1 && type <= 6 ? type - 1 : 6];
}

struct four_colours {
  uint32_t a, b, c, d;
};

void write(const four_colours& row, uint32_t* a, uint32_t* b, uint32_t* c, uint32_t* d)
{
  if (a) *a = row.a;
  if (b) *b = row.b;
  if (c) *c = row.c;
  if (d) *d = row.d;
}

CBillboard* flash(const char16_t* texture, const D3DXVECTOR3& position, float width, float height, uint32_t argb,
                  float roll, double delay)
{
  // Each flash lives 0.2 s. Callers add size and fade tweens to the returned billboard, and must
  // skip that when it is null.
  CBillboard* b =
      emit_billboard(new CBillboard(0.2, billboard_param(position, width, height, argb, roll), kFlashKind), texture);
  if (b == nullptr) return nullptr;
  b->depth_test = 0;
  set_delay(*b, delay);
  return b;
}

// The blood sprites: `first_frame(i)` picks each one's first cell of the
// 4 x 4 sheet.
template <class FirstFrame>
void blood_sprites(const D3DXVECTOR3& position, float scale, FirstFrame first_frame)
{
  for (int i = 0; i < 12; ++i) {
    const float size = (0.3f + 0.3f * effect_r()) * scale;
    const float roll = kTwoPi * effect_r();
    BillboardParam param = billboard_param(position, size, size, 0xFFFFFFFFu, roll);
    // Anchored near its edge and rolled at random, each sprite extends away from the point in its
    // own direction. The anchor tween below pushes it further out while it doubles in size.
    param.anchor_y = 0.9f;
    const sprite_animation_t animation = sprite_sheet(2, 0.5, 4, 4, 4, ease::linear, first_frame(i));
    CBillboard* b = emit_billboard(new CBBSprite(0.5, param, 2, animation), u"blood_00");
    if (b == nullptr) continue;
    set_size_to(*b, ease::linear, 2.0f * size, 2.0f * size);
    set_anchor_to(*b, ease::linear, 0.0f, 1.1f);
    set_fade(*b, 0.1f, 0.8f);
    b->depth_test = 0;
    // The delays run from 0 to 0.055 s, so the twelve appear in quick succession.
    set_delay(*b, 0.005 * i);
  }
}

}  // namespace

// The fraction is cut off, so 2.9 is type 2.
int spawn_type(float value) { return clamp_count(value, 0x7FFFFFFF); }

void typed_burst_colours(int type, uint32_t* ball, uint32_t* shine_start, uint32_t* shine_end)
{
  // The fourth column is only filler, since `write` gets null for it. The fallback row matches
  // type 6 except for the end colour of its shine.
  static constexpr four_colours kRows[7] = {
      {0xC8C85032u, 0xC85032u, 0x00C83232u, 0}, {0xC86464C8u, 0x6464C8u, 0x003232C8u, 0},
      {0xC832C832u, 0x32C832u, 0x00145014u, 0}, {0xC8969632u, 0x969632u, 0x00969632u, 0},
      {0xC8643296u, 0xC86496u, 0x0028143Cu, 0}, {0xC8C86432u, 0xC86432u, 0x00C86432u, 0},
      {0xC8C86432u, 0xC86432u, 0x00C85032u, 0},
  };
  write(row_of(kRows, type), ball, shine_start, shine_end, nullptr);
}

void typed_hit_colours(int type, uint32_t* a, uint32_t* b, uint32_t* c, uint32_t* d)
{
  // In every row the first two colours share their RGB and the second has the higher alpha.
  static constexpr four_colours kRows[7] = {
      {0xB4C83232u, 0xFFC83232u, 0xA0C85032u, 0xF0C83232u}, {0xB43232C8u, 0xFF3232C8u, 0xA06464C8u, 0xF03232C8u},
      {0x7864F064u, 0xC864F064u, 0x8C32C832u, 0xF064F064u}, {0x64969632u, 0xC8969632u, 0x8CC86432u, 0xF0969632u},
      {0xA0643296u, 0xF0643296u, 0x8CC86496u, 0xF0643296u}, {0x6EC86432u, 0xDCC86432u, 0x8C502814u, 0xF0502814u},
      {0x8C6464C8u, 0xC86464C8u, 0xB43232C8u, 0xC86464C8u},
  };
  write(row_of(kRows, type), a, b, c, d);
}

void typed_glow_colours(int type, uint32_t* a, uint32_t* b, uint32_t* c, uint32_t* d)
{
  static constexpr four_colours kRows[7] = {
      {0xB4C83232u, 0x78C83232u, 0xDCC85032u, 0xF0C83232u}, {0xB43232C8u, 0x783232C8u, 0xC86464C8u, 0xF03232C8u},
      {0x7864F064u, 0x5A64F064u, 0xC832C832u, 0xF064F064u}, {0x64969632u, 0x5A969632u, 0xC8C86432u, 0xF0969632u},
      {0xA0643296u, 0x6E643296u, 0xDCC86496u, 0xF0643296u}, {0x6EC86432u, 0x64C86432u, 0xDC502814u, 0xF0502814u},
      {0x8CC86432u, 0x506464C8u, 0xDCC85032u, 0xF0C85032u},
  };
  write(row_of(kRows, type), a, b, c, d);
}

void typed_flash_colours(int type, uint32_t* a, uint32_t* b, uint32_t* c, uint32_t* d)
{
  // The first and last columns equal those of `typed_glow_colours`. The second is more opaque, and
  // the third differs only for type 6, with alpha 8C here and DC there.
  static constexpr four_colours kRows[7] = {
      {0xB4C83232u, 0xFFC83232u, 0xDCC85032u, 0xF0C83232u}, {0xB43232C8u, 0xFF3232C8u, 0xC86464C8u, 0xF03232C8u},
      {0x7864F064u, 0xC864F064u, 0xC832C832u, 0xF064F064u}, {0x64969632u, 0xC8969632u, 0xC8C86432u, 0xF0969632u},
      {0xA0643296u, 0xDC643296u, 0xDCC86496u, 0xF0643296u}, {0x6EC86432u, 0xDCC86432u, 0x8C502814u, 0xF0502814u},
      {0x8CC86432u, 0xC8C86432u, 0xDCC85032u, 0xF0C85032u},
  };
  write(row_of(kRows, type), a, b, c, d);
}

void spawn_spark_impact(const D3DXVECTOR3& position, float size)
{
  spawn_spark_burst(position, 0xC8C86432u, size);
  spawn_impact_rings(position, 0xF0C83232u, 2, 1.4f, size, 0.0);
  spawn_hit_streaks_n(position, 0xF0C83232u, 12, 1.0f, 1.2f * size, 0.8, 0.0);
}

void spawn_streak_impact(const D3DXVECTOR3& position, float size)
{
  spawn_hit_streaks(position, 0xC8C86432u, 0.1f, size, 1.0, 0.0);
  // Two shines of different size share one centre and overlap.
  spawn_shine(position, 0xC86432u, 1.5f * size, 0x00C83232u, 0.2, 0.0);
  spawn_shine(position, 0xC86432u, 2.0f * size, 0x00C83232u, 0.2, 0.0);
  spawn_hit_streaks_n(position, 0xF0C83232u, 12, 1.0f, 1.2f * size, 0.8, 0.0);
}

void spawn_spark_ring_impact(const D3DXVECTOR3& position, float size)
{
  spawn_spark_burst(position, 0xC8C86432u, 1.5f * size);
  spawn_impact_rings(position, 0xF0C85032u, 1, 1.4f, size, 0.0);
}

void spawn_streak_shine_impact(const D3DXVECTOR3& position, float size)
{
  spawn_hit_streaks(position, 0xC8C83232u, 0.15f, 1.4f * size, 0.6, 0.0);
  spawn_shine(position, 0xC86432u, 1.5f * size, 0x00C83232u, 0.2, 0.0);
  spawn_shine(position, 0xC86432u, 2.0f * size, 0x00C83232u, 0.2, 0.0);
}

void spawn_flash_hit_orange(const D3DXVECTOR3& position, float size, float roll)
{
  spawn_hit_flash(position, 0xA0C85032u, 0xDCC85032u, size, 1.2f, roll, true, 0.0);
  spawn_ball_streaks(position, 0x8CC86432u, 0.15f, 1.1f * size, 8, 0.6, 0.0);
}

void spawn_flash_hit_orange_streaks(const D3DXVECTOR3& position, float size, float roll, double delay)
{
  // The same delay goes to all three layers, so the hit starts as a whole. The first two match
  // `spawn_flash_hit_orange`.
  spawn_hit_flash(position, 0xA0C85032u, 0xDCC85032u, size, 1.2f, roll, true, delay);
  spawn_ball_streaks(position, 0x8CC86432u, 0.15f, 1.1f * size, 8, 0.6, delay);
  spawn_hit_streaks_n(position, 0xF0C85032u, 12, 0.5f, 1.2f * size, 0.8, delay);
}

void spawn_flash_hit_pink(const D3DXVECTOR3& position, float size, float roll)
{
  spawn_hit_flash(position, 0x78DC4669u, 0xC8DC4669u, size, 2.0f, roll, false, 0.0);
  spawn_ball_streaks(position, 0x8CC86496u, 0.3f, 1.1f * size, 6, 0.6, 0.0);
  spawn_hit_streaks_n(position, 0xF0C83232u, 12, 0.5f, 1.2f * size, 0.8, 0.0);
}

void spawn_flash_hit_blue(const D3DXVECTOR3& position, float size, float roll)
{
  spawn_hit_flash(position, 0x8C5A5AE6u, 0xC85A5AE6u, size, 1.0f, roll, true, 0.0);
  spawn_ball_streaks(position, 0x8C6464C8u, 0.15f, 0.8f * size, 4, 0.6, 0.0);
}

void spawn_flash_hit_blue_streaks(const D3DXVECTOR3& position, float size, float roll)
{
  spawn_hit_flash(position, 0x8C5A5AE6u, 0xC85A5AE6u, size, 1.0f, roll, true, 0.0);
  // These ball streaks are larger and more numerous than the ones in `spawn_flash_hit_blue`, 1.1
  // and 8 against 0.8 and 4.
  spawn_ball_streaks(position, 0x8C6464C8u, 0.15f, 1.1f * size, 8, 0.6, 0.0);
  spawn_hit_streaks_n(position, 0xF03232C8u, 12, 0.5f, 1.2f * size, 0.8, 0.0);
}

void spawn_typed_burst(const tobiro::effects::EffectSpawnParam& block)
{
  uint32_t ball = 0, shine_start = 0, shine_end = 0;
  typed_burst_colours(spawn_type(block.value2()), &ball, &shine_start, &shine_end);
  spawn_coloured_burst(point_of(block.position), ball, block.scale, shine_start, shine_end);
}

void spawn_typed_hit(const tobiro::effects::EffectSpawnParam& block, double delay)
{
  struct colours {
    uint32_t line, glow;
  };
  // For types 1 to 6 this repeats the first two columns of `typed_hit_colours`, but the fallback
  // line has alpha 78 instead of 8C, so replacing this table with that one would change the look.
  static constexpr colours kRows[7] = {
      {0xB4C83232u, 0xFFC83232u}, {0xB43232C8u, 0xFF3232C8u}, {0x7864F064u, 0xC864F064u}, {0x64969632u, 0xC8969632u},
      {0xA0643296u, 0xF0643296u}, {0x6EC86432u, 0xDCC86432u}, {0x786464C8u, 0xC86464C8u},
  };
  const colours& c = row_of(kRows, spawn_type(block.value2()));
  float angle = block.value();
  // One turn is added, so -30 becomes 330. Mirroring then flips the angle left to right, which
  // makes 330 into 30, before the change to radians.
  if (angle < 0.0f) angle += 360.0f;
  const float r = (block.mirror < 0.0f ? 360.0f - angle : angle) * kDegree;
  const float s = block.scale;
  const D3DXVECTOR3 p = point_of(block.position);

  // The four sprites are independent, so each has its own null check. The line narrows to nothing
  // as it stretches to 5 sizes.
  if (CBillboard* line = flash(u"ball_03", p, 0.25f * s, 0.0f, c.line, r, delay)) {
    set_size_to(*line, ease::linear, 0.0f, 5.0f * s);
    set_fade(*line, 0.1f, 0.7f);
  }
  if (CBillboard* glow = flash(u"ball_02", p, 0.0f, 0.0f, c.glow, r, delay)) {
    set_size_to(*glow, ease::sqrt, 0.9f * s, 0.9f * s);
    set_fade(*glow, 0.0f, 0.7f);
  }
  if (CBillboard* star = flash(u"hit1", p, 0.0f, 0.0f, c.glow, r, delay)) {
    set_size_to(*star, ease::sqrt, 1.2f * s, 1.2f * s);
    set_fade(*star, 0.0f, 0.7f);
  }
  if (CBillboard* stroke = flash(u"hit2", p, 0.225f * s, 0.0f, c.glow, r, delay)) {
    set_size_to(*stroke, ease::linear, 0.075f * s, 1.5f * s);
    // The stroke flies 4 sizes along its own roll: an angle of 0 goes up and 90 degrees goes
    // towards +x.
    set_position_to(*stroke, ease::linear, p + D3DXVECTOR3(std::sin(r), std::cos(r), 0.0f) * (4.0f * s));
    set_fade(*stroke, 0.0f, 0.7f);
  }
}

void spawn_typed_hit_sound(const tobiro::effects::EffectSpawnParam& block)
{
  spawn_typed_hit(block, 0.0);
  play_se(u"sb024", 100, 0.0);
}

void spawn_cross_slash(const D3DXVECTOR3& position, float size, float roll)
{
  D3DXVECTOR3 d(effect_view.direction.x, 0.0f, effect_view.direction.z);
  D3DXVec3Normalize(&d, &d);
  // The turn that takes +z onto d, about the vertical.
  D3DXMATRIX m;
  D3DXMatrixRotationY(&m, std::atan2(d.x, d.z));
  // The offset between the slashes is set 72 degrees back from the roll.
  const float a = roll - 1.2566371f;
  const D3DXVECTOR3 across(std::sin(a), std::cos(a), 0.0f);
  D3DXVECTOR3 o;
  // Turning the offset with the view's heading keeps it at right angles to the horizontal view
  // direction, so the three slash points spread across the screen instead of in depth.
  D3DXVec3TransformNormal(&o, &across, &m);
  o = o * (0.6f * size);

  // Two opposite rolls at three points make six slash pairs.
  for (const float turn : {roll, roll + kPi})
    for (const D3DXVECTOR3& p : {position - o, position, position + o}) spawn_slash_pair(p, size, 1.2f, 0.2, turn);
  // The streaks, rings and shines wait 0.2 s, and the shines appear only at the two outer points.
  spawn_ball_streaks(position, 0x8CC86432u, 0.15f, 1.1f * size, 8, 0.6, 0.2);
  spawn_impact_rings(position, 0xDCC83232u, 1, 1.1f, size, 0.2);
  for (const D3DXVECTOR3& p : {position - o, position + o}) {
    spawn_shine(p, 0xC86432u, 1.65f * size, 0x00C83232u, 0.2, 0.2);
    spawn_shine(p, 0xC86432u, 2.2f * size, 0x00C83232u, 0.2, 0.2);
  }
}

void spawn_blood_splash(const D3DXVECTOR3& position, float scale)
{
  // Sprites 0, 4 and 8 start at cell 4 and the other nine at cell 12.
  blood_sprites(position, scale, [](int i) { return i % 4 == 0 ? 4 : 12; });
}

void spawn_blood_splash_big(const D3DXVECTOR3& position, float scale)
{
  // Here the two starting cells alternate, six sprites each, and a larger unrolled sprite is added
  // at the centre.
  blood_sprites(position, scale, [](int i) { return i % 2 == 0 ? 4 : 12; });
  const sprite_animation_t animation = sprite_sheet(2, 0.5, 4, 4, 4, ease::linear);
  const float size = 0.9f * scale;
  CBillboard* centre = emit_billboard(
      new CBBSprite(0.5, billboard_param(position, size, size, 0xFFFFFFFFu, 0.0f), 2, animation), u"blood_00");
  if (centre == nullptr) return;
  set_size_to(*centre, ease::linear, 2.0f * size, 2.0f * size);
  set_fade(*centre, 0.1f, 0.8f);
  centre->depth_test = 0;
}

}  // namespace efEffect
