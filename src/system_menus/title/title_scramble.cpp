/*
 * XORs a buffer in place, word by word, with a running value.
 */
#include "system_menus/title/title_scramble.h"

#include "platform/little_endian.h"

bool ScrambleTitleData(uint32_t mode, uint32_t seed, uint32_t code, uint8_t* data, std::size_t length)
{
  if (mode == 0) return true;
  if (mode != 1 && mode != 2) return false;
  uint32_t running = seed;
  const std::size_t words = length / 4;
  for (std::size_t i = 0; i < words; ++i) {
    // This also runs at word 0: mode 1 with seed 5 and code 3 resets to 0, then XORs with 3.
    if ((i & 0xFF) == 0) running = mode == 2 ? ~running : (running == 0 ? 1u : 0u);
    running += code;
    store_le32(data + 4 * i, load_le32(data + 4 * i) ^ running);
  }
  return true;
}
