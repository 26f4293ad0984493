// One drag step of a volume slider must take under 20 µs with 64 sounds of
// the channel playing: the page recomputes the channel levels and every
// live sound of the channel takes its new volume at once.
#include <benchmark/benchmark.h>

#include "backends/direct_sound.h"
#include "backends/volume_samples.h"
#include "platform/sound_device.h"
#include "platform/sound_format.h"
#include "shell/null_services.h"
#include "shell/shell_services.h"
#include "shell/volume_page.h"

#include <vector>

namespace {

// The game's level hook without the sample, whose file the benchmark lacks.
struct live_sound : null_sound_service {
  void set_kind_level(int32_t kind, int32_t level) override { tobiro::sound::set_kind_level(kind, level); }
};

void VolumeDragStep(benchmark::State& state)
{
  SetSoundRenderWithoutDevice(true);
  DirectSound::Initialize(nullptr);
  const WaveFormat format = MakePcmFormat(2, 44100, 16);
  std::vector<std::uint8_t> pcm(format.avg_bytes_per_sec / 10);
  std::vector<DSSound*> sounds;
  for (int i = 0; i < 64; ++i) {
    DSSound* sound = nullptr;
    if (FAILED(DirectSound::CreateBuffer(&sound, DSBCAPS_CTRLVOLUME, format, pcm.data(), DWORD(pcm.size())))) {
      state.SkipWithError("no sound device");
      return;
    }
    sound->set_kind(1);
    sounds.push_back(sound);
  }
  live_sound sound;
  const scoped_install<sound_service> installed(shell_sound(), sound);
  volume_page page;
  page.open();
  int position = 0;
  for (auto _ : state) {
    position = (position + 7) % 101;
    page.user_slide(1240, position, scroll_code::other);
  }
  for (DSSound* s : sounds) s->Release();
  DirectSound::Release();
}
BENCHMARK(VolumeDragStep)->Unit(benchmark::kMicrosecond);

}  // namespace
