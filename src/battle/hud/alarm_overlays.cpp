/*
 * Drives a pulsing picture through a four-state cycle and ties sound to it. The base class
 * advances the fade on live frames and ends itself only in the pause state, while the derived
 * classes add timed sounds or a shared mute. start() arms these and release() lets them go; the
 * destructors do the same for an overlay that goes without release().
 */
#include "battle/hud/alarm_overlays.h"

#include "backends/direct_sound.h"
#include "battle/hud/hud_sound.h"
#include "battle/hud/sound_fade.h"
#include "battle/hud/sound_mute.h"
#include "runtime/core.h"
#include "runtime/widget/image_box.h"

namespace tobiro::Interface {
namespace {

constexpr double kFadeIn = 0.75;
constexpr double kShown = 0.5;
constexpr double kFadeOut = 1.5;
constexpr double kPause = 1.5;
constexpr double kAlarmDelay = 0.1;
constexpr double kSirenDelay = 2.0;
constexpr double kSirenPeriod = 12.0;

}  // namespace

override_image_t::override_image_t(const std::shared_ptr<override_image_t>& self, core::core_t& core,
                                   std::int32_t image_id, std::int32_t priority)
    : image(std::make_shared<widget::image_box_t>(image_id, D3DXVECTOR2{640.0f, 360.0f}, 0.0, 1.0f))
{
  image->priority = priority;
  image->set_alpha(0.0);
  core.draw_nodes.add(image);
  core.advancers.add(self);
  suicider::own(core.owned, self);
}

override_image_t::~override_image_t() = default;

void override_image_t::advance(const inputter::state_t& frame)
{
  if (!frame.live) return;
  elapsed += frame.dt;
  switch (state) {
    case fading_in:
      if (elapsed < kFadeIn) {
        level = elapsed / kFadeIn;
      } else {
        elapsed = 0.0;
        state = shown;
        level = 1.0;
      }
      image->set_alpha(level);
      break;
    case shown:
      // Letting go cuts the shown phase short but not the fades: let go at 0.3 s, the picture
      // still reaches full strength at 0.75 s, fades for 1.5 s and then removes itself.
      if (!held || elapsed >= kShown) {
        elapsed = 0.0;
        state = fading_out;
      }
      break;
    case fading_out:
      if (elapsed < kFadeOut) {
        level = 1.0 - elapsed / kFadeOut;
      } else {
        elapsed = 0.0;
        state = pause;
        level = 0.0;
      }
      image->set_alpha(level);
      break;
    default:
      if (!held) {
        suicide();
      } else if (elapsed >= kPause) {
        elapsed = 0.0;
        state = fading_in;
      }
      break;
  }
}

alert_t::alert_t(const std::shared_ptr<alert_t>& self, core::core_t& core)
    : override_image_t(self, core, kImage, kPriority)
{
}

alert_t::~alert_t()
{
  held = false;
  start_sound_fade(repeat_channels);
}

void alert_t::start(core::core_t&)
{
  // The alarm comes 0.1 s after the start and the siren after 2 s, then about every 12 s while
  // held.
  once_timer = kAlarmDelay;
  repeat_timer = kSirenDelay;
}

void alert_t::release() { start_sound_fade(repeat_channels); }

void alert_t::advance(const inputter::state_t& frame)
{
  override_image_t::advance(frame);
  if (!frame.live) return;
  once_timer -= frame.dt;
  if (once_timer <= 0.0) {
    // The largest double serves as "not armed", so the alarm sounds once for each start().
    once_timer = std::numeric_limits<double>::max();
    hud_sound()->play(u"ef026", 1.0f, nullptr);
  }
  repeat_timer -= frame.dt;
  if (repeat_timer <= 0.0 && held) {
    repeat_timer = kSirenPeriod;
    std::vector<DSSound*> started;
    hud_sound()->play(u"sc700", 1.0f, &started);
    // The old channels are released before the list is replaced, or their references would be
    // lost.
    for (DSSound* channel : repeat_channels)
      if (channel) channel->Release();
    repeat_channels = std::move(started);
  }
}

anacoustic_t::anacoustic_t(const std::shared_ptr<anacoustic_t>& self, core::core_t& core)
    : override_image_t(self, core, kImage, kPriority)
{
}

anacoustic_t::~anacoustic_t()
{
  held = false;
  mute.reset();
}

void anacoustic_t::start(core::core_t& core)
{
  // A mute already held is kept, so a repeated start() takes no second share.
  if (!mute) mute = shared_sound_mute(core);
}

void anacoustic_t::release() { mute.reset(); }

}  // namespace tobiro::Interface
