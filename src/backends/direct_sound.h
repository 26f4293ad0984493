// The sound device object and its reference-counted sound buffers. All sound
// objects are guarded by one recursive lock, the sound lock.
#pragma once

#include <cstdint>
#include <mutex>
#include <string>
#include <vector>

#include "platform/sound_device.h"

class DirectSound;

std::recursive_mutex& SoundLock();

// Linear volume to attenuation in hundredths of a decibel.
std::int32_t VolumeToAttenuation(double volume);
// The same conversion under the name the settings pages use.
inline std::int32_t sound_gain_to_volume(double gain) { return VolumeToAttenuation(gain); }

class DSSound {
 public:
  DWORD AddRef();
  // Drops one reference; the last one destroys the sound. Returns the count.
  LONG Release();

  HRESULT SetVolume(LONG volume);
  // Play once; the sound takes over the caller's reference and drops it when
  // it has finished (a one-second watch on the owner's window).
  HRESULT PlayAndDelete();
  HRESULT PlayAndRelease();
  void FadeTo(LONG target, DWORD duration_ms);
  void Stop();

  HRESULT GetDuration(double* seconds);
  HRESULT GetCurrentPosition(double* seconds_left);
  int GetPlayCursor(DWORD* cursor);
  HRESULT GetLevel(int* level);
  DWORD GetStatus();
  HRESULT SetName(const char16_t* name);

  const std::u16string& name() const { return name_; }
  LONG volume() const { return volume_; }
  LONG cap() const { return cap_; }
  void set_cap(LONG cap) { cap_ = cap; }
  // The loudness the sound was asked for, in percent of its master level.
  int volume_percent() const { return volume_percent_; }
  void set_volume_percent(int percent) { volume_percent_ = percent; }
  int id() const { return id_; }
  // The channel the sound plays on (1 sound effect, 2 voice; 0 others),
  // which the volume settings set at once on every live sound.
  int kind() const { return kind_; }
  void set_kind(int kind) { kind_ = kind; }
  DWORD creation_flags() const { return creation_flags_; }
  SoundBuffer* buffer() const { return buffer_; }
  DirectSound* owner() const { return owner_; }

 private:
  friend class DirectSound;
  friend struct sound_channel_t;
  DSSound() = default;
  ~DSSound() = default;
  UINT timer_id() const { return 9000u + static_cast<UINT>(id_); }
  HRESULT PlayWatched(const char* log_name);
  void StartWatch();
  void ApplyVolume();
  void FadeTick();
  void Detach();

  LONG references_ = 1;
  std::u16string name_;
  LONG volume_ = 0;
  LONG cap_ = 0;
  int volume_percent_ = 100;
  int id_ = 0;
  int kind_ = 0;
  DWORD creation_flags_ = 0;
  DirectSound* owner_ = nullptr;
  SoundBuffer* buffer_ = nullptr;
  int fade_ticks_left_ = 0;
  LONG fade_step_ = 0;
  LONG fade_target_ = 0;
  bool watch_holds_reference_ = false;
};

// Destroys a sound: stops and releases its buffer, stops its timer, takes it
// out of the owner's list and frees it.
struct sound_channel_t {
  static void stop(DSSound* sound);
};

// A sound device found at start-up.
struct KnownSoundDevice {
  std::string name;
  std::string driver_file;
  DWORD version_high = 0;
  DWORD version_low = 0;
};

class DirectSound {
 public:
  // Sets the device up for `window`, the owner of every sound timer.
  static HRESULT Initialize(const void* window);
  static void Release();
  // The device object, or null when sound could not be set up.
  static DirectSound* Get();

  static HRESULT CreateBuffer(DSSound** out, DWORD flags, const WaveFormat& format, const void* data, DWORD bytes);
  static HRESULT CreateWaveBuffer(const std::u16string& path, DSSound** out, DWORD flags, DWORD limit, float gain);
  static HRESULT PlayOnce(LONG volume, const std::u16string& path, DWORD flags, float gain);
  // Every live sound in creation order; an empty list without a device.
  static std::vector<DSSound*>& Sounds();
  static const std::vector<KnownSoundDevice>& KnownDevices();
  // The bound of every buffer's volume (0 full, -10000 silent), applied at
  // once to the live sounds; kept for a device made later.
  static LONG MasterVolume();
  static void SetMasterVolume(LONG volume);

  // Upper bound of every buffer's volume (0 full, -10000 silent).
  LONG master_volume = 0;
  // The bound a device starts with, kept while there is no device.
  inline static LONG initial_master_volume = 0;

  const void* window() const { return window_; }
  SoundDevice* device() const { return device_; }

 private:
  friend class DSSound;
  friend struct sound_channel_t;
  DirectSound() = default;
  ~DirectSound();

  SoundDevice* device_ = nullptr;
  const void* window_ = nullptr;
  SoundBuffer* primary_ = nullptr;
  std::vector<DSSound*> sounds_;
  int next_id_ = 0;
};
