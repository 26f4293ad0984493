/*
 * Plays sounds through one global DirectSound, whose DSSound objects each wrap one buffer.
 * CreateBuffer and CreateWaveBuffer make a sound and enter it in the global list; Release of the
 * last reference detaches and deletes it. Finish watches and fades run on window timers that look
 * the sound up by id under SoundLock, and one sound has a single timer for both. Closing the
 * global object detaches every sound but deletes only those that nobody else holds.
 */
#include "backends/direct_sound.h"

#include <algorithm>
#include <cmath>
#include <cstring>
#include <limits>

#include "backends/sound_decode.h"
#include "foundation/log.h"
#include "platform/hresult.h"
#include "platform/timer_queue.h"
#include "shell/volume_levels.h"

namespace {

// Set only once Initialize has fully succeeded, and null again from Release on.
DirectSound* g_sound = nullptr;

std::vector<KnownSoundDevice>& Known()
{
  static std::vector<KnownSoundDevice> known;
  return known;
}

// The end of a sound is polled, so a watched sound can outlive its last sample by about a second.
constexpr DWORD kWatchPeriodMs = 1000;
constexpr int kFadeTicks = 100;
// Window timers tick no faster than this.
constexpr DWORD kMinimumTimerPeriodMs = 10;

// Timer callbacks keep an id instead of a pointer, so a tick that comes after the sound was
// deleted finds null here. The caller holds SoundLock.
DSSound* FindSound(int id)
{
  if (g_sound == nullptr) return nullptr;
  for (DSSound* s : g_sound->Sounds())
    if (s->id() == id) return s;
  return nullptr;
}

}  // namespace

// Recursive because locked methods call each other: a fade tick holds the lock and calls
// SetVolume, which takes it again.
std::recursive_mutex& SoundLock()
{
  static std::recursive_mutex lock;
  return lock;
}

std::int32_t VolumeToAttenuation(double volume)
{
  // Written as a negation so that NaN also ends up silent.
  if (!(volume > 0.0)) return DSBVOLUME_MIN;
  if (volume >= 1.0) return DSBVOLUME_MAX;
  // The scale is logarithmic: log10(0.1) is -1, so a tenth of full volume gives minus
  // kLevelPerDecade, cut off at -10000.
  const double t = std::trunc(kLevelPerDecade * std::log10(volume));
  return static_cast<std::int32_t>(std::clamp(t, -10000.0, 0.0));
}

// ---- DSSound --------------------------------------------------------------

DWORD DSSound::AddRef()
{
  std::lock_guard<std::recursive_mutex> guard(SoundLock());
  return static_cast<DWORD>(++references_);
}

LONG DSSound::Release()
{
  std::lock_guard<std::recursive_mutex> guard(SoundLock());
  const LONG left = --references_;
  // The object is deleted when this returns 0, so the caller must not touch it again.
  if (left <= 0) {
    sound_channel_t::stop(this);
    return 0;
  }
  return left;
}

// Deletes the sound whatever its reference count, so all other pointers to it become invalid.
void sound_channel_t::stop(DSSound* sound)
{
  if (sound == nullptr) return;
  std::lock_guard<std::recursive_mutex> guard(SoundLock());
  sound->Detach();
  delete sound;
}

// Cuts the sound off from its buffer, timer and owner but leaves the object alive. The timer has
// to be killed while owner_ still supplies the window. A second call finds null pointers and does
// nothing, so closing the global object and a later last Release can both come through here.
void DSSound::Detach()
{
  if (buffer_ != nullptr) {
    buffer_->Stop();
    buffer_->Release();
    buffer_ = nullptr;
  }
  name_.clear();
  if (owner_ != nullptr) {
    KillQueuedTimer(owner_->window_, timer_id());
    std::erase(owner_->sounds_, this);
    owner_ = nullptr;
  }
}

void DSSound::ApplyVolume()
{
  if (buffer_ == nullptr) return;
  // Volumes are attenuations up to 0, so the smallest is the quietest and wins: volume -500, cap 0
  // and master -1200 give -1200. volume_ itself stays as it was, so the sound's own level returns
  // when the master is raised.
  LONG v = std::min(volume_, cap_);
  if (owner_ != nullptr) v = std::min(v, owner_->master_volume);
  buffer_->SetVolume(std::max(v, DSBVOLUME_MIN));
}

