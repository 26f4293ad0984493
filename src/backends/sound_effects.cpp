/*
 * Plays sounds by name from a cache of decoded files. play and play_named_voice take a shared
 * buffer from get_buffer, which decodes a name on its first use; buffer_t::play then works out the
 * audible gain and starts one or two fresh DSSound instances. Gains are linear factors while
 * volumes run from -10000 to 0, and scale_volume applies one to the other. The cache lock is held
 * during lookup, loading and eviction but not while playing, and a buffer outlives its eviction
 * through its shared_ptr.
 */
#include "backends/sound_effects.h"

#include <algorithm>
#include <cfloat>
#include <cmath>
#include <limits>
#include <mutex>
#include <unordered_map>

#include "backends/direct_sound.h"
#include "backends/sound_decode.h"
#include "backends/sound_paths.h"
#include "foundation/data_name.h"
#include "foundation/log.h"
#include "foundation/null_object_slot.h"
#include "foundation/slot_listing.h"
#include "platform/clock.h"
#include "shell/settings.h"
#include "shell/volume_levels.h"

namespace tobiro::sound {

namespace {

struct Entry {
  double last_use = 0.0;
  std::uint64_t use_serial = 0;
  buffer_ptr buffer;
};

struct Cache {
  std::mutex lock;
  std::unordered_map<std::u16string, Entry> entries;
  std::uint64_t next_serial = 0;
};

Cache& TheCache()
{
  static Cache cache;
  return cache;
}

// Makes one instance over the cached data and sets its pan and volume.
DSSound* MakeInstance(const buffer_t& buffer, DWORD flags, float pan, std::int32_t base_volume, float gain)
{
  DSSound* instance = nullptr;
  if (FAILED(DirectSound::CreateBuffer(&instance, flags, buffer.format, buffer.data.data(), buffer.size)))
    return nullptr;
  instance->set_kind(buffer.kind);
  // SetPan needs DSBCAPS_CTRLPAN, which buffer_t::play puts in `flags` by the same test on `pan`.
  if (pan != 0.0f && instance->buffer() != nullptr) instance->buffer()->SetPan(pan_to_buffer_pan(pan));
  const std::int32_t volume = gain == 1.0f ? base_volume : scale_volume(base_volume, gain);
  if (volume != instance->volume()) instance->SetVolume(volume);
  return instance;
}

// Starts an instance; with a list it gains a reference there, without one it
// frees itself when it ends. The caller's creation reference is used up.
bool Start(DSSound* instance, std::vector<DSSound*>* instances)
{
  if (instances == nullptr) return SUCCEEDED(instance->PlayAndRelease());
  const bool started = instance->buffer() != nullptr && SUCCEEDED(instance->buffer()->Play(0, 0, 0));
  if (started) {
    // The list's reference is added before the creation reference goes, so the instance survives
    // the Release below. If starting failed, that Release gives up the only reference held here.
    instance->AddRef();
    instances->push_back(instance);
  }
  instance->Release();
  return started;
}

}  // namespace

// Turns the level into a linear gain, multiplies, and turns it back. A factor of 0.5 on volume 0
// gives log10(0.5), about -0.301, times kLevelPerDecade. A factor above 1 can lift a quiet volume,
// up to 0 at most.
std::int32_t scale_volume(std::int32_t volume, float factor)
{
  double gain = 0.0;
  if (volume < -9999)
    gain = 0.0;
  else if (volume >= 0)
    gain = 1.0;
  else
    gain = std::clamp(std::pow(10.0, volume / kLevelPerDecade), 0.0, 1.0);
  gain *= factor;
  // Written as a negation so that NaN is silent too; log10 then never sees zero or less.
  if (!(gain > 0.0)) return -10000;
  if (gain >= 1.0) return 0;
  return static_cast<std::int32_t>(std::clamp(std::trunc(std::log10(gain) * kLevelPerDecade), -10000.0, 0.0));
}

// The two sides mirror each other: -0.5 and 0.5 give about -0.301 and 0.301 times kLevelPerDecade.
// The ends return first because log10(0) is not finite.
std::int32_t pan_to_buffer_pan(float pan)
{
  if (pan <= -1.0f) return -10000;
  if (pan >= 1.0f) return 10000;
  if (pan < 0.0f)
    return static_cast<std::int32_t>(std::clamp(std::trunc(std::log10(pan + 1.0) * kLevelPerDecade), -10000.0, 0.0));
  if (pan > 0.0f)
    return static_cast<std::int32_t>(std::clamp(std::trunc(std::log10(1.0 - pan) * -kLevelPerDecade), 0.0, 10000.0));
  return 0;
}

// Stores even a result of 0, so repeated plays at the same gain skip the work. A voice at gain 1
// and 80 percent gets 0.8. percent() may record the name as played, so it is asked only after the
// mute checks pass.
bool buffer_t::audible_gain(buffer_t& buffer, float gain)
{
  buffer.requested_gain = gain;
  float effective = 0.0f;
  if (buffer.kind == kSoundEffect) {
    if (gain > 0.0f && SoundEffectMasterLevel() > 0 && !buffer.name.empty()) effective = gain;
  } else if (buffer.kind == kVoice) {
    if (gain > 0.0f && VoiceMasterLevel() > 0 && !buffer.name.empty()) {
      const int volume = character_voice_volumes()->percent(buffer.name.c_str(), buffer.voice_flag);
      if (volume > 0) effective = gain * static_cast<float>(volume) / 100.0f;
    }
  }
  buffer.effective_gain = effective;
  return effective > 0.0f;
}

bool buffer_t::play(buffer_t& buffer, int volume_level, std::vector<DSSound*>* instances, float gain, float pan)
{
  if (buffer.data.empty()) return false;
  // NaN marks a freshly loaded buffer. Without that test, a first play at 1, the default
  // requested_gain, would not compute the gain.
  if (gain != buffer.requested_gain || std::isnan(buffer.effective_gain)) audible_gain(buffer, gain);
  if (!(buffer.effective_gain > 0.0f)) return false;
  const DWORD flags = DSBCAPS_CTRLVOLUME | (pan != 0.0f ? DSBCAPS_CTRLPAN : 0);
  // Level 10000 becomes volume 0, the loudest; 9000 becomes -1000.
  const std::int32_t base_volume = volume_level - 10000;
  if (buffer.effective_gain <= 1.0f) {
    DSSound* instance = MakeInstance(buffer, flags, pan, base_volume, buffer.effective_gain);
    if (instance == nullptr) return false;
    const bool started = Start(instance, instances);
    return instances != nullptr || started;
  }
  // Louder than the data: two instances at half the gain each add up.
  const float half = buffer.effective_gain / 2.0f;
  DSSound* first = MakeInstance(buffer, flags, pan, base_volume, half);
  DSSound* second = MakeInstance(buffer, flags, pan, base_volume, half);
  bool started = false;
  if (first != nullptr) started = Start(first, instances) || started;
  // Start stands before `|| started`; the other way round, a started first instance would keep the
  // second from starting.
  if (second != nullptr) started = Start(second, instances) || started;
  return (first != nullptr || second != nullptr) && started;
}

DWORD load_sound_file(const std::u16string& path, WaveFormat* format, std::vector<std::uint8_t>* data, float gain)
{
  return DecodeSoundFile(path, format, data, 0, gain);
}

// Kind and flag are not part of the key, so those of the first load stay with the buffer. A failed
// load keeps an entry without a buffer: later calls return null without trying the file again
// until the entry is evicted or the cache cleared.
buffer_ptr get_buffer(std::int32_t kind, const char16_t* name, std::uint8_t voice_flag)
{
  if (name == nullptr || *name == 0) return nullptr;
  const std::u16string key = upper_data_name(name);
  Cache& cache = TheCache();
  std::lock_guard<std::mutex> guard(cache.lock);
  const auto [it, inserted] = cache.entries.try_emplace(key);
  Entry& entry = it->second;
  entry.last_use = GetPreciseTime();
  entry.use_serial = ++cache.next_serial;
  if (!inserted) return entry.buffer;

  auto buffer = std::make_shared<buffer_t>();
  // The boost goes into the cached samples, so a changed setting reaches them only after
  // clear_cache.
  const float load_gain = kind == kVoice && settings::VoicePower != 0 ? voice_boost_factor : 1.0f;
  const std::u16string path = sound_file_path(kind, name);
  const std::int32_t was_logging = logging_enabled.exchange(0);
  const DWORD bytes = load_sound_file(path, &buffer->format, &buffer->data, load_gain);
  logging_enabled = was_logging;
  if (bytes != 0) {
    buffer->name = key;
    buffer->voice_flag = voice_flag;
    buffer->kind = kind;
    buffer->size = bytes;
    // A zero byte rate would divide by zero; DBL_MIN keeps the duration above 0 instead.
    buffer->duration =
        buffer->format.avg_bytes_per_sec != 0 ? static_cast<double>(bytes) / buffer->format.avg_bytes_per_sec : DBL_MIN;
    buffer->effective_gain = std::numeric_limits<float>::quiet_NaN();
    entry.buffer = buffer;
  }
  // The new entry may make 129 before one goes. Equal times are settled by the serial, which grows
  // with each use.
  if (cache.entries.size() > kCacheLimit) {
    auto oldest = cache.entries.begin();
    for (auto e = cache.entries.begin(); e != cache.entries.end(); ++e) {
      if (e->second.last_use < oldest->second.last_use ||
          (e->second.last_use == oldest->second.last_use && e->second.use_serial < oldest->second.use_serial))
        oldest = e;
    }
    cache.entries.erase(oldest);
  }
  return bytes != 0 ? buffer : nullptr;
}

buffer_ptr play(const char16_t* name, float gain, float pan, std::vector<DSSound*>* instances)
{
  if (name == nullptr) return nullptr;
  std::int32_t kind = kSoundEffect;
  if (*name == u'*') {
    ++name;
    kind = kVoice;
  }
  const int level = SoundEffectMasterLevel();
  // Tested before get_buffer, so a silent play neither loads a file nor renews its cache entry.
  if (!(gain > 0.0f) || level < 1 || *name == 0) return nullptr;
  buffer_ptr buffer = get_buffer(kind, name, 0);
  if (buffer && buffer_t::play(*buffer, level, instances, gain, pan)) return buffer;
  return nullptr;
}

buffer_ptr play_named_voice(std::int32_t kind, const char16_t* name, std::uint8_t voice_flag, float gain, float pan)
{
  buffer_ptr buffer = get_buffer(kind, name, voice_flag);
  if (buffer && buffer_t::play(*buffer, VoiceMasterLevel(), nullptr, gain, pan)) return buffer;
  return nullptr;
}

// Names that failed to load are forgotten too and get another try.
void clear_cache()
{
  Cache& cache = TheCache();
  std::lock_guard<std::mutex> guard(cache.lock);
  cache.entries.clear();
}

service_slot<character_voice_volume_t>& character_voice_volumes()
{
  return null_object_slot<character_voice_volume_t, null_character_voice_volume_t>();
}
const slot_listing listed_character_voice_volumes{character_voice_volumes};

}  // namespace tobiro::sound
