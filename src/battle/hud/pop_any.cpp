/*
 * Drives a pop-up from a single elapsed time: advance adds the live time, update derives place,
 * size and alpha from it and the motion profile, and at the end the shape is dropped and the
 * pop-up removes itself. Places are worked out in virtual screen units; image_shape_t hands them
 * on unchanged, while shape_ex converts them back to window pixels. The follow-up can start from
 * update or, at the latest, from the end of advance.
 */
#include "battle/hud/pop_any.h"

#include <algorithm>
#include <cmath>

#include "backends/render_view_state.h"
#include "battle/hud/one_shot_effects.h"
#include "battle/stage/stage_interface.h"
#include "battle/stage/stage_math.h"
#include "game_data/bt_config.h"
#include "game_data/records/stage_records.h"
#include "runtime/core.h"
#include "runtime/driver.h"
#include "runtime/widget/image_box.h"
#include "shell/main_window.h"
#include "foundation/null_object_slot.h"
#include "foundation/slot_listing.h"

namespace tobiro::Interface {

float hud_screen_scale() { return float(main_window::game_area.scale); }

D3DXVECTOR2 project_to_virtual(const D3DXVECTOR3& world)
{
  const render::view_state_t& view = render::view_state;
  D3DXVECTOR3 pixel;
  // The view and projection come already multiplied, so they go in as one matrix and the null ones
  // count as identity. The result is in window pixels: with the viewport at 100 and a scale of
  // 1.5, pixel 1060 becomes 640.
  D3DXVec3Project(&pixel, &world, &view.viewport, nullptr, nullptr, &view.view_projection);
  const float scale = hud_screen_scale();
  return {(pixel.x - float(view.viewport.X)) / scale, (pixel.y - float(view.viewport.Y)) / scale};
}

service_slot<one_shot_effects_t>& one_shot_effects()
{
  return null_object_slot<one_shot_effects_t, null_one_shot_effects_t>();
}
const slot_listing listed_one_shot_effects{one_shot_effects};

namespace POP_ANY {

// Counted in seconds and virtual units: this one fades in over 0.5, holds until 2.17 and is gone
// at 2.5, rising in 1.4 from 75 to 150 units above the cell, since y grows downwards.
const pop_profile_t profile_a{0.5, 2.5 - 0.33, 2.5, 1.4, -75.0f, -75.0f, 0.6, 0.25f, 1.0f};
const pop_profile_t profile_b{0.5, 1.25 - 0.33, 1.25, 0.9, -75.0f, -75.0f, 0.6, 0.25f, 1.0f};
// With no fade-in time it starts opaque, and its equal scales mean the constructor sets the size
// and update leaves it alone.
const pop_profile_t profile_c{0.0, 0.7 - 0.33, 0.7, 0.4, -75.0f, -75.0f, 0.6, 0.66f, 0.66f};
const pop_profile_t profile_d{0.5, 2.5 - 0.33, 2.5, 1.4, -75.0f, -100.0f, 0.6, 0.25f, 1.0f};
const pop_profile_t profile_e{0.5, 2.5 - 0.33, 2.5, 1.4, -40.0f, -100.0f, 0.6, 0.25f, 1.0f};

namespace {
constexpr std::int32_t kImagePriority = 0x7FFF8006;
}  // namespace

image_shape_t::image_shape_t(core::core_t& core, std::int32_t image_id)
    : image(std::make_shared<widget::image_box_t>(image_id, D3DXVECTOR2{0.0f, 0.0f}, 1.0, 1.0f))
{
  image->priority = kImagePriority;
  image->set_round(false);
  core.draw_nodes.add(image);
}

void image_shape_t::set_position(float x, float y)
{
  if (image) image->set_position({x, y});
}

void image_shape_t::set_scale(float scale)
{
  if (image) image->set_scale({scale, scale});
}

void image_shape_t::set_opacity(double alpha)
{
  if (image) image->set_alpha(alpha);
}

shape_ex::shape_ex(const std::shared_ptr<shape_ex>&, core::core_t& core, core::has_3d_t& layer,
                   const actorinf_t& record)
    : inner(make_shape(core, layer, record)),
      factor(record.size_factor * record.pop_scale * hud_screen_scale() *
             data::bt_config_float_or(data::config_pop_scale, 0.5f))
{
}

// The reverse of project_to_virtual: 640 at a scale of 1.5 in a viewport starting at 100 gives
// 1060.
void shape_ex::set_position(float x, float y)
{
  if (!inner) return;
  const D3DVIEWPORT9& viewport = render::view_state.viewport;
  const float scale = hud_screen_scale();
  inner->set_position(x * scale + float(viewport.X), y * scale + float(viewport.Y));
}

void shape_ex::set_scale(float scale)
{
  if (inner) inner->set_scale(scale * factor);
}

void shape_ex::set_opacity(double alpha)
{
  if (inner) inner->set_opacity(alpha);
}

pop_any_t::pop_any_t(const std::shared_ptr<pop_any_t>& self, core::core_t& core, horizontal_t<int> cell,
                     const pop_profile_t& profile_, std::unique_ptr<pop_follow_t> follow_,
                     std::shared_ptr<shape_t> shape_)
    : position(cell_world_point(cell)), profile(&profile_), shape(std::move(shape_)), follow(std::move(follow_))
{
  // A pop-up of a fixed size is scaled once.
  if (profile->scale_from == profile->scale_to && shape) shape->set_scale(profile->scale_to);
  core.advancers.add(self);
  suicider::own(core.owned, self);
  // Places the shape for time 0 right away, so that it is not drawn at its creation place and
  // alpha before the first advance.
  update();
}

void pop_any_t::advance(const inputter::state_t& state)
{
  // Written as a negation so that a dt that is not a number is refused along with zero and
  // negative ones.
  if (!state.live || !(state.dt > 0.0)) return;
  elapsed += state.dt;
  if (elapsed < profile->end) {
    update();
    return;
  }
  // A step that jumps over the follow-up's time still starts it once.
  run_follow();
  // Must follow run_follow, which does nothing without a shape.
  shape.reset();
  suicide();
}

void pop_any_t::update()
{
  if (!shape) return;
  const pop_profile_t& p = *profile;
  const D3DXVECTOR2 at = project_to_virtual(position);
  const double t = p.rise_time == 0.0 ? 1.0 : std::clamp(elapsed / p.rise_time, 0.0, 1.0);
  // The power of 0.2 does most of the rise early: a tenth of the way through the time, 63 percent
  // of the distance is covered.
  shape->set_position(at.x, at.y + p.rise_start + float(std::pow(t, 0.2)) * p.rise_distance);
  if (p.scale_from != p.scale_to) {
    const double u = p.scale_time == 0.0 ? 1.0 : elapsed / p.scale_time;
    // The bounds are sorted first, so a profile that shrinks is clamped correctly as well.
    const double s = std::clamp(p.scale_from + (p.scale_to - p.scale_from) * u,
                                double(std::min(p.scale_from, p.scale_to)), double(std::max(p.scale_from, p.scale_to)));
    // The power applies to the interpolated scale, so a start of 0.25 shows as about 0.76; an end
    // of 1 stays 1.
    shape->set_scale(float(std::pow(s, 0.2)));
  }
  double alpha;
  // A fade_in_end of 0 never enters this branch, which avoids dividing by it; the last branch
  // guards a fade-out of no length in the same way.
  if (elapsed < p.fade_in_end)
    alpha = std::pow(elapsed / p.fade_in_end, 0.2);
  else if (elapsed < p.hold_end)
    alpha = 1.0;
  else
    alpha = p.end == p.hold_end ? 0.0 : 1.0 - (elapsed - p.hold_end) / (p.end - p.hold_end);
  shape->set_opacity(alpha);
  // The delay is negative by default: -0.3 with an end of 2.5 starts the effect at 2.2 s.
  if (follow && elapsed >= p.end + follow->delay) run_follow();
}

void pop_any_t::run_follow()
{
  if (!follow || !shape) return;
  // Moving the pointer out empties the member before anything is played, so later calls return at
  // the first check.
  const std::unique_ptr<pop_follow_t> once = std::move(follow);
  if (!once->stage) return;
  // The effect starts at once as a chain of its own.
  if (std::shared_ptr<driver::node_t> command =
          one_shot_effects()->play_singly(*once->stage, once->effect, once->area, once->target, once->area))
    once->stage->driver()->push(command);
}

}  // namespace POP_ANY
}  // namespace tobiro::Interface
