// Where a sound of a kind is found: sound effects in "sound\", voices in
// "voice\", as ".ogg" or else ".wav" when the name has no extension.
#pragma once

#include <cstdint>
#include <string>

namespace tobiro::sound {

// The kinds of sound.
inline constexpr std::int32_t kSoundEffect = 1;
inline constexpr std::int32_t kVoice = 2;

std::u16string sound_file_path(std::int32_t kind, const char16_t* name);

}  // namespace tobiro::sound
