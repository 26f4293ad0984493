/*
 * Runs a light through its phases: -1 fades in, 0 is steady and 1 fades out, with elapsed timing
 * both fades. The constructor looks for a slot, advance scales target's colours into current and
 * installs that, and on_suicide switches the slot off. A light without a slot still runs its
 * phases but writes nothing.
 */
#include "battle/stage/stage_light.h"

#include <cmath>

#include "battle/stage/stage_implement.h"
#include "runtime/three_d.h"

namespace tobiro::Interface {

namespace {

D3DCOLORVALUE scaled(const D3DCOLORVALUE& c, double f)
{
  if (c.r == 0.0f && c.g == 0.0f && c.b == 0.0f && c.a == 0.0f) return c;
  const auto s = float(f);
  return {c.r * s, c.g * s, c.b * s, c.a * s};
}

void scale_colours(D3DLIGHT9& out, const D3DLIGHT9& from, double f)
{
  out.Diffuse = scaled(from.Diffuse, f);
  out.Specular = scaled(from.Specular, f);
  out.Ambient = scaled(from.Ambient, f);
}

}  // namespace

light_t::light_t(core::field_view_t& view, const std::shared_ptr<void>& owner, const D3DLIGHT9& light, double fade_in_,
                 double fade_out_)
    : slots(&view),
      slot(view.find_free_light()),
      owner_ref(owner),
      target(light),
      current(light),
      fade_in(fade_in_),
      fade_out(fade_out_),
      // "None free" is -1: it must never pass as a slot.
      has_slot(slot >= 0 && slot < 8)
{
  if (fade_in > 0.0) {
    current.Diffuse = current.Specular = current.Ambient = D3DCOLORVALUE{0, 0, 0, 0};
  } else {
    phase = 0;
  }
  if (has_slot) {
    install();
    slots->live.light_enable[std::size_t(slot)] = 1;
  }
}

void light_t::install()
{
  // The test reads target, not current: the copy at the end of the fade-in brings a NaN coordinate
  // back, and each install must replace it again.
  if (target.Type == D3DLIGHT_POINT) {
    if (std::isnan(target.Position.x)) current.Position.x = 0.0f;
    if (std::isnan(target.Position.y)) current.Position.y = 0.0f;
    if (std::isnan(target.Position.z)) current.Position.z = 0.0f;
  }
  slots->set_light(std::uint32_t(slot), current);
}

void light_t::advance(const inputter::state_t& state)
{
  if (!state.live) return;
  const double dt = state.dt;
  if (!owner_ref.expired()) {
    // A steady light leaves its slot untouched.
    if (phase != -1) return;
    elapsed += dt;
    if (elapsed >= fade_in) {
      phase = 0;
      current = target;
    } else {
      scale_colours(current, target, elapsed / fade_in);
    }
  } else {
    if (phase < 1) {
      // Fades from the colours reached so far, so losing the owner during the fade-in causes no
      // jump: left at 40 percent with fade_out 2, the light stands at 20 percent when elapsed is
      // 1.
      target = current;
      elapsed = 0.0;
      phase = 1;
    }
    elapsed += dt;
    // Comes before the division below, so a fade_out of 0 ends the light without dividing by it.
    if (elapsed >= fade_out) {
      suicide();
      return;
    }
    scale_colours(current, target, 1.0 - elapsed / fade_out);
  }
  if (owner() && has_slot) install();
}

void light_t::on_suicide(bool)
{
  if (has_slot) slots->live.light_enable[std::size_t(slot)] = 0;
}

std::shared_ptr<void> implement_t::light(const std::shared_ptr<void>& owner, const D3DLIGHT9& light, double fade_in,
                                         double fade_out)
{
  return std::make_shared<light_t>(view(), owner, light, fade_in, fade_out);
}

}  // namespace tobiro::Interface
