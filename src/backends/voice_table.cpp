/*
 * Chooses and plays a battle voice from the sorted records of "btVoice". The table is filled on
 * first use or from a given image, and play_voice, play_voice_key and find_voiceinf search it by a
 * packed key. With several candidates, play_voice shuffles the records found, orders them by group
 * priority and plays the first that yields a buffer. voiceinf_t::play then picks between a
 * record's name and its alternatives. Shuffle and pick draw from the same generator state.
 */
#include "backends/voice_table.h"

#include <algorithm>
#include <cstring>
#include <mutex>
#include <string>

#include "foundation/random.h"
#include "shell/volume_levels.h"
#include "tlib/fld_file.h"

namespace tobiro::sound {

namespace {

struct Table {
  std::recursive_mutex mutex;
  bool loaded = false;
  std::vector<voiceinf_t> records;
  std::vector<std::int32_t> group_priorities;
};

Table& TheTable()
{
  static Table table;
  return table;
}

// Must not be zero: an xorshift generator never leaves zero. The seeding function replaces a zero
// seed for the same reason.
std::uint32_t g_voice_state = 2463534242u;

void Fill(Table& t, const fld_read_result_t& read)
{
  t.records.clear();
  t.group_priorities.clear();
  if (read.begin != nullptr) {
    // The division drops an incomplete record at the end.
    const std::size_t count = static_cast<std::size_t>(read.end - read.begin) / sizeof(voiceinf_t);
    t.records.resize(count);
    std::memcpy(t.records.data(), read.begin, count * sizeof(voiceinf_t));
  }
  // find_voiceinf searches by bisection and needs this order. Being stable, the sort keeps records
  // with equal keys in stored order, so the first stored is the one found.
  std::stable_sort(t.records.begin(), t.records.end(), voiceinf_t::fld_less);
  // Set even when nothing was read, so a missing table is not tried again until
  // unload_voice_table.
  t.loaded = true;
}

const std::vector<voiceinf_t>& Records()
{
  Table& t = TheTable();
  std::lock_guard<std::recursive_mutex> guard(t.mutex);
  if (!t.loaded) Fill(t, fld_read(u"btVoice", true, sizeof(voiceinf_t)));
  return t.records;
}

// A fixed-size name field as text, never reading past the field.
template <std::size_t N>
std::u16string FieldText(const char16_t (&field)[N])
{
  std::size_t n = 0;
  while (n < N && field[n] != 0) ++n;
  return std::u16string(field, n);
}

// Kind and file name of a table name: a leading "*" marks a sound effect.
std::int32_t SplitKind(std::u16string& name)
{
  if (!name.empty() && name[0] == u'*') {
    name.erase(0, 1);
    return kSoundEffect;
  }
  return kVoice;
}

// The top byte is read as signed: 0x7F is group 127, 0xFF is group -1.
std::int32_t GroupOf(const voiceinf_t& r) { return static_cast<std::int8_t>(r.key >> 24); }

void BuildGroupPriorities(Table& t)
{
  // Starting at -1 gives an empty list when there are no records; a highest group of 3 gives four
  // slots.
  std::int32_t largest = -1;
  for (const voiceinf_t& r : t.records) largest = std::max(largest, GroupOf(r));
  t.group_priorities.assign(static_cast<std::size_t>(largest + 1), 0);
  // Records of unit 0 carry the priority of their group; a group without one keeps 0, and the last
  // of several wins.
  for (const voiceinf_t& r : t.records) {
    // Groups are 0..127; a negative group has no priority slot.
    if ((r.key & 0xFFFF) == 0 && GroupOf(r) >= 0) t.group_priorities[static_cast<std::size_t>(GroupOf(r))] = r.priority;
  }
}

std::int32_t PriorityOf(const Table& t, const voiceinf_t& r)
{
  const std::int32_t g = GroupOf(r);
  return g >= 0 && static_cast<std::size_t>(g) < t.group_priorities.size()
             ? t.group_priorities[static_cast<std::size_t>(g)]
             : 0;
}

voice_result_t ResultOf(const voiceinf_t& r, buffer_ptr buffer)
{
  voice_result_t result;
  result.buffer = std::move(buffer);
  result.unit = static_cast<std::int32_t>(r.key & 0xFFFF);
  // Signed like the group, so a stored 200 comes back as -56; find_voiceinf masks it to the same
  // byte again.
  result.situation = static_cast<std::int8_t>(r.key >> 16);
  result.group = GroupOf(r);
  return result;
}

}  // namespace

std::uint32_t voice_draw(std::uint32_t count)
{
  constexpr std::uint32_t kRange = 0x7FFFFFFF;
  if (count <= 1) return 0;
  for (;;) {
    const std::uint32_t v = xorshift32_step(g_voice_state);
    // Values from the last incomplete run of count are drawn again, since they would favour small
    // remainders. For count 3 that is 2147483646 and above. The second test holds when count is a
    // power of two, where no run is incomplete.
    if (v / count < kRange / count || kRange % count == count - 1) return v % count;
  }
}

void seed_voice_generator(std::uint32_t seed) { g_voice_state = seed != 0 ? seed : 2463534242u; }

void seed_voice_generator()
{
  std::uint32_t words[4];
  SeedRandomWords(words);
  seed_voice_generator(words[0]);
}

void load_voice_table(loaded_block fld_image)
{
  Table& t = TheTable();
  std::lock_guard<std::recursive_mutex> guard(t.mutex);
  Fill(t, fld_read_bytes(std::move(fld_image), u"btVoice", true, sizeof(voiceinf_t)));
}

void unload_voice_table()
{
  Table& t = TheTable();
  std::lock_guard<std::recursive_mutex> guard(t.mutex);
  t.records.clear();
  t.group_priorities.clear();
  t.loaded = false;
}

bool voiceinf_t::is_audible(const voiceinf_t& record, float gain)
{
  std::u16string name = FieldText(record.name);
  const std::int32_t kind = SplitKind(name);
  // Written as a negation so that a NaN gain is refused too. An empty main name silences the
  // record even if it has alternatives.
  if (!(gain > 0.0f) || VoiceMasterLevel() <= 0 || name.empty()) return false;
  // Sound effects skip the volume per character.
  if (kind == kSoundEffect) return true;
  const int volume = character_voice_volumes()->percent(name.c_str(), record.flags & 1);
  return volume > 0 && gain * static_cast<float>(volume) / 100.0f > 0.0f;
}

buffer_ptr voiceinf_t::play(const voiceinf_t& record, float gain, float pan)
{
  if (!is_audible(record, gain)) return nullptr;
  // The record's volume is a percentage: gain 0.5 with volume 80 gives 0.4.
  const float g = gain * static_cast<float>(record.volume) / 100.0f;
  const std::uint8_t flag = record.flags & 1;
  std::uint32_t e = 0;
  const std::u16string alternatives[2] = {FieldText(record.alternative2), FieldText(record.alternative1)};
  for (int i = 0; i < 2; ++i) {
    std::u16string name = alternatives[i];
    if (name.empty()) continue;
    if (e == 0) e = i == 0 ? 3 : 2;
    if (voice_draw(e) != 0) {
      const std::int32_t kind = SplitKind(name);
      // An alternative that does not start falls through to the next name, and at last to the main
      // one.
      if (buffer_ptr played = play_named_voice(kind, name.c_str(), flag, g, pan)) return played;
    }
  }
  std::u16string name = FieldText(record.name);
  const std::int32_t kind = SplitKind(name);
  return play_named_voice(kind, name.c_str(), flag, g, pan);
}

const voiceinf_t* find_voiceinf(std::int32_t unit, std::int32_t situation, std::int32_t group)
{
  // Unit 5, situation 2 and group 1 give 0x01020005. The masks keep a negative situation or group
  // from spilling into its neighbours.
  const std::uint32_t key = (static_cast<std::uint32_t>(unit) & 0xFFFF) |
                            (static_cast<std::uint32_t>(situation) & 0xFF) << 16 |
                            (static_cast<std::uint32_t>(group) & 0xFF) << 24;
  const std::vector<voiceinf_t>& records = Records();
  voiceinf_t probe{};
  probe.key = key;
  const auto it = std::lower_bound(records.begin(), records.end(), probe, voiceinf_t::fld_less);
  // lower_bound may stop at a larger key, hence the comparison. The pointer leads into the table
  // and ends with a reload or unload.
  return it != records.end() && it->key == key ? &*it : nullptr;
}

voice_result_t play_voice_key(const voice_t& candidate, float gain, float pan)
{
  voice_result_t result;
  result.unit = candidate.unit;
  result.situation = candidate.situation;
  result.group = candidate.group;
  // The result already carries the candidate's numbers, so only a null buffer tells that nothing
  // played.
  if (candidate.unit == 0 || candidate.group == 0 || !(gain > 0.0f) || VoiceMasterLevel() <= 0) return result;
  if (const voiceinf_t* record = find_voiceinf(candidate.unit, candidate.situation, candidate.group))
    result.buffer = voiceinf_t::play(*record, gain, pan);
  return result;
}

voice_result_t play_voice(const std::vector<voice_t>& candidates, float gain, float pan)
{
  if (candidates.size() == 1) return play_voice_key(candidates[0], gain, pan);
  if (!(gain > 0.0f) || VoiceMasterLevel() < 1) return {};
  std::vector<voiceinf_t> found;
  for (const voice_t& c : candidates)
    if (const voiceinf_t* record = find_voiceinf(c.unit, c.situation, c.group)) found.push_back(*record);
  if (found.empty()) return {};
  if (found.size() == 1) return ResultOf(found[0], voiceinf_t::play(found[0], gain, pan));

  Table& t = TheTable();
  {
    std::lock_guard<std::recursive_mutex> guard(t.mutex);
    // Fill and unload_voice_table empty the list, so new records get their priorities here on the
    // next choice.
    if (t.group_priorities.empty()) BuildGroupPriorities(t);
  }
  // A Fisher-Yates shuffle: position i swaps with one drawn from 0 to i, so three records take a
  // draw of 2 and then one of 3.
  for (std::size_t i = 1; i < found.size(); ++i) {
    const std::size_t j = voice_draw(static_cast<std::uint32_t>(i + 1));
    if (j != i) std::swap(found[i], found[j]);
  }
  // Records of equal priority keep their shuffled order.
  std::stable_sort(found.begin(), found.end(),
                   [&t](const voiceinf_t& a, const voiceinf_t& b) { return PriorityOf(t, a) < PriorityOf(t, b); });
  // The lowest priority value comes first; a record that is inaudible or fails to play passes the
  // turn on.
  for (const voiceinf_t& r : found)
    if (buffer_ptr played = voiceinf_t::play(r, gain, pan)) return ResultOf(r, std::move(played));
  return {};
}

}  // namespace tobiro::sound
