// The key-configuration document from arbitrary bytes: the read, the
// overlap build and the key checks over the result must stay defined.
#include <cstddef>
#include <cstdint>
#include <vector>

#include "game_data/keys/key_bindings.h"
#include "foundation/log.h"
#include "tlib/tdx_value.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
  logging_enabled.store(0);
  std::vector<std::uint8_t> bytes(data, data + size);
  tdx_cursor p = bytes.data();
  const tdx_value_t root = tdx_parse(p, bytes.data() + bytes.size(), false);
  tobiro::battle::key_bindings_t table;
  if (!table.read_document(root)) return 0;
  for (const int id : {1, 3, 6, 7, 51, 100})
    for (int key = 0; key < 256; ++key) (void)table.check_key(id, key);
  table.consume_all(true);
  return 0;
}
