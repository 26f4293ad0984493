/*
 * Plays PCM buffers through SDL. A device opens the audio stream and creates buffers, whose states
 * are entered as voices in a mixer that device and buffers share. SDL calls AudioCallback on a
 * thread of its own, so the buffer methods take the mixer's lock before they touch a state. Each
 * buffer shares ownership of the mixer and can therefore outlive its device. Buffers and devices
 * delete themselves when their last reference is released.
 */
#include "platform/sound_device.h"

#include <SDL.h>

#include <algorithm>
#include <atomic>
#include <cstring>
#include <new>

#include "platform/sound_mixer.h"

namespace {

// Read when a device is created or devices are listed; changing it does not affect a device that
// is already open.
std::atomic<bool> g_render_without_device{false};

// The block size must match the other fields, so 16-bit stereo needs 2 * 16 / 8 = 4. Cursor
// positions are later multiplied and divided by it, so a zero or wrong value must not get past
// this check.
bool ValidPcm(const WaveFormat& f)
{
  return f.format_tag == WAVE_FORMAT_PCM && (f.channels == 1 || f.channels == 2) &&
         (f.bits_per_sample == 8 || f.bits_per_sample == 16) && f.block_align == f.channels * f.bits_per_sample / 8 &&
         f.samples_per_sec >= DSBFREQUENCY_MIN && f.samples_per_sec <= DSBFREQUENCY_MAX;
}

void AudioCallback(void* user, Uint8* stream, int len)
{
  // A frame is two 16-bit samples, or 4 bytes, so a `len` of 4096 asks for 1024 frames.
  static_cast<SoundMixer*>(user)->Render(reinterpret_cast<std::int16_t*>(stream), static_cast<std::uint32_t>(len) / 4u);
}

}  // namespace

WaveFormat MakePcmFormat(WORD channels, DWORD samples_per_sec, WORD bits_per_sample)
{
  WaveFormat f;
  f.format_tag = WAVE_FORMAT_PCM;
  f.channels = channels;
  f.samples_per_sec = samples_per_sec;
  f.bits_per_sample = bits_per_sample;
  // 16-bit stereo at 44100 Hz gives a block of 4 bytes and 176400 bytes per second.
  f.block_align = static_cast<WORD>(channels * bits_per_sample / 8);
  f.avg_bytes_per_sec = samples_per_sec * f.block_align;
  return f;
}

void SetSoundRenderWithoutDevice(bool on) { g_render_without_device = on; }

// ---- SoundBuffer ----------------------------------------------------------

SoundBuffer::SoundBuffer(std::shared_ptr<SoundMixer> mixer, std::unique_ptr<State> state)
    : mixer_(std::move(mixer)), state_(std::move(state))
{
}

SoundBuffer::~SoundBuffer() = default;

DWORD SoundBuffer::AddRef()
{
  std::lock_guard<std::mutex> guard(mixer_->lock);
  return ++state_->references;
}

DWORD SoundBuffer::Release()
{
  DWORD left = 0;
  {
    std::lock_guard<std::mutex> guard(mixer_->lock);
    left = --state_->references;
    // The voice leaves the mixer under the lock, before its state is freed, so that the mixer
    // keeps no dangling pointer. A primary buffer was never entered and nothing is erased for it.
    if (left == 0) std::erase(mixer_->voices, state_.get());
  }
  // Deleting waits until the guard is gone: this buffer may be the mixer's last owner, and the
  // mutex must not be destroyed while locked.
  if (left == 0) delete this;
  return left;
}

// The position is left alone, so playing after Stop resumes where the buffer was. On a buffer
// already playing, only the looping flag can change.
HRESULT SoundBuffer::Play(DWORD, DWORD, DWORD flags)
{
  std::lock_guard<std::mutex> guard(mixer_->lock);
  if (state_->primary) return DSERR_INVALIDCALL;
  state_->playing = true;
  state_->looping = (flags & DSBPLAY_LOOPING) != 0;
  return S_OK;
}

