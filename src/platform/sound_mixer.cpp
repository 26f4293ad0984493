/*
 * Mixes every playing voice into 16-bit stereo. Render works through the request in chunks of up
 * to 512 frames: it clears a float accumulator, lets each playing voice add to it, then clamps and
 * rounds the sum. For each voice MixAny picks the step and the sample layout, and MixVoice
 * resamples with a 32.32 position that is kept in the voice, so the next chunk continues where
 * this one ended. MixVoice takes its gains from the voice; ComputeChannelGains is what turns a
 * volume and pan into such a pair.
 */
#include "platform/sound_mixer.h"

#include <algorithm>
#include <cmath>
#include <cstring>

namespace {

constexpr std::uint32_t kChunkFrames = 512;

// One frame as two float samples on the 16-bit scale.
template <int Bits, int Channels>
inline void FetchFrame(const std::uint8_t* data, std::uint64_t frame, float& left, float& right)
{
  if constexpr (Bits == 16) {
    const std::uint8_t* p = data + frame * 2u * Channels;
    std::int16_t a = 0;
    std::memcpy(&a, p, 2);
    left = a;
    if constexpr (Channels == 2) {
      std::int16_t b = 0;
      std::memcpy(&b, p + 2, 2);
      right = b;
    } else {
      right = left;
    }
  } else {
    const std::uint8_t* p = data + frame * Channels;
    // 8-bit samples are unsigned around 128, so byte 0 becomes -32768 and byte 255 becomes 32512.
    left = (static_cast<int>(p[0]) - 128) * 256.0f;
    right = Channels == 2 ? (static_cast<int>(p[1]) - 128) * 256.0f : left;
  }
}

template <int Bits, int Channels>
void MixVoice(SoundVoice& voice, float* acc, std::uint32_t frames, std::uint64_t step)
{
  const std::uint64_t total = voice.data.size() / (Bits / 8 * Channels);
  const std::uint64_t end = total << 32;
  // An empty voice must leave here, as the modulo by end below would divide by zero.
  if (total == 0 || (voice.position >= end && !voice.looping)) {
    voice.playing = false;
    voice.position = 0;
    return;
  }
  const std::uint8_t* data = voice.data.data();
  const float gain_left = voice.gain_left;
  const float gain_right = voice.gain_right;
  std::uint64_t pos = voice.position % end;
  for (std::uint32_t i = 0; i < frames; ++i) {
    const std::uint64_t index = pos >> 32;
    float left;
    float right;
    FetchFrame<Bits, Channels>(data, index, left, right);
    const auto fraction = static_cast<std::uint32_t>(pos);
    if (fraction != 0) {
      std::uint64_t next = index + 1;
      // Past the last frame a looping voice blends towards frame 0, while a one-shot voice holds
      // its last frame.
      if (next >= total) next = voice.looping ? 0 : index;
      float next_left;
      float next_right;
      FetchFrame<Bits, Channels>(data, next, next_left, next_right);
      const float t = static_cast<float>(fraction) * (1.0f / 4294967296.0f);
      left += (next_left - left) * t;
      right += (next_right - right) * t;
    }
    acc[2 * i] += left * gain_left;
    acc[2 * i + 1] += right * gain_right;
    pos += step;
    if (pos >= end) {
      if (!voice.looping) {
        voice.playing = false;
        voice.position = 0;
        return;
      }
      // A modulo, not a subtraction, because one step can be longer than a very short buffer.
      pos %= end;
    }
  }
  voice.position = pos;
}

void MixAny(SoundVoice& voice, float* acc, std::uint32_t frames)
{
  const DWORD rate = voice.frequency != 0 ? voice.frequency : voice.format.samples_per_sec;
  // Source frames per output frame in 32.32: 22050 Hz gives 0x80000000, half a frame. The rate is
  // widened first because the shift would not fit in 32 bits.
  const std::uint64_t step = (static_cast<std::uint64_t>(rate) << 32) / kSoundOutputRate;
  const bool stereo = voice.format.channels == 2;
  if (voice.format.bits_per_sample == 16) {
    stereo ? MixVoice<16, 2>(voice, acc, frames, step) : MixVoice<16, 1>(voice, acc, frames, step);
  } else {
    stereo ? MixVoice<8, 2>(voice, acc, frames, step) : MixVoice<8, 1>(voice, acc, frames, step);
  }
}

float DecibelGain(LONG hundredths)
{
  if (hundredths <= DSBVOLUME_MIN) return 0.0f;
  if (hundredths >= 0) return 1.0f;
  // 2000 hundredths of a decibel are a factor of ten, so -2000 gives 0.1.
  return static_cast<float>(std::pow(10.0, hundredths / 2000.0));
}

}  // namespace

void ComputeChannelGains(LONG volume, LONG pan, float* left, float* right)
{
  // Pan only weakens the opposite side: pan 1000 leaves the right at the volume's gain and scales
  // the left by about 0.316.
  const float gain = DecibelGain(volume);
  *left = gain * (pan > 0 ? DecibelGain(-pan) : 1.0f);
  *right = gain * (pan < 0 ? DecibelGain(pan) : 1.0f);
}

void SoundMixer::Render(std::int16_t* stereo_out, std::uint32_t frames)
{
  std::lock_guard<std::mutex> guard(lock);
  float acc[kChunkFrames * 2];
  while (frames > 0) {
    const std::uint32_t n = std::min(frames, kChunkFrames);
    std::fill(acc, acc + 2 * n, 0.0f);
    for (SoundVoice* voice : voices) {
      if (voice->playing) MixAny(*voice, acc, n);
    }
    for (std::uint32_t i = 0; i < 2 * n; ++i) {
      const float s = std::clamp(acc[i], -32768.0f, 32767.0f);
      stereo_out[i] = static_cast<std::int16_t>(std::lrintf(s));
    }
    stereo_out += 2 * n;
    frames -= n;
  }
}
