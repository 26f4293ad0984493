/*
 * Works out how loud a character's voice is from one setting word per table row, held in memory
 * and backed by the settings store. Names are matched to rows by prefix, and names of no row share
 * the extra last entry. GetCharacterVoiceVolume and SetCharacterVoice load the words before using
 * them; CharacterVoiceSettings does not, so a direct caller sees the defaults until a load has
 * run. Sample names go their own way: read once into a map, replaced as voices are asked for, and
 * stored by WriteSampleVoiceNames.
 */
#include "script/message/voice_characters.h"

#include <algorithm>
#include <cstring>
#include <vector>

#include "backends/sound_effects.h"
#include "foundation/data_name.h"
#include "foundation/registry.h"
#include "foundation/settings_store.h"
#include "shell/volume_levels.h"

namespace {

constexpr const char16_t* kVoiceKey = u"voice";
constexpr int kNoRow = kVoiceCharacterRows;
constexpr DWORD kSampleNameBytes = 2048;

bool g_settings_loaded = false;

// 1 when the switch is not stored.
int32_t GroupSwitch(const VoiceCharacter& row)
{
  int32_t on = 1;
  DWORD size = 0;
  const char16_t* name = (row.flags & kFemaleVoice) != 0 ? u"female" : u"male";
  // A stored value of another size counts as missing.
  if (!ReadRegistryValue(kVoiceKey, name, &on, sizeof on, &size) || size != sizeof on) return 1;
  return on;
}

int32_t WithGroupSwitch(int32_t word, const VoiceCharacter& row)
{
  // Sets or clears the group bit afresh, since the bit in a stored word can be older than the
  // group switch.
  return GroupSwitch(row) == 0 ? word | kVoiceGroupOff : word & ~kVoiceGroupOff;
}

void EnsureSettingsLoaded()
{
  if (!g_settings_loaded) LoadCharacterVoiceSettings();
}

}  // namespace

int VoiceCharacterCount()
{
  static const int count = [] {
    int n = 0;
    while (VoiceCharacterTable[n].identifier != 0) ++n;
    return n;
  }();
  return count;
}

int FindVoiceCharacter(std::u16string_view name)
{
  // The first match wins, so the order of rows matters: a prefix "a" standing before "ab" would
  // take the name "ab01".
  for (int i = 0; VoiceCharacterTable[i].identifier != 0; ++i)
    if (data_name_starts_with(name, VoiceCharacterTable[i].prefix)) return i;
  return kNoRow;
}

CharacterVoiceSetting (&CharacterVoiceSettings())[kVoiceCharacterRows + 1]
{
  static CharacterVoiceSetting settings[kVoiceCharacterRows + 1];
  return settings;
}

void LoadCharacterVoiceSettings()
{
  g_settings_loaded = true;
  CharacterVoiceSetting(&settings)[kVoiceCharacterRows + 1] = CharacterVoiceSettings();
  for (int i = 0; i < kVoiceCharacterRows; ++i) {
    const VoiceCharacter& row = VoiceCharacterTable[i];
    int32_t word = 0;
    DWORD size = 0;
    if (ReadRegistryValue(kVoiceKey, row.value_name, &word, sizeof word, &size) && size == sizeof word) {
      settings[i].needs_initialisation = 0;
      settings[i].word = WithGroupSwitch(word, row);
    } else {
      // Back to unset at 100; GetCharacterVoiceVolume then stores a word at the character's first
      // voice.
      settings[i] = {};
    }
  }
  settings[kNoRow] = {};
}

void SetCharacterVoice(int32_t code, int32_t volume, bool on)
{
  EnsureSettingsLoaded();
  for (int i = 0; VoiceCharacterTable[i].identifier != 0; ++i) {
    const VoiceCharacter& row = VoiceCharacterTable[i];
    if (row.identifier != code) continue;
    CharacterVoiceSetting& setting = CharacterVoiceSettings()[i];
    // The low 16 bits hold the volume and the upper ones are kept. Clamping stops a negative
    // volume from spilling into the upper bits: -5 gives 0, and 130 gives 100.
    int32_t word = (setting.word & ~0xFFFF) | std::clamp(volume, 0, 100);
    word = on ? word & ~kVoiceSwitchedOff : word | kVoiceSwitchedOff;
    setting.word = WithGroupSwitch(word, row);
    setting.needs_initialisation = 0;
    return;
  }
}

int32_t GetCharacterVoiceVolume(std::u16string_view name, bool remember)
{
  if (name.empty()) return 0;
  if (name.front() == u'_') return 100;
  EnsureSettingsLoaded();
  const int index = FindVoiceCharacter(name);
  // Comes before the tests for silence, so the name is remembered for a switched-off character
  // too; names beginning with '_' have already returned.
  if (remember) SampleVoiceNames()[index] = std::u16string(name);
  CharacterVoiceSetting& setting = CharacterVoiceSettings()[index];
  if (setting.needs_initialisation != 0) {
    setting.needs_initialisation = 0;
    setting.word = 100;
    // Names of no row have a setting of their own but nothing stored.
    if (index != kNoRow) {
      const VoiceCharacter& row = VoiceCharacterTable[index];
      setting.word = WithGroupSwitch(setting.word, row);
      WriteRegistryDword(static_cast<DWORD>(setting.word), kVoiceKey, row.value_name);
    }
  }
  if (VoiceMasterLevel() == 0 || name.front() == u'*') return 0;
  if ((setting.word & (kVoiceSwitchedOff | kVoiceGroupOff)) != 0) return 0;
  return static_cast<int16_t>(setting.word & 0xFFFF);
}

tobiro::sound::character_voice_volume_t& ScenarioCharacterVoiceVolumes()
{
  class table_volumes final : public tobiro::sound::character_voice_volume_t {
   public:
    int percent(const char16_t* name, int flag) override { return GetCharacterVoiceVolume(name, flag != 0); }
  };
  static table_volumes volumes;
  return volumes;
}

std::map<int, std::u16string>& SampleVoiceNames()
{
  static std::map<int, std::u16string> names = [] {
    std::map<int, std::u16string> read;
    for (int i = 0; i < kVoiceCharacterRows; ++i) {
      const std::u16string value = std::u16string(u"S_") + VoiceCharacterTable[i].value_name;
      // One unit more than the read may fill, 1025 against 1024, so the text ends in a zero even
      // when the stored value has none.
      std::vector<char16_t> text(kSampleNameBytes / sizeof(char16_t) + 1, u'\0');
      DWORD size = 0;
      if (!ReadRegistryValue(kVoiceKey, value.c_str(), text.data(), kSampleNameBytes, &size)) continue;
      const std::u16string name(text.data());
      if (!name.empty()) read[i] = name;
    }
    return read;
  }();
  return names;
}

void WriteSampleVoiceNames()
{
  for (const auto& [index, name] : SampleVoiceNames()) {
    // Names of no row are kept under kNoRow, which is left out here because it belongs to no
    // character.
    if (index < 0 || index >= kVoiceCharacterRows) continue;
    const std::u16string value = std::u16string(u"S_") + VoiceCharacterTable[index].value_name;
    WriteRegistryValue(kVoiceKey, value.c_str(), REG_SZ, name.c_str(),
                       static_cast<DWORD>((name.size() + 1) * sizeof(char16_t)));
  }
}
