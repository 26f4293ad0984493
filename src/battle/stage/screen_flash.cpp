/*
 * Covers the 1280x720 screen with a white box and drives its alpha through numbered phases. The
 * constructor registers the box for drawing and the flash for advancing and ownership, then
 * advance runs the phases until suicide ends it. Callers give speed and fade-out directly or
 * through an effect block.
 */
#include "battle/stage/screen_flash.h"

#include <algorithm>
#include <bit>

#include "effects/effect_spawn_param.h"
#include "runtime/core.h"
#include "runtime/pre_shared.h"
#include "runtime/widget/boxes.h"

namespace tobiro::Interface {
namespace {

struct flash_timing_t {
  double fade_in;
  double hold;
};

flash_timing_t timing_of(ScreenFlashSpeed speed)
{
  switch (speed) {
    case ScreenFlashSpeed::slow:
      return {0.1, 0.3};
    case ScreenFlashSpeed::quick:
      return {0.1, 0.1};
    default:
      return {0.0, 0.0};
  }
}

constexpr std::int32_t kFlashPriority = 0x7ffffffc;

}  // namespace

white_t::white_t(const std::shared_ptr<white_t>& self, core::core_t& core, ScreenFlashSpeed speed_, double fade_out_)
    : speed(speed_), fade_out(fade_out_)
{
  box = std::make_shared<widget::solid_box_t>(widget::rect_t{0.0f, 0.0f, 1280.0f, 720.0f}, 0xFFFFFFFFu, 1.0);
  box->priority = kFlashPriority;
  core.draw_nodes.add(box);
  core.advancers.add(self);
  suicider::own(core.owned, self);
}

void white_t::advance(const inputter::state_t& state)
{
  if (!state.live) return;
  elapsed += state.dt;
  if (phase == 0) {
    phase_time = timing_of(speed).fade_in;
    // Drops the first live step, so the fade-in starts from zero.
    elapsed = 0.0;
    phase = 1;
  }
  if (phase == 1) {
    // A zero duration counts as finished and avoids 0 / 0. Phases fall through, so an instant
    // flash reaches full white and enters its fade-out in one call, with elapsed reset at each
    // change.
    const double alpha = phase_time == 0.0 ? 1.0 : elapsed / phase_time;
    box->set_alpha(std::clamp(alpha, 0.0, 1.0));
    if (phase_time > elapsed) return;
    phase_time = timing_of(speed).hold;
    elapsed = 0.0;
    phase = 2;
  }
  if (phase == 2) {
    if (phase_time > elapsed) return;
    phase_time = fade_out;
    elapsed = 0.0;
    phase = 3;
  }
  if (phase == 3) {
    const double alpha = phase_time == 0.0 ? 0.0 : 1.0 - elapsed / phase_time;
    box->set_alpha(std::clamp(alpha, 0.0, 1.0));
    if (phase_time > elapsed) return;
    phase = 4;
    elapsed = 0.0;
  }
  suicide();
}

void playScreenFlash(core::core_t& core, ScreenFlashSpeed speed, double fade_out)
{
  pre_shared::make<white_t>(core, speed, fade_out);
}

void flash_from_block(core::core_t& core, const effects::EffectSpawnParam& block)
{
  const float a = block.value();
  const ScreenFlashSpeed speed =
      a < -0.01f ? ScreenFlashSpeed::slow : (a > 0.01f ? ScreenFlashSpeed::instant : ScreenFlashSpeed::quick);
  playScreenFlash(core, speed, double(block.value2()));
}

}  // namespace tobiro::Interface
