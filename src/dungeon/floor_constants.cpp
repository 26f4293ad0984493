/*
 * Builds two read-only tables on first use and returns references that stay valid until static
 * objects are destroyed at exit.
 */
#include "dungeon/floor_constants.h"

#include <algorithm>

namespace tobiro::stratum {

const backup_keys_t& backup_keys()
{
  static const backup_keys_t keys;
  return keys;
}

const std::array<std::uint8_t, 61>& controller_codes()
{
  static const std::array<std::uint8_t, 61> codes = [] {
    std::array<std::uint8_t, 61> c{1,  2,  4,  5,  6,  18, 19, 20, 21, 21, 22, 23,  24,
                                   25, 25, 26, 27, 30, 31, 44, 91, 92, 93, 95, 144, 145};
    // The 26 listed codes plus 15 and 20 from the loops fill all 61 slots.
    std::size_t at = 26;
    for (int v = 112; v <= 126; ++v) c[at++] = static_cast<std::uint8_t>(v);
    for (int v = 164; v <= 183; ++v) c[at++] = static_cast<std::uint8_t>(v);
    std::sort(c.begin(), c.end());
    return c;
  }();
  return codes;
}

}  // namespace tobiro::stratum
