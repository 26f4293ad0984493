// A save's game-data blob from arbitrary bytes: loading, decoding every
// section and saving again must stay defined.
#include <cstddef>
#include <cstdint>
#include <vector>

#include "game_data/store/game_data_blob.h"
#include "game_data/store/game_data_store.h"
#include "game_data/store/item_selection.h"
#include "game_data/store/value_tables.h"
#include "foundation/log.h"

// Loads the input into the shared store, reads the sections back through their getters, changes
// one integer and encodes the store. The reads and the change happen only when the blob is
// accepted. Encoding runs either way, so a refused blob still tests saving whatever the store then
// holds.
extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
  using namespace tobiro::data;
  logging_enabled.store(0);
  const std::vector<std::uint8_t> bytes(data, data + size);
  if (decode_game_data(bytes.data(), bytes.data() + bytes.size())) {
    game_data_store_t& s = game_data_store();
    (void)integer_section_get();
    (void)real_section_get();
    (void)string_slot(3);
    (void)pc_section_get();
    (void)player_section_get();
    for (int_set_section_t* h : {&s.avalet, &s.kill, &s.notimport}) (void)int_set_section_get(*h);
    for (int_map_section_t* h : {&s.cvalet, &s.vyriki, &s.ryriki, &s.bexp}) (void)int_map_section_get(*h);
    for (item_section_t* h : {&s.items, &s.strage, &s.delivery}) {
      // The selection has to come first, since selected_item takes no holder or id of its own.
      select_item(*h, 1);
      (void)selected_item();
    }
    (void)shortcut_section_get();
    (void)result_section_get();
    (void)valet_section_get();
    (void)record_section_get();
    (void)rdrp_section_get();
    // Units and the appraisal map are holders nested in their sections, so each needs its own get.
    for (auto& [id, unit] : status_section_get().units) (void)unit.get();
    (void)dungeon_section_get().appraisal.get();
    (void)stored_seed64();
    set_integer_value(2, 5);
  }
  std::vector<std::uint8_t> saved;
  encode_game_data(saved);
  return 0;
}