HRESULT DSSound::SetVolume(LONG volume)
{
  std::lock_guard<std::recursive_mutex> guard(SoundLock());
  if (volume == volume_) return S_OK;
  volume_ = volume;
  if (buffer_ == nullptr) return DSERR_INVALIDCALL;
  ApplyVolume();
  return S_OK;
}

void DSSound::Stop()
{
  std::lock_guard<std::recursive_mutex> guard(SoundLock());
  if (buffer_ != nullptr) buffer_->Stop();
}

// The watch takes over one reference and gives it back when the sound has stopped playing.
void DSSound::StartWatch()
{
  watch_holds_reference_ = true;
  if (owner_ == nullptr) return;
  const int id = id_;
  SetQueuedTimer(owner_->window_, timer_id(), kWatchPeriodMs, [id] {
    std::lock_guard<std::recursive_mutex> guard(SoundLock());
    DSSound* s = FindSound(id);
    if (s == nullptr || (s->GetStatus() & DSBSTATUS_PLAYING) != 0) return;
    // The timer is killed and the flag cleared before Release, which may delete the sound.
    KillQueuedTimer(s->owner_->window_, s->timer_id());
    s->watch_holds_reference_ = false;
    s->Release();
  });
}

// Hands the caller's reference to the watch. A failed start gives it up at once, so in both cases
// the caller may use the pointer afterwards only with another reference of its own. The sound
// plays once, without looping.
HRESULT DSSound::PlayWatched(const char* log_name)
{
  std::lock_guard<std::recursive_mutex> guard(SoundLock());
  const HRESULT hr = buffer_ != nullptr ? buffer_->Play(0, 0, 0) : DSERR_INVALIDCALL;
  if (FAILED(hr)) {
    log_hresult(log_name, hr);
    Release();
    return hr;
  }
  StartWatch();
  return hr;
}

HRESULT DSSound::PlayAndDelete() { return PlayWatched("DSSound::PlayAndDelete"); }

HRESULT DSSound::PlayAndRelease() { return PlayWatched("DSSound::PlayAndRelease"); }

void DSSound::FadeTo(LONG target, DWORD duration_ms)
{
  std::lock_guard<std::recursive_mutex> guard(SoundLock());
  fade_ticks_left_ = kFadeTicks;
  fade_target_ = target;
  // Integer division drops the remainder, which the last tick makes up: from 0 to -2050 the step
  // is -20, 99 ticks reach -1980, and the last one sets -2050. A difference below 100 gives step 0
  // and a single jump at the end.
  fade_step_ = (target - volume_) / kFadeTicks;
  if (owner_ == nullptr) return;
  const int id = id_;
  // This timer replaces a running finish watch. A fade of 3000 ms ticks every 30 ms; one of 200 ms
  // would need 2 ms, is raised to 10, and so takes about a second.
  SetQueuedTimer(owner_->window_, timer_id(), std::max(duration_ms / kFadeTicks, kMinimumTimerPeriodMs), [id] {
    std::lock_guard<std::recursive_mutex> guard(SoundLock());
    if (DSSound* s = FindSound(id)) s->FadeTick();
  });
}

void DSSound::FadeTick()
{
  if (--fade_ticks_left_ <= 0) {
    fade_ticks_left_ = 0;
    SetVolume(fade_target_);
    // The kill must come before StartWatch, because both use the same timer id and the new watch
    // would be lost otherwise.
    KillQueuedTimer(owner_->window_, timer_id());
    // A fade took the place of the finish watch: the sound still owes its
    // reference, so watch it again.
    if (watch_holds_reference_) StartWatch();
  } else if (fade_step_ != 0) {
    volume_ += fade_step_;
    ApplyVolume();
  }
}

