#include "backends/sound_paths.h"

#include "foundation/resource_paths.h"

namespace tobiro::sound {

namespace {

// Resource path kinds of the sound folders (".ogg", falling back to ".wav").
constexpr int kSoundEffectPathKind = 8;
constexpr int kVoicePathKind = 10;

}  // namespace

std::u16string sound_file_path(std::int32_t kind, const char16_t* name)
{
  return make_resource_path(resource_path_kinds, kind == kVoice ? kVoicePathKind : kSoundEffectPathKind, name);
}

}  // namespace tobiro::sound
