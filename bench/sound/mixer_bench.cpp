// Mixing 32 playing voices into 44.1 kHz stereo must run at least 20 times
// faster than real time on one core: the "realtime_factor" counter reports
// seconds of audio mixed per second of processor time.
#include <benchmark/benchmark.h>

#include <cmath>
#include <cstring>
#include <vector>

#include "platform/sound_device.h"

namespace {

void MixVoices(benchmark::State& state)
{
  SetSoundRenderWithoutDevice(true);
  SoundDevice* device = nullptr;
  CreateSoundDevice(nullptr, &device);
  const int voices = static_cast<int>(state.range(0));
  std::vector<SoundBuffer*> buffers;
  for (int v = 0; v < voices; ++v) {
    // A mix of the formats the game plays: stereo and mono, 44.1 and 22.05 kHz,
    // with volume and pan set.
    const WORD channels = v % 2 == 0 ? 2 : 1;
    const DWORD rate = v % 4 < 2 ? 44100 : 22050;
    const WaveFormat format = MakePcmFormat(channels, rate, 16);
    SoundBufferDesc desc;
    desc.flags = DSBCAPS_CTRLVOLUME | DSBCAPS_CTRLPAN;
    desc.buffer_bytes = format.avg_bytes_per_sec * 2;
    desc.format = &format;
    SoundBuffer* buffer = nullptr;
    device->CreateSoundBuffer(desc, &buffer);
    void* p1 = nullptr;
    void* p2 = nullptr;
    DWORD n1 = 0;
    DWORD n2 = 0;
    buffer->Lock(0, 0, &p1, &n1, &p2, &n2, DSBLOCK_ENTIREBUFFER);
    auto* samples = static_cast<std::int16_t*>(p1);
    for (DWORD i = 0; i < n1 / 2; ++i) samples[i] = static_cast<std::int16_t>(8000 * std::sin(i * 0.01 * (v + 1)));
    buffer->Unlock(p1, n1, p2, n2);
    buffer->SetVolume(-300 * (v % 5));
    buffer->SetPan(-2000 + 400 * (v % 10));
    buffer->Play(0, 0, DSBPLAY_LOOPING);
    buffers.push_back(buffer);
  }
  constexpr std::uint32_t kFrames = 1024;
  std::vector<std::int16_t> out(2 * kFrames);
  for (auto _ : state) {
    device->Render(out.data(), kFrames);
    benchmark::DoNotOptimize(out.data());
  }
  const double seconds_mixed = static_cast<double>(state.iterations()) * kFrames / SoundDevice::kOutputRate;
  state.counters["realtime_factor"] = benchmark::Counter(seconds_mixed, benchmark::Counter::kIsRate);
  for (SoundBuffer* b : buffers) b->Release();
  device->Release();
  SetSoundRenderWithoutDevice(false);
}

BENCHMARK(MixVoices)->Arg(32);

}  // namespace