HRESULT SoundBuffer::Stop()
{
  std::lock_guard<std::mutex> guard(mixer_->lock);
  state_->playing = false;
  return S_OK;
}

HRESULT SoundBuffer::GetStatus(DWORD* status) const
{
  if (status == nullptr) return DSERR_INVALIDPARAM;
  std::lock_guard<std::mutex> guard(mixer_->lock);
  *status = state_->playing ? (DSBSTATUS_PLAYING | (state_->looping ? DSBSTATUS_LOOPING : 0)) : 0;
  return S_OK;
}

HRESULT SoundBuffer::GetCurrentPosition(DWORD* play_cursor, DWORD* write_cursor) const
{
  std::lock_guard<std::mutex> guard(mixer_->lock);
  if (state_->primary) return DSERR_INVALIDCALL;
  // The upper 32 bits of the position count whole frames and the lower ones a fraction. At frame
  // 100 with 4-byte blocks the cursor is byte 400, limited below to the size of the data.
  const std::uint64_t bytes = (state_->position >> 32) * state_->format.block_align;
  const auto cursor = static_cast<DWORD>(std::min<std::uint64_t>(bytes, state_->data.size()));
  if (play_cursor != nullptr) *play_cursor = cursor;
  if (write_cursor != nullptr) *write_cursor = cursor;
  return S_OK;
}

HRESULT SoundBuffer::SetCurrentPosition(DWORD position)
{
  std::lock_guard<std::mutex> guard(mixer_->lock);
  if (state_->primary) return DSERR_INVALIDCALL;
  if (position > state_->data.size()) return DSERR_INVALIDPARAM;
  // Rounds down to a whole frame and clears the fraction: byte 403 with 4-byte blocks becomes
  // frame 100.
  state_->position = static_cast<std::uint64_t>(position / state_->format.block_align) << 32;
  return S_OK;
}

HRESULT SoundBuffer::SetVolume(LONG volume)
{
  std::lock_guard<std::mutex> guard(mixer_->lock);
  if ((state_->flags & DSBCAPS_CTRLVOLUME) == 0) return DSERR_CONTROLUNAVAIL;
  if (volume < DSBVOLUME_MIN || volume > DSBVOLUME_MAX) return DSERR_INVALIDPARAM;
  state_->volume = volume;
  // The gains depend on volume and pan together, so each setter recomputes both from the stored
  // pair and the order of the calls does not matter.
  ComputeChannelGains(state_->volume, state_->pan, &state_->gain_left, &state_->gain_right);
  return S_OK;
}

HRESULT SoundBuffer::GetVolume(LONG* volume) const
{
  if (volume == nullptr) return DSERR_INVALIDPARAM;
  std::lock_guard<std::mutex> guard(mixer_->lock);
  if ((state_->flags & DSBCAPS_CTRLVOLUME) == 0) return DSERR_CONTROLUNAVAIL;
  *volume = state_->volume;
  return S_OK;
}

HRESULT SoundBuffer::SetPan(LONG pan)
{
  std::lock_guard<std::mutex> guard(mixer_->lock);
  if ((state_->flags & DSBCAPS_CTRLPAN) == 0) return DSERR_CONTROLUNAVAIL;
  if (pan < DSBPAN_LEFT || pan > DSBPAN_RIGHT) return DSERR_INVALIDPARAM;
  state_->pan = pan;
  ComputeChannelGains(state_->volume, state_->pan, &state_->gain_left, &state_->gain_right);
  return S_OK;
}

HRESULT SoundBuffer::GetPan(LONG* pan) const
{
  if (pan == nullptr) return DSERR_INVALIDPARAM;
  std::lock_guard<std::mutex> guard(mixer_->lock);
  if ((state_->flags & DSBCAPS_CTRLPAN) == 0) return DSERR_CONTROLUNAVAIL;
  *pan = state_->pan;
  return S_OK;
}

