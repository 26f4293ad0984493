// Any room record and seed: the floor build ends, fails cleanly or gives a
// floor whose routes can be asked for.
#include <cstddef>
#include <cstdint>
#include <cstring>

#include "dungeon/stratum.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
  tobiro::stratum::roominf_t record;
  std::uint32_t seed[4] = {1, 2, 3, 4};
  std::uint32_t cells[2] = {0, 0};
  if (size < sizeof record) return 0;
  std::memcpy(&record, data, sizeof record);
  data += sizeof record;
  size -= sizeof record;
  const std::size_t seed_bytes = size < sizeof seed ? size : sizeof seed;
  std::memcpy(seed, data, seed_bytes);
  data += seed_bytes;
  size -= seed_bytes;
  std::memcpy(cells, data, size < sizeof cells ? size : sizeof cells);
  tobiro::stratum::stratum_holder holder;
  if (!tobiro::stratum::build_with(holder, {}, [&](ROGUE::CRogueMap& m) { ROGUE::CreateRogueMap(m, &record, seed); }))
    return 0;
  const std::uint32_t n = holder.floor->width() * holder.floor->height();
  if (n == 0) return 0;
  holder.floor->route(tobiro::stratum::grid_no{static_cast<std::int32_t>(cells[0] % n)},
                      tobiro::stratum::grid_no{static_cast<std::int32_t>(cells[1] % n)}, {});
  return 0;
}
