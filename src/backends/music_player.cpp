/*
 * Runs background music on a streaming thread for each track, steered by messages to a window. The
 * window procedure works on the single Player: Play makes a Track whose thread runs Stream, which
 * starts the MusicStream, calls Step about every 100 ms and finishes it when told to stop. The
 * free functions mostly turn calls into messages, and a timer turns a fade into a row of volume
 * messages. The sound pointer inside a track is shared with its thread and is used under
 * SoundLock, while Track::lock guards the stop and finished flags.
 */
#include "backends/music_player.h"

#include <algorithm>
#include <atomic>
#include <chrono>
#include <cmath>
#include <condition_variable>
#include <memory>
#include <mutex>
#include <string>
#include <thread>

#include "backends/direct_sound.h"
#include "backends/music_stream.h"
#include "foundation/data_name.h"
#include "platform/clock.h"
#include "shell/music_volume_limit.h"

namespace {

using namespace std::chrono_literals;

// One track and its streaming thread. The thread keeps the track alive, so a
// thread that is given up on can finish on its own.
struct Track {
  Track(std::u16string path, int mode) : stream(std::move(path), mode) {}
  MusicStream stream;
  std::thread thread;
  // Readable without the lock: set once the stream has started, cleared after it has finished.
  std::atomic<bool> running{false};
  std::mutex lock;
  std::condition_variable changed;
  // Guarded by lock and signalled through changed: StopThread sets stop, and the thread answers
  // with finished.
  bool stop = false;
  bool finished = false;
};

// The atomic members are shared with the streaming thread, which reads the pause state and volume
// and writes the start time.
struct Player {
  MessageWindow* window = nullptr;
  bool enabled = false;
  std::shared_ptr<Track> track;
  std::u16string track_path;
  int mode = 0;
  std::atomic<bool> paused{false};
  std::atomic<std::uint32_t> start_time{0};
  std::atomic<int> current_volume{10000};
  // Where a fade ends, and also the volume set again when the music is stopped or its window
  // closed.
  int target_volume = 10000;
  float fade_step = 0.0f;
  // The fade's exact volume. Steps may be fractions: a step of 0.5 would never get anywhere if
  // each tick went on from the truncated number.
  float fade_value = 0.0f;
  std::function<std::uint32_t()> clock;
};

Player& ThePlayer()
{
  static Player player;
  return player;
}

std::uint32_t Now()
{
  Player& p = ThePlayer();
  if (p.clock) return p.clock();
  // Going through 64 bits makes the count wrap after 4294967296 ms, about 49.7 days; converting an
  // oversized double straight to 32 bits is undefined.
  return static_cast<std::uint32_t>(static_cast<std::uint64_t>(GetPreciseTime() * 1000.0));
}

void Stream(std::shared_ptr<Track> track)
{
  Player& p = ThePlayer();
  const bool paused = p.paused;
  if (track->stream.Start(p.current_volume, paused)) {
    // Set before running, because kMusicElapsed relies on the start time as soon as running is
    // true.
    if (!paused) p.start_time = Now();
    track->running = true;
    std::unique_lock<std::mutex> hold(track->lock);
    while (!track->stop) {
      // Step runs without the lock, so StopThread can raise stop in the meantime; the wait below
      // then ends at once instead of after 100 ms.
      hold.unlock();
      const bool go_on = track->stream.Step();
      hold.lock();
      if (!go_on) break;
      track->changed.wait_for(hold, 100ms, [&] { return track->stop; });
    }
  }
  track->stream.Finish();
  track->running = false;
  std::lock_guard<std::mutex> hold(track->lock);
  // Set after Finish, so whoever sees the flag knows the stream has released its sound.
  track->finished = true;
  track->changed.notify_all();
}

// Asks the thread to end and waits up to `waits` × 100 ms; true when it ended.
bool StopThread(Track& track, int waits)
{
  std::unique_lock<std::mutex> hold(track.lock);
  track.stop = true;
  track.changed.notify_all();
  // 10 waits are one second, 40 are four. The predicate also catches a thread that finished
  // earlier, whose notification has already passed.
  const bool ended = track.changed.wait_for(hold, waits * 100ms, [&] { return track.finished; });
  hold.unlock();
  if (ended) {
    track.thread.join();
  } else {
    // It cannot be killed safely: it stops at its next wake-up and frees
    // the track itself.
    track.stream.Finish();
    // A std::thread destroyed while still joinable terminates the program, so it is detached
    // before the track can go.
    track.thread.detach();
  }
  return ended;
}

LRESULT Play(Player& p, int mode, const char16_t* path)
{
  if (!p.enabled || path == nullptr) return 0;
  const std::u16string requested = path;
  // Asking for the track that is already running lets it play on, even when the mode differs.
  if (MusicRunning() && same_data_name(requested, p.track_path)) return 0;
  if (p.track) {
    if (!StopThread(*p.track, 10)) return 0;
    p.track.reset();
  }
  p.mode = mode;
  p.track_path = requested;
  p.track = std::make_shared<Track>(requested, mode);
  p.track->thread = std::thread(Stream, p.track);
  return 0;
}

void Stop(Player& p)
{
  if (p.track) {
    StopThread(*p.track, 40);
    p.track.reset();
  }
  // Play leaves the pause state alone, so a track requested during a pause starts silent; a stop
  // clears it.
  p.paused = false;
  p.start_time = 0;
}

void Pause(Player& p, bool pause)
{
  if (MusicRunning() && pause != p.paused) {
    std::lock_guard<std::recursive_mutex> guard(SoundLock());
    if (DSSound* sound = p.track->stream.sound(); sound != nullptr && sound->buffer() != nullptr) {
      // A resume must pass the looping flag again, or a ring buffer would fall silent at its end.
      if (pause)
        sound->Stop();
      else
        sound->buffer()->Play(0, 0, p.track->stream.loop_flag() ? DSBPLAY_LOOPING : 0);
    }
  }
  p.paused = pause;
  // Zero means that no start time was taken yet; later pauses and resumes keep the one that is
  // there.
  if (p.start_time == 0) p.start_time = Now();
}

void SetVolume(Player& p, int volume)
{
  // Stored without the limit and even without a track: the next track starts from it, and a raised
  // limit can take effect later. With volume 8000 and limit 5000 the sound gets 0.5, while 8000
  // stays stored.
  p.current_volume = volume;
  if (!p.track) return;
  std::lock_guard<std::recursive_mutex> guard(SoundLock());
  if (DSSound* sound = p.track->stream.sound())
    sound->SetVolume(VolumeToAttenuation(std::min(volume, music_volume_limit.load()) / 10000.0));
}

void FadeTick(Player& p, MessageWindow* window)
{
  p.fade_value += p.fade_step;
  int volume = static_cast<int>(std::trunc(p.fade_value));
  // Keeps the last step from overshooting in either direction, so the equality test below is sure
  // to end the fade.
  if (p.fade_step >= 0.0f ? volume > p.target_volume : volume < p.target_volume) volume = p.target_volume;
  window->Send(kMusicVolume, static_cast<WPARAM>(volume), 0);
  if (volume == p.target_volume) {
    p.fade_step = 0.0f;
    window->KillTimer(kMusicFadeTimer);
  }
}

void StopAndForget(Player& p)
{
  if (p.window == nullptr) return;
  p.window->KillTimer(kMusicFadeTimer);
  // The messages need the window, so they go out before it is destroyed.
  p.window->Send(kMusicStop, 0, 0);
  p.window->Send(kMusicVolume, static_cast<WPARAM>(p.target_volume), 0);
  MessageWindow::Destroy(p.window);
  p.window = nullptr;
  p.enabled = false;
}

}  // namespace

