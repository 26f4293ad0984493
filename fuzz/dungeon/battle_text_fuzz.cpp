// Any bytes as a btText document: loading logs and skips what it cannot use.
#include <cstddef>
#include <cstdint>

#include "game_data/text/bt_text_table.h"
#include "foundation/log.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
  logging_enabled = 0;
  tobiro::battle::bt_text_table_t table;
  table.load(data, size);
  tobiro::battle::bt_text_entry_t::wide(table.find_at(2, 1, 1));
  return 0;
}
