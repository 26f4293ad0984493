/*
 * Fades groups of playing channels to silence by lowering their gain in equal steps on a shared
 * timer. start_sound_fade moves a group into the service's list and starts the timer if it is
 * idle; sound_fade_tick steps each channel, drops finished ones with their references, and stops
 * the timer when no group is left.
 */
#include "battle/hud/sound_fade.h"

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <list>
#include <mutex>

#include "backends/direct_sound.h"
#include "foundation/log.h"
#include "platform/timer_queue.h"
#include "shell/volume_levels.h"
#include "shell/window_flags.h"

namespace tobiro::Interface {
namespace {

constexpr std::uint32_t kTimerId = 1;
constexpr std::uint32_t kTickMs = 100;
constexpr std::size_t kMaxFades = 0xCCCCCCC;

struct fade_service_t {
  std::list<std::vector<DSSound*>> fades;
  bool timer_running = false;
};

fade_service_t& service()
{
  static fade_service_t s;
  return s;
}

void let_go(std::vector<DSSound*>& channels)
{
  for (DSSound* channel : channels)
    if (channel) channel->Release();
  channels.clear();
}

// The gain of a volume in hundredths of a decibel, 0..1.
double gain_of(LONG volume)
{
  // Ten decibels roughly halve the gain: a volume of -1000 gives 10 to the power of -10 / 33.2,
  // about 0.5.
  if (volume <= -10000) return 0.0;
  if (volume >= 0) return 1.0;
  return std::clamp(std::pow(10.0, double(volume) / 100.0 / 33.2), 0.0, 1.0);
}

LONG volume_of(double gain)
{
  if (gain >= 1.0) return 0;
  return LONG(std::clamp(std::trunc(std::log10(gain) * kLevelPerDecade), -10000.0, 0.0));
}

// One step of a channel; false when it is done and its reference goes.
bool step(DSSound& channel)
{
  // The lock spans the whole step, so the status and volume read here still hold for other users
  // of the lock when the channel is stopped or set. The gain is read back from the channel on each
  // tick, so no fade progress is stored elsewhere.
  std::lock_guard<std::recursive_mutex> guard(SoundLock());
  if ((channel.GetStatus() & DSBSTATUS_PLAYING) == 0) return false;
  const LONG v = channel.volume();
  const double g = gain_of(v) - 0.1;
  if (g <= 0.0) {
    channel.Stop();
    return false;
  }
  const LONG next = volume_of(g);
  if (next != v) channel.SetVolume(next);
  return true;
}

}  // namespace

void start_sound_fade(std::vector<DSSound*>& channels)
{
  fade_service_t& s = service();
  if (!quitting && !channels.empty()) {
    if (s.fades.size() >= kMaxFades) {
      // The list cannot grow: the channels stop now instead of fading.
      debug_log("sound fade: %zu groups already fade; %zu channels stop at once", s.fades.size(), channels.size());
      for (DSSound* channel : channels)
        if (channel) channel->Stop();
    } else {
      s.fades.push_back(std::move(channels));
      if (!s.timer_running) {
        SetQueuedTimer(&s, kTimerId, kTickMs, sound_fade_tick);
        s.timer_running = true;
      }
    }
  }
  // After a move into the list the vector is empty and this releases nothing. On the other paths
  // the references are still here and are dropped now.
  let_go(channels);
}

void sound_fade_tick()
{
  fade_service_t& s = service();
  for (auto group = s.fades.begin(); group != s.fades.end();) {
    std::vector<DSSound*>& channels = *group;
    for (auto it = channels.begin(); it != channels.end();) {
      DSSound* channel = *it;
      if (channel && step(*channel)) {
        ++it;
        continue;
      }
      // The entry leaves the list before its reference is released, and null entries are removed
      // the same way.
      it = channels.erase(it);
      if (channel) channel->Release();
    }
    group = channels.empty() ? s.fades.erase(group) : std::next(group);
  }
  if (s.fades.empty() && s.timer_running) {
    KillQueuedTimer(&s, kTimerId);
    s.timer_running = false;
  }
}

std::size_t sound_fades_running() { return service().fades.size(); }

}  // namespace tobiro::Interface