// Gives the length of the whole buffer, padding included: 352800 bytes of 16-bit stereo at 44100
// Hz, which is 176400 bytes a second, last 2 seconds. Only PCM has a byte rate this can rely on.
HRESULT DSSound::GetDuration(double* seconds)
{
  std::lock_guard<std::recursive_mutex> guard(SoundLock());
  if (buffer_ == nullptr || seconds == nullptr) return DSERR_INVALIDCALL;
  WaveFormat f;
  HRESULT hr = buffer_->GetFormat(&f);
  if (FAILED(hr)) return hr;
  if (f.format_tag != WAVE_FORMAT_PCM || f.avg_bytes_per_sec == 0) return DSERR_BADFORMAT;
  SoundBufferCaps caps;
  hr = buffer_->GetCaps(&caps);
  if (FAILED(hr)) return hr;
  *seconds = static_cast<double>(caps.buffer_bytes) / f.avg_bytes_per_sec;
  return S_OK;
}

// Gives the time left, not the time played. A sound that isn't playing reports its full duration,
// and a looping one infinity.
HRESULT DSSound::GetCurrentPosition(double* seconds_left)
{
  std::lock_guard<std::recursive_mutex> guard(SoundLock());
  if (seconds_left == nullptr) return DSERR_INVALIDCALL;
  const DWORD status = GetStatus();
  // GetStatus gives 0 without a buffer, so past this line buffer_ is not null.
  if ((status & DSBSTATUS_PLAYING) == 0) return GetDuration(seconds_left);
  if ((status & DSBSTATUS_LOOPING) != 0) {
    *seconds_left = std::numeric_limits<double>::infinity();
    return S_OK;
  }
  DWORD cursor = 0;
  const HRESULT hr = buffer_->GetCurrentPosition(&cursor, nullptr);
  if (FAILED(hr)) {
    log_hresult("DSSound::GetCurrentPosition", hr);
    // A position that can't be read counts as the start, so the whole length is reported as left.
    cursor = 0;
  }
  WaveFormat f;
  SoundBufferCaps caps;
  buffer_->GetFormat(&f);
  buffer_->GetCaps(&caps);
  if (f.avg_bytes_per_sec == 0) return DSERR_BADFORMAT;
  // The subtraction is done in double, so a cursor past the end gives a negative number for the
  // clamp below instead of a huge unsigned one.
  const double left = (static_cast<double>(caps.buffer_bytes) - cursor) / f.avg_bytes_per_sec;
  *seconds_left = std::max(left, 0.0);
  return S_OK;
}

int DSSound::GetPlayCursor(DWORD* cursor)
{
  std::lock_guard<std::recursive_mutex> guard(SoundLock());
  DWORD play = 0;
  const HRESULT hr = buffer_ != nullptr ? buffer_->GetCurrentPosition(&play, nullptr) : DSERR_INVALIDCALL;
  // A failed read is logged and leaves *cursor as it was; the return value is 0 either way.
  if (FAILED(hr)) {
    log_hresult("DSSound::GetCurrentPosition", hr);
    return 0;
  }
  if (cursor != nullptr) *cursor = play;
  return 0;
}

