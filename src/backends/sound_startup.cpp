/*
 * Starts and ends the sound layer in a fixed order and carries the shell's pause. g_paused filters
 * out repeated requests, while g_paused_loops links a pause to its resume by holding the loops to
 * restart. ReleaseSound passes through the resume path before it tears anything down.
 */
#include "backends/sound_startup.h"

#include <mutex>
#include <vector>

#include "backends/direct_sound.h"
#include "backends/music_player.h"
#include "backends/sound_effects.h"
#include "backends/voice_table.h"
#include "shell/main_window.h"
#include "shell/volume_levels.h"

namespace {

bool g_paused = false;
// Looping sounds stopped by the pause, each with a reference of ours.
std::vector<DSSound*> g_paused_loops;

}  // namespace

void InitializeSound()
{
  // The settings are read by now; the sound and voice levels follow them.
  ComputeOutputLevels();
  const void* window = main_window::window();
  if (SUCCEEDED(DirectSound::Initialize(window))) CreateMusicWindow(window);
  tobiro::sound::seed_voice_generator();
}

void ReleaseSound()
{
  // Ending a pause first drops the references in g_paused_loops while the device still exists.
  PauseSound(false);
  DestroyMusicWindow();
  tobiro::sound::clear_cache();
  DirectSound::Release();
}

void PauseSound(bool paused)
{
  if (paused == g_paused) return;
  g_paused = paused;
  if (!paused) PauseMusic(false);
  std::lock_guard<std::recursive_mutex> guard(SoundLock());
  if (paused) {
    for (DSSound* sound : DirectSound::Sounds()) {
      if (IsMusicSound(sound)) continue;
      const DWORD status = sound->GetStatus();
      // A one-shot sound is stopped but not remembered, so a resume does not continue it.
      if ((status & DSBSTATUS_PLAYING) == 0) continue;
      sound->Stop();
      if ((status & DSBSTATUS_LOOPING) != 0) {
        // Keeps the sound alive until the resume loop's Release.
        sound->AddRef();
        g_paused_loops.push_back(sound);
      }
    }
    PauseMusic(true);
  } else {
    for (DSSound* sound : g_paused_loops) {
      if (sound->buffer() != nullptr) sound->buffer()->Play(0, 0, DSBPLAY_LOOPING);
      sound->Release();
    }
    g_paused_loops.clear();
  }
}