HRESULT SoundBuffer::SetFrequency(DWORD frequency)
{
  std::lock_guard<std::mutex> guard(mixer_->lock);
  if ((state_->flags & DSBCAPS_CTRLFREQUENCY) == 0) return DSERR_CONTROLUNAVAIL;
  if (frequency != DSBFREQUENCY_ORIGINAL && (frequency < DSBFREQUENCY_MIN || frequency > DSBFREQUENCY_MAX))
    return DSERR_INVALIDPARAM;
  // DSBFREQUENCY_ORIGINAL is 0 and is stored as such; GetFrequency then reports the format's own
  // rate.
  state_->frequency = frequency;
  return S_OK;
}

HRESULT SoundBuffer::GetFrequency(DWORD* frequency) const
{
  if (frequency == nullptr) return DSERR_INVALIDPARAM;
  std::lock_guard<std::mutex> guard(mixer_->lock);
  if ((state_->flags & DSBCAPS_CTRLFREQUENCY) == 0) return DSERR_CONTROLUNAVAIL;
  *frequency = state_->frequency != 0 ? state_->frequency : state_->format.samples_per_sec;
  return S_OK;
}

HRESULT SoundBuffer::GetFormat(WaveFormat* format) const
{
  if (format == nullptr) return DSERR_INVALIDPARAM;
  std::lock_guard<std::mutex> guard(mixer_->lock);
  *format = state_->format;
  return S_OK;
}

HRESULT SoundBuffer::SetFormat(const WaveFormat* format)
{
  if (format == nullptr || !ValidPcm(*format)) return DSERR_BADFORMAT;
  std::lock_guard<std::mutex> guard(mixer_->lock);
  if (!state_->primary) return DSERR_INVALIDCALL;
  // Only the stored format changes; the output stream stays as CreateSoundDevice opened it.
  state_->format = *format;
  return S_OK;
}

HRESULT SoundBuffer::GetCaps(SoundBufferCaps* caps) const
{
  if (caps == nullptr) return DSERR_INVALIDPARAM;
  std::lock_guard<std::mutex> guard(mixer_->lock);
  caps->flags = state_->flags;
  caps->buffer_bytes = static_cast<DWORD>(state_->data.size());
  return S_OK;
}

// Hands out a copy of the range, in two parts when it runs past the end of the buffer. With 1000
// bytes of data, offset 900 and 300 bytes asked for, part 1 is the last 100 bytes and part 2 the
// first 200. Only one lock can be held at a time.
HRESULT SoundBuffer::Lock(DWORD offset, DWORD bytes, void** part1, DWORD* bytes1, void** part2, DWORD* bytes2,
                          DWORD flags)
{
  if (part1 == nullptr || bytes1 == nullptr) return DSERR_INVALIDPARAM;
  std::lock_guard<std::mutex> guard(mixer_->lock);
  State& s = *state_;
  const auto size = static_cast<DWORD>(s.data.size());
  if (s.primary || s.locked) return DSERR_INVALIDCALL;
  if ((flags & DSBLOCK_ENTIREBUFFER) != 0) {
    offset = 0;
    bytes = size;
  } else if ((flags & DSBLOCK_FROMWRITECURSOR) != 0) {
    // A cursor at the very end of the data wraps to offset 0. The primary buffer, which has no
    // data, was refused above, so it never reaches this division by the size.
    offset = static_cast<DWORD>(std::min<std::uint64_t>((s.position >> 32) * s.format.block_align, size)) % size;
  }
  if (bytes == 0 || bytes > size || offset >= size) return DSERR_INVALIDPARAM;
  const DWORD first = std::min(bytes, size - offset);
  const DWORD second = bytes - first;
  if (second != 0 && (part2 == nullptr || bytes2 == nullptr)) return DSERR_INVALIDPARAM;
  try {
    // Done before any lock state is set, so running out of memory leaves the buffer unlocked.
    s.lock_copy.resize(bytes);
  } catch (const std::bad_alloc&) {
    return DSERR_OUTOFMEMORY;
  }
  // The copy starts out with the present sound, so bytes the caller leaves untouched are written
  // back with the values they had at the time of the lock.
  std::memcpy(s.lock_copy.data(), s.data.data() + offset, first);
  if (second != 0) std::memcpy(s.lock_copy.data() + first, s.data.data(), second);
  s.lock_offset = offset;
  s.locked = true;
  *part1 = s.lock_copy.data();
  *bytes1 = first;
  if (part2 != nullptr) *part2 = second != 0 ? s.lock_copy.data() + first : nullptr;
  if (bytes2 != nullptr) *bytes2 = second;
  return S_OK;
}

