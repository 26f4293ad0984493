// One saved section of the roster, inactive valet, streak stream, status or
// dungeon kind from arbitrary bytes (the first byte picks the kind):
// decoding it, its nested unit states and appraisal map, and encoding it
// again must stay defined.
#include <cstddef>
#include <cstdint>

#include "game_data/store/game_data_store.h"
#include "foundation/log.h"

namespace {

using namespace tobiro::data;

template <class Codec>
typename Codec::value_type& decode(lazy_section_t<Codec>& holder, const std::uint8_t* begin, const std::uint8_t* end)
{
  holder.assign_bytes(begin, end);
  return holder.for_change();
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
  logging_enabled.store(0);
  if (size == 0) return 0;
  const std::uint8_t* begin = data + 1;
  const std::uint8_t* end = data + size;
  switch (data[0] % 5) {
    case 0: {
      lazy_section_t<valet_codec> holder;
      decode(holder, begin, end);
      (void)holder.bytes();
      break;
    }
    case 1: {
      lazy_section_t<build_codec> holder;
      decode(holder, begin, end);
      (void)holder.bytes();
      break;
    }
    case 2: {
      lazy_section_t<rdrp_codec> holder;
      decode(holder, begin, end);
      (void)holder.bytes();
      break;
    }
    case 3: {
      status_section_t holder;
      status_t& status = decode(holder, begin, end);
      for (auto& [id, unit] : status.units) unit.for_change();
      (void)holder.bytes();
      break;
    }
    default: {
      dungeon_section_t holder;
      dungeon_t& dungeon = decode(holder, begin, end);
      dungeon.appraisal.for_change();
      (void)holder.bytes();
      break;
    }
  }
  return 0;
}
