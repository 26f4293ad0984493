/*
 * Runs the scene's darkening as a small state machine that fades in, holds, fades out and
 * finishes. Each live frame sets a level and hands it to apply, which writes the view's live light
 * and ambient. The view's loaded settings are only read, as the base to dim from and return to. A
 * light slot is taken when the level first rises above zero and released when it falls back.
 */
#include "battle/hud/dark.h"

#include <algorithm>
#include <cmath>

#include "backends/field_setting.h"
#include "battle/hud/screen_effects.h"
#include "battle/stage/stage_interface.h"
#include "runtime/core.h"
#include "runtime/pre_shared.h"
#include "runtime/three_d.h"
#include "foundation/null_object_slot.h"
#include "foundation/slot_listing.h"

namespace tobiro::Interface {
namespace {

// Null while the stage has no layer or the layer no view; apply then does nothing.
core::field_view_t* view_of(const implement_t& stage)
{
  return stage.layer && stage.layer->view ? stage.layer->view->get() : nullptr;
}

// From the eye toward the look-at point.
D3DVECTOR view_direction(const SFieldCamera& camera)
{
  const D3DXVECTOR3 eye = field_eye(camera);
  return {camera.at_x - eye.x, camera.at_y - eye.y, camera.at_z - eye.z};
}

bool same(const D3DVECTOR& a, const D3DVECTOR& b) { return a.x == b.x && a.y == b.y && a.z == b.z; }

// Dims each colour channel of the base and keeps the alpha of the current colour. Half strength
// turns a channel of 255 into 128. Starting from the base keeps the dimming from piling up frame
// after frame, and the clamp covers strengths above 1.
std::uint32_t dimmed(std::uint32_t base, std::uint32_t current, double eff)
{
  std::uint32_t out = current & 0xFF000000u;
  for (const int shift : {16, 8, 0}) {
    const double c = double((base >> shift) & 0xFFu);
    const double v = std::clamp(std::trunc(c * (1.0 - eff) + 0.5), 0.0, 255.0);
    out |= std::uint32_t(v) << shift;
  }
  return out;
}

class hud_screen_effects_t final : public screen_effects_t {
 public:
  std::shared_ptr<dark_t> make_dark(implement_t& stage, float level) override
  {
    return pre_shared::make<dark_t>(stage, level);
  }
  void end_dark(dark_t& dark) override { dark.end(); }
};

}  // namespace

service_slot<floor_darkness_t>& floor_darkness() { return null_object_slot<floor_darkness_t, null_floor_darkness_t>(); }
const slot_listing listed_floor_darkness{floor_darkness};

screen_effects_t& hud_screen_effects()
{
  static hud_screen_effects_t effects;
  return effects;
}

dark_t::dark_t(const std::shared_ptr<dark_t>& self, implement_t& owner, float level) : target(level), stage(&owner)
{
  light.Type = D3DLIGHT_DIRECTIONAL;
  // The node registers itself through the pointer passed in as self, so it must be built with
  // pre_shared::make.
  stage->core->advancers.add(self);
  suicider::own(stage->core->owned, self);
}

void dark_t::advance(const inputter::state_t& frame)
{
  if (!frame.live) return;
  elapsed += frame.dt;
  switch (state) {
    case fading_in:
      if (!held) {
        elapsed = 0.0;
        state = fading_out;
        step_fade_out();
      } else if (elapsed < kFadeIn) {
        level = target == 0.0 ? 0.0 : target * elapsed / kFadeIn;
        apply();
      } else {
        // The clock restarts at each change of state because each fade measures its own time from
        // zero.
        elapsed = 0.0;
        state = holding;
        level = target;
        apply();
      }
      break;
    case holding:
      if (held) {
        // The level is steady here, but applying it each frame keeps the light turned along a
        // moving camera.
        apply();
      } else {
        elapsed = 0.0;
        state = fading_out;
        step_fade_out();
      }
      break;
    case fading_out:
      step_fade_out();
      break;
    default:
      // The finished state lasts until the next live frame; level zero has already been applied by
      // then.
      suicide();
      break;
  }
}

void dark_t::step_fade_out()
{
  if (elapsed < kFadeOut) {
    // With a target of 0.6, half a second into the fade leaves 0.4.
    level = target == 0.0 ? 0.0 : target * (1.0 - elapsed / kFadeOut);
  } else {
    elapsed = 0.0;
    state = finished;
    level = 0.0;
  }
  apply();
}

void dark_t::on_suicide(bool)
{
  level = 0.0;
  // This must run before enabled is cleared, since apply returns early afterwards. Once cleared, a
  // late call can't take a slot again.
  apply();
  enabled = false;
}

void dark_t::apply()
{
  if (!enabled) return;
  core::field_view_t* view = view_of(*stage);
  if (!view) return;
  const double eff = level * double(floor_darkness()->dark_scale(*stage));
  if (eff <= 0.0) {
    if (light_slot != -1) {
      // Only slots 0 to 7 have an enable flag; -1 stands for no slot.
      if (light_slot >= 0 && light_slot < 8) view->live.light_enable[std::size_t(light_slot)] = 0;
      light_slot = -1;
    }
    view->live.ambient = view->loaded.ambient;
    return;
  }
  // With no free slot the ambient is still dimmed below, and the search is repeated at the next
  // call.
  if (light_slot == -1) light_slot = view->find_free_light();
  if (light_slot != -1) {
    const D3DVECTOR direction = view_direction(view->live.camera);
    const bool turned = !same(direction, light.Direction);
    if (turned) light.Direction = direction;
    const auto e = float(-eff);
    const D3DCOLORVALUE colour{e, e, e, 0.0f};
    // The light is sent to the view only when its colour or direction has changed. Its colour is
    // the negated strength, so it takes brightness away from the surfaces it falls on.
    if (light.Ambient.r != e || light.Ambient.g != e || light.Ambient.b != e || light.Ambient.a != 0.0f) {
      light.Diffuse = colour;
      light.Ambient = colour;
      view->set_light(std::uint32_t(light_slot), light);
    } else if (turned) {
      view->set_light(std::uint32_t(light_slot), light);
    }
    if (light_slot < 8) view->live.light_enable[std::size_t(light_slot)] = 1;
  }
  view->live.ambient = dimmed(view->loaded.ambient, view->live.ambient, eff);
}

}  // namespace tobiro::Interface