LRESULT MusicWindowProc(MessageWindow* window, UINT message, WPARAM wparam, LPARAM lparam)
{
  Player& p = ThePlayer();
  switch (message) {
    case WM_CREATE:
      // Returning -1 from WM_CREATE refuses the window.
      if (DirectSound::Get() == nullptr) return -1;
      p.enabled = true;
      p.current_volume = 10000;
      p.target_volume = 10000;
      return 0;
    case WM_DESTROY:
      if (p.track) {
        StopThread(*p.track, 10);
        p.track.reset();
      }
      return 0;
    case WM_TIMER:
      if (wparam == kMusicFadeTimer) FadeTick(p, window);
      return 0;
    case kMusicPlay:
      return Play(p, static_cast<int>(wparam), reinterpret_cast<const char16_t*>(lparam));
    case kMusicStop:
      Stop(p);
      return 0;
    case kMusicPause:
      Pause(p, wparam != 0);
      return 0;
    case kMusicVolume:
      SetVolume(p, static_cast<int>(wparam));
      return 0;
    case kMusicElapsed:
      // The unsigned difference survives a wrap of the clock: start 4294967000 and now 704 give
      // 1000 ms.
      return MusicRunning() && !p.paused ? static_cast<LRESULT>(Now() - p.start_time) : 0;
    default:
      return 0;
  }
}

