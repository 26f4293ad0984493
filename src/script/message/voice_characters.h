#pragma once
// The voiced characters: a voice is named after its line and begins with
// its character's prefix. Each character has a setting word in the settings
// store (sub-key "voice"): its volume and whether the user or the
// character's male or female switch turned it off.

#include <cstdint>
#include <map>
#include <string>
#include <string_view>

#include "shell/voice_character_table.h"

int VoiceCharacterCount();

// The row whose prefix begins the name (compared as data names); the index
// of the closing row when none does.
int FindVoiceCharacter(std::u16string_view name);

struct CharacterVoiceSetting {
  int32_t needs_initialisation = 1;
  int32_t word = 100;
};

// One entry per row and one for names of no row. The stored words are read
// on first use.
CharacterVoiceSetting (&CharacterVoiceSettings())[kVoiceCharacterRows + 1];
// Reads the stored word and the group switch of every row again.
void LoadCharacterVoiceSettings();
// The voice settings page's change of the row whose identifier is `code`:
// volume clamped to 0..100, the user's switch, the group switch as stored.
// The row counts as set up, so the next voice keeps the volume. Nothing for
// an unknown code.
void SetCharacterVoice(int32_t code, int32_t volume, bool on);

// The character volume of a voice in percent: 0 for no name, for a name
// beginning with '*', while the voice master level is 0 or when the
// character is switched off; 100 for a name beginning with '_'. With
// remember, the name becomes the character's sample voice.
int32_t GetCharacterVoiceVolume(std::u16string_view name, bool remember);

// The same as the sounds' per-character voice volume, which the game
// installs: a set flag remembers the name.
namespace tobiro::sound {
class character_voice_volume_t;
}
tobiro::sound::character_voice_volume_t& ScenarioCharacterVoiceVolumes();

// The last voice heard of each row, read from the settings store ("S_"
// and the row's value name) on first use.
std::map<int, std::u16string>& SampleVoiceNames();
// Writes every sample voice back to the settings store (at program end).
void WriteSampleVoiceNames();
