// A save's game data with a battle in it: the load's check of the battle,
// then the battle restored into a fresh one over the demo's tables (also
// when the check refused it, so that the restore meets damaged battles
// too) and released.
#include <cstddef>
#include <cstdint>
#include <vector>

#include "battle/system/battle_lifecycle.h"
#include "demo_world.h"
#include "game_data/store/game_data_blob.h"
#include "game_data/store/game_data_store.h"
#include "game_data/store/store_tdx.h"
#include "tlib/tdx_value.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
  using namespace tobiro;
  install_demo_battle_world();
  const std::vector<std::uint8_t> bytes(data, data + size);
  (void)data::decode_game_data(bytes.data(), bytes.data() + bytes.size());
  data::game_data_store().battle.clear();
  tdx_cursor cursor = bytes.data();
  const tdx_value_t root = tdx_parse(cursor, bytes.data() + bytes.size(), false);
  if (root.is_object()) {
    const auto [begin, end] = data::tdx_bytes_member(root, astring_t{"battle"});
    if (begin != end) {
      data::game_data_store().battle.assign(begin, end);
      (void)battle::battle_restore_data();
      battle::battle_release();
    }
  }
  data::reset_all();
  return 0;
}
