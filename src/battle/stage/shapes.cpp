/*
 * Shows an actor kind as a sprite figure placed in window pixels. make_sprite_figure looks up the
 * record, turns virtual coordinates into pixels, and wraps a sprite_shape_t in a puppet_ex that
 * forwards opacity and, if registered to advance, moves it up and down.
 */
#include "battle/stage/shapes.h"

#include <algorithm>
#include <cmath>
#include <cstdio>

#include "battle/stage/actor_records.h"
#include "foundation/utf_text.h"
#include "runtime/change_counters.h"
#include "runtime/core.h"
#include "script/sprite/sprite.h"
#include "shell/main_window.h"

namespace tobiro::Interface {
namespace {

std::uint32_t alpha_byte(double alpha)
{
  // Rounds and clamps: 0.5 becomes 128, and the negated test below turns NaN into 0.
  const double scaled = std::trunc(alpha * 255.0 + 0.5);
  if (!(scaled > 0.0)) return 0;
  return scaled >= 255.0 ? 255u : std::uint32_t(scaled);
}

// The first animation that both exists and starts playing wins; if none does, the sprite is left
// as created.
void start_standing(ISprite& sprite)
{
  for (const char* name : {"STAND_1", "RUN_1", "BASIC_1"}) {
    if (sprite.FindAnimation(name, -1) < 0) continue;
    if (sprite.Play(sprite.GetAnimation(name, -1), 0x18, 0.0)) return;
  }
}

}  // namespace

sprite_shape_t::sprite_shape_t(const std::shared_ptr<sprite_shape_t>&, const actorinf_t& record)
    : base_scale(record.size_factor * 0.575f)
{
}

sprite_shape_t::~sprite_shape_t() = default;

void sprite_shape_t::set_position(float x, float y)
{
  if (!sprite) return;
  sprite->x = x;
  sprite->y = y;
  sprite->depth = 0.0f;
}

void sprite_shape_t::set_scale(float scale)
{
  if (!sprite) return;
  sprite->scale_x = sprite->scale_y = scale * base_scale;
}

void sprite_shape_t::set_opacity(double alpha)
{
  if (!sprite) return;
  sprite->color = (sprite->color & 0x00FFFFFFu) | (alpha_byte(alpha) << 24);
}

void sprite_shape_t::draw(const draw::draw_state_t&)
{
  if (!sprite || (sprite->color >> 24) == 0) return;
  // The flag is set for this draw only, so the sprite's own flags are restored afterwards.
  const std::uint32_t saved = sprite->flags;
  sprite->flags |= ISprite::FLAG_OWNER;
  sprite->Draw(true);
  sprite->flags = saved;
}

std::shared_ptr<sprite_shape_t> make_sprite_shape(const actorinf_t& record, core::core_t& owner, std::int32_t draw_key)
{
  std::shared_ptr<sprite_shape_t> shape = pre_shared::make<sprite_shape_t>(record);
  char name[32];
  // Number 7 gives the name unit\ch007. If no sprite can be created, the shape is still returned,
  // but it is not added for drawing and its setters do nothing.
  std::snprintf(name, sizeof name, "unit\\ch%03d", int(record.number));
  shape->sprite.reset(ISprite::Create(utf8_to_u16(name).c_str(), 3));
  if (shape->sprite) {
    start_standing(*shape->sprite);
    shape->sprite->filter = 2;
    owner.draw_nodes.add(shape);
  }
  if (shape->priority != draw_key || shape->depth != 1.0f) {
    shape->priority = draw_key;
    shape->depth = 1.0f;
    ++change_counters::draw;
  }
  return shape;
}

puppet_ex::puppet_ex(const std::shared_ptr<puppet_ex>&, std::shared_ptr<shape_t> shape_, float x_, float y_)
    : shape(std::move(shape_)), x(x_), y(y_)
{
}

void puppet_ex::advance(const inputter::state_t& state)
{
  if (!state.live) return;
  time += 2.0 * state.dt;
  // The swing is 5 virtual pixels either way around y. Time runs at double speed, so one cycle
  // takes pi seconds.
  if (shape) shape->set_position(x, y + float(std::cos(time) * 5.0 * main_window::game_area.scale));
}

void puppet_ex::set_opacity(double alpha)
{
  if (shape) shape->set_opacity(alpha);
}

std::shared_ptr<puppet_t> make_sprite_figure(core::core_t& core, std::int32_t kind, float x, float y, float scale,
                                             double alpha)
{
  const actorinf_t* record = find_actorinf(kind);
  if (!record) return nullptr;
  const actorinf_t& fields = *record;
  if (fields.kind != 'S') return nullptr;
  const double s = main_window::game_area.scale;
  const RECT& area = main_window::game_area.rect;
  const float size = float(scale * s) * fields.size_factor * fields.figure_size;
  // With scale 1.5 and a left edge of 100, x = 640 gives pixel 1060 before the record's own
  // offset, which grows with the figure's size.
  const float at_x = size * fields.figure_x + float(x * s) + float(area.left);
  const float at_y = size * fields.figure_y + float(y * s) + float(area.top);
  std::shared_ptr<sprite_shape_t> shape = make_sprite_shape(*record, core, kSpriteFigureDrawKey);
  std::shared_ptr<puppet_ex> figure = pre_shared::make<puppet_ex>(shape, at_x, at_y);
  shape->set_position(at_x, at_y);
  shape->set_scale(size);
  shape->set_opacity(alpha);
  // Only records with this flag bob; the others keep the position set above.
  if (fields.flags & 0x04) core.advancers.add(figure);
  return figure;
}

}  // namespace tobiro::Interface
