/*
 * Turns a haze level into a target alpha from 0 to 255 and moves the picture's alpha towards it.
 * The set method picks the target, advance takes one step on each live frame while active is set,
 * and apply shows the whole part of the alpha and clears active once that equals the target.
 */
#include "battle/hud/miasma.h"

#include <algorithm>
#include <cmath>
#include <limits>

#include "game_data/bt_config.h"
#include "runtime/core.h"
#include "runtime/widget/image_box.h"

namespace tobiro::Interface {
namespace {

constexpr std::int32_t kImage = 1301;
constexpr std::int32_t kPriority = 3;

}  // namespace

miasma_t::miasma_t(const std::shared_ptr<miasma_t>& self, core::core_t& core)
    : image(std::make_shared<widget::image_box_t>(kImage, D3DXVECTOR2{640.0f, 360.0f}, 0.0, 1.0f))
{
  // Not a number marks that no level has been set yet, so the first set jumps to its target even
  // without immediate.
  alpha.current = std::numeric_limits<double>::quiet_NaN();
  image->priority = kPriority;
  core.draw_nodes.add(image);
  core.advancers.add(self);
  suicider::own(core.owned, self);
}

void miasma_t::set(std::int32_t level, bool immediate)
{
  const std::int32_t last = std::max(data::bt_config_int_or(data::config_stage_count, 0) - 1, 0);
  // Cast to unsigned, -1 becomes 4294967295, so one comparison sends both negative and too large
  // levels to the last entry.
  const std::int32_t index = std::uint32_t(level) < std::uint32_t(last) ? level : last;
  const double fraction =
      data::bt_config_double_or(data::config_stage_miasma_first + data::config_stage_stride * index, 0.0);
  // A fraction outside 0..1 (or not a number) in the table still gives an
  // alpha the picture can show.
  alpha.target = std::isnan(fraction) ? 0 : std::int32_t(std::clamp(std::trunc(fraction * 255.0), 0.0, 255.0));
  if (std::isnan(alpha.current)) {
    alpha.current = alpha.target;
    alpha.moving = false;
  } else if (immediate) {
    alpha.current = alpha.target;
    alpha.moving = true;
  } else {
    alpha.moving = double(alpha.target) != alpha.current;
  }
  active = true;
  if (immediate) apply();
}

void miasma_t::advance(const inputter::state_t& state)
{
  if (!active || !state.live) return;
  if (alpha.moving) {
    const double s = 0.2 * state.dt;
    const double d = alpha.target - alpha.current;
    if (std::fabs(d) < 1.0) {
      alpha.current = alpha.target;
      alpha.moving = false;
    } else {
      // The speed falls as the gap closes: with 81 to go and a dt of 1/60 the step is 0.05 * 27 =
      // 1.35. The min keeps a long frame from overshooting.
      alpha.current += std::copysign(std::min(std::fabs(d), 15.0 * s * std::pow(std::fabs(d), 0.75)), d);
    }
  }
  apply();
}

void miasma_t::apply()
{
  const double shown = std::trunc(alpha.current);
  if (image) image->set_alpha(shown / 255.0);
  active = shown != double(alpha.target);
}

}  // namespace tobiro::Interface