// Measures loudness as the mean absolute sample value in a stretch around the play cursor, on the
// 16-bit scale for both sample sizes. *level is set to 0 first, so it has a value on each later
// error path.
HRESULT DSSound::GetLevel(int* level)
{
  std::lock_guard<std::recursive_mutex> guard(SoundLock());
  if (level == nullptr) return DSERR_INVALIDCALL;
  *level = 0;
  if (buffer_ == nullptr) return DSERR_INVALIDCALL;
  DWORD cursor = 0;
  HRESULT hr = buffer_->GetCurrentPosition(&cursor, nullptr);
  if (FAILED(hr)) {
    log_hresult("DSSound::GetCurrentPosition", hr);
    // The largest value makes the size check below turn a failed read into an error.
    cursor = 0xFFFFFFFFu;
  }
  WaveFormat f;
  hr = buffer_->GetFormat(&f);
  if (FAILED(hr)) return hr;
  if (f.format_tag != WAVE_FORMAT_PCM || f.block_align == 0 || f.channels == 0) return DSERR_BADFORMAT;
  SoundBufferCaps caps;
  hr = buffer_->GetCaps(&caps);
  if (FAILED(hr)) return hr;
  const DWORD size = caps.buffer_bytes;
  if (cursor >= size) return E_OUTOFMEMORY;
  // From the last whole frame on, there is nothing worth measuring: the level is 0 and the call
  // succeeds.
  if (cursor >= size - size % f.block_align - f.block_align) return S_OK;
  // The window is 50 ms to each side, in whole frames. For 16-bit stereo at 44100 Hz it is 8820
  // bytes, so up to 17640 bytes are read. Near the start it begins at byte 0 instead.
  DWORD window = std::max<DWORD>(f.block_align, f.avg_bytes_per_sec * 50 / 1000);
  window -= window % f.block_align;
  const DWORD start = cursor < window ? 0 : cursor - window;
  DWORD length = 2 * window;
  // Near the end the stretch is cut short so that it doesn't wrap round: with size 20000 and start
  // 10000, the length falls from 17640 to 10000.
  if (start + length >= size) {
    length = size - start;
    length -= length % f.block_align;
  }
  if (length == 0) return S_OK;
  void* part1 = nullptr;
  DWORD bytes1 = 0;
  void* part2 = nullptr;
  DWORD bytes2 = 0;
  hr = buffer_->Lock(start, length, &part1, &bytes1, &part2, &bytes2, 0);
  if (FAILED(hr)) return hr;
  // Only the first part is read below, so it must hold the whole stretch. Unlock gets 0 bytes
  // because nothing was written.
  if (bytes1 < length) {
    buffer_->Unlock(part1, 0, part2, 0);
    return E_OUTOFMEMORY;
  }
  const auto* bytes = static_cast<const std::uint8_t*>(part1);
  // The sum runs over all channels; dividing by the channels and then by the frames gives the mean
  // for one sample.
  std::uint64_t sum = 0;
  if (f.bits_per_sample == 16) {
    for (DWORD i = 0; i + 1 < length; i += 2) {
      std::int16_t s = 0;
      std::memcpy(&s, bytes + i, 2);
      // Widened to int first, because the absolute value of -32768 doesn't fit 16 bits.
      sum += static_cast<std::uint64_t>(std::abs(static_cast<int>(s)));
    }
  } else {
    // 8-bit samples are unsigned with silence at 128. The factor 256 lifts them to the 16-bit
    // scale: byte 0 counts as 32768, byte 255 as 32512.
    for (DWORD i = 0; i < length; ++i) sum += static_cast<std::uint64_t>(std::abs(bytes[i] - 128) * 256);
  }
  *level = static_cast<int>((sum / f.channels) / (length / f.block_align));
  buffer_->Unlock(part1, 0, part2, 0);
  return S_OK;
}

DWORD DSSound::GetStatus()
{
  std::lock_guard<std::recursive_mutex> guard(SoundLock());
  DWORD status = 0;
  // Without a buffer or on failure the status reads as not playing, which also lets a finish watch
  // end.
  if (buffer_ == nullptr || FAILED(buffer_->GetStatus(&status))) return 0;
  return status;
}

HRESULT DSSound::SetName(const char16_t* name)
{
  if (name == nullptr) return E_OUTOFMEMORY;
  std::lock_guard<std::recursive_mutex> guard(SoundLock());
  name_ = name;
  return S_OK;
}

// ---- DirectSound ----------------------------------------------------------

DirectSound::~DirectSound()
{
  // The primary buffer goes before the device that made it.
  if (primary_ != nullptr) primary_->Release();
  if (device_ != nullptr) device_->Release();
}

DirectSound* DirectSound::Get() { return g_sound; }

// With no sound system open, callers get a shared empty list and can loop without a check.
std::vector<DSSound*>& DirectSound::Sounds()
{
  static std::vector<DSSound*> none;
  return g_sound != nullptr ? g_sound->sounds_ : none;
}

const std::vector<KnownSoundDevice>& DirectSound::KnownDevices() { return Known(); }

LONG DirectSound::MasterVolume() { return g_sound != nullptr ? g_sound->master_volume : initial_master_volume; }