MessageWindow* CreateMusicWindow(const void* main_window)
{
  Player& p = ThePlayer();
  StopAndForget(p);
  p.window = MessageWindow::Create("MUSIC", MusicWindowProc, main_window);
  return p.window;
}

void DestroyMusicWindow() { StopAndForget(ThePlayer()); }

MessageWindow* MusicWindow() { return ThePlayer().window; }

void StopMusic()
{
  Player& p = ThePlayer();
  if (p.window == nullptr) return;
  // Cuts a running fade short: the volume goes straight to the fade's target once the track has
  // stopped.
  p.fade_step = 0.0f;
  p.window->KillTimer(kMusicFadeTimer);
  p.window->Send(kMusicStop, 0, 0);
  p.window->Send(kMusicVolume, static_cast<WPARAM>(p.target_volume), 0);
}

LRESULT PauseMusic(bool pause)
{
  Player& p = ThePlayer();
  return p.window != nullptr ? p.window->Send(kMusicPause, pause ? 1 : 0, 0) : 0;
}

void RefreshMusicVolume()
{
  Player& p = ThePlayer();
  if (p.window != nullptr) p.window->Send(kMusicVolume, static_cast<WPARAM>(p.current_volume.load()), 0);
}

UINT FadeMusic(DWORD duration_ms, int target)
{
  Player& p = ThePlayer();
  if (p.window == nullptr || !p.enabled) return 0;
  p.target_volume = target;
  // One step per 50 ms tick: from 10000 to 0 in 1000 ms makes 20 steps of -500. Durations under 50
  // ms count as one tick, which also avoids dividing by zero.
  p.fade_step =
      static_cast<float>(target - p.current_volume) / static_cast<float>(std::max<DWORD>(duration_ms / 50, 1));
  p.fade_value = static_cast<float>(p.current_volume);
  p.window->SetTimer(kMusicFadeTimer, 50);
  return kMusicFadeTimer;
}

// The streaming thread calls this clock without a lock, so set it while no track is starting.
void SetMusicClock(std::function<std::uint32_t()> now_ms) { ThePlayer().clock = std::move(now_ms); }

// Tells about the thread, not about audible sound: a kMusicOnce track that has played to its end
// still counts as running until it is stopped.
bool MusicRunning()
{
  const Player& p = ThePlayer();
  return p.track != nullptr && p.track->running;
}

bool IsMusicSound(const DSSound* sound)
{
  const Player& p = ThePlayer();
  std::lock_guard<std::recursive_mutex> guard(SoundLock());
  return sound != nullptr && p.track != nullptr && p.track->stream.sound() == sound;
}
