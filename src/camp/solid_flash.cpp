/*
 * Covers the screen with one colour that fades as running frames add up, then removes itself.
 * make_solid_flash enters it in the advancer list and hands its ownership to the system.
 */
#include "camp/solid_flash.h"

#include <algorithm>

#include "backends/render_state.h"
#include "camp/camp_system.h"
#include "runtime/widget/draw_support.h"
#include "shell/main_window.h"

namespace tobiro::camp {

void solid_flash_t::advance(const inputter::state_t& state)
{
  if (!state.live) return;
  elapsed += state.dt;
  if (elapsed >= duration) suicide();
}

std::uint32_t solid_flash_t::drawn_colour() const
{
  // With white and 0.25 of 0.5 seconds gone, the share is 0.5 and alpha becomes 127. Past the end
  // the share is negative, which the clamp turns into 0.
  const double share = 1.0 - elapsed / duration;
  const int alpha = std::clamp(static_cast<int>(double(colour >> 24) * share), 0, 255);
  return static_cast<std::uint32_t>(alpha) << 24 | (colour & 0x00FFFFFFu);
}

void solid_flash_t::draw_top_level()
{
  const float w = float(main_window::screen_width), h = float(main_window::screen_height);
  const std::uint32_t c = drawn_colour();
  const menu2::SPlainVertex corners[4] = {
      {0.0f, 0.0f, 0.0f, 1.0f, c}, {w, 0.0f, 0.0f, 1.0f, c}, {w, h, 0.0f, 1.0f, c}, {0.0f, h, 0.0f, 1.0f, c}};
  graphic::state_guard_2d_t guard;
  widget::detail::draw_plain_fan(corners, 4);
}

std::shared_ptr<solid_flash_t> make_solid_flash(system_t& system)
{
  auto flash = std::make_shared<solid_flash_t>();
  system.advancers.add(flash);
  suicider::own(system.owned, flash);
  return flash;
}

}  // namespace tobiro::camp