// Before Initialize the value is stored as the starting volume for the next one. Later it changes
// only the open object, so a new Initialize begins from the stored starting value again.
void DirectSound::SetMasterVolume(LONG volume)
{
  std::lock_guard<std::recursive_mutex> guard(SoundLock());
  if (g_sound == nullptr) {
    initial_master_volume = volume;
    return;
  }
  g_sound->master_volume = volume;
  for (DSSound* sound : g_sound->sounds_) sound->ApplyVolume();
}

// Closes the previous object first, then builds the new one privately and publishes it only when
// every step has worked.
HRESULT DirectSound::Initialize(const void* window)
{
  Release();
  std::lock_guard<std::recursive_mutex> guard(SoundLock());
  auto* d = new DirectSound();
  d->window_ = window;
  d->master_volume = initial_master_volume;
  Known().clear();

  // The device that answers the probe is the one chosen, and it is kept:
  // closing an audio device waits for its mixing thread to finish a whole
  // buffer, so probing and opening the same device again would cost start-up
  // that wait and a second opening.
  SoundDevice* chosen = nullptr;
  EnumerateSoundDevices([&](const SoundDeviceId* id, const std::string& description, const std::string& module) {
    // Returning true goes on to the next device. An entry without an id is passed over, and one
    // that can't be opened is too.
    if (id == nullptr) return true;
    SoundDevice* probe = nullptr;
    if (FAILED(CreateSoundDevice(id, &probe))) return true;
    int v[4];
    SoundLibraryVersion(v);
    KnownSoundDevice known;
    known.name = description;
    known.driver_file = module;
    // Two 16-bit numbers share each word: version 2.30 becomes 0x0002001E.
    known.version_high = static_cast<DWORD>(v[0]) << 16 | static_cast<DWORD>(v[1]);
    known.version_low = static_cast<DWORD>(v[2]) << 16 | static_cast<DWORD>(v[3]);
    Known().push_back(known);
    debug_log("Sound Driver Name: %s", description.c_str());
    if (!module.empty()) debug_log("Driver File Name: %s", module.c_str());
    debug_log("Driver Version: %d.%02d.%02d.%04d", v[0], v[1], v[2], v[3]);
    chosen = probe;
    // Stops at the first device that opens, so the known list holds one entry at most.
    return false;
  });

  HRESULT hr = S_OK;
  if (chosen)
    d->device_ = chosen;
  else
    hr = CreateSoundDevice(nullptr, &d->device_);
  // The priority level is needed for SetFormat on the primary buffer below.
  if (SUCCEEDED(hr)) hr = d->device_->SetCooperativeLevel(window, DSSCL_PRIORITY);
  if (SUCCEEDED(hr)) {
    SoundBufferDesc desc;
    desc.flags = DSBCAPS_PRIMARYBUFFER | DSBCAPS_CTRLVOLUME;
    hr = d->device_->CreateSoundBuffer(desc, &d->primary_);
  }
  if (SUCCEEDED(hr)) {
    const WaveFormat format = MakePcmFormat(2, 44100, 16);
    hr = d->primary_->SetFormat(&format);
  }
  if (FAILED(hr)) {
    log_hresult("DirectSound::Initialize", hr);
    // The destructor releases whatever was opened so far, the probed device included.
    delete d;
    return hr;
  }
  g_sound = d;
  return S_OK;
}

void DirectSound::Release()
{
  std::lock_guard<std::recursive_mutex> guard(SoundLock());
  DirectSound* d = g_sound;
  if (d == nullptr) return;
  // Detach erases the sound from sounds_, so the loop needs a copy of the list.
  const std::vector<DSSound*> sounds = d->sounds_;
  for (DSSound* s : sounds) {
    s->Detach();
    // Sounds whose only holder was their finish watch go now; others stay,
    // silent and without a buffer, until their holders let go.
    if (s->watch_holds_reference_) {
      s->watch_holds_reference_ = false;
      s->Release();
    }
  }
  g_sound = nullptr;
  delete d;
}

