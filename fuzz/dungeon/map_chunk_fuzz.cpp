// Any bytes as a saved map chunk read over a rebuilt floor: refused with a
// log line or read whole, never read past the end.
#include <cstddef>
#include <cstdint>

#include "dungeon/stratum.h"
#include "foundation/log.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
  logging_enabled = 0;
  static const std::uint32_t seed[4] = {111, 22, 33, 44};
  tobiro::stratum::stratum_holder holder;
  if (!tobiro::stratum::build_with(holder, {}, [](ROGUE::CRogueMap& m) { ROGUE::CreateRogueMap(m, nullptr, seed); }))
    return 0;
  if (holder.floor->read_chunk(data, size)) holder.floor->backup_chunk();
  return 0;
}