HRESULT SoundBuffer::Unlock(void* part1, DWORD bytes1, void* part2, DWORD bytes2)
{
  std::lock_guard<std::mutex> guard(mixer_->lock);
  State& s = *state_;
  if (!s.locked || part1 != s.lock_copy.data()) return DSERR_INVALIDCALL;
  const auto size = static_cast<DWORD>(s.data.size());
  // Works out the same split as Lock did from the saved offset and the size of the copy: 300 bytes
  // at 900 of 1000 give 100 and 200 again.
  const DWORD first = std::min<DWORD>(static_cast<DWORD>(s.lock_copy.size()), size - s.lock_offset);
  const DWORD second = static_cast<DWORD>(s.lock_copy.size()) - first;
  // Fewer bytes than were locked may be given back, and only those are written. A refusal here
  // keeps the lock, so Unlock can be called again with correct values.
  if (bytes1 > first || (part2 != nullptr && (part2 != s.lock_copy.data() + first || bytes2 > second)))
    return DSERR_INVALIDPARAM;
  std::memcpy(s.data.data() + s.lock_offset, s.lock_copy.data(), bytes1);
  if (part2 != nullptr) std::memcpy(s.data.data(), s.lock_copy.data() + first, bytes2);
  s.locked = false;
  return S_OK;
}

// ---- SoundDevice ----------------------------------------------------------

SoundDevice::SoundDevice() : mixer_(std::make_shared<SoundMixer>()) {}

SoundDevice::~SoundDevice()
{
  // Closing comes first because the callback uses a plain pointer to the mixer; once SDL has
  // closed the device, the callback no longer runs.
  if (sdl_device_ != 0) SDL_CloseAudioDevice(sdl_device_);
  if (sdl_audio_) SDL_QuitSubSystem(SDL_INIT_AUDIO);
}

DWORD SoundDevice::AddRef() { return ++references_; }

DWORD SoundDevice::Release()
{
  const DWORD left = --references_;
  if (left == 0) delete this;
  return left;
}

HRESULT SoundDevice::SetCooperativeLevel(const void*, DWORD level)
{
  return level == DSSCL_PRIORITY ? S_OK : DSERR_INVALIDPARAM;
}

HRESULT SoundDevice::CreateSoundBuffer(const SoundBufferDesc& desc, SoundBuffer** out)
{
  if (out == nullptr) return DSERR_INVALIDPARAM;
  *out = nullptr;
  auto state = std::make_unique<SoundBuffer::State>();
  state->flags = desc.flags;
  if ((desc.flags & DSBCAPS_PRIMARYBUFFER) != 0) {
    if (desc.buffer_bytes != 0 || desc.format != nullptr) return DSERR_INVALIDPARAM;
    state->primary = true;
    state->format = MakePcmFormat(2, kOutputRate, 16);
  } else {
    if (desc.format == nullptr || !ValidPcm(*desc.format)) return DSERR_BADFORMAT;
    if (desc.buffer_bytes < DSBSIZE_MIN || desc.buffer_bytes > DSBSIZE_MAX) return DSERR_INVALIDPARAM;
    state->format = *desc.format;
    try {
      // Silence is 0x80 for 8-bit PCM, whose samples are unsigned, and 0 for signed 16-bit
      // samples.
      state->data.assign(desc.buffer_bytes, desc.format->bits_per_sample == 8 ? 0x80 : 0);
    } catch (const std::bad_alloc&) {
      return DSERR_OUTOFMEMORY;
    }
  }
  // Taken before the move empties `state`. The buffer owns the voice; the mixer gets only this
  // pointer, which stays valid until the last Release removes it.
  SoundBuffer::State* raw = state.get();
  auto* buffer = new SoundBuffer(mixer_, std::move(state));
  if (!raw->primary) {
    std::lock_guard<std::mutex> guard(mixer_->lock);
    mixer_->voices.push_back(raw);
  }
  *out = buffer;
  return S_OK;
}

