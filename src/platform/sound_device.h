// Buffered sound output: a device that owns an SDL audio stream and the
// secondary buffers it mixes. Buffers carry volume (hundredths of a decibel),
// pan, frequency, looping and a play cursor; the audio callback mixes every
// playing buffer into 44.1 kHz 16-bit stereo.
#pragma once

#include <cstdint>
#include <functional>
#include <memory>
#include <string>

#include "platform/sound_format.h"

class SoundMixer;
struct SoundVoice;

// One secondary (or the primary) buffer. Reference counted: the creator holds
// one reference; the last Release frees it and takes it out of the mix.
class SoundBuffer {
 public:
  DWORD AddRef();
  DWORD Release();

  HRESULT Play(DWORD reserved, DWORD priority, DWORD flags);
  HRESULT Stop();
  HRESULT GetStatus(DWORD* status) const;
  // The write cursor equals the play cursor: data written outside the
  // cursor takes effect at the next mix.
  HRESULT GetCurrentPosition(DWORD* play_cursor, DWORD* write_cursor) const;
  HRESULT SetCurrentPosition(DWORD position);
  HRESULT SetVolume(LONG volume);
  HRESULT GetVolume(LONG* volume) const;
  HRESULT SetPan(LONG pan);
  HRESULT GetPan(LONG* pan) const;
  HRESULT SetFrequency(DWORD frequency);
  HRESULT GetFrequency(DWORD* frequency) const;
  HRESULT GetFormat(WaveFormat* format) const;
  HRESULT SetFormat(const WaveFormat* format);
  HRESULT GetCaps(SoundBufferCaps* caps) const;
  // The locked bytes are a private copy; Unlock writes them into the buffer
  // at once, so writers never race the audio callback.
  HRESULT Lock(DWORD offset, DWORD bytes, void** part1, DWORD* bytes1, void** part2, DWORD* bytes2, DWORD flags);
  HRESULT Unlock(void* part1, DWORD bytes1, void* part2, DWORD bytes2);

  using State = SoundVoice;

 private:
  friend class SoundDevice;
  SoundBuffer(std::shared_ptr<SoundMixer> mixer, std::unique_ptr<State> state);
  ~SoundBuffer();
  std::shared_ptr<SoundMixer> mixer_;
  std::unique_ptr<State> state_;
};

// A device identity as enumeration reports it; an empty name is the default
// output.
struct SoundDeviceId {
  std::string name;
};

class SoundDevice {
 public:
  DWORD AddRef();
  DWORD Release();

  HRESULT SetCooperativeLevel(const void* window, DWORD level);
  HRESULT CreateSoundBuffer(const SoundBufferDesc& desc, SoundBuffer** out);

  // Mixes the next frames of every playing buffer into interleaved stereo,
  // exactly as the audio callback does.
  void Render(std::int16_t* stereo_out, std::uint32_t frames);

  static constexpr DWORD kOutputRate = kSoundOutputRate;

 private:
  friend HRESULT CreateSoundDevice(const SoundDeviceId* id, SoundDevice** out);
  SoundDevice();
  ~SoundDevice();
  DWORD references_ = 1;
  std::shared_ptr<SoundMixer> mixer_;
  std::uint32_t sdl_device_ = 0;
  bool sdl_audio_ = false;
};

// Opens the output device (null id: the default one). Without an audio
// driver the result is DSERR_NODRIVER.
HRESULT CreateSoundDevice(const SoundDeviceId* id, SoundDevice** out);

// Calls `visit` first for the default device (null id), then for every output
// device the audio driver lists, until it returns false. `description` is the
// device's name, `module` the audio driver's name.
void EnumerateSoundDevices(const std::function<bool(const SoundDeviceId* id, const std::string& description,
                                                    const std::string& module)>& visit);

// The version of the audio library, for the device report.
void SoundLibraryVersion(int parts[4]);

// Test hook: while set, devices open no audio output and are mixed only by
// SoundDevice::Render.
void SetSoundRenderWithoutDevice(bool on);
