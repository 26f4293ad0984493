// The mixing core shared by a device and its buffers. Every buffer's state
// is read and written under the mixer's lock, which the audio callback holds
// while it mixes.
#pragma once

#include <cstdint>
#include <mutex>
#include <vector>

#include "platform/sound_format.h"

// The mixer's view of one buffer.
struct SoundVoice {
  bool primary = false;
  DWORD flags = 0;
  WaveFormat format;
  std::vector<std::uint8_t> data;
  std::vector<std::uint8_t> lock_copy;
  DWORD lock_offset = 0;
  bool locked = false;
  LONG volume = 0;
  LONG pan = 0;
  DWORD frequency = 0;
  bool playing = false;
  bool looping = false;
  std::uint64_t position = 0;  // frames, 32.32 fixed point
  float gain_left = 1.0f;
  float gain_right = 1.0f;
  std::uint32_t references = 1;
};

class SoundMixer {
 public:
  std::mutex lock;
  std::vector<SoundVoice*> voices;

  void Render(std::int16_t* stereo_out, std::uint32_t frames);
};

// Linear gains of a volume and pan in hundredths of a decibel; -10000 and
// below is exact silence.
void ComputeChannelGains(LONG volume, LONG pan, float* left, float* right);