void SoundDevice::Render(std::int16_t* stereo_out, std::uint32_t frames) { mixer_->Render(stereo_out, frames); }

HRESULT CreateSoundDevice(const SoundDeviceId* id, SoundDevice** out)
{
  if (out == nullptr) return DSERR_INVALIDPARAM;
  *out = nullptr;
  auto* device = new SoundDevice();
  if (!g_render_without_device) {
    if (SDL_InitSubSystem(SDL_INIT_AUDIO) != 0) {
      delete device;
      return DSERR_NODRIVER;
    }
    // Set only once SDL's audio is up, so the destructor gives back just what was taken.
    device->sdl_audio_ = true;
    SDL_AudioSpec want{};
    want.freq = static_cast<int>(SoundDevice::kOutputRate);
    want.format = AUDIO_S16SYS;
    want.channels = 2;
    want.samples = 1024;
    want.callback = AudioCallback;
    want.userdata = device->mixer_.get();
    SDL_AudioSpec have{};
    const char* name = id != nullptr && !id->name.empty() ? id->name.c_str() : nullptr;
    // With no changes allowed, SDL converts to the hardware's format itself, so the callback can
    // count on 16-bit stereo at kOutputRate.
    device->sdl_device_ = SDL_OpenAudioDevice(name, 0, &want, &have, 0);
    if (device->sdl_device_ == 0) {
      // The count starts at 1, so this deletes the device and its destructor shuts the audio
      // subsystem down again.
      device->Release();
      return DSERR_NODRIVER;
    }
    // SDL opens a device paused; the callback starts to run from here.
    SDL_PauseAudioDevice(device->sdl_device_, 0);
  }
  *out = device;
  return S_OK;
}

void EnumerateSoundDevices(const std::function<bool(const SoundDeviceId* id, const std::string& description,
                                                    const std::string& module)>& visit)
{
  if (g_render_without_device) {
    visit(nullptr, "Default output", "");
    return;
  }
  if (SDL_InitSubSystem(SDL_INIT_AUDIO) != 0) {
    // Without a working driver the default output is still reported, with an empty module name.
    visit(nullptr, "Default output", "");
    return;
  }
  const char* driver = SDL_GetCurrentAudioDriver();
  const std::string module = driver != nullptr ? driver : "";
  if (visit(nullptr, "Default output", module)) {
    const int count = SDL_GetNumAudioDevices(0);
    for (int i = 0; i < count; ++i) {
      const char* name = SDL_GetAudioDeviceName(i, 0);
      if (name == nullptr) continue;
      // The id lives for one turn of the loop, so a visitor that wants to keep it must copy it,
      // not the pointer.
      const SoundDeviceId id{name};
      if (!visit(&id, id.name, module)) break;
    }
  }
  // SDL counts these calls, so a device opened elsewhere keeps its audio running.
  SDL_QuitSubSystem(SDL_INIT_AUDIO);
}

void SoundLibraryVersion(int parts[4])
{
  SDL_version v;
  SDL_GetVersion(&v);
  parts[0] = v.major;
  parts[1] = v.minor;
  parts[2] = v.patch;
  // SDL's version has three parts; the fourth is filled with zero.
  parts[3] = 0;
}
