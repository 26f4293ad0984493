// The sprite file reader and its animation compiler over arbitrary bytes.
#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>

#include "script/sprite/sprite_file.h"

// Reads a sprite file and, if it is accepted, checks the limits and indexes of the result.
extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
  SpriteFile file;
  std::string error;
  // Accepts every sound, so the outcome hangs on the bytes alone.
  auto every_sound_loads = [](std::string_view, int32_t) { return true; };
  if (ReadSpriteFile(data, size, every_sound_loads, file, error)) {
    if (file.program.size() * 2 > kSpriteProgramBytes || file.sound_count > kSpriteMaxSounds) __builtin_trap();
    for (const SpriteCell& cell : file.cells)
      if (cell.texture < 0 || cell.texture >= file.texture_count) __builtin_trap();
    // A start equal to the program's size passes; only one beyond it traps.
    for (const SpriteAnimation& animation : file.animations)
      if (SpriteCodeStart(animation) > file.program.size()) __builtin_trap();
  }
  return 0;
}
