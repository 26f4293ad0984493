#pragma once
// The voiced characters: a voice is named after its line and begins with
// its character's prefix. Each character has a setting word in the settings
// store (sub-key "voice"): its volume and whether the user or the
// character's male or female switch turned it off. The voice page shows one
// row per character; the scenario plays the voices by it.
#include <cstdint>

struct VoiceCharacter {
  int32_t identifier;  // the row's box on the voice page; 0 ends the table
  uint32_t flags;      // bit 8: a female voice
  const char16_t* prefix;
  const char16_t* value_name;  // the setting's name under "voice"
  const char16_t* group_mark;  // "*" on the rows of all other men or women
  const char16_t* display_name;
};

inline constexpr uint32_t kFemaleVoice = 0x100;
inline constexpr int kVoiceCharacterRows = 4;

// Four rows and the closing row.
extern const VoiceCharacter VoiceCharacterTable[kVoiceCharacterRows + 1];

// Setting word: bits 0-15 the volume in percent, bit 16 the user switched
// the character off, bit 17 its group switch is off.
inline constexpr int32_t kVoiceSwitchedOff = 0x10000;
inline constexpr int32_t kVoiceGroupOff = 0x20000;