// On success *out carries one reference, which the caller must release or pass on. On failure it
// stays null.
HRESULT DirectSound::CreateBuffer(DSSound** out, DWORD flags, const WaveFormat& format, const void* data, DWORD bytes)
{
  if (out == nullptr) return E_INVALIDARG;
  *out = nullptr;
  std::lock_guard<std::recursive_mutex> guard(SoundLock());
  DirectSound* d = g_sound;
  if (d == nullptr) return E_FAIL;
  SoundBufferDesc desc;
  // Volume control is needed for every later SetVolume, and global focus keeps the sound audible
  // when another window is active.
  desc.flags = flags | DSBCAPS_CTRLVOLUME | DSBCAPS_GLOBALFOCUS;
  desc.buffer_bytes = bytes;
  desc.format = &format;
  SoundBuffer* buffer = nullptr;
  HRESULT hr = d->device_->CreateSoundBuffer(desc, &buffer);
  if (FAILED(hr)) {
    // A device that refuses the global focus flag gets a second try without it.
    desc.flags &= ~DSBCAPS_GLOBALFOCUS;
    hr = d->device_->CreateSoundBuffer(desc, &buffer);
  }
  if (SUCCEEDED(hr) && data != nullptr) {
    void* part1 = nullptr;
    DWORD bytes1 = 0;
    void* part2 = nullptr;
    DWORD bytes2 = 0;
    hr = buffer->Lock(0, 0, &part1, &bytes1, &part2, &bytes2, DSBLOCK_ENTIREBUFFER);
    if (SUCCEEDED(hr)) {
      // Lock may give the buffer in two pieces, so the data is split at bytes1. The caller must
      // supply at least `bytes` bytes.
      std::memcpy(part1, data, std::min(bytes1, bytes));
      if (part2 != nullptr && bytes > bytes1)
        std::memcpy(part2, static_cast<const std::uint8_t*>(data) + bytes1, std::min(bytes2, bytes - bytes1));
      hr = buffer->Unlock(part1, bytes1, part2, bytes2);
    }
  }
  if (FAILED(hr)) {
    log_hresult("DirectSound::CreateBuffer", hr);
    if (buffer != nullptr) buffer->Release();
    return hr;
  }
  auto* sound = new DSSound();
  sound->buffer_ = buffer;
  // Ids only count up within one DirectSound, so a late timer tick can't hit a newer sound by
  // mistake.
  sound->id_ = d->next_id_++;
  sound->owner_ = d;
  sound->creation_flags_ = flags;
  d->sounds_.push_back(sound);
  buffer->SetVolume(std::max(d->master_volume, DSBVOLUME_MIN));
  *out = sound;
  return S_OK;
}

HRESULT DirectSound::CreateWaveBuffer(const std::u16string& path, DSSound** out, DWORD flags, DWORD limit, float gain)
{
  if (out == nullptr) return E_INVALIDARG;
  *out = nullptr;
  WaveFormat format;
  std::vector<std::uint8_t> pcm;
  const DWORD bytes = DecodeSoundFile(path, &format, &pcm, limit, gain);
  HRESULT hr = E_FAIL;
  if (bytes != 0) {
    // A limit above the decoded size pads the buffer with zero bytes: limit 100000 and 60000
    // decoded bytes add 40000. With limit 0 the buffer is as long as the sound.
    const DWORD size = std::max(limit, bytes);
    pcm.resize(size);
    hr = CreateBuffer(out, flags, format, pcm.data(), size);
  }
  if (FAILED(hr)) debug_log_w(u"%S: %S \"%s\"", "DirectSound::CreateWaveBuffer", HresultName(hr), path.c_str());
  return hr;
}

HRESULT DirectSound::PlayOnce(LONG volume, const std::u16string& path, DWORD flags, float gain)
{
  if (g_sound == nullptr) return E_FAIL;
  DSSound* sound = nullptr;
  const HRESULT hr = CreateWaveBuffer(path, &sound, flags, 0, gain);
  if (FAILED(hr)) return hr;
  if (volume != sound->volume()) sound->SetVolume(volume);
  // The only reference goes to the finish watch, so the sound deletes itself after playing and the
  // caller never sees it.
  return sound->PlayAndDelete();
}
