// Battle voices from the voice-information table "btVoice": a speaker
// (unit), a situation and a group select a record naming a voice and up to
// two alternatives; a list of candidates is reduced to the one voice that
// plays.
#pragma once

#include <cstdint>
#include <vector>

#include "backends/sound_effects.h"
#include "foundation/loaded_block.h"

namespace tobiro::sound {

struct voice_t {
  std::int32_t unit = 0;       // low 16 bits used
  std::int32_t situation = 0;  // low 8 bits used
  std::int32_t group = 0;      // low 8 bits used
};

// One 80-byte row of the table, as stored (little-endian).
struct voiceinf_t {
  std::uint32_t key;  // unit | situation << 16 | group << 24
  std::int16_t priority;
  std::uint8_t flags;
  std::uint8_t reserved;
  char16_t name[11];
  std::int16_t volume;
  char16_t alternative1[12];
  char16_t alternative2[12];

  static bool fld_less(const voiceinf_t& a, const voiceinf_t& b) { return a.key < b.key; }
  static bool is_audible(const voiceinf_t& record, float gain);
  static buffer_ptr play(const voiceinf_t& record, float gain, float pan);
};
static_assert(sizeof(voiceinf_t) == 80);

struct voice_result_t {
  buffer_ptr buffer;
  std::int32_t unit = 0;
  std::int32_t situation = 0;
  std::int32_t group = 0;
};

const voiceinf_t* find_voiceinf(std::int32_t unit, std::int32_t situation, std::int32_t group);
voice_result_t play_voice_key(const voice_t& candidate, float gain, float pan);
voice_result_t play_voice(const std::vector<voice_t>& candidates, float gain, float pan);

// Replaces the table by the records of an FLD image (tests and tools); the
// table is otherwise read from "btVoice" on first use.
void load_voice_table(loaded_block fld_image);
// Forgets the records; the next use reads "btVoice" again.
void unload_voice_table();
// Seeds the generator of voice choices (start-up seeds it from the global
// seed source).
void seed_voice_generator(std::uint32_t seed);
void seed_voice_generator();
// A draw uniform over 0..count-1 from the voice generator.
std::uint32_t voice_draw(std::uint32_t count);

}  // namespace tobiro::sound
