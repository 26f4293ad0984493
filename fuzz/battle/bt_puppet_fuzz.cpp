// Any "btPuppet" document: the definitions are read from it and every
// animation of every record is looked up, with a name nobody defines too.
#include <cstddef>
#include <cstdint>
#include <string>
#include <vector>

#include "foundation/log.h"
#include "puppet/anime_defs.h"
#include "tlib/tdx_value.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
  using namespace tobiro::puppet;
  logging_enabled.store(0);
  const std::vector<std::uint8_t> bytes(data, data + size);
  tdx_cursor cursor = bytes.data();
  const tdx_value_t root = tdx_parse(cursor, bytes.data() + bytes.size(), false);
  puppet_table_t table;
  read_puppet_defs(table, root);
  for (auto& [kind, records] : table.kinds)
    for (auto& [name, def] : records) {
      std::vector<std::string> names{"", "WAIT", "no such animation"};
      for (const auto& [anime, inf] : def.animations) names.push_back(anime);
      for (const std::string& anime : names)
        for (bool passive : {false, true}) (void)lookup_anime(table, kind, def, anime, passive);
    }
  return 0;
}
