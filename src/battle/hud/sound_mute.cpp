/*
 * Silences sound effects and fades the music through two volume multipliers for as long as a
 * shared token lives. shared_sound_mute finds or makes the mute and hands out the token, while
 * advance watches it through a weak pointer and moves the multipliers on live steps.
 */
#include "battle/hud/sound_mute.h"

#include <algorithm>

#include "backends/music_player.h"
#include "runtime/core.h"
#include "runtime/pre_shared.h"
#include "shell/volume_levels.h"

namespace tobiro::Interface {
namespace {

// The music takes the level the multipliers now give.
void send_music_level()
{
  if (MessageWindow* window = MusicWindow()) window->Send(kMusicVolume, WPARAM(GetMusicVolumeLevel()), 0);
}

std::weak_ptr<sound_mute_t>& shared_mute()
{
  static std::weak_ptr<sound_mute_t> mute;
  return mute;
}

}  // namespace

void sound_mute_t::factor_t::set(double v)
{
  value = v;
  SetVolumeMultiplier(id, v);
}

sound_mute_t::sound_mute_t(const std::shared_ptr<sound_mute_t>& self, core::core_t& core)
{
  music_factor.id = AddVolumeMultiplier(1.0, true, false);
  effects_factor.id = AddVolumeMultiplier(1.0, false, true);
  core.advancers.add(self);
  suicider::own(core.owned, self);
}

sound_mute_t::~sound_mute_t()
{
  // A mute destroyed before the music is back must restore the level and send it while its
  // multiplier is still registered.
  if (music_factor.value < 1.0) {
    music_factor.set(1.0);
    send_music_level();
  }
  EraseVolumeMultiplier(music_factor.id);
  EraseVolumeMultiplier(effects_factor.id);
}

void sound_mute_t::advance(const inputter::state_t& frame)
{
  if (!frame.live) return;
  if (!token.expired()) {
    if (effects_factor.value > 0.0) effects_factor.set(0.0);
    if (music_factor.value > 0.0) {
      music_factor.set(std::max(music_factor.value - frame.dt, 0.0));
      send_music_level();
    }
    return;
  }
  // Effects return at once, while the music climbs by the step's time. A token taken during the
  // climb turns the music down again from the value reached.
  if (effects_factor.value < 1.0) effects_factor.set(1.0);
  music_factor.set(music_factor.value + frame.dt);
  send_music_level();
  if (music_factor.value >= 1.0) suicide();
}

std::shared_ptr<int> shared_sound_mute(core::core_t& core)
{
  std::shared_ptr<sound_mute_t> mute = shared_mute().lock();
  // A mute that has lost its owner no longer serves, even if something still keeps it alive, so a
  // new one replaces it.
  if (mute && mute->owner()) {
    if (std::shared_ptr<int> token = mute->token.lock()) return token;
  } else {
    mute = pre_shared::make<sound_mute_t>(core);
    shared_mute() = mute;
  }
  auto token = std::make_shared<int>(0);
  // The mute keeps a weak pointer, so the caller's copies alone decide how long the silence lasts.
  mute->token = token;
  return token;
}

}  // namespace tobiro::Interface
