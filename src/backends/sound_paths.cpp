#include "backends/sound_paths.h"

#include "backends/sound_effects.h"
#include "foundation/file_layer.h"

namespace tobiro::sound {

std::u16string sound_file_path(std::int32_t kind, const char16_t* name)
{
  std::u16string path = kind == kVoice ? u"voice\\" : u"sound\\";
  path += name;
  const std::size_t slash = path.find_last_of(u"\\/");
  if (path.find(u'.', slash) != std::u16string::npos) return path;
  if (file_exists((path + u".ogg").c_str())) return path + u".ogg";
  return path + u".wav";
}

}  // namespace tobiro::sound
