// Sound effects and voice lines played by name. Each file is decoded once
// into a cache of shared buffers (at most 128 names); every play makes fresh
// sound instances from the cached data.
#pragma once

#include <cstdint>
#include <exception>
#include <memory>
#include <string>
#include <vector>

#include "backends/sound_paths.h"
#include "foundation/service_slot.h"
#include "platform/sound_format.h"
#include "shell/volume_levels.h"

class DSSound;

namespace tobiro::sound {

inline constexpr std::size_t kCacheLimit = 128;

struct buffer_t {
  std::u16string name;  // the cache key: the name upper-cased
  std::uint8_t voice_flag = 0;
  std::int32_t kind = 0;
  std::vector<std::uint8_t> data;
  std::uint32_t size = 0;
  WaveFormat format;
  double duration = 0.0;
  float effective_gain = 0.0f;  // NaN until computed
  float requested_gain = 1.0f;

  // Makes and starts the instances; with a list, started instances are
  // appended with a reference for the caller.
  static bool play(buffer_t& buffer, int volume_level, std::vector<DSSound*>* instances, float gain, float pan);
  static bool audible_gain(buffer_t& buffer, float gain);
};

using buffer_ptr = std::shared_ptr<buffer_t>;

// Plays a sound effect ("se001"), or a voice file with a leading "*"; the
// cached buffer when something started.
buffer_ptr play(const char16_t* name, float gain, float pan, std::vector<DSSound*>* instances);
buffer_ptr get_buffer(std::int32_t kind, const char16_t* name, std::uint8_t voice_flag);
buffer_ptr play_named_voice(std::int32_t kind, const char16_t* name, std::uint8_t voice_flag, float gain, float pan);

// A volume in hundredths of a decibel scaled by a linear factor.
std::int32_t scale_volume(std::int32_t volume, float factor);
// Pan -1 (left) .. 1 (right) as buffer pan in hundredths of a decibel.
std::int32_t pan_to_buffer_pan(float pan);

// Decodes a sound file with a gain factor (used by the music thread too).
DWORD load_sound_file(const std::u16string& path, WaveFormat* format, std::vector<std::uint8_t>* data, float gain);

// Empties the cache (settings changed); buffers held elsewhere live on.
void clear_cache();

// The per-character voice volume in percent of a voice name: the
// scenario's character voice table, which the game installs. A set flag
// also records the name as played for its character.
class character_voice_volume_t {
 public:
  virtual ~character_voice_volume_t() = default;
  virtual int percent(const char16_t* name, int flag) = 0;
};

// Without the scenario's table every voice plays at its full volume.
class null_character_voice_volume_t : public character_voice_volume_t {
 public:
  int percent(const char16_t*, int) override { return 100; }
};

service_slot<character_voice_volume_t>& character_voice_volumes();

// Holds a volume multiplier entry while an operation sets it up: when the
// operation fails by exception, the entry is erased and the set marked
// changed, so the levels are recomputed without it.
class fade_registration_guard {
 public:
  explicit fade_registration_guard(std::uint32_t id) : id_(id), exceptions_(std::uncaught_exceptions()) {}
  ~fade_registration_guard()
  {
    if (std::uncaught_exceptions() > exceptions_) EraseVolumeMultiplier(id_);
  }
  fade_registration_guard(const fade_registration_guard&) = delete;
  fade_registration_guard& operator=(const fade_registration_guard&) = delete;

 private:
  std::uint32_t id_;
  int exceptions_;
};

}  // namespace tobiro::sound
